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
    auto r = runScript(
        "wait 0.5\nscreenshot " + dir.file("a.png") + "\ndump " + dir.file("a.json") + "\nwait 0.1\n",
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
    EXPECT_NE(readText(dir.file("end.json")).find("\"profile\""), std::string::npos)
        << "--dump-state at exit";
    EXPECT_NE(readText(dir.file("saves/meowtown.log")).find("load ok"), std::string::npos)
        << "log beside the saves";
}

TEST_F(BinaryTest, FailingScriptStopsNamingItsLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    for (const Case& c :
         {Case{"wait 0.1\nbutton no_such_button.png\nscreenshot x.png\n", "script line 2: no visible"},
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
    for (const char* flag :
         {"--data", "--store", "--seed", "--clock", "--start", "--headless", "--script", "--screenshot",
          "--dump-state", "--record", "--window", "--verbose", "--version"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;

    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c :
         {Case{"--start moon", "--start takes title, world or board:N"},
          Case{"--start board:9", "board:N with N from 0 to 8"}, Case{"--window 10", "--window takes WxH"},
          Case{"--seed -3", "--seed needs a whole number"}, Case{"--bogus", "unknown option --bogus"},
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
    auto w = run("env -u DISPLAY -u WAYLAND_DISPLAY " + sdltest::binary() + " --data " +
                 sdltest::dataFolderIn(dir) + " --store " + dir.file("w/settings.db"));
    EXPECT_NE(w.status, 0);
    EXPECT_NE(w.output.find("--headless"), std::string::npos) << w.output;
}

TEST_F(BinaryTest, BoardSetUpCommandsShowInTheDump) {
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    writeText(dir.file("board.txt"),
              "wait 0.2\nput 3 3 1003\nhand 5001\ndump " + dir.file("b.json") + "\nput 0 0 1001\n");
    auto r = run(sdltest::binary() + " --headless --seed 5 --start board:1 --data " + data + " --store " +
                 dir.file("saves/settings.db") + " --script " + dir.file("board.txt"));
    std::string dump = readText(dir.file("b.json"));
    EXPECT_NE(dump.find("\"scene\": \"GameScene\""), std::string::npos) << dump.substr(0, 200);
    EXPECT_NE(dump.find("\"map\": 1"), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(dump, m, std::regex("\"hand\": \\{\\s*\"ID\": (\\d+)")))
        << dump.substr(0, 400);
    EXPECT_EQ(m[1], "5001");
    ASSERT_TRUE(std::regex_search(
        dump, m, std::regex("\"\\{3,3\\}\": \\{\\s*\"ID\": (\\d+),\\s*\"DisplayID\": (\\d+)")));
    EXPECT_EQ(m[2], "1003");
    size_t cells = 0;
    for (size_t at = dump.find("\"tag\": "); at != std::string::npos; at = dump.find("\"tag\": ", at + 1))
        ++cells;
    EXPECT_EQ(cells, 36u) << "every cell is listed";
    // The depot takes no item: the script says so and stops.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("script line 5: put: cell (0,0) is the depot"), std::string::npos) << r.output;
}

TEST_F(BinaryTest, UnreadableSaveIsKeptAsideAndThePlayerTold) {
    std::filesystem::create_directories(dir.file("saves"));
    writeText(dir.file("saves/settings.db"), std::string(4096, 'x'));
    auto r = runScript("wait 0.1\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("settings.db"), std::string::npos) << "the message names the file: " << r.output;
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("saves")))
        keptAside |= e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

}  // namespace

namespace {

// A headless run on map 1 through the store: returns the run and the dump's text.
struct StoreRun {
    sdltest::RunResult run;
    std::string dump;
};

}  // namespace

TEST(BinaryStoreTest, StoreBuyingEndingAndLeavingRunHeadless) {
    TempDir dir;
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    auto play = [&](const std::string& script) {
        writeText(dir.file("s.txt"), script);
        StoreRun out;
        out.run = run(sdltest::binary() + " --headless --seed 5 --start board:1 --data " + data +
                      " --store " + dir.file("saves/settings.db") + " --script " + dir.file("s.txt"));
        out.dump = readText(dir.file("s.json"));
        return out;
    };
    auto gold = [](const std::string& dump) {
        std::smatch m;
        return std::regex_search(dump, m, std::regex("\"gold\": (\\d+)")) ? std::stoi(m[1]) : -1;
    };
    // The store opens from its button and lists itself; a disabled offer is refused by name.
    auto shut = play("wait 0.2\nbutton button_store.png\ndump " + dir.file("s.json") + "\nitem 501\n");
    auto lists = [](const std::string& dump, const std::string& cls, int tag) {
        return std::regex_search(
            dump, std::regex("\"class\": \"" + cls + "\",\\s*\"tag\": " + std::to_string(tag)));
    };
    EXPECT_TRUE(lists(shut.dump, "StoreLayer", 10)) << shut.dump.substr(0, 300);
    EXPECT_NE(shut.run.status, 0);
    EXPECT_NE(
        shut.run.output.find("script line 4: no visible, enabled menu item has tag 501 (it is there but "
                             "disabled: refused)"),
        std::string::npos)
        << shut.run.output;

    // A bomb bought for 100 coins: in hand, with its tip over the board.
    auto bomb = play("wait 0.2\nkey menu\nitem 503\ndump " + dir.file("s.json") + "\n");
    ASSERT_EQ(bomb.run.status, 0) << bomb.run.output;
    EXPECT_EQ(gold(bomb.dump), 250);
    EXPECT_TRUE(lists(bomb.dump, "TipsLayer", 11));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(bomb.dump, m, std::regex("\"hand\": \\{\\s*\"ID\": (\\d+)")));
    EXPECT_EQ(m[1], "5001");

    // Ending the map through the store's question, then leaving with the back key's question.
    auto end = play("wait 0.2\nkey menu\nitem 510\ndump " + dir.file("s.json") +
                    "\nbutton button_con.png\nwait 4\nkey back\nkey back\nbutton button_con.png\nwait 1\n");
    ASSERT_EQ(end.run.status, 0) << end.run.output;
    EXPECT_TRUE(lists(end.dump, "EndConfirmLayer", 21)) << end.dump.substr(0, 400);
    EXPECT_EQ(gold(end.dump), 250) << "asking costs nothing";
    EXPECT_NE(readText(dir.file("saves/meowtown.log")).find("openWorldMap: leaving map 1"),
              std::string::npos);
}
