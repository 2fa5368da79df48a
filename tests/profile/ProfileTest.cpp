// The profile's keys, defaults, load and save, the per-map state in the store, new game,
// undo snapshots and the usage counters across runs.
#include <filesystem>
#include <utility>

#include "ProfileFixture.h"

using engine::SettingsStore;

namespace {

/// A folder of its own for a store file that outlives one "run" of the game.
class StoreFile {
public:
    // mkdtemp() writes the unique name over the X characters in place, so the same string names
    // the new folder afterwards. Each StoreFile therefore gets its own folder, and tests running
    // side by side do not share a file.
    StoreFile() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "profile-test-XXXXXX").string();
        if (mkdtemp(tmpl.data())) _dir = tmpl;
    }
    // The shared store is let go first, so that the file is not in use when its folder is deleted.
    // The error_code overload keeps remove_all() from throwing out of a destructor on a file
    // system error.
    ~StoreFile() {
        SettingsStore::setShared(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    /// Opens the file as the shared store, as a new run of the game does; whatever the
    /// previous run did not flush is lost.
    void startRun() { SettingsStore::setShared(SettingsStore::open(_dir + "/save.db")); }

private:
    // The folder that startRun() opens save.db in; it stays the same for the life of the object,
    // which is what lets a second run find the first run's data.
    std::string _dir;
};

// Turns an array into plain strings, so that a failed comparison prints readable lists. A null
// array gives an empty list, so a missing array and an empty one look the same to the caller.
std::vector<std::string> texts(const engine::Array* a) {
    std::vector<std::string> out;
    if (a)
        for (const auto& v : *a) out.push_back(v.asString());
    return out;
}

using Texts = std::vector<std::string>;

}  // namespace

class ProfileTest : public ProfileFixture {};

// Constructing a player on an empty store is enough to write the defaults. The player is destroyed
// and the file opened again before reading, so a key that was written but not flushed would be
// missed here.
TEST_F(ProfileTest, FirstRunWritesEveryKeyWithItsDefaultAndFlushes) {
    StoreFile file;
    file.startRun();
    { PlayerClass player; }
    file.startRun();  // only what was flushed survives
    SettingsStore& s = store();
    // Every value is compared as text, whatever type it was stored with. Plain flags read back as
    // "true" or "false", while the per-map and wallpaper flags use "1" and "0".
    const std::pair<const char*, const char*> expected[] = {
        {"isInited", "true"},
        {"gold", "350"},
        {"move", "1500"},
        {"moveTotal", "0"},
        {"played", "0"},
        {"loginGiftStamp", "0"},
        {"loginGiftCount", "0"},
        {"godnessPoint", "100"},
        {"isRookie", "true"},
        {"isComment", "false"},
        {"isCashed", "false"},
        {"version", "1.7.0.5"},
        {"raffleTS", "0"},
        {"raffleTimes", "0"},
        {"cjTS", "0"},
        {"cjTimes", "0"},
        {"spRewords", "10"},
        {"videoADCDTS", "0"},
        {"buyachsDict_1", "0"},
        {"buyachsDict_4", "0"},
        {"wallDict_1", "1"},
        {"wallDict_2", "0"},
        {"wallDict_6", "0"},
        {"map_1_unlock", "1"},
        {"map_2_unlock", "0"},
        {"map_8_unlock", "0"},
        {"map_3_isNew", "1"},
        {"map_3_isEnd", "0"},
        {"map_3_score", "0"},
        {"map_3_highScore", "0"},
        {"map_3_passedMoves", "0"},
        {"map_3_stonesCount", "0"},
        {"map_1_storeLeft_2", "12"},
        {"map_6_storeLeft_2", "8"},
        {"map_6_storeLeft_3", "12"},
        {"map_8_storeLeft_6", "8"},
        {"map_4_storeCacheLength", "0"},
        {"map_4_depotArrayLength", "0"},
        {"map_5_chessboard_5_5", "0"},
        {"map_5_chessboard_0_3", "0"},
    };
    // The fallback text tells a key that was not written apart from one stored with an empty or
    // zero value.
    for (const auto& [key, value] : expected) EXPECT_EQ(s.getStringForKey(key, "<absent>"), value) << key;
}

