// Score floors, the settlement levels, the end test and chests.
#include "RulesFixture.h"
#include "engine/scene/Menu.h"

using engine::Point;

// Follows a map from its score to its end, and the chests that can put the end off. Score starts
// on an emptied map 1; its tests change the player's score through getScore and lostScore, or fill
// the board and call isEnd, which decides whether the map is over, saves it and brings up the
// results screen. Chest reuses that set-up for the two-step opening, where a tap on the board
// shows a bubble and selectChestMode then pays. Several cases open a board of their own, and the
// loops remove it again before the next one.
class Score : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        openEmpty(1);
    }
    // Makes six rows of six tokens with the depot at (0,0). The fill must be a single letter,
    // because only the first character is overwritten: "1004" would turn into "D004".
    std::vector<std::string> full(const char* fill = "t") {
        std::string row;
        for (int i = 0; i < 6; ++i) row += std::string(i ? " " : "") + fill;
        std::vector<std::string> rows(6, row);
        rows[0][0] = 'D';
        return rows;
    }
};

// A score equal to a bound stays on the lower level: 100000 is level 3 and 100001 level 4. Level 0
// is kept for a score of 0, and level 11 has no upper end.
TEST_F(Score, LevelsHaveExclusiveBounds) {
    struct Case {
        int score, level;
    } cases[] = {{0, 0},        {1, 1},        {20000, 1},    {20001, 2},      {50001, 3},   {100000, 3},
                 {100001, 4},   {300001, 5},   {600001, 6},   {1000001, 7},    {1500001, 8}, {2000001, 9},
                 {3000001, 10}, {5000000, 10}, {5000001, 11}, {2147483647, 11}};
    for (const Case& c : cases) EXPECT_EQ(GameScene::levelOfScore(c.score), c.level) << c.score;
    EXPECT_STREQ(GameScene::levelName(0), "城镇等级");
    EXPECT_STREQ(GameScene::levelName(1), "废村");
    EXPECT_STREQ(GameScene::levelName(11), "帝都！");
}

// The item 7001 is worth 300, which takes 200 to 500; losing it from 200 would give -100 and stops
// at 0.
TEST_F(Score, EarnedAndLostWithAFloorAtZero) {
    player().score = 200;
    board->getScore(7001);
    EXPECT_EQ(player().score, 500);
    board->lostScore(1006);
    EXPECT_EQ(player().score, 0) << "500 - 500 stops at 0";
    board->getScore(4001);  // worth nothing
    board->lostScore(99999);
    EXPECT_EQ(player().score, 0);
    player().score = 200;
    board->lostScore(7001);
    EXPECT_EQ(player().score, 0);
    EXPECT_EQ(board->_scoreLabel->string(), "0");
    // Whatever the score starts from, an earned score never wraps: a negative one counts from 0.
    struct Case {
        // A gain that would pass the largest int stops there. With a negative start the sum counts
        // from 0, so -500 and 300 give 300 and not -200. The lowest int is written as a
        // subtraction because 2147483648 doesn't fit an int.
        int start, item, after;
    } cases[] = {{2147483600, 7003, 2147483647},
                 {2147483647, 7001, 2147483647},
                 {-500, 7001, 300},
                 {-2147483647 - 1, 7001, 300},
                 {-1, 7001, 300}};
    for (const Case& c : cases) {
        player().score = c.start;
        board->getScore(c.item);
        EXPECT_EQ(player().score, c.after) << c.start;
    }
}

// A bomb in the hand keeps the map going without a tip, while a chest on the board or a bomb in
// the depot does so with tip 2 or 3. The 5002 in the depot changes nothing, so the map ends.
TEST_F(Score, AFullBoardEndsUnlessSomethingCanFreeACell) {
    struct Case {
        const char* what;
        const char* special;  // token put at (3,3)
        int hand;
        int depotHeld;
        bool ends;
        int tip;
    } cases[] = {
        {"full", "t", 1001, 0, true, 0},
        {"bomb in hand", "t", 5001, 0, false, 0},
        {"a chest on the board", "x", 1001, 0, false, 2},
        {"a bomb in the depot", "t", 1001, 5001, false, 3},
        {"a lifter in the depot does not count", "t", 1001, 5002, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openEmpty(1);
        setBoard(full());
        board->qaPutItem(3, 3, number(c.special));
        hand(c.hand);
        if (c.depotHeld)
            static_cast<DepotGrid*>(board->gridAt(0, 0))
                ->held()
                ->copyWithGrid(Grid::createFromItem(c.depotHeld).get());
        // Drops the tips recorded during set-up, so that the list below holds only what isEnd
        // shows.
        board->tipsShown.clear();
        board->isEnd(false);
        EXPECT_EQ(board->_mapEndedHere, c.ends);
        if (c.tip) {
            EXPECT_EQ(board->tipsShown, (std::vector<std::pair<int, int>>{{c.tip, 0}}));
        }
        EXPECT_EQ(board->getChildByTag(16) != nullptr, c.ends) << "results screen";
        EXPECT_EQ(storeButtonEnabled(), !c.ends);
        board->removeFromParent();
    }
    openEmpty(1);
    // A picture with one row touches only that row; the other five stay empty from openEmpty.
    setBoard({"D . t t t t"});
    board->isEnd(false);
    EXPECT_FALSE(board->_mapEndedHere) << "an empty cell is left";
}

TEST_F(Score, TheEndSavesTheEndedMapAndGivesTheScreenToTheEndMenu) {
    // Makes sure the button is there at first, or finding it hidden later would prove nothing.
    ASSERT_TRUE(board->_barMenu->getChildByTag(1)->isVisible());
    setBoard(full());
    hand(1001);
    board->isEnd(false);
    // The save is made within isEnd itself, before a single frame has run.
    EXPECT_EQ(player().mapState(1)->stringFor("isEnd"), "1");
    frames(3.1);
    // What the player is left with: no pause or store button and no video offer, however long
    // the end lingers.
    EXPECT_FALSE(board->_barMenu->getChildByTag(1)->isVisible());
    EXPECT_FALSE(board->_barMenu->getChildByTag(2)->isVisible());
    EXPECT_FALSE(board->_spMenu->isVisible());
    EXPECT_FALSE(board->_spMenu1->isVisible());
    // The store button is greyed out and no longer takes a touch.
    auto* store = dynamic_cast<engine::MenuItem*>(board->_barMenu->getChildByTag(2));
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isEnabled());
    EXPECT_EQ(store->color(), (engine::Color3B{166, 166, 166}));
}

