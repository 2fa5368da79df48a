// Coordinates, the cell record and the board shapes of every map.
#include <cmath>

#include "RulesFixture.h"

using engine::Point;

// Checks the coordinate conversions, the cell record and the layout of the eight maps without
// playing turns by hand. Touch points go through convertToGrid and must agree with the cell
// centres from convertToPoint. Cell records are then created, copied and cleaned directly, and
// boards are opened map by map so that their cells and the lists filled by prepareData can be
// counted. The window size lives in a shared director, so a test that changes it has to put it
// back.
class BoardModel : public RulesFixture {};

// The hit area is half open: x = 16 is column 0 and x = 466 is already off the board. That leaves
// 450 units for six columns, 75 each, so x = 100 gives (100 - 16) / 75 = 1.12, column 1. Rows
// count downwards from y = 539 while y itself grows upwards, so 89.1 is still row 5 and 89 is off.
TEST_F(BoardModel, TouchPointsLandInCellsOrOffTheBoard) {
    struct Case {
        float px, py, windowHeight;
        Point cell;
    } cases[] = {
        {16, 500, 720, {0, 0}},
        {465.9f, 500, 720, {5, 0}},
        {466, 500, 720, {-1, -1}},
        {15.9f, 500, 720, {-1, -1}},
        {100, 539, 720, {1, 0}},
        {100, 89.1f, 720, {1, 5}},
        {100, 89, 720, {-1, -1}},
        {100, 539.5f, 720, {-1, -1}},
        // A taller window centres the board: the same cell lies half the excess higher.
        {100, 539 + 67, 854, {1, 0}},
        {100, 89.1f + 67, 854, {1, 5}},
    };
    for (const Case& c : cases) {
        engine::Director::shared().setVisibleSize({480, c.windowHeight});
        Point got = GameScene::convertToGrid({c.px, c.py});
        EXPECT_EQ(got, c.cell) << c.px << "," << c.py << " on " << c.windowHeight;
    }
    // The director is shared and the last case leaves it 854 high; the fixed points below are
    // stated for a height of 720.
    engine::Director::shared().setVisibleSize({480, 720});
    EXPECT_EQ(GameScene::convertToPoint({3, 2}), (Point{277.5f, 352.5f}));
    EXPECT_EQ(GameScene::convertToCharacterPoint({2, 1}), (Point{165, 457.5f}));
    Point back = GameScene::convertToCharacterGrid(GameScene::convertToCharacterPoint({4, 3}));
    EXPECT_FLOAT_EQ(back.x, 4);
    EXPECT_FLOAT_EQ(back.y, 3);
    // Every cell centre converts back to its own cell.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(GameScene::convertToGrid(GameScene::convertToPoint({float(x), float(y)})),
                      (Point{float(x), float(y)}));
}

TEST_F(BoardModel, RecordsCopyAndClean) {
    open(7);
    auto grass = Grid::create(1001, 1001, 1);
    EXPECT_EQ(grass->OrgID, 1001);
    EXPECT_EQ(grass->shownFrame(), "1001.png");
    ASSERT_TRUE(grass->item);
    EXPECT_EQ(grass->entryInt("groupneed"), 3);

    // A variant merges as its base item but shows and scores as itself.
    auto variant = Grid::createFromItem(1003);
    EXPECT_EQ(variant->ID, 1002);
    EXPECT_EQ(variant->DisplayID, 1003);

    // copyWithGrid overwrites type and picture but keeps the tag, so a caller that reuses a cell
    // must set or clear its tag separately. clean() resets the tag to -1 and drops the item entry.
    auto target = Grid::create(4001, 4001, 4);
    target->setTag(10005);
    target->copyWithGrid(Grid::create(0, 0, 0).get());
    EXPECT_EQ(target->type, 0);
    EXPECT_EQ(target->shownFrame(), "null.png");
    EXPECT_EQ(target->tag(), 10005) << "copying leaves the tag alone";
    target->clean();
    EXPECT_EQ(target->tag(), -1);
    EXPECT_EQ(target->item, nullptr);

    // A star that has taken on another item keeps 6001 in OrgID while ID changes. The copy has to
    // carry both, or the star could not be recovered from it.
    auto star = Grid::create(6001, 6001, 6);
    star->ID = star->DisplayID = 1004;
    star->type = 1;
    auto copy = Grid::create(0, 0, 0);
    copy->copyWithGrid(star.get());
    EXPECT_EQ(copy->OrgID, 6001);
    EXPECT_EQ(copy->ID, 1004);

    // An empty depot still owns a held cell of type 0, so held() can be read before anything has
    // been stored.
    auto depot = DepotGrid::create();
    EXPECT_EQ(depot->type, 99);
    EXPECT_EQ(depot->OrgID, 0);
    EXPECT_EQ(depot->held()->type, 0);
    EXPECT_EQ(depot->held()->parent(), depot.get());
}

