// The real window under Xvfb: a click of the mouse arrives as a touch in design points. The
// session recording (--record) shows what the game received.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "TestSupport.h"

extern char** environ;

namespace {
using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : envStore) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) return -1;
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(100ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return ready();
}

TEST(WindowTest, MouseClickArrivesAsTouchInDesignPoints) {
    if (sdltest::run("command -v Xvfb").status != 0) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_EQ(sdltest::run("command -v xdotool").status, 0) << "xdotool is needed with Xvfb";
    sdltest::TempDir dir;
    // Xvfb picks a free display itself and writes its number down the pipe, so test runs side by
    // side never share a display.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t xvfb = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1000x24", "-nolisten", "tcp"});
    close(fds[1]);
    ASSERT_GT(xvfb, 0);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::string name = ":" + number;

    std::string record = dir.file("session.txt");
    // A script runs in the window too, in real time, beside the player's input.
    std::string shot = dir.file("window.png");
    sdltest::writeText(dir.file("script.txt"), "wait 0.2\nscreenshot " + shot + "\n");
    // A 480 x 720 window holds the 480 x 720 design at one pixel a point.
    pid_t game = spawn(
        {sdltest::binary(), "--window", "480x720", "--data", sdltest::dataFolderIn(dir), "--store",
         dir.file("saves/settings.db"), "--record", record, "--verbose", "--script", dir.file("script.txt")},
        // Under the sanitizers the X and GL libraries' own allocations would be
        // reported at exit; the headless runs check the game's.
        {"DISPLAY=" + name, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_GT(game, 0);
    std::string windowId;
    bool shown = waitFor(
        [&] {
            auto r = sdltest::run("DISPLAY=" + name + " xdotool search --name meowtown");
            windowId = r.output.substr(0, r.output.find('\n'));
            return r.status == 0 && !windowId.empty();
        },
        20s);
    if (shown) {
        // A loaded machine may map the window before the game reads input: click again until
        // the click has arrived, for up to half a minute.
        for (int attempt = 0; attempt < 15; ++attempt) {
            std::this_thread::sleep_for(1s);
            sdltest::run("DISPLAY=" + name + " xdotool mousemove --window " + windowId + " 100 200 click 1");
            if (waitFor([&] { return sdltest::readText(record).find("tap ") != std::string::npos; }, 1s))
                break;
        }
    }
    stop(game);
    stop(xvfb);
    ASSERT_TRUE(shown) << "the window did not appear";
    std::string session = sdltest::readText(record);
    // Window pixel (100, 200) from the top is design point (100, 520) from the bottom.
    EXPECT_NE(session.find("tap 100 520"), std::string::npos) << session;
    EXPECT_NE(sdltest::readText(dir.file("saves/meowtown.log")).find("touch began at (100.0, 520.0)"),
              std::string::npos);
    SDL_Surface* frame = IMG_Load(shot.c_str());
    ASSERT_TRUE(frame) << "the script's screenshot was not written";
    EXPECT_EQ(frame->w, 480);
    EXPECT_EQ(frame->h, 720);
    SDL_FreeSurface(frame);
}

}  // namespace