// Fills a store by hand, with some keys left out, and checks that the stored values win while
// missing ones take their defaults. Map 3 has no keys here, so it loads as locked.
TEST_F(ProfileTest, LoadsAStoredProfile) {
    SettingsStore& s = store();
    s.setBoolForKey("isInited", true);
    s.setIntegerForKey("gold", 12);
    s.setIntegerForKey("move", 7);
    s.setIntegerForKey("played", 3);
    s.setBoolForKey("isRookie", false);
    s.setBoolForKey("isComment", true);
    s.setIntegerForKey("raffleTS", 555);
    s.setIntegerForKey("spRewords", 2);
    s.setStringForKey("version", "9.9");
    s.setStringForKey("wallDict_1", "0");  // wallpaper 1 is owned whatever is stored
    s.setStringForKey("wallDict_3", "1");
    s.setStringForKey("buyachsDict_2", "1");
    s.setStringForKey("map_2_unlock", "1");
    s.setStringForKey("map_2_score", "4200");
    s.flush();
    // Taken after the flush, so that rows written by the player's constructor would show up as a
    // difference.
    int64_t rowsBefore = s.rowsWritten();

    PlayerClass p;
    EXPECT_EQ(p.gold, 12);
    EXPECT_EQ(p.move, 7);
    EXPECT_EQ(p.played, 3);
    EXPECT_FALSE(p.isRookie);
    EXPECT_TRUE(p.isComment);
    EXPECT_EQ(p.raffleTS, 555);
    EXPECT_EQ(p.spRewords, 2);
    EXPECT_EQ(p.godnessPoint, 100);  // absent: its default
    EXPECT_EQ(p.version, "9.9");
    EXPECT_EQ(p.wallDict->stringFor("1"), "1");
    EXPECT_EQ(p.wallDict->stringFor("3"), "1");
    EXPECT_EQ(p.buyachsDict->stringFor("2"), "1");
    EXPECT_EQ(p.mapState(2)->stringFor("unlock"), "1");
    EXPECT_EQ(p.mapState(2)->stringFor("score"), "4200");
    EXPECT_EQ(p.mapState(3)->stringFor("unlock"), "0");
    // An initialised store is not rewritten by loading, even though keys were missing.
    EXPECT_EQ(s.rowsWritten(), rowsBefore);
}

// The constructor has already put the defaults in the store, so loading again brings gold back
// from 9999 to 350 and the score from 77 to 0. The usage counters are the exception: the 3 counted
// since the last save stays.
TEST_F(ProfileTest, ReloadDiscardsUnsavedChangesButKeepsUsage) {
    PlayerClass p;
    p.gold = 9999;
    p.mapState(1)->set("score", "77");
    p.addUsage("umove", 3);
    p.loadProfile();
    EXPECT_EQ(p.gold, 350);
    EXPECT_EQ(p.mapState(1)->stringFor("score"), "0");
    EXPECT_EQ(p.usageDict->stringFor("umove"), "3");
}

