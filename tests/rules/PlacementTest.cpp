// The tap table, row by row, with the bomb, the lifter and the depot.
#include <algorithm>

#include "RulesFixture.h"

using engine::Point;

// Exercises putUnit, the handler for a tap on a cell. On an ordinary cell the first tap shows a
// preview and returns false, and a second tap on the same cell carries the action out and returns
// true. The item in hand is _unitGrid, which a star's preview changes for a while, and
// _previewGrid remembers the cell between the taps. A depot acts on the first tap and still
// returns false, so it counts no move. Tests that call putUnit directly stop at the tap, while
// place() also plays the turn that follows.
class Placement : public RulesFixture {};

// Each row taps the same cell twice. The goddess is ready at 100 points and not at 99. A chest
// under an ordinary item shows a preview but refuses the second tap, so preview and confirmation
// are separate columns. A star on an empty board finds nothing to merge and ends as a stone.
TEST_F(Placement, EveryRowOfTheTapTable) {
    struct Case {
        const char* row;
        int map;
        const char* cellItem;  // token set on the tapped cell, "" for the map's own cell
        Point at;
        int hand;
        int godness;
        bool firstShowsPreview;
        bool confirms;
        const char* after;  // the tapped cell's token after the second tap
    } cases[] = {
        {"lake, goddess ready", 5, "", {3, 3}, 1001, 100, true, true, "~"},
        {"lake, goddess not ready", 5, "", {3, 3}, 1001, 99, false, false, "~"},
        {"empty, star", 7, ".", {2, 2}, 6001, 0, true, true, "s"},
        {"empty, building", 7, ".", {2, 2}, 1004, 0, true, true, "t"},
        {"empty, grave", 7, ".", {2, 2}, 2001, 0, true, true, "G"},
        {"empty, stone", 7, ".", {2, 2}, 3001, 0, true, true, "s"},
        {"empty, cat", 7, ".", {2, 2}, 4001, 0, true, true, "c"},
        {"empty, chest", 7, ".", {2, 2}, 7001, 0, true, true, "x"},
        {"empty, bomb", 7, ".", {2, 2}, 5001, 0, false, false, "."},
        {"empty, lifter", 7, ".", {2, 2}, 5002, 0, false, false, "."},
        {"lifter on blocked", 3, "", {0, 3}, 5002, 0, false, false, "#"},
        {"lifter on cat", 7, "c", {2, 2}, 5002, 0, false, false, "c"},
        {"lifter on chest", 7, "x", {2, 2}, 5002, 0, true, true, "."},
        {"lifter on tree", 7, "t", {2, 2}, 5002, 0, true, true, "."},
        {"chest, anything", 7, "x", {2, 2}, 1001, 0, true, false, "x"},
        {"bomb on blocked", 3, "", {0, 3}, 5001, 0, false, false, "#"},
        {"bomb on tree", 7, "t", {2, 2}, 5001, 0, true, true, "."},
        {"bomb on cat", 7, "c", {2, 2}, 5001, 0, true, true, "G"},
        {"bomb on big stone", 7, "S", {2, 2}, 5001, 0, true, true, "x"},
        {"other on occupied", 7, "t", {2, 2}, 1001, 0, false, false, "t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        openEmpty(c.map);
        player().godnessPoint = c.godness;
        // An empty token leaves the cell as the map made it. Lake and blocked cells can be tested
        // in no other way, because qaPutItem does not create them.
        if (*c.cellItem) board->qaPutItem(int(c.at.x), int(c.at.y), number(c.cellItem));
        hand(c.hand);
        int moves = player().passedMoves;
        EXPECT_FALSE(board->putUnit(c.at));
        EXPECT_EQ(board->_previewGrid->isVisible(), c.firstShowsPreview);
        bool confirmed = board->putUnit(c.at);
        EXPECT_EQ(confirmed, c.confirms);
        EXPECT_EQ(name(board->gridAt(c.at)->DisplayID) == "0" ? std::string(".")
                  : board->gridAt(c.at)->isBlocked()          ? std::string("#")
                  : board->gridAt(c.at)->isLake()             ? std::string("~")
                                                              : name(board->gridAt(c.at)->DisplayID),
                  c.after);
        EXPECT_EQ(player().passedMoves, moves + (c.confirms ? 1 : 0)) << "a move is counted only on confirm";
        board->removeFromParent();
    }
}

TEST_F(Placement, TheLakeTakesTheItemInHand) {
    openEmpty(5);
    player().godnessPoint = 150;
    hand(1004);
    // The draw is scripted so that the fresh item is 1001. It differs from the thrown 1004, so the
    // checks below can tell the two apart.
    scriptRandom({drawFor(0)});
    ASSERT_TRUE(place(3, 3));
    EXPECT_EQ(fx(), (std::vector<int>{102, 104})) << "the goddess's sound, then the turn's drop";
    // The thrown item is gone: a fresh one is dealt into the hand and no cell received it.
    EXPECT_EQ(board->_unitGrid->DisplayID, 1001);
    EXPECT_EQ(board->gridAt(3, 3)->type, 9) << "the lake stays a lake";
    for (const auto& [key, cell] : board->board()) EXPECT_NE(cell->DisplayID, 1004) << key;
}

TEST_F(Placement, SecondTapElsewhereMovesThePreview) {
    openEmpty(7);
    hand(1001);
    EXPECT_FALSE(board->putUnit({1, 1}));
    // A tap on another cell counts as a first tap there: the preview at (1,1) is dropped, and
    // (2,2) needs its own second tap.
    EXPECT_FALSE(board->putUnit({2, 2}));
    EXPECT_EQ(board->gridAt(1, 1)->type, 0);
    ASSERT_TRUE(board->putUnit({2, 2}));
    EXPECT_EQ(board->gridAt(2, 2)->DisplayID, 1001);
    EXPECT_EQ(board->gridAt(1, 1)->type, 0);
}

TEST_F(Placement, PlacedCatsAndGravesGetIdentitiesOthersNone) {
    openEmpty(7);
    int next = board->_tagCounter;
    const int ids[] = {4001, 1001, 2001, 4002};
    for (int x = 0; x < 4; ++x) {
        hand(ids[x]);
        // putUnit is called directly so that no turn passes; a cat that walked would take its tag
        // away from the cell checked below.
        board->putUnit({float(x), 4});
        board->putUnit({float(x), 4});
    }
    // The counter advances only for cats and graves: the grass in column 1 keeps -1 and uses no
    // number, so the grave after it gets next + 1.
    EXPECT_EQ(board->gridAt(0, 4)->tag(), next);
    EXPECT_EQ(board->gridAt(1, 4)->tag(), -1);
    EXPECT_EQ(board->gridAt(2, 4)->tag(), next + 1);
    EXPECT_EQ(board->gridAt(3, 4)->tag(), next + 2);
}

TEST_F(Placement, BombOnACatLeavesItsGraveAndAScoreLossElsewhere) {
    openEmpty(7);
    setBoard({"c f t . . ."});
    int catTag = board->gridAt(0, 0)->tag();
    // 100 is less than the tree's 150, so plain subtraction would end at -50.
    player().score = 100;
    int giants = usage("k4001"), flyers = usage("k4002");
    hand(5001);
    board->putUnit({0, 0});
    ASSERT_TRUE(board->putUnit({0, 0}));
    EXPECT_EQ(board->gridAt(0, 0)->ID, 2001);
    EXPECT_EQ(board->gridAt(0, 0)->tag(), catTag);
    // The bombed cat's tag is remembered because the graves later merge on the cell that carries
    // it.
    EXPECT_EQ(board->_bombCat, catTag);
    EXPECT_EQ(usage("k4001"), giants + 1);
    auto sounds = fx();
    EXPECT_EQ(sounds.front(), 107);

    hand(5001);
    board->putUnit({1, 0});
    ASSERT_TRUE(board->putUnit({1, 0}));
    EXPECT_EQ(board->gridAt(1, 0)->ID, 2001);
    EXPECT_EQ(usage("k4002"), flyers + 1);

    hand(5001);
    board->putUnit({2, 0});
    ASSERT_TRUE(board->putUnit({2, 0}));
    EXPECT_EQ(board->gridAt(2, 0)->type, 0);
    EXPECT_EQ(player().score, 0) << "a tree is worth 150; the score stops at 0";
}

TEST_F(Placement, FlyingCatOfTheFirstBoardGetsAnIdentityWhenBombed) {
    openEmpty(7);
    // Dealt with the first board, a flying cat carries no identity.
    auto cat = Grid::create(4002, 4002, 4);
    board->gridAt(3, 3)->copyWithGrid(cat.get());
    // copyWithGrid does not touch the tag, so it is cleared by hand. Without a new number the
    // grave could not be told from other untagged cells, which also carry -1.
    board->gridAt(3, 3)->setTag(-1);
    hand(5001);
    board->putUnit({3, 3});
    ASSERT_TRUE(board->putUnit({3, 3}));
    EXPECT_GE(board->gridAt(3, 3)->tag(), 10000);
    EXPECT_EQ(board->_bombCat, board->gridAt(3, 3)->tag());
}

// The big stone turns into a chest at (2,0) next to two others, and the three merge there within
// the same confirming tap, with no further turn needed.
TEST_F(Placement, BombOnABigStoneLeavesAChestThatMergesAtOnce) {
    openEmpty(7);
    setBoard({"x x S . . ."});
    hand(5001);
    board->putUnit({2, 0});
    ASSERT_TRUE(board->putUnit({2, 0}));
    EXPECT_EQ(picture()[0], ". . X . . .");
    auto sounds = fx();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 201), sounds.end());
}

