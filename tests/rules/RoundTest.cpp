// The end-of-turn pass: the queue, the draw over the odds with its flying-cat rule, and the
// random first board.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "RulesFixture.h"
#include "engine/core/Log.h"

using engine::Point;

// Exercises how a turn ends and how a map begins, with the random source scripted or seeded so
// that the outcomes are fixed. Round works on an emptied map 1: refreshUnit fills the hand from
// the queue or by a draw, and goRound runs the whole pass up to the save. FirstBoard opens maps as
// they are dealt, and DataFiles does so with its own data files put in front of the game's. The
// manager reads its data when it is made, so those files must be written before a map is opened.
class Round : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        openEmpty(1);
    }
};

// The queue is taken from its back, so 5001, pushed last, is dealt first. Only the third call
// finds it empty and uses the scripted draw.
TEST_F(Round, TheQueueDealsFromItsEndThenDraws) {
    board->_storeCacheArray.push_back(Grid::create(1004, 1004, 1));
    board->_storeCacheArray.push_back(Grid::create(5001, 5001, 5));
    scriptRandom({drawFor(600)});  // a bush by the odds
    std::vector<int> dealt;
    for (int i = 0; i < 3; ++i) {
        board->refreshUnit();
        dealt.push_back(board->_unitGrid->ID);
    }
    EXPECT_EQ(dealt, (std::vector<int>{5001, 1004, 1002}));
    // The recipe shown follows the last item dealt, 1002, and not the ones before it.
    EXPECT_EQ(board->_recipeIds, (std::vector<std::string>{"1002", "1004"}));
    EXPECT_EQ(board->_recipeCounts, (std::vector<std::string>{"2"}));
}

// An entry's range is an exclusive upper bound: 459 still gives 1001 and 460 gives 1002. At 765
// the flying cat needs 500 passed moves; with 499, or on map 3 at any of the counts tried, the
// draw falls back to 1001.
TEST_F(Round, DrawsFollowTheOddsAndTheFlyingCatRule) {
    struct Case {
        int map;
        int passedMoves;
        int r;
        int dealt;
        int sound;
    } cases[] = {
        {1, 0, 0, 1001, 0},     {1, 0, 459, 1001, 0},     {1, 0, 460, 1002, 0},     {1, 0, 750, 4001, 303},
        {1, 499, 765, 1001, 0}, {1, 500, 765, 4002, 304}, {3, 5000, 765, 1001, 0},  {1, 0, 850, 6001, 302},
        {1, 0, 950, 5001, 301}, {1, 0, 999, 1006, 0},     {4, 600, 780, 4002, 304}, {8, 0, 782, 3001, 0},
        {8, 0, 900, 6001, 302},
    };
    for (const Case& c : cases) {
        openEmpty(c.map);
        player().passedMoves = c.passedMoves;
        fx();
        scriptRandom({drawFor(c.r)});
        board->refreshUnit();
        EXPECT_EQ(board->_unitGrid->ID, c.dealt) << "map " << c.map << " r " << c.r;
        auto sounds = fx();
        // Expects exactly the one sound of the item, or none where the case says 0.
        EXPECT_EQ(sounds, c.sound ? std::vector<int>{c.sound} : std::vector<int>{}) << c.r;
        board->removeFromParent();
    }
}

TEST_F(Round, TheTopDrawsReachTheBoundAndKeepTheHand) {
    hand(1004);
    // In single precision the topmost values of u round up to 2^32: r is 1000.
    scriptRandom({0xFFFFFFFFu});
    board->refreshUnit();
    EXPECT_EQ(board->_unitGrid->ID, 1004);
    // Floats just below 2^32 lie 256 apart, so this value is halfway between two of them and
    // rounds to the even one, 2^32. The draw is again 1000, which no entry covers, and the hand
    // stays.
    scriptRandom({0xFFFFFF80u});
    board->refreshUnit();
    EXPECT_EQ(board->_unitGrid->ID, 1004);
    scriptRandom({0xFFFFFF00u});  // just below: 999, the last entry
    board->refreshUnit();
    EXPECT_EQ(board->_unitGrid->ID, 1006);
}

