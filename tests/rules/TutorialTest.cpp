// The whole tutorial played through putUnit and the end-of-turn pass, step by step.
#include "RulesFixture.h"

using engine::Point;

class Tutorial : public RulesFixture {
protected:
    /// A tap as the touch handler makes it: a confirmed action finishes its turn.
    bool tap(int x, int y) {
        bool confirmed = board->putUnit({float(x), float(y)});
        if (confirmed) board->finishTurn();
        return confirmed;
    }
};

TEST_F(Tutorial, FirstBoardAndQueue) {
    open(0);
    EXPECT_EQ(picture(), (std::vector<std::string>{"D . b . . b", "t . b G G .", ". s . g g .", ". g . t . b",
                                                   ". . . . . h", ". . . . . ."}));
    // Opening runs two passes: the first grass is dealt and replaced by the second.
    EXPECT_EQ(board->_unitGrid->ID, 1001);
    std::vector<int> queue;
    for (const auto& g : board->_storeCacheArray) queue.push_back(g->ID);
    EXPECT_EQ(queue, (std::vector<int>{4002, 5001, 1001, 4001, 1004, 1002}));
    EXPECT_EQ(player().gold, 150);
    EXPECT_EQ(player().storeLeftArray->at(0).asString(), "1");
    EXPECT_EQ(player().storeLeftArray->at(6).asString(), "0");
    EXPECT_FALSE(storeButtonEnabled());
    EXPECT_GE(board->gridAt(3, 1)->tag(), 10000);
}

TEST_F(Tutorial, PlayedThroughToTheLastStep) {
    open(0);
    struct Step {
        Point tap;
        bool confirms;
        int handAfter;                        // 0: not checked
        std::vector<std::string> boardAfter;  // empty: unchanged
    };
    const std::vector<Step> steps = {
        {{5, 2}, false, 1001, {}},
        {{5, 2},
         true,
         1002,
         {"D . b . . b", "t . b G G .", ". s . . . b", ". g . t . b", ". . . . . h", ". . . . . ."}},
        {{4, 3}, false, 1002, {}},
        {{4, 3},
         true,
         1004,
         {"D . b . . b", "t . b G G .", ". s . . . .", ". g . t t .", ". . . . . h", ". . . . . ."}},
        {{5, 3}, false, 1004, {}},
        {{5, 3},
         true,
         4001,
         {"D . b . . b", "t . b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        {{1, 1}, false, 4001, {}},
        // The cat walks to its only free neighbour.
        {{1, 1},
         true,
         1001,
         {"D c b . . b", "t . b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        {{1, 1}, false, 1001, {}},
        // Boxed in by the grass, the cat becomes a grave.
        {{1, 1},
         true,
         5001,
         {"D G b . . b", "t g b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        // The bomb goes into the depot; the flying cat is dealt.
        {{0, 0}, false, 4002, {}},
        {{2, 2}, false, 4002, {}},
        // The first flying cat lands on (3,0); the queue is empty, so a grass is drawn.
        {{2, 2},
         true,
         1001,
         {"D G b f . b", "t g b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        // The bomb comes back out of the depot.
        {{0, 0}, false, 5001, {}},
        {{3, 0}, false, 5001, {}},
        // Bombed, the cat's grave joins the two graves below and they make a chest there.
        {{3, 0},
         true,
         1001,
         {"D G b x . b", "t g b . . .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& s = steps[i];
        auto before = picture();
        // A tap anywhere else is ignored.
        EXPECT_FALSE(tap(4, 5));
        EXPECT_EQ(board->_trainFlag, int(i));
        EXPECT_EQ(tap(int(s.tap.x), int(s.tap.y)), s.confirms);
        EXPECT_EQ(board->_trainFlag, int(i) + 1);
        if (s.handAfter) {
            EXPECT_EQ(board->_unitGrid->ID, s.handAfter);
        }
        EXPECT_EQ(picture(), s.boardAfter.empty() ? before : s.boardAfter);
        if (i == 7) {
            // Shown again where it was, over the cat's first cell.
            EXPECT_TRUE(board->_helpBorder->isVisible());
            EXPECT_EQ(board->_helpBorder->position(), GameScene::convertToPoint({1, 1}));
        }
        if (i == 12) {
            EXPECT_TRUE(board->_helpBorder->isVisible());
            EXPECT_EQ(board->_helpBorder->position(), GameScene::convertToPoint({0, 0}));
        }
    }
    EXPECT_EQ(board->_trainText, "看看商店里有什么好东西？");
    EXPECT_TRUE(storeButtonEnabled());
    EXPECT_FALSE(board->_helpBorder->isVisible());

    // Steps 16 and 17 belong to the store: every board tap is refused.
    auto before = picture();
    for (Point p : {Point{5, 2}, Point{2, 2}, Point{0, 0}}) EXPECT_FALSE(tap(int(p.x), int(p.y)));
    EXPECT_EQ(board->_trainFlag, 16);
    EXPECT_EQ(picture(), before);

    // The store sells the hut and moves the script on.
    board->qaSetHand(1006);
    board->_trainFlag = 18;
    EXPECT_FALSE(tap(5, 2));
    EXPECT_EQ(board->_trainFlag, 19);
    EXPECT_EQ(board->_trainText, "再次确认，茅屋会合并成帐篷。");
    EXPECT_TRUE(tap(5, 2));
    EXPECT_EQ(board->_trainFlag, 19) << "the last step is not advanced";
    EXPECT_EQ(picture()[2], ". s . . . 1008");
    EXPECT_EQ(picture()[3], ". g . . . .");
    EXPECT_EQ(picture()[4], ". . . . . .");
    EXPECT_EQ(board->_helpArrow->parent(), nullptr);
    EXPECT_EQ(board->_helpBorder->parent(), nullptr);
    EXPECT_EQ(board->tipsShown.back(), (std::pair<int, int>{4, 0}));
}

TEST_F(Tutorial, KeepsNoCountsAndSavesNothing) {
    open(0);
    int moves = player().moveTotal;
    tap(5, 2);
    tap(5, 2);
    EXPECT_EQ(player().moveTotal, moves);
    EXPECT_FALSE(player().hasUndo());
    EXPECT_EQ(usage("g1002"), 0);
    EXPECT_EQ(player().mapState(0), nullptr);
}