// Lifting the chest costs 300 points, 500 - 300 = 200, and the chest goes ahead of whatever else
// would be dealt.
TEST_F(Placement, TheLifterPutsTheItemNextInLine) {
    openEmpty(7);
    setBoard({"x t . . . ."});
    player().score = 500;
    hand(5002);
    ASSERT_TRUE(place(0, 0));
    EXPECT_EQ(board->gridAt(0, 0)->type, 0);
    EXPECT_EQ(board->_unitGrid->DisplayID, 7001) << "the lifted chest is dealt next";
    EXPECT_EQ(player().score, 200);
    // A lifted item comes back with its tag cleared and is placed like any other.
    ASSERT_TRUE(place(4, 4));
    EXPECT_EQ(board->gridAt(4, 4)->DisplayID, 7001);
}

TEST_F(Placement, DepotKeepsOneItemAside) {
    openEmpty(1);
    setBoard({"D . . . . .", ". c . . . ."});
    // Queuing the tree fixes what is dealt once the bomb has gone into the depot.
    board->_storeCacheArray.push_back(Grid::create(1004, 1004, 1));
    hand(5001);
    Grid* cat = board->gridAt(1, 1);
    // Into the empty depot: the next item is dealt, no move is counted and no cat walks.
    int moves = player().passedMoves;
    EXPECT_FALSE(board->putUnit({0, 0}));
    // The cast holds because map 1 has its depot at (0,0); the board hands cells out as plain Grid
    // pointers.
    auto* depot = static_cast<DepotGrid*>(board->gridAt(0, 0));
    EXPECT_EQ(depot->held()->ID, 5001);
    EXPECT_EQ(board->_unitGrid->ID, 1004);
    EXPECT_EQ(cat->ID, 4001);
    EXPECT_EQ(player().passedMoves, moves);
    // Exchange with the full depot: nothing is dealt; the recipe shows the new hand's.
    size_t queued = board->_storeCacheArray.size();
    EXPECT_FALSE(board->putUnit({0, 0}));
    EXPECT_EQ(depot->held()->ID, 1004);
    EXPECT_EQ(board->_unitGrid->ID, 5001);
    EXPECT_EQ(board->_storeCacheArray.size(), queued);
    // A third tap exchanges again: the hand goes 5001, 1004, 5001, 1004, and the recipe has to
    // follow the tree that is back in hand.
    EXPECT_FALSE(board->putUnit({0, 0}));
    EXPECT_EQ(board->_unitGrid->ID, 1004);
    EXPECT_EQ(board->_recipeIds, (std::vector<std::string>{"1004", "1006"}));
    EXPECT_EQ(board->_recipeCounts, (std::vector<std::string>{"2"}));
}