TEST_F(BoardModel, EveryMapHasItsShape) {
    struct Shape {
        int map;
        std::vector<Point> depots;
        int blocked;
        bool lake;
    } shapes[] = {
        {1, {{0, 0}}, 0, false}, {2, {{0, 5}, {1, 5}}, 4, false}, {3, {{0, 0}}, 19, false},
        {4, {{0, 0}}, 0, false}, {5, {{2, 2}}, 2, true},          {6, {{0, 0}}, 0, false},
        {7, {}, 0, false},       {8, {{0, 0}}, 0, false},
    };
    for (const Shape& s : shapes) {
        openEmpty(s.map);
        std::vector<Point> depots;
        int blocked = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                Grid* g = board->gridAt(x, y);
                EXPECT_EQ(g->cellPoint, (Point{float(x), float(y)}));
                if (g->isDepot()) depots.push_back(g->cellPoint);
                if (g->isBlocked()) ++blocked;
            }
        // Vector comparison depends on order: the loops run row by row, so the expected depots
        // must be listed that way too.
        EXPECT_EQ(depots, s.depots) << "map " << s.map;
        EXPECT_EQ(blocked, s.blocked) << "map " << s.map;
        EXPECT_EQ(board->_lakeGrid != nullptr, s.lake);
        // Special cells replace plain ones instead of being added, so the count stays at 6 * 6 =
        // 36.
        EXPECT_EQ(board->board().size(), 36u);
        board->prepareData();
        for (Grid* g : board->_emptyGrids) EXPECT_EQ(g->type, 0);
        board->removeFromParent();
    }
    // The board dictionary meets the plain cells in row order, then the special cells in the
    // order they were set.
    openEmpty(5);
    std::vector<std::string> keys;
    for (const auto& [key, cell] : board->board()) keys.push_back(key);
    EXPECT_EQ(keys.front(), "{0,0}");
    // The four special cells of map 5 come last: its two blocked cells, then the lake at (3,3),
    // then the depot at (2,2). Sorting the keys would break this order.
    EXPECT_EQ((std::vector<std::string>(keys.end() - 4, keys.end())),
              (std::vector<std::string>{"{3,2}", "{2,3}", "{3,3}", "{2,2}"}));
}

TEST_F(BoardModel, PrepareDataListsCatsAndEmptyCellsInRowOrder) {
    openEmpty(7);
    setBoard({". c . . . .", "f . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "g g g g g g"});
    board->prepareData();
    ASSERT_EQ(board->_catGrids.size(), 2u);
    EXPECT_EQ(board->_catGrids[0]->cellPoint, (Point{1, 0}));
    EXPECT_EQ(board->_catGrids[1]->cellPoint, (Point{0, 1}));
    ASSERT_EQ(board->_flyCatGrids.size(), 1u);
    // 36 cells less two cats and six grasses leaves 28. The flying cat is listed twice, in
    // _catGrids and in _flyCatGrids.
    EXPECT_EQ(board->_emptyGrids.size(), 28u);
    EXPECT_EQ(board->_emptyGrids[0]->cellPoint, (Point{0, 0}));
}

TEST_F(BoardModel, OpeningANewMapDealsPlaysOnePassAndSaves) {
    // An undo is saved first so that the check after opening can tell clearing it from never
    // having had one.
    player().saveUndo();
    auto s = GameScene::scene();
    EXPECT_EQ(s->tag(), 1);
    ASSERT_NE(s->getChildByTag(1), nullptr);
    open(1);
    EXPECT_NE(board->_unitGrid->type, 0) << "an item is in hand before the first tap";
    EXPECT_EQ(player().mapState(1)->stringFor("isNew"), "0");
    EXPECT_FALSE(player().hasUndo()) << "opening clears the undo";
    // Cells are drawn by row over their ground tiles.
    EXPECT_EQ(board->gridAt(2, 3)->zOrder(), 4 * 3 + 11);
    EXPECT_EQ(board->gridAt(2, 3)->groundTile->zOrder(), 2);
}
