// The board screen's saved map: the map save and the reopening of every map kind, undo with
// its bookkeeping, ended maps, the tutorial map, new game, and damaged saved boards.
#include <tuple>

#include "Classes/board/GameScene.h"
#include "Classes/world/TranScene.h"
#include "ProfileFixture.h"

namespace {

// The fields that must match for two cells to count as the same. The defaulted comparison goes
// member by member, which lets Snapshot compare whole vectors of cells in one step.
struct Cell {
    int ID, DisplayID, type;
    bool operator==(const Cell&) const = default;
};

/// What a map save keeps: the 36 cells, the depots' items, the queue with the hand, the score.
struct Snapshot {
    std::vector<Cell> cells;
    std::vector<int> depots;
    std::vector<int> queue;
    int score = 0;
    bool operator==(const Snapshot&) const = default;
};

// Google Test prints snapshots through this operator when a comparison fails. Of each cell it
// shows just the DisplayID, so two snapshots that differ in a cell's ID or type print the same
// text.
std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    os << "score " << s.score << " cells";
    for (const Cell& c : s.cells) os << ' ' << c.DisplayID;
    os << " depots";
    for (int d : s.depots) os << ' ' << d;
    os << " queue";
    for (int q : s.queue) os << ' ' << q;
    return os;
}

}  // namespace

class MapStateTest : public ProfileFixture {
protected:
    // The fixed seed makes the random draws repeat from run to run, so a failing test can be
    // reproduced with the same items.
    void SetUp() override {
        ProfileFixture::SetUp();
        engine::Random::setSource(std::make_unique<engine::SeededRandom>(7));
    }

    PlayerClass& player() { return *GameManager::shared()->player(); }

    // The map number is set before create(), because the board is not told its map in any other
    // way. The new board is made before the old one is detached. The returned pointer is kept
    // alive by _board and the scene, so the pointer from an earlier open() must not be used after
    // another call. A failed create gives null and does not stop the test, hence the callers'
    // ASSERT_NE.
    GameScene* open(int map) {
        GameManager::shared()->setMapNumber(map);
        auto board = GameScene::create();
        EXPECT_TRUE(board);
        if (!board) return nullptr;
        if (_board) _board->removeFromParent();
        _board = board;
        scene->addChild(board.get());
        return board.get();
    }

    // Cells are read row by row, so cell (x, y) lands at index y * 6 + x; (4, 2) is entry 16. The
    // score comes in as a parameter because it lives on the player and not on the board.
    static Snapshot snapshot(const GameScene& g, int score) {
        Snapshot s;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                Grid* c = g.gridAt(x, y);
                s.cells.push_back({c->ID, c->DisplayID, c->type});
                // The downcast relies on the type check before it: 99 marks a cell that is a
                // DepotGrid.
                if (c->type == 99) s.depots.push_back(static_cast<DepotGrid*>(c)->held()->DisplayID);
            }
        for (const auto& q : g._storeCacheArray) s.queue.push_back(q->OrgID);
        // The item in hand goes last, behind the waiting ones. The store uses the same order: on
        // loading, the last usable queue entry becomes the hand.
        s.queue.push_back(g._unitGrid->OrgID);
        s.score = score;
        return s;
    }

    /// Puts a few telling items on the board: a building, a grave, a cat, a depot's item.
    void furnish(GameScene& g) {
        g.qaPutItem(2, 1, 1003);
        g.qaPutItem(4, 4, 4001);
        g.qaPutItem(1, 3, 2001);
        g.qaPutItem(4, 2, 1002);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (Grid* c = g.gridAt(x, y); c->type == 99) {
                    auto item = Grid::createFromItem(1005);
                    static_cast<DepotGrid*>(c)->held()->copyWithGrid(item.get());
                }
    }

    // Keeps the board alive after it is detached from the scene; a test that wants it gone must
    // remove it from its parent and reset this as well.
    engine::RefPtr<GameScene> _board;
};

TEST_F(MapStateTest, EveryMapKindComesBackAsSaved) {
    for (int map = 1; map <= 8; ++map) {
        SCOPED_TRACE(map);
        GameScene* g = open(map);
        ASSERT_NE(g, nullptr);
        furnish(*g);
        // A different score for each map, 3007 for map 3, so state loaded from another map would
        // not match.
        player().score = 1000 * map + 7;
        g->saveProfile();
        // The snapshot holds plain integers, so it stays valid once the board and the player are
        // gone.
        const Snapshot saved = snapshot(*g, player().score);
        EXPECT_FALSE(saved.queue.empty());

        // A new run of the game: everything comes from the store.
        _board->removeFromParent();
        _board.reset();
        // Drops the manager with its player, so the scores and map states read below can come from
        // nowhere but the store.
        GameManager::resetForTests();
        g = open(map);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(snapshot(*g, player().score), saved);
        EXPECT_EQ(player().mapState(map)->stringFor("isNew"), "0");
        EXPECT_EQ(player().mapState(map)->stringFor("unlock"), "1");
        // Cats and graves get identity numbers again.
        if (g->gridAt(4, 4)->DisplayID == 4001) {
            // The check sits behind the DisplayID test because a map may have something else at
            // this cell.
            EXPECT_GE(g->gridAt(4, 4)->tag(), 10000);
        }
        if (g->gridAt(2, 1)->DisplayID == 1003) {
            EXPECT_EQ(g->gridAt(2, 1)->tag(), -1);
        }
    }
}