// A number that names no item is ignored: the cell stays empty and the hand keeps what it had.
TEST_F(Round, UnknownItemNumbersFromOutsideChangeNothing) {
    hand(1004);
    board->qaPutItem(2, 2, 77777);
    EXPECT_EQ(board->gridAt(2, 2)->type, 0);
    board->qaSetHand(-5);
    EXPECT_EQ(board->_unitGrid->ID, 1004);
}

TEST_F(Round, FirstTipsOfTheStarAndTheFlyingCatShowOnce) {
    // Past 500 moves, so that the draw of 765 below really deals the flying cat.
    player().passedMoves = 600;
    // The last scripted number repeats, so both calls deal a star, yet its tip is recorded once.
    scriptRandom({drawFor(850)});
    board->refreshUnit();
    board->refreshUnit();
    scriptRandom({drawFor(765)});
    board->refreshUnit();
    EXPECT_EQ(board->tipsShown, (std::vector<std::pair<int, int>>{{5, 0}, {6, 0}}));
}

TEST_F(Round, PassMovesCatsMergesGravesDealsAndSaves) {
    setBoard({"D . . . . .", ". G G . . .", ". . . . . .", "G c . . . ."});
    board->_storeCacheArray.push_back(Grid::create(1004, 1004, 1));
    // Set to something other than 0 so that the reset by goRound can be seen.
    board->popupCount = 4;
    board->prepareData();
    engine::LogCapture log;
    board->goRound();
    EXPECT_EQ(board->popupCount, 0);
    EXPECT_EQ(board->_unitGrid->ID, 1004);
    EXPECT_EQ(board->gridAt(1, 3)->type, 0) << "the cat walked";
    EXPECT_EQ(player().mapState(1)->stringFor("isNew"), "0") << "the map was saved";
    std::vector<std::string> order;
    // Keeps the first mention of each step only, so a step that logs several lines still counts
    // once and the list shows the order in which the steps began.
    for (const std::string& line : log.lines())
        for (const char* step : {"moveCat", "groupGrave", "drawGround", "saveProfile"})
            if (line.find(step) != std::string::npos &&
                std::find(order.begin(), order.end(), step) == order.end())
                order.push_back(step);
    EXPECT_EQ(order, (std::vector<std::string>{"moveCat", "groupGrave", "drawGround", "saveProfile"}));
}

// Built on RulesFixture and not on Round, whose set-up would open map 1 and empty it before the
// deal could be looked at.
class FirstBoard : public RulesFixture {};

TEST_F(FirstBoard, NewMapsGetEighteenItemsWithTwoStonesAndOnMap8NoCats) {
    struct Case {
        int map;
        bool catAndGrave;
    } cases[] = {{1, true}, {2, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, false}};
    // Map 3 is left out because it starts empty and has a test of its own.
    for (const Case& c : cases) {
        scriptRandom({12345u, 987654321u, 55555u, 31337u, 4242424242u, 7u, 99999u, 123u, 3u, 77u, 2024u});
        open(c.map);
        std::map<int, int> count;
        int items = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                Grid* g = board->gridAt(x, y);
                if (g->type == 0 || g->isFixed()) continue;
                // The deal covers rows and columns 0 to 4. Type 4 is let off because the first
                // pass may already have moved it out of that corner.
                if ((x == 5 || y == 5) && g->type != 4)
                    ADD_FAILURE() << "dealt outside the corner, map " << c.map;
                ++items;
                // Cats and graves go into one count, so the sum of 2 holds even if a cat has
                // turned into a grave by now.
                ++count[g->DisplayID == 4001 || g->DisplayID == 2001 ? 2001 : g->DisplayID];
            }
        // The first pass may have walked the cat, never off the board's count.
        EXPECT_GE(items, 18) << "map " << c.map;
        EXPECT_EQ(count[3001], 2) << "map " << c.map;
        EXPECT_EQ(count[2001], c.catAndGrave ? 2 : 0) << "map " << c.map;
        board->removeFromParent();
        // The next map has to open as a new one, so both the manager and the saved settings start
        // afresh.
        GameManager::resetForTests();
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
    }
}

