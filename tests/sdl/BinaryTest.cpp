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

// Runs the built program as a separate process and judges it only from outside: its exit status,
// its captured output, and the screenshots, dumps, log and saves it leaves behind. A test writes a
// script into its temporary folder, starts the program on it, and reads the files back once the
// run has returned. Runs inside one test share that folder, so a store named twice carries its
// saves from one run to the next. The seed is fixed wherever a check depends on what the board was
// dealt. The store test at the end works the same way with its own folder, and there the order of
// its runs matters.
class BinaryTest : public ::testing::Test {
protected:
    // Keeps the store in a saves subfolder because the log is written beside it, where the tests
    // look for both.
    std::string base() {
        return sdltest::binary() + " --headless --data " + sdltest::dataFolderIn(dir) + " --store " +
               dir.file("saves/settings.db");
    }
    // The script file is overwritten on each call, so a test can run several scripts in turn. The
    // extra options are appended last and need no knowledge of the base ones.
    sdltest::RunResult runScript(const std::string& script, const std::string& extra = "") {
        writeText(dir.file("run.txt"), script);
        return run(base() + " --script " + dir.file("run.txt") + " " + extra);
    }
    // Googletest builds a new fixture for each test, so no saves pass from one test to another.
    TempDir dir;
};

TEST_F(BinaryTest, ScriptWritesScreenshotAndDump) {
    // Two dumps come from this run: a.json where the script asks for it, and end.json from the
    // command line option when the program exits.
    auto r = runScript(
        "wait 0.5\nscreenshot " + dir.file("a.png") + "\ndump " + dir.file("a.json") + "\nwait 0.1\n",
        "--window 540x960 --clock 1700000000 --seed 7 --dump-state " + dir.file("end.json"));
    // Asserted, not just expected, because everything below reads files that only a finished run
    // leaves.
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* shot = IMG_Load(dir.file("a.png").c_str());
    ASSERT_TRUE(shot) << "no screenshot";
    // The picture takes its size from --window 540x960, although a headless run shows no window.
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);

    std::string dump = readText(dir.file("a.json"));
    // Any scene name made of letters will do, but an empty one fails.
    EXPECT_TRUE(std::regex_search(dump, std::regex("\"scene\": \"[A-Za-z]+\""))) << dump.substr(0, 300);
    // The keys are matched as raw text, so the dump's spacing counts too: "profile" and "store"
    // must each be followed by a colon, one space and an opening brace.
    for (const char* key : {"\"overlays\": ", "\"profile\": {", "\"gold\": ", "\"version\": \"1.7.0.5\"",
                            "\"mapDict\": ", "\"store\": {", "\"effects\": "})
        EXPECT_NE(dump.find(key), std::string::npos) << key;
    EXPECT_NE(readText(dir.file("end.json")).find("\"profile\""), std::string::npos)
        << "--dump-state at exit";
    EXPECT_NE(readText(dir.file("saves/meowtown.log")).find("load ok"), std::string::npos)
        << "log beside the saves";
}

TEST_F(BinaryTest, FailingScriptStopsNamingItsLine) {
    // A script that must fail, and the part of the output that proves it failed at the right
    // place.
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
    // The first case asks for x.png on the line after its failing button. The name is relative, so
    // the check looks in the working folder, which must not hold such a file beforehand.
    EXPECT_FALSE(std::filesystem::exists("x.png")) << "the run went past the failing line";
}