// A save raises the best score but does not lower it: 300 leaves 500 standing, 900 replaces it
// both on the player and in the store.
TEST_F(MapStateTest, SaveKeepsTheBestScore) {
    GameScene* g = open(1);
    player().highScore = 500;
    player().score = 300;
    g->saveProfile();
    EXPECT_EQ(player().mapState(1)->stringFor("highScore"), "500");
    player().score = 900;
    g->saveProfile();
    EXPECT_EQ(player().highScore, 900);
    EXPECT_EQ(store().getStringForKey("map_1_highScore"), "900");
}

// The board passes through scores 100, 150 and 400. The second lostMoves() replaces the first undo
// snapshot, so undoing from 400 leads to 150 and not back to 100.
TEST_F(MapStateTest, UndoRestoresTheLastSaveBeforeThePlacement) {
    GameScene* g = open(1);
    g->qaPutItem(0, 1, 1001);
    player().score = 100;
    g->saveProfile();
    const Snapshot beforeFirst = snapshot(*g, 100);
    // The counters are compared with their values from before the first turn, because they keep
    // growing through an undo.
    const int moveTotal = player().moveTotal;
    const int godness = player().godnessPoint;

    // Two turns: the snapshot is taken at each confirmed placement, the save ends the turn.
    EXPECT_TRUE(g->lostMoves());
    g->qaPutItem(3, 3, 1002);
    player().score = 150;
    g->refreshUnit();
    g->saveProfile();
    const Snapshot beforeSecond = snapshot(*g, 150);
    EXPECT_TRUE(g->lostMoves());
    g->qaPutItem(5, 5, 1004);
    // Item 0 empties the cell, so the second turn both adds a building and removes one, and the
    // undo has to reverse both.
    g->qaPutItem(0, 1, 0);
    player().score = 400;
    g->refreshUnit();
    g->saveProfile();

    g->loadUndo();
    EXPECT_EQ(snapshot(*g, player().score), beforeSecond);
    // Shows that the match above means something: had the two states been equal, going back one
    // turn too far would pass as well.
    EXPECT_NE(beforeSecond, beforeFirst);
    // Not undone: the counters of both placements.
    EXPECT_EQ(player().passedMoves, 2);
    EXPECT_EQ(player().moveTotal, moveTotal + 2);
    EXPECT_EQ(player().godnessPoint, godness + 2);
    EXPECT_EQ(player().usageDict->stringFor("umove"), "2");
    // One step only.
    EXPECT_FALSE(player().hasUndo());
    g->loadUndo();
    EXPECT_EQ(snapshot(*g, player().score), beforeSecond);
}

// The item is placed without a save, so a loadUndo() that fell back to any earlier state would
// lose it and fail the comparison.
TEST_F(MapStateTest, UndoIsRefusedWithoutASnapshot) {
    GameScene* g = open(2);
    EXPECT_FALSE(player().hasUndo());  // opening a map leaves no undo
    g->qaPutItem(2, 2, 1003);
    const Snapshot now = snapshot(*g, player().score);
    g->loadUndo();
    EXPECT_EQ(snapshot(*g, player().score), now);
}

TEST_F(MapStateTest, TutorialMapIsNeverSavedNorCounted) {
    GameScene* g = open(0);
    ASSERT_NE(g, nullptr);
    // Counted after the board is open, so rows written by the opening itself do not matter.
    int64_t rows = store().rowsWritten();
    const int moveTotal = player().moveTotal;
    EXPECT_TRUE(g->lostMoves());
    g->addUsage("u1001", 1);
    g->saveProfile();
    EXPECT_FALSE(player().hasUndo());
    EXPECT_EQ(player().moveTotal, moveTotal);
    EXPECT_TRUE(player().usageDict->empty());
    EXPECT_EQ(store().rowsWritten(), rows);
    EXPECT_EQ(player().mapDict->find("0"), nullptr);
}