// Between two grasses the star's preview turns the hand into 1001. The depot must get the star, so
// the hand has to be turned back before it is stored; otherwise a grass would be kept in its
// place.
TEST_F(Placement, AbandonedStarPreviewGivesTheStarBack) {
    openEmpty(1);
    setBoard({"D g . . . .", "g . . . . ."});
    hand(6001);
    board->putUnit({1, 1});
    EXPECT_EQ(board->_unitGrid->ID, 1001);
    board->putUnit({0, 0});  // depot: the star goes in, a fresh item comes
    auto* depot = static_cast<DepotGrid*>(board->gridAt(0, 0));
    EXPECT_EQ(depot->held()->ID, 6001);
    EXPECT_EQ(depot->held()->type, 6);
}

TEST_F(Placement, QaSetUpTakesOnlyWhatAPlayerCanHold) {
    openEmpty(3);
    hand(1001);
    // Depot, blocked cell and lake numbers neither make a cell of that kind nor reach the hand.
    for (int id : {99, 8001, 9001, 0, 77777}) {
        SCOPED_TRACE(id);
        board->qaPutItem(2, 2, id);
        EXPECT_EQ(board->gridAt(2, 2)->type, 0);
        // A refused number leaves the hand as it was, so the grass set before is still there to be
        // placed.
        hand(id);
        EXPECT_EQ(board->_unitGrid->DisplayID, 1001);
        // A tap on the cell places the grass there as on any free cell.
        ASSERT_TRUE(place(2, 2));
        EXPECT_EQ(board->gridAt(2, 2)->DisplayID, 1001);
        // Placing fills the cell and deals a new item, so both the cell and the hand are put back
        // for the next number.
        board->gridAt(2, 2)->clean();
        hand(1001);
    }
    for (const auto& [key, cell] : board->board()) EXPECT_NE(cell->type, 9) << key << ": map 3 has no lake";
    // If 99 had made a second depot at (2,2), the saved list would hold two entries.
    EXPECT_EQ(player().depotArray->size(), 1u) << "the one depot of map 3 alone is saved";
}
