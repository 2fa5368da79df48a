// The rules that open maps 2 to 8, at their bounds, and the banners they show.
#include <set>

#include "ProfileFixture.h"
#include "support/BoardSpy.h"

class UnlockTest : public ProfileFixture {
protected:
    // Tips shown while the board opens are cleared, so a test sees just those its own calls cause.
    // An earlier board is not detached here; tests that open several remove each one themselves.
    GameScene* open(int map) {
        GameManager::shared()->setMapNumber(map);
        _board = BoardSpy::create();
        scene->addChild(_board.get());
        _board->tipsShown.clear();
        return _board.get();
    }
    PlayerClass& player() { return *GameManager::shared()->player(); }
    // Reads the player's state in memory, where an unlock appears before it is saved.
    std::set<int> unlocked() {
        std::set<int> maps;
        for (int m = 1; m <= 8; ++m)
            if (player().mapState(m)->stringFor("unlock") == "1") maps.insert(m);
        return maps;
    }
    /// The maps whose unlock banner (tip kind 8) was shown, in order.
    std::vector<int> banners() {
        std::vector<int> maps;
        for (const auto& [kind, arg] : _board->tipsShown)
            if (kind == 8) maps.push_back(arg);
        return maps;
    }
    engine::RefPtr<BoardSpy> _board;
};

// The scores sit on both sides of each bound: 99999 opens nothing and 100000 opens map 7, then
// 300000 adds map 5 and 600000 map 2. Map 3 is still closed at 999999 and open at 1000001. The
// banners come in map order, not in order of threshold.
TEST_F(UnlockTest, ScoreRulesOpenMapsAboveTheirThresholds) {
    struct Case {
        int map;
        int score;
        std::vector<int> opened;  // banners, in rule order
    };
    const Case cases[] = {
        {1, 99999, {}},      {1, 100000, {7}},       {1, 299999, {7}},       {1, 300000, {5, 7}},
        {1, 599999, {5, 7}}, {1, 600000, {2, 5, 7}}, {1, 999999, {2, 5, 7}}, {1, 1000001, {2, 3, 5, 7}},
        {3, 100000, {7}},    {8, 5000000, {}},  // no score opens anything from map 8
        {0, 5000000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " score " << c.score);
        GameManager::resetForTests();
        // A new store for each case, put in place before open() needs a player, so no unlock
        // carries over from the case before.
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
        GameScene* g = open(c.map);
        // Set after opening, so that loading the map cannot replace it.
        player().score = c.score;
        g->checkUnlock();
        EXPECT_EQ(banners(), c.opened);
        std::set<int> expected(c.opened.begin(), c.opened.end());
        expected.insert(1);
        if (c.map != 0) expected.insert(c.map);  // the first save of a map marks it open
        EXPECT_EQ(unlocked(), expected);
        // Open maps stay open and show no second banner.
        g->checkUnlock();
        EXPECT_EQ(banners().size(), c.opened.size());
        _board->removeFromParent();
    }
}

// Slots 2 to 4, counted from 0, must all be present and empty. A single item left in slot 4 keeps
// map 6 closed, even when the outer slots are sold out.
TEST_F(UnlockTest, SellingOutTheMiddleStockOpensMap6) {
    struct Case {
        std::vector<const char*> stock;
        bool opens;
    };
    const Case cases[] = {
        {{"8", "8", "0", "0", "0", "8", "8"}, true},
        {{"0", "0", "0", "0", "1", "0", "0"}, false},
        {{"8", "8", "0", "0"}, false},                // a short stock has no slot 4 to be empty
        {{"8", "8", "0", "x", "0", "8", "8"}, true},  // a non-number reads as 0
    };
    for (const Case& c : cases) {
        GameManager::resetForTests();
        GameScene* g = open(1);
        auto stock = engine::Array::create();
        for (const char* s : c.stock) stock->push(s);
        player().storeLeftArray = stock;
        // A score of 0 keeps the score rules out of the result.
        player().score = 0;
        g->checkUnlock();
        EXPECT_EQ(unlocked().count(6), c.opens ? 1u : 0u) << c.stock.size();
        _board->removeFromParent();
    }
}

TEST_F(UnlockTest, TenCatsInOneMovementOpenMap4) {
    GameScene* g = open(2);
    g->checkMassacreUnlock(9);
    EXPECT_EQ(unlocked().count(4), 0u);
    g->checkMassacreUnlock(10);
    EXPECT_EQ(unlocked().count(4), 1u);
    EXPECT_EQ(banners(), (std::vector<int>{4}));
    _board->removeFromParent();

    GameManager::resetForTests();
    // The same store stays in use, so the flag is put back by hand before the tutorial map is
    // tried; there even 50 cats open nothing.
    store().setStringForKey("map_4_unlock", "0");
    g = open(0);
    g->checkMassacreUnlock(50);
    EXPECT_EQ(unlocked().count(4), 0u);
}

// The bound is 20000: ending with 19999 opens map 8, ending with exactly 20000 does not. The
// tutorial map does not count, however low the score.
TEST_F(UnlockTest, EndingLowOpensMap8) {
    struct Case {
        int map;
        int score;
        bool opens;
    };
    const Case cases[] = {{3, 19999, true}, {3, 0, true}, {3, 20000, false}, {1, 5, true}, {0, 5, false}};
    for (const Case& c : cases) {
        GameManager::resetForTests();
        store().setStringForKey("map_8_unlock", "0");
        GameScene* g = open(c.map);
        player().score = c.score;
        g->checkEndUnlock();
        EXPECT_EQ(unlocked().count(8), c.opens ? 1u : 0u) << c.map << " " << c.score;
        _board->removeFromParent();
    }
}

// checkUnlock() changes the player's state in memory; the stored flag stays "0" until
// saveProfile() writes it.
TEST_F(UnlockTest, UnlocksReachTheStoreWithTheNextMapSave) {
    GameScene* g = open(1);
    player().score = 100000;
    g->checkUnlock();
    EXPECT_EQ(store().getStringForKey("map_7_unlock"), "0");
    g->saveProfile();
    EXPECT_EQ(store().getStringForKey("map_7_unlock"), "1");
}