TEST_F(ProfileTest, MapStateSurvivesSaveAndLoad) {
    StoreFile file;
    file.startRun();
    {
        PlayerClass p;
        engine::Dict* m = p.mapState(4);
        m->set("unlock", "1");
        m->set("isNew", "0");
        m->set("isEnd", "1");
        m->set("score", "123456");
        m->set("highScore", "200000");
        m->set("passedMoves", "41");
        m->set("stonesCount", "2");
        // Fresh stock for map 4 is 8, 8, 12, 12, 12, 8, 8. Emptying slot 3, counted from 0, gives
        // the 8, 8, 12, 0, 12, 8, 8 expected after loading, so a shifted or refilled slot would be
        // noticed.
        auto stock = PlayerClass::freshStoreStock(4);
        stock->setAt(3, "0");
        m->set("storeLeftArray", stock);
        auto cache = engine::Array::create();
        for (const char* id : {"1001", "5001", "1003"}) cache->push(id);
        m->set("storeCacheArray", cache);
        auto depot = engine::Array::create();
        depot->push("1002");
        m->set("depotArray", depot);
        auto board = engine::Dict::create();
        board->set("{0,0}", "99");
        board->set("{3,2}", "1004");
        board->set("{5,5}", "4001");  // cells not in the dictionary are saved as empty
        m->set("chessboardDict", board);
        p.saveProfile();
    }
    // Opening the file again throws away unflushed writes, so the checks below also prove that
    // saveProfile() flushes.
    file.startRun();
    PlayerClass p;
    engine::Dict* m = p.mapState(4);
    EXPECT_EQ(m->stringFor("unlock"), "1");
    EXPECT_EQ(m->stringFor("isNew"), "0");
    EXPECT_EQ(m->stringFor("isEnd"), "1");
    EXPECT_EQ(m->stringFor("score"), "123456");
    EXPECT_EQ(m->stringFor("highScore"), "200000");
    EXPECT_EQ(m->stringFor("passedMoves"), "41");
    EXPECT_EQ(m->stringFor("stonesCount"), "2");
    EXPECT_EQ(texts(m->arrayFor("storeLeftArray")), (Texts{"8", "8", "12", "0", "12", "8", "8"}));
    EXPECT_EQ(texts(m->arrayFor("storeCacheArray")), (Texts{"1001", "5001", "1003"}));
    EXPECT_EQ(texts(m->arrayFor("depotArray")), (Texts{"1002"}));
    const engine::Dict* board = m->dictFor("chessboardDict");
    ASSERT_NE(board, nullptr);
    // Three cells were set before the save, yet 36 come back: the other 33 are stored as "0" and
    // loaded as entries of their own.
    EXPECT_EQ(board->size(), 36u);
    EXPECT_EQ(board->stringFor("{0,0}"), "99");
    EXPECT_EQ(board->stringFor("{3,2}"), "1004");
    EXPECT_EQ(board->stringFor("{5,5}"), "4001");
    EXPECT_EQ(board->stringFor("{1,0}"), "0");
    // Other maps are untouched.
    EXPECT_EQ(p.mapState(5)->stringFor("isNew"), "1");
}

// The stored length decides how much of the queue is read. The first save writes entries 0 to 2
// and the second one just 0 and 1, so "1003" stays behind under index 2. With the length now 2,
// loading stops before it. Code that reads queue entries must go by the length and not by which
// keys exist.
TEST_F(ProfileTest, AShorterQueueLeavesOldEntriesStoredButUnread) {
    PlayerClass p;
    auto three = engine::Array::create();
    for (const char* id : {"1001", "1002", "1003"}) three->push(id);
    p.mapState(2)->set("storeCacheArray", three);
    p.saveProfile();
    auto two = engine::Array::create();
    for (const char* id : {"1004", "1005"}) two->push(id);
    p.mapState(2)->set("storeCacheArray", two);
    p.saveProfile();
    EXPECT_EQ(store().getStringForKey("map_2_storeCache_2"), "1003");
    p.loadProfile();
    EXPECT_EQ(texts(p.mapState(2)->arrayFor("storeCacheArray")), (Texts{"1004", "1005"}));
}

// Each map is first put in a played, ended state in which the reset fields differ from their fresh
// values, so a field that newGame() skipped would show. The unlock flag and the best score are set
// too, but they have to survive.
TEST_F(ProfileTest, NewGameRestartsTheMapButKeepsUnlockAndBest) {
    PlayerClass p;
    for (int map = 1; map <= 8; ++map) {
        engine::Dict* m = p.mapState(map);
        m->set("unlock", "1");
        m->set("highScore", "5000");
        m->set("isEnd", "1");
        m->set("isNew", "0");
        m->set("score", "4000");
        m->set("passedMoves", "12");
        m->set("stonesCount", "3");
        auto board = engine::Dict::create();
        board->set("{1,1}", "1003");
        m->set("chessboardDict", board);
        auto cache = engine::Array::create();
        cache->push("1001");
        m->set("storeCacheArray", cache);
        // The queue and the depot share one array object here; that does no harm, as both are
        // expected to be empty afterwards.
        m->set("depotArray", cache);
        // An empty stock forces newGame() to build all seven slots again rather than top up what
        // is there.
        m->set("storeLeftArray", engine::Array::create());
        p.newGame(map);
        // Map 6 differs from the others in slot 2, which starts at 8 instead of 12.
        const Texts stock = map == 6 ? Texts{"8", "8", "8", "12", "12", "8", "8"}
                                     : Texts{"8", "8", "12", "12", "12", "8", "8"};
        // The state is fetched again after the reset, so the checks do not depend on newGame()
        // keeping the same dictionary object.
        m = p.mapState(map);
        SCOPED_TRACE(map);
        EXPECT_EQ(texts(m->arrayFor("storeLeftArray")), stock);
        EXPECT_EQ(m->stringFor("unlock"), "1");
        EXPECT_EQ(m->stringFor("highScore"), "5000");
        EXPECT_EQ(m->stringFor("isEnd"), "0");
        EXPECT_EQ(m->stringFor("isNew"), "1");
        EXPECT_EQ(m->stringFor("score"), "0");
        EXPECT_EQ(m->stringFor("passedMoves"), "0");
        EXPECT_EQ(m->stringFor("stonesCount"), "0");
        EXPECT_TRUE(m->dictFor("chessboardDict")->empty());
        EXPECT_TRUE(m->arrayFor("storeCacheArray")->empty());
        EXPECT_TRUE(m->arrayFor("depotArray")->empty());
        // Saved at once: the store has the fresh start.
        EXPECT_EQ(store().getStringForKey("map_" + std::to_string(map) + "_isNew"), "1");
        EXPECT_EQ(store().getStringForKey("map_" + std::to_string(map) + "_chessboard_1_1"), "0");
    }
    p.newGame(0);  // the tutorial has no saved state: nothing to reset, nothing breaks
    // One past the last map: a number out of range must be ignored in the same way as 0.
    p.newGame(9);
}