TEST_F(MapStateTest, AnEndedMapIsNotRewrittenUntilANewGame) {
    GameScene* g = open(4);
    g->qaPutItem(1, 1, 1006);
    player().score = 777;
    // Sets the end flag directly instead of playing the map to its end; the next save then stores
    // the final board together with isEnd.
    g->_mapEndedHere = true;
    g->saveProfile();
    EXPECT_EQ(store().getStringForKey("map_4_isEnd"), "1");
    // The stored text is kept for comparison, so the later check asks whether the cell was
    // rewritten, whatever its format.
    const std::string cell = store().getStringForKey("map_4_chessboard_1_1");

    g = open(4);  // reopened in its ended state
    ASSERT_TRUE(g->_isEnd);
    g->qaPutItem(1, 1, 1001);
    player().score = 5;
    player().gold = 12;
    g->saveProfile();
    EXPECT_EQ(store().getStringForKey("map_4_chessboard_1_1"), cell);
    EXPECT_EQ(store().getStringForKey("map_4_score"), "777");
    EXPECT_EQ(store().getIntegerForKey("gold"), 12);  // the profile itself is still saved

    int hooked = 0;
    // The hook counts requests to open the board. It refers to a local variable, so it must not be
    // called after this test returns.
    GameManager::shared()->setOpenBoardHook([&] { ++hooked; });
    g->newGame();
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(store().getStringForKey("map_4_isEnd"), "0");
    EXPECT_EQ(store().getStringForKey("map_4_isNew"), "1");
    EXPECT_EQ(store().getStringForKey("map_4_chessboard_1_1"), "0");
}

TEST_F(MapStateTest, NewGameOpensTheBoardThroughTheTransition) {
    GameScene* g = open(1);
    g->newGame();
    // One frame has to pass before the running scene is read, since the scene change takes effect
    // inside the main loop.
    engine::Director::shared().mainLoop(1.0 / 60);
    engine::Scene* running = engine::Director::shared().runningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running, scene.get());
    ASSERT_FALSE(running->children().empty());
    auto* tran = dynamic_cast<TranScene*>(running->children().front().get());
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->kind(), kScenes::kBoard);
    _board.reset();
}

TEST_F(MapStateTest, DamagedSavedBoardsOpenAsEmptyCells) {
    engine::SettingsStore& s = store();
    // Marks the store as used before; otherwise the first run would write its defaults over the
    // damaged values set here.
    s.setBoolForKey("isInited", true);
    s.setStringForKey("map_1_isNew", "0");
    s.setStringForKey("map_1_chessboard_0_0", "99");     // the depot stays a depot
    s.setStringForKey("map_1_chessboard_1_0", "77777");  // no such item
    s.setStringForKey("map_1_chessboard_2_0", "abc");
    s.setStringForKey("map_1_chessboard_3_0", "99");  // a depot where the map has none
    s.setStringForKey("map_1_chessboard_4_0", "-5");
    s.setStringForKey("map_1_chessboard_5_0", "1002");
    s.setIntegerForKey("map_1_depotArrayLength", 3);
    s.setStringForKey("map_1_depotArray_0", "88888");
    // The claimed length is about a billion while three entries exist, so loading cannot trust the
    // count.
    s.setIntegerForKey("map_1_storeCacheLength", 1 << 30);
    s.setStringForKey("map_1_storeCache_0", "1001");
    s.setStringForKey("map_1_storeCache_1", "garbage");
    s.setStringForKey("map_1_storeCache_2", "1003");
    s.flush();

    GameScene* g = open(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gridAt(0, 0)->type, 99);
    EXPECT_EQ(static_cast<DepotGrid*>(g->gridAt(0, 0))->held()->type, 0);
    for (int x : {1, 2, 3, 4}) EXPECT_EQ(g->gridAt(x, 0)->type, 0) << x;
    for (int x : {1, 2, 3, 4}) EXPECT_EQ(g->gridAt(x, 0)->DisplayID, 0) << x;
    EXPECT_EQ(g->gridAt(5, 0)->DisplayID, 1002);
    // Only entries that name items are dealt: 1003 is in hand, 1001 next.
    EXPECT_EQ(g->_unitGrid->DisplayID, 1003);
    // Of the three stored entries "garbage" is dropped. That leaves two, one in hand and one
    // waiting.
    ASSERT_EQ(g->_storeCacheArray.size(), 1u);
    EXPECT_EQ(g->_storeCacheArray[0]->DisplayID, 1001);
    g->saveProfile();  // and the next save writes a sound board
    // The saved length counts the waiting item and the one in hand: 1 + 1 = 2.
    EXPECT_EQ(s.getIntegerForKey("map_1_storeCacheLength"), 2);
    EXPECT_EQ(s.getStringForKey("map_1_chessboard_1_0"), "0");
}