TEST_F(BinaryTest, CommandLineAndStartUpErrorsAreClear) {
    // Compared whole, so not even a log line may be printed around the version.
    EXPECT_EQ(run(sdltest::binary() + " --version").output, "meowtown 1.7.0.5\n");
    auto help = run(sdltest::binary() + " --help");
    EXPECT_EQ(help.status, 0);
    // Each flag is searched for on its own, which leaves the help's wording and order free to
    // change.
    for (const char* flag :
         {"--data", "--store", "--seed", "--clock", "--start", "--headless", "--script", "--screenshot",
          "--dump-state", "--record", "--window", "--verbose", "--version"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;

    struct Case {
        std::string args;
        std::string message;
    };
    // Each case breaks one rule: 9 is just past the last board, 8; "10" has no height; -3 has a
    // sign. The folder "none" and the file "absent.txt" are never created.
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
    // The fonts folder exists but is empty. The name "nofont" does not itself contain "fonts", so
    // merely repeating the given folder would not satisfy the check.
    auto r = run(sdltest::binary() + " --headless --data " + dir.file("nofont"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("fonts"), std::string::npos) << r.output;

    // A broken odds file stops the start naming it, before any screen could deal from it; on the
    // way to the title its pictures are decoding by then, and are let go.
    std::string real = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    std::filesystem::create_directories(dir.file("badodds"));
    // Links every entry of the real data except the odds file, so that file is the only
    // difference. It has to be left out: if it were linked, the write below would go through the
    // link and overwrite the real one.
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "refreshUnit_cat.plist")
            std::filesystem::create_symlink(entry.path(),
                                            dir.file("badodds") + "/" + entry.path().filename().string());
    // The XML stops inside a dictionary that is never closed, so it cannot be parsed.
    writeText(dir.file("badodds/refreshUnit_cat.plist"), "<plist><dict><key>0</key><dict>");
    for (const char* start : {"board:4", "title"}) {
        auto odds = run(sdltest::binary() + " --headless --start " + start + " --data " +
                        dir.file("badodds") + " --store " + dir.file("o/settings.db"));
        // Exactly 1 is the program's own error exit; a crash while the pictures are being let go
        // would give another status.
        EXPECT_EQ(odds.status, 1) << start << ": " << odds.output;
        EXPECT_NE(odds.output.find("refreshUnit_cat.plist"), std::string::npos)
            << start << ": " << odds.output;
    }

    // A window needs a display; the message points to --headless.
    auto w = run("env -u DISPLAY -u WAYLAND_DISPLAY " + sdltest::binary() + " --data " +
                 sdltest::dataFolderIn(dir) + " --store " + dir.file("w/settings.db"));
    // Both display variables are removed for this run, so it fails the same way on a desktop as on
    // a machine without a screen.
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
    // The pattern needs ID to be the first key inside "hand". The match refers into the dump
    // string, which must stay unchanged while m is read.
    ASSERT_TRUE(std::regex_search(dump, m, std::regex("\"hand\": \\{\\s*\"ID\": (\\d+)")))
        << dump.substr(0, 400);
    EXPECT_EQ(m[1], "5001");
    ASSERT_TRUE(std::regex_search(
        dump, m, std::regex("\"\\{3,3\\}\": \\{\\s*\"ID\": (\\d+),\\s*\"DisplayID\": (\\d+)")));
    // Group 2 is DisplayID, the value compared with the 1003 that was put; group 1, the ID, is
    // only matched as a number.
    EXPECT_EQ(m[2], "1003");
    size_t cells = 0;
    // Counts "tag" keys, stepping one character past each hit. Entries in the overlays list carry
    // a tag as well, so the total equals the cells only while nothing lies over the board: 6 by 6
    // gives 36.
    for (size_t at = dump.find("\"tag\": "); at != std::string::npos; at = dump.find("\"tag\": ", at + 1))
        ++cells;
    EXPECT_EQ(cells, 36u) << "every cell is listed";
    // The depot takes no item: the script says so and stops.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("script line 5: put: cell (0,0) is the depot"), std::string::npos) << r.output;
}

// What the binary said about one script, run under a time limit so that a hang fails the test.
struct Outcome {
    int status;
    std::string output;
    // The timeout tool uses statuses from 124 up for itself, and a process ended by signal n is
    // reported as 128 + n, so a hang killed after its limit shows as 137. An ordinary error exit
    // of 1 is not a crash. The output is searched as well, since a sanitizer can print a report
    // without changing the status.
    bool crashed() const {
        return status < 0 || status >= 124 || output.find("Sanitizer") != std::string::npos ||
               output.find("runtime error") != std::string::npos;
    }
};

TEST_F(BinaryTest, QaSetUpRefusesWhatNoPlayerHolds) {
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    struct Case {
        int map;
        std::string line;
        std::string message;
    };
    // Put and hand must refuse the same items in the same words. Item 0 differs: it is refused
    // because the item list does not have it, not for its type.
    for (const Case& c : {Case{1, "put 2 2 99", "put: item 99 is a depot"},
                          Case{3, "put 1 1 9001", "put: item 9001 is the lake"},
                          Case{1, "put 4 4 8001", "put: item 8001 is a blocked cell"},
                          Case{1, "hand 99", "hand: item 99 is a depot"},
                          Case{1, "hand 8001", "hand: item 8001 is a blocked cell"},
                          Case{1, "hand 9001", "hand: item 9001 is the lake"},
                          Case{1, "hand 0", "hand: items.plist has no item 0"}}) {
        // The tap after the refused line would have dropped the hand on a depot-typed cell.
        writeText(dir.file("qa.txt"), "wait 0.2\n" + c.line + "\ncell 2 2\ncell 2 2\nwait 0.5\n");
        // The KILL signal cannot be caught, so even a program that is stuck ends after 60 seconds.
        auto r = run("timeout -s KILL 60 " + sdltest::binary() +
                     " --headless --seed 5 --start board:" + std::to_string(c.map) + " --data " + data +
                     " --store " + dir.file("qa/settings.db") + " --script " + dir.file("qa.txt"));
        // Exactly 1 is asked for, so a run killed by the time limit cannot pass as a refusal.
        EXPECT_EQ(r.status, 1) << c.line << ": " << r.output;
        EXPECT_NE(r.output.find("script line 2: " + c.message), std::string::npos) << r.output;
    }
}

// Compares three pixels: the cell before the put, the same cell after it, and the dealt hut's cell
// as the model of how the ground should look. All three depend on seed 5 and on the default
// picture size, as no --window is given.
TEST_F(BinaryTest, PutShowsTheGroundUnderTheNewItem) {
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    // Seed 5 deals an empty grass cell at (0,4) and a hut at (0,2) on map 1.
    writeText(dir.file("ground.txt"), "wait 0.2\nscreenshot " + dir.file("before.png") + "\nput 0 4 1006\n" +
                                          "screenshot " + dir.file("after.png") + "\n");
    auto r = run(sdltest::binary() + " --headless --seed 5 --start board:1 --data " + data + " --store " +
                 dir.file("g/settings.db") + " --script " + dir.file("ground.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto rgbAt = [](const std::string& file, int x, int y) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return SDL_Color{0, 0, 0, 0};
        // Converted to RGBA32 so that the bytes lie in memory as red, green, blue, alpha, whatever
        // format the file was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // A row takes pitch bytes, which can be more than 4 per pixel, so y is multiplied by pitch
        // and only x by 4. The point must lie inside the picture, as nothing here checks it.
        auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        // The colour is copied out before the surface is freed, because px points into it.
        SDL_Color c{px[0], px[1], px[2], 255};
        SDL_FreeSurface(s);
        return c;
    };
    // The tiles are drawn with a little grain: alike within a few steps, sand and grass far apart.
    auto same = [](SDL_Color a, SDL_Color b) {
        // The limit holds for each channel separately: 120 and 128 are alike, 120 and 129 are not.
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    };
    // The lower left corner of each cell's tile (pixels, y down), clear of the item's picture.
    SDL_Color emptyBefore = rgbAt(dir.file("before.png"), 20, 550);
    SDL_Color putAfter = rgbAt(dir.file("after.png"), 20, 550);
    // Two rows above the other cell: a row is 75 pixels high, so row 4 is read at 550 and row 2 at
    // 400.
    SDL_Color hutTile = rgbAt(dir.file("after.png"), 20, 400);
    // Guards the next check: if the cell had looked like the hut's from the start, the comparison
    // after the put would prove nothing.
    EXPECT_FALSE(same(emptyBefore, hutTile)) << "the cell was not empty grass before";
    EXPECT_TRUE(same(putAfter, hutTile)) << "the tile under the put hut is still drawn as empty";
}

TEST_F(BinaryTest, HostileScriptArgumentsEndWithAMessage) {
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    // Every command, given arguments no script should carry. Each run must end promptly with
    // the line named, or finish, but never crash or hang.
    const std::vector<std::string> lines = {
        "wait 1e12",
        "wait 86401",
        "wait -1",
        "wait nan",
        "wait inf",
        "wait 1e-320",
        "tap 1e300 0",
        "tap -1e39 5",
        "tap nan 1",
        "tap 240",
        "cell 2147483647 -2147483648",
        "cell 99999999999 0",
        "cell -1 -1",
        "drag 0 0 1e39 0",
        "drag 1 2 3",
        "drag inf 0 0 0",
        "key home",
        "key",
        "key back back",
        "button " + std::string(5000, 'b') + ".png",
        "button ../../etc/passwd",
        "item 99999999999",
        "item -2147483648",
        "item 1.5",
        "screenshot /nonexistent/folder/x.png",
        "screenshot " + dir.path(),
        "dump /nonexistent/folder/x.json",
        "dump " + dir.path(),
        "put -1 0 1001",
        "put 0 6 1001",
        "put 2 2 2147483647",
        "put 2 2 -5",
        "put 2 2 99",
        "put 2 2 8001",
        "put 2 2 9001",
        "put 2 2 1e3",
        "hand 99",
        "hand 8001",
        "hand 9001",
        "hand -1",
        "hand 2147483647",
        "hand 2147483648",
    };
    // Many of the values lie just outside what a type can hold: 2147483648 is one more than the
    // largest 32-bit int, and 1e39 is beyond the largest float. Others have too few or too many
    // arguments, or are not numbers at all.
    for (const std::string& line : lines) {
        writeText(dir.file("h.txt"), "wait 0.2\n" + line + "\ncell 2 2\ncell 2 2\nwait 0.2\n");
        auto r =
            run("timeout -s KILL 60 " + sdltest::binary() + " --headless --seed 5 --start board:1 --data " +
                data + " --store " + dir.file("h/settings.db") + " --script " + dir.file("h.txt"));
        Outcome o{r.status, r.output};
        EXPECT_FALSE(o.crashed()) << line << ": status " << r.status << ": " << r.output;
        if (r.status != 0) {
            EXPECT_NE(r.output.find("script line 2: "), std::string::npos) << line << ": " << r.output;
        }
    }
}

TEST_F(BinaryTest, TheDumpListsTheVillagersWhereTheyStand) {
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    // The long wait gives the new hut time to send its villager out before the dump.
    writeText(dir.file("v.txt"), "wait 0.2\nput 2 2 1006\nwait 30\ndump " + dir.file("v.json") + "\n");
    auto r = run(sdltest::binary() + " --headless --seed 5 --start board:1 --data " + data + " --store " +
                 dir.file("saves/settings.db") + " --script " + dir.file("v.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    std::string dump = readText(dir.file("v.json"));
    size_t list = dump.find("\"villagers\": [");
    // Must stop the test here, because substr throws when given npos.
    ASSERT_NE(list, std::string::npos) << dump.substr(0, 300);
    // Cuts off everything before the list so that the pattern cannot match earlier in the dump.
    // This is done before m is filled, as changing the string would invalidate the match.
    dump = dump.substr(list);
    std::smatch m;
    // The hut put on (2,2) has let its villager out by now (the start board may have more).
    ASSERT_TRUE(
        std::regex_search(dump, m,
                          std::regex("\\{\\s*\"home\": \"\\{2,2\\}\",\\s*\"spriteNo\": (\\d+),\\s*"
                                     "\"actionStat\": (\\d),\\s*\"x\": ([-\\d.]+),\\s*\"y\": ([-\\d.]+)")))
        << dump.substr(0, 300);
    EXPECT_TRUE(m[1] == "1" || m[1] == "2") << "a hut's villager";
    // Positions are measured in cells, not pixels, so the 6 by 6 board spans 0 to 6 and a villager
    // on its outer edge still counts.
    double x = std::stod(m[3]), y = std::stod(m[4]);
    EXPECT_TRUE(x >= 0 && x <= 6 && y >= 0 && y <= 6) << "on the lattice: " << x << ", " << y;
}

TEST_F(BinaryTest, UnreadableSaveIsKeptAsideAndThePlayerTold) {
    // The folder has to exist before the file is written, and the path must be the one base()
    // passes as --store.
    std::filesystem::create_directories(dir.file("saves"));
    writeText(dir.file("saves/settings.db"), std::string(4096, 'x'));
    auto r = runScript("wait 0.1\n");
    // A store that cannot be read must not stop the game: the script still runs to its end.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("settings.db"), std::string::npos) << "the message names the file: " << r.output;
    bool keptAside = false;
    // rfind with position 0 tests for a prefix, so whatever follows "corrupt-" is left open. One
    // such file is enough.
    for (const auto& e : std::filesystem::directory_iterator(dir.file("saves")))
        keptAside |= e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

}  // namespace

namespace {

// A headless run on map 1 through the store: returns the run and the dump's text.
struct StoreRun {
    // Kept together because a run may fail on purpose after writing its dump, and both are then
    // checked.
    sdltest::RunResult run;
    std::string dump;
};

}  // namespace

// The three runs share one store and depend on their order: the first buys nothing, the second
// spends 100 coins, and the third must still find what was left.
TEST(BinaryStoreTest, StoreBuyingEndingAndLeavingRunHeadless) {
    TempDir dir;
    std::string data = std::string(MEOWTOWN_SOURCE_DIR) + "/data";
    // Every script has to write s.json itself; otherwise the text read back would be the previous
    // run's.
    auto play = [&](const std::string& script) {
        writeText(dir.file("s.txt"), script);
        StoreRun out;
        out.run = run(sdltest::binary() + " --headless --seed 5 --start board:1 --data " + data +
                      " --store " + dir.file("saves/settings.db") + " --script " + dir.file("s.txt"));
        out.dump = readText(dir.file("s.json"));
        return out;
    };
    // Gives -1 when the dump has no gold entry, which no expected amount equals.
    auto gold = [](const std::string& dump) {
        std::smatch m;
        return std::regex_search(dump, m, std::regex("\"gold\": (\\d+)")) ? std::stoi(m[1]) : -1;
    };
    // The store opens from its button and lists itself; a disabled offer is refused by name.
    auto shut = play("wait 0.2\nbutton button_store.png\ndump " + dir.file("s.json") + "\nitem 501\n");
    // Looks for a class directly followed by its tag, so both must belong to the same entry.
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
    // A new store starts with 350 coins, so 350 - 100 leaves 250.
    EXPECT_EQ(gold(bomb.dump), 250);
    EXPECT_TRUE(lists(bomb.dump, "TipsLayer", 11));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(bomb.dump, m, std::regex("\"hand\": \\{\\s*\"ID\": (\\d+)")));
    EXPECT_EQ(m[1], "5001");

    // Ending the map through the store's question, then leaving with the back key's question.
    auto end = play("wait 0.2\nkey menu\nitem 510\ndump " + dir.file("s.json") +
                    "\nbutton button_con.png\nwait 4\nkey back\nkey back\nbutton button_con.png\nwait 1\n");
    // The dump in this script is taken while the question is open, before button_con.png answers
    // it, so the checks below see the state in which nothing is decided yet.
    ASSERT_EQ(end.run.status, 0) << end.run.output;
    EXPECT_TRUE(lists(end.dump, "EndConfirmLayer", 21)) << end.dump.substr(0, 400);
    EXPECT_EQ(gold(end.dump), 250) << "asking costs nothing";
    EXPECT_NE(readText(dir.file("saves/meowtown.log")).find("openWorldMap: leaving map 1"),
              std::string::npos);
}