// A first install and a new game must hand out the same stock. This compares the two for each map,
// so a change to one of them alone is caught.
TEST_F(ProfileTest, FreshInstallStockMatchesNewGameStock) {
    PlayerClass p;
    for (int map = 1; map <= 8; ++map)
        EXPECT_EQ(texts(p.mapState(map)->arrayFor("storeLeftArray")),
                  texts(PlayerClass::freshStoreStock(map).get()))
            << map;
}

TEST_F(ProfileTest, UndoRestoresScoreBoardDepotAndQueueOfTheSnapshotOnly) {
    PlayerClass p;
    EXPECT_FALSE(p.hasUndo());
    p.score = 100;
    p.passedMoves = 5;
    p.highScore = 300;
    auto board = engine::Dict::create();
    board->set("{0,0}", "1001");
    auto depot = engine::Array::create();
    depot->push("0");
    auto cache = engine::Array::create();
    cache->push("1002");
    // The working fields are set directly, without opening a map, so the test covers the player's
    // own undo and no board code.
    p.chessboardDict = board;
    p.depotArray = depot;
    p.storeCacheArray = cache;
    p.saveUndo();
    EXPECT_TRUE(p.hasUndo());

    // The map save replaces the objects; the snapshot keeps the old ones.
    p.score = 250;
    p.passedMoves = 6;
    p.highScore = 400;
    p.chessboardDict = engine::Dict::create();
    p.chessboardDict->set("{0,0}", "1002");
    p.depotArray = engine::Array::create();
    p.storeCacheArray = engine::Array::create();
    // Brings back the score of 100, the board, the depot and the queue. The move count and the
    // best score are not part of the undo, so they keep their later values of 6 and 400.
    p.loadUndo();

    EXPECT_EQ(p.score, 100);
    EXPECT_EQ(p.chessboardDict->stringFor("{0,0}"), "1001");
    EXPECT_EQ(texts(p.depotArray.get()), (Texts{"0"}));
    EXPECT_EQ(texts(p.storeCacheArray.get()), (Texts{"1002"}));
    EXPECT_EQ(p.passedMoves, 6);
    EXPECT_EQ(p.highScore, 400);
    // The working set is a copy: changing it leaves the snapshot as it was.
    EXPECT_NE(p.chessboardDict.get(), board.get());
}

TEST_F(ProfileTest, UndoWithoutSnapshotChangesNothing) {
    PlayerClass p;
    p.score = 42;
    // A reference to the current board, to check afterwards that an undo with nothing to restore
    // has not swapped it for another.
    auto board = p.chessboardDict;
    p.loadUndo();
    EXPECT_EQ(p.score, 42);
    EXPECT_EQ(p.chessboardDict, board);
}