TEST_F(FirstBoard, MapThreeStartsEmpty) {
    open(3);
    // Looks at the inner sixteen cells only and says nothing about the border.
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x) EXPECT_EQ(board->gridAt(x, y)->type, 0);
}

TEST_F(FirstBoard, AFullCornerStopsTheDealInsteadOfHanging) {
    open(7);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (board->gridAt(x, y)->type == 0) board->qaPutItem(x, y, 1004);
    board->gridAt(4, 4)->clean();
    // Freed as well, to show that the search for a free cell doesn't reach beyond the corner.
    board->gridAt(5, 5)->clean();
    scriptRandom({0});  // every random try lands on (0,0), which is full
    board->randomChessboard();
    EXPECT_EQ(board->gridAt(4, 4)->DisplayID, 3001) << "the one free corner cell is found";
    EXPECT_EQ(board->gridAt(5, 5)->type, 0) << "the sixth row and column are never dealt";
}

// Data files that a map reads, replaced for one test by files in a folder searched first.
class DataFiles : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // mkdtemp writes the folder's name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/rules-data-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        _dir = tmpl;
        // The first folder that has a file wins: written files hide the game's own, and everything
        // else is still found behind them.
        engine::FileUtils::setSearchPaths(
            {_dir, MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images"});
    }
    void TearDown() override {
        std::filesystem::remove_all(_dir);
        RulesFixture::TearDown();
    }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the manager is reset. Call this before opening a map.
    void write(const std::string& name, const std::string& dictBody) {
        std::ofstream(_dir + "/" + name)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << dictBody
            << "</dict></plist>\n";
        // The data is read once, when the manager is made: make it afresh as a start would.
        GameManager::resetForTests();
    }
    std::string _dir;
};

TEST_F(DataFiles, StartBoardRangesAndHostileEntries) {
    // A range "2-4" deals 3 or 4; an entry naming no item and a huge count do no harm.
    write("randomChessboard.plist",
          "<key>77777</key><string>5</string><key>1006</key><string>2-4</string>"
          "<key>1004</key><string>abc</string><key>1002</key><string>999999999</string>");
    std::set<int> counts;
    // Twelve fixed seeds give the range enough chances to show both of its values while the run
    // stays repeatable.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::setSource(std::make_unique<engine::SeededRandom>(seed));
        open(1);
        int huts = 0, bushes = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                huts += board->gridAt(x, y)->DisplayID == 1006;
                bushes += board->gridAt(x, y)->DisplayID == 1002;
            }
        counts.insert(huts);
        EXPECT_GT(bushes, 0) << "the deal fills the corner and stops";
        board->removeFromParent();
        GameManager::resetForTests();
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
    }
    // Equality of the sets asks for two things: 3 and 4 both turned up, and no other count did.
    EXPECT_EQ(counts, (std::set<int>{3, 4}));
}

TEST_F(DataFiles, OddsNamingNoItemKeepTheHand) {
    // Draws below 500 hit the entry with the unknown item, the rest hit 1004. So 100 leaves 1002
    // in the hand, and 600 shows that the table is still in use after the failed draw.
    write(
        "refreshUnit.plist",
        "<key>0</key><dict><key>range</key><integer>500</integer><key>ID</key><string>77777</string></dict>"
        "<key>1</key><dict><key>range</key><integer>1000</integer><key>ID</key><string>1004</string></dict>");
    open(1);
    hand(1002);
    scriptRandom({drawFor(100)});
    board->refreshUnit();
    EXPECT_EQ(board->_unitGrid->ID, 1002);
    scriptRandom({drawFor(600)});
    board->refreshUnit();
    EXPECT_EQ(board->_unitGrid->ID, 1004);
}
