// The meowtown binary run as QA runs it: headless with a script, a screenshot and a state dump;
// and the ways a start or a script fails.
#include <gtest/gtest.h>

#include <regex>

#include "TestSupport.h"

namespace {
using sdltest::readText;
using sdltest::run;
using sdltest::TempDir;
using sdltest::writeText;

class BinaryTest : public ::testing::Test {
protected:
    std::string base() {
        return sdltest::binary() + " --headless --data " + sdltest::dataFolderIn(dir) + " --store " +
               dir.file("saves/settings.db");
    }
    sdltest::RunResult runScript(const std::string& script, const std::string& extra = "") {
        writeText(dir.file("run.txt"), script);
        return run(base() + " --script " + dir.file("run.txt") + " " + extra);
    }
    TempDir dir;
};

TEST_F(BinaryTest, ScriptWritesScreenshotAndDump) {
    auto r = runScript("wait 0.5\nscreenshot " + dir.file("a.png") + "\ndump " + dir.file("a.json") + "\nwait 0.1\n",
                       "--window 540x960 --clock 1700000000 --seed 7 --dump-state " + dir.file("end.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* shot = IMG_Load(dir.file("a.png").c_str());
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);

    std::string dump = readText(dir.file("a.json"));
    EXPECT_TRUE(std::regex_search(dump, std::regex("\"scene\": \"[A-Za-z]+\""))) << dump.substr(0, 300);
    for (const char* key : {"\"overlays\": ", "\"profile\": {", "\"gold\": ", "\"version\": \"1.7.0.5\"",
                            "\"mapDict\": ", "\"store\": {", "\"effects\": "})
        EXPECT_NE(dump.find(key), std::string::npos) << key;
    EXPECT_NE(readText(dir.file("end.json")).find("\"profile\""), std::string::npos) << "--dump-state at exit";
    EXPECT_NE(readText(dir.file("saves/meowtown.log")).find("load ok"), std::string::npos) << "log beside the saves";
}

TEST_F(BinaryTest, FailingScriptStopsNamingItsLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    for (const Case& c : {Case{"wait 0.1\nbutton no_such_button.png\nscreenshot x.png\n", "script line 2: no visible"},
                          Case{"wait 0.1\n\nitem 4242\n", "script line 3: no visible, enabled menu item has tag 4242"},
                          Case{"tap 1 1\nfly 2\n", "script line 2: unknown command \"fly\""},
                          Case{"# QA set-up off the board\nput 9 0 1001\n", "script line 2: put"}}) {
        auto r = runScript(c.script);
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists("x.png")) << "the run went past the failing line";
}

TEST_F(BinaryTest, CommandLineAndStartUpErrorsAreClear) {
    EXPECT_EQ(run(sdltest::binary() + " --version").output, "meowtown 1.7.0.5\n");
    auto help = run(sdltest::binary() + " --help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--data", "--store", "--seed", "--clock", "--start", "--headless", "--script",
                             "--screenshot", "--dump-state", "--record", "--window", "--verbose", "--version"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;

    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c : {Case{"--start moon", "--start takes title, world or board:N"},
                          Case{"--window 10", "--window takes WxH"}, Case{"--seed -3", "--seed needs a whole number"},
                          Case{"--bogus", "unknown option --bogus"},
                          Case{"--headless --data " + dir.file("none"), "cannot find the data folder"},
                          Case{"--headless --script " + dir.file("absent.txt"), "cannot read the script"}}) {
        auto r = run(sdltest::binary() + " " + c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    }

    // A data folder without the font names what is missing.
    std::filesystem::create_directories(dir.file("nofont/fonts"));
    auto r = run(sdltest::binary() + " --headless --data " + dir.file("nofont"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("fonts"), std::string::npos) << r.output;

    // A window needs a display; the message points to --headless.
    auto w = run("env -u DISPLAY -u WAYLAND_DISPLAY " + sdltest::binary() + " --data " + sdltest::dataFolderIn(dir) +
                 " --store " + dir.file("w/settings.db"));
    EXPECT_NE(w.status, 0);
    EXPECT_NE(w.output.find("--headless"), std::string::npos) << w.output;
}

}  // namespace