// With true the map ends although cells are free. Cats of both kinds become graves, and the empty
// cells get big stones.
TEST_F(Score, BuyingTheEndFillsTheBoardWithFallingStones) {
    setBoard({"D . c . . .", ". f . . . ."});
    board->isEnd(true);
    EXPECT_TRUE(board->_mapEndedHere);
    for (const auto& [key, g] : board->board()) {
        // The depot is the one cell that isn't filled.
        if (g->isDepot()) continue;
        EXPECT_TRUE(g->DisplayID == 3002 || g->DisplayID == 2001) << key;
    }
    EXPECT_EQ(board->gridAt(2, 0)->DisplayID, 2001);
    EXPECT_EQ(board->gridAt(1, 1)->DisplayID, 2001);
    // The stones fall in one after another from 750 above.
    Grid* first = board->gridAt(1, 0);
    Grid* last = board->gridAt(5, 5);
    // Read before any frame runs, while the stone is still at the start of its fall.
    EXPECT_EQ(first->position().y, GameScene::convertToPoint({1, 0}).y + 750);
    frames(0.6);
    EXPECT_EQ(first->position(), GameScene::convertToPoint({1, 0}));
    // The stagger shows here: after 0.6 seconds the first stone lies in its cell and the last is
    // still above its own. After 2.6 seconds in all, that one has landed too.
    EXPECT_GT(last->position().y, GameScene::convertToPoint({5, 5}).y);
    frames(2.0);
    EXPECT_EQ(last->position(), GameScene::convertToPoint({5, 5}));
}

class Chest : public Score {};

// Mode 1 pays coins at once, 50 for 7001 and 150 for 7003. Mode 2 pays none and leaves the chest's
// number in rollingChestId for the wheel. Either way the cell is emptied and the bubble goes.
TEST_F(Chest, TheFirstTapOpensTheBubbleAndTheChoicePays) {
    struct Case {
        int chest;
        int mode;
        int coins;
        int wheel;
    } cases[] = {{7001, 1, 50, 0}, {7003, 1, 150, 0}, {7001, 2, 0, 7001}, {7003, 2, 0, 7003}};
    for (const Case& c : cases) {
        openEmpty(1);
        board->qaPutItem(3, 2, c.chest);
        hand(1004);
        // Gives the player an undo to lose; without it the check that none is left would pass by
        // itself.
        player().saveUndo();
        int gold = player().gold;
        int moves = player().passedMoves;
        EXPECT_FALSE(board->putUnit({3, 2}));
        ASSERT_NE(board->_boardNode->getChildByTag(22), nullptr) << "the bubble";
        EXPECT_EQ(board->_unitGrid->ID, 1004) << "the item in hand is not used";
        // The choice is read from the sender's tag, so a bare menu item outside any menu can stand
        // for the button.
        auto item = engine::MenuItem::create(nullptr);
        item->setTag(c.mode);
        board->selectChestMode(item.get());
        EXPECT_EQ(player().gold - gold, c.coins);
        EXPECT_EQ(board->rollingChestId, c.wheel);
        EXPECT_EQ(board->gridAt(3, 2)->type, 0);
        EXPECT_EQ(board->_boardNode->getChildByTag(22), nullptr);
        EXPECT_EQ(board->_chestMode, 0);
        EXPECT_FALSE(player().hasUndo()) << "no undo reaches behind the opening";
        // Opening a chest isn't a move, so the count stays where it was.
        EXPECT_EQ(player().passedMoves, moves);
        board->removeFromParent();
    }
}

// The anchor moves from 0.25 in the two left columns through 0.4 and 0.6 in the middle to 0.75 at
// the right edge, which shifts the bubble towards the middle of the board.
TEST_F(Chest, TheBubbleLeansInwardsAtTheEdgesAndTheRecipeShows) {
    struct Case {
        int x;
        float anchor;
    } cases[] = {{0, 0.25f}, {1, 0.25f}, {2, 0.4f}, {3, 0.6f}, {5, 0.75f}};
    for (const Case& c : cases) {
        openEmpty(7);
        board->qaPutItem(c.x, 3, 7001);
        board->putUnit({float(c.x), 3});
        auto* mask = board->_boardNode->getChildByTag(22);
        ASSERT_NE(mask, nullptr);
        EXPECT_FLOAT_EQ(mask->children().front()->anchorPoint().x, c.anchor) << c.x;
        // The recipe shown is that of the tapped chest, 7001 leading to 7003, and not that of the
        // item in hand.
        EXPECT_EQ(board->_recipeIds, (std::vector<std::string>{"7001", "7003"}));
        board->removeFromParent();
    }
}