// The count for umove goes 1 + 1 = 2 in the first run and 2 + 1 = 3 in the second. The g1002 count
// is not touched in the second run and must still be carried through its save. Each player is
// destroyed before the next run replaces the shared store.
TEST_F(ProfileTest, UsageCountsAccumulateAcrossRuns) {
    StoreFile file;
    file.startRun();
    {
        PlayerClass run1;
        run1.addUsage("umove", 1);
        run1.addUsage("umove", 1);
        run1.addUsage("g1002", 4);
        run1.saveProfile();
    }
    file.startRun();
    {
        PlayerClass run2;
        EXPECT_EQ(run2.usageDict->stringFor("umove"), "2");
        run2.addUsage("umove", 1);
        run2.addUsage("k4001", 1);
        run2.saveProfile();
    }
    file.startRun();
    PlayerClass run3;
    EXPECT_EQ(store().getStringForKey("usageDict_umove"), "3");
    EXPECT_EQ(run3.usageDict->stringFor("umove"), "3");
    EXPECT_EQ(run3.usageDict->stringFor("g1002"), "4");
    EXPECT_EQ(run3.usageDict->stringFor("k4001"), "1");
}

// "lots" counts as 0, so adding 2 gives "2"; a damaged counter starts over instead of blocking
// further counting.
TEST_F(ProfileTest, UsageCounterReadsANonNumericCountAsZero) {
    PlayerClass p;
    p.usageDict->set("u1001", "lots");
    p.addUsage("u1001", 2);
    EXPECT_EQ(p.usageDict->stringFor("u1001"), "2");
}

// One damaged store and what loading it must give. The strings are written as text and the
// integers as numbers, because a bad length can turn up in either form. The lengths and the score
// are the values expected for map 1.
struct HostileCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<std::pair<std::string, int>> integers;
    size_t queueLength;
    size_t depotLength;
    const char* score;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileStoreTest : public ProfileFixture, public ::testing::WithParamInterface<HostileCase> {};

// The store is marked as initialised, so the player loads the damaged values instead of writing
// defaults. The constructor does the loading; the test then checks that both lists have a bounded
// size and that the score reads as a number, with "abc" giving 0.
TEST_P(HostileStoreTest, LoadsBoundedWithoutCrash) {
    const HostileCase& c = GetParam();
    store().setBoolForKey("isInited", true);
    for (const auto& [k, v] : c.strings) store().setStringForKey(k, v);
    for (const auto& [k, v] : c.integers) store().setIntegerForKey(k, v);
    store().flush();
    PlayerClass p;
    engine::Dict* m = p.mapState(1);
    EXPECT_EQ(m->arrayFor("storeCacheArray")->size(), c.queueLength);
    EXPECT_EQ(m->arrayFor("depotArray")->size(), c.depotLength);
    EXPECT_EQ(m->intFor("score"), std::atoi(c.score));
    p.saveProfile();  // and it saves back without trouble
}

// Negative and non-numeric lengths load as empty lists, and lengths that are too large are cut to
// the player's limits. The last case puts 100000 commas before "umove,,x", which makes for a very
// long run of empty names. The lambda takes each test's name from the case, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStoreTest,
    ::testing::Values(
        HostileCase{"NegativeLengths",
                    {},
                    {{"map_1_storeCacheLength", -5}, {"map_1_depotArrayLength", INT32_MIN}},
                    0,
                    0,
                    "0"},
        HostileCase{"HugeLengths",
                    {},
                    {{"map_1_storeCacheLength", INT32_MAX}, {"map_1_depotArrayLength", 1 << 30}},
                    PlayerClass::kMaxStoredQueue,
                    PlayerClass::kMaxStoredDepot,
                    "0"},
        HostileCase{"NonNumericLengthAndTexts",
                    {{"map_1_storeCacheLength", "many"}, {"map_1_score", "abc"}, {"gold", "rich"}},
                    {},
                    0,
                    0,
                    "0"},
        // Read as the top of int, not wrapped: the list is cut to what it can hold.
        HostileCase{"HugeLengthAsText",
                    {{"map_1_storeCacheLength", "99999999999999999999"}},
                    {},
                    PlayerClass::kMaxStoredQueue,
                    0,
                    "0"},
        HostileCase{
            "UsageNamesGarbage", {{"usageNames", std::string(100000, ',') + "umove,,x"}}, {}, 0, 0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });
