// Groups, merges with their chains, the preview of a chain and the rainbow star's choice.
#include <algorithm>
#include <set>

#include "RulesFixture.h"

using engine::Point;

class Merge : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        openEmpty(7);
    }
    std::vector<engine::Node*> popups() {
        std::vector<engine::Node*> out;
        for (const auto& c : board->_boardNode->children())
            if (c->tag() == 30) out.push_back(c.get());
        return out;
    }
};

TEST_F(Merge, GroupsConnectThroughThePlacedCell) {
    setBoard({"g . g . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    hand(1001);
    ASSERT_TRUE(place(1, 0));
    EXPECT_EQ(picture()[0], ". b . . . .");
}

TEST_F(Merge, ExactGroupGivesGrouptoAndALargerOneGroupsuper) {
    struct Case {
        std::vector<std::string> rows;
        Point at;
        std::string row0, row1;
    } cases[] = {
        {{"g g . . . .", ". . . . . ."}, {2, 0}, ". . b . . .", ". . . . . ."},
        // Four connected grasses: all four go and the variant bush appears.
        {{"g g . . . .", ". . g . . ."}, {2, 0}, ". . 1003 . . .", ". . . . . ."},
        // Two grasses only: no merge.
        {{"g . . . . .", ". . . . . ."}, {1, 0}, "g g . . . .", ". . . . . ."},
        // Grass next to bushes does not merge with them.
        {{"b b . . . .", ". . . . . ."}, {2, 0}, "b b g . . .", ". . . . . ."},
    };
    for (const Case& c : cases) {
        openEmpty(7);
        setBoard(c.rows);
        hand(1001);
        ASSERT_TRUE(place(int(c.at.x), int(c.at.y)));
        EXPECT_EQ(picture()[0], c.row0);
        EXPECT_EQ(picture()[1], c.row1);
        board->removeFromParent();
    }
}

TEST_F(Merge, AChainLandsOnThePlacedCellWithPopupsOneAfterAnother) {
    setBoard({". g g . . .", "b . . . . .", "b . . . . ."});
    hand(1001);
    int before = player().score;
    board->putUnit({0, 0});
    ASSERT_TRUE(board->putUnit({0, 0}));
    EXPECT_EQ(picture()[0], "t . . . . .");
    EXPECT_EQ(picture()[1], ". . . . . .");
    EXPECT_EQ(player().score - before, 10 + 40 + 150) << "the placed grass, the bush and the tree";
    EXPECT_EQ(usage("g1002"), 1);
    EXPECT_EQ(usage("g1004"), 1);
    auto pops = popups();
    ASSERT_EQ(pops.size(), 3u);
    EXPECT_EQ(board->popupCount, 3);
    // The k-th pop-up is invisible until 1.4 k seconds have passed, then fades in.
    double now = 0;
    auto until = [&](double t) {
        frames(t - now);
        now = t;
    };
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            until(1.4 * k - 0.1);
            EXPECT_EQ(pops[size_t(k)]->opacity(), 0) << k;
        }
        until(1.4 * k + 0.15);
        EXPECT_GT(pops[size_t(k)]->opacity(), 0) << k;
    }
    auto sounds = fx();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 205), sounds.end())
        << "the sound of the last result, the tree";
}

TEST_F(Merge, PreviewShowsExactlyWhatTheMergeTakes) {
    struct Case {
        std::vector<std::string> rows;
        Point at;
        int hand;
        std::vector<std::string> chain;
    } cases[] = {
        {{". g g . . .", "b . . . . .", "b . . . . ."}, {0, 0}, 1001, {"1001", "1002", "1004"}},
        {{". g . . . .", "g . . . . .", "g . . . . ."}, {0, 0}, 1001, {"1001", "1003"}},
        {{". g . . . .", ". . . . . ."}, {0, 0}, 1001, {"1001"}},
        {{". b b . . .", "b . . . . ."}, {0, 0}, 1002, {"1002", "1005"}},
        {{"G . G . . .", ". G . . . ."}, {1, 0}, 2001, {"2001", "7003"}},
    };
    for (const Case& c : cases) {
        openEmpty(7);
        setBoard(c.rows);
        hand(c.hand);
        board->putUnit(c.at);
        EXPECT_EQ(board->_recipeIds, c.chain);
        std::set<Grid*> shaking(board->_shakeGrids.begin(), board->_shakeGrids.end());
        std::vector<Grid*> occupied;
        for (const auto& [k, g] : board->board())
            if (g->type != 0 && g->cellPoint != c.at) occupied.push_back(g.get());
        ASSERT_TRUE(board->putUnit(c.at));
        Grid* placed = board->gridAt(c.at);
        EXPECT_EQ(placed->DisplayID, std::atoi(c.chain.back().c_str()));
        for (Grid* g : occupied)
            EXPECT_EQ(g->type == 0, shaking.count(g) == 1)
                << "at " << g->cellPoint.x << "," << g->cellPoint.y;
        board->removeFromParent();
    }
}

TEST_F(Merge, PreviewCountsAndWobbleTowardsTheCell) {
    setBoard({". g . . . .", "g . . . . ."});
    hand(1001);
    board->putUnit({0, 0});
    EXPECT_EQ(board->_recipeCounts, (std::vector<std::string>{"2"}));
    ASSERT_EQ(board->_shakeGrids.size(), 2u);
    Grid* right = board->gridAt(1, 0);
    EXPECT_NE(right->getActionByTag(1), nullptr);
    frames(0.15);
    EXPECT_LT(right->position().x, GameScene::convertToPoint({1, 0}).x) << "moves left, towards (0,0)";
    board->putUnit({3, 3});  // another cell: the first wobble stops
    EXPECT_EQ(right->getActionByTag(1), nullptr);
    EXPECT_EQ(right->position(), GameScene::convertToPoint({1, 0}));
    EXPECT_EQ(board->_previewGrid->cellPoint, (Point{3, 3}));
}

TEST_F(Merge, ResultWithoutAnEntryStopsTheChainWithoutLosingItems) {
    entry(1001)->set("groupto", "9999");
    openEmpty(7);  // the board reads the items data when it opens
    setBoard({"g g . . . .", ". . . . . ."});
    hand(1001);
    board->putUnit({2, 0});
    ASSERT_TRUE(board->putUnit({2, 0}));
    EXPECT_EQ(picture()[0], "g g g . . .");
    EXPECT_EQ(board->popupCount, 1);
    // A chain step naming no result ends there too.
    entry(1001)->set("groupto", "1002");
    entry(1002)->set("groupto", "8888");
    openEmpty(7);
    setBoard({". g g . . .", "b . . . . .", "b . . . . ."});
    hand(1001);
    board->putUnit({0, 0});
    EXPECT_EQ(board->_recipeIds, (std::vector<std::string>{"1001", "1002"})) << "8888 has no entry";
    ASSERT_TRUE(board->putUnit({0, 0}));
    EXPECT_EQ(picture()[0], "b . . . . .");
    EXPECT_EQ(picture()[1], "b . . . . .");
}

TEST_F(Merge, ItemsNamingThemselvesDoNotLoopThePreview) {
    entry(1001)->set("groupto", "1001");
    openEmpty(7);  // the board reads the items data when it opens
    setBoard({". g g . . ."});
    hand(1001);
    board->putUnit({0, 0});
    EXPECT_LE(board->_recipeIds.size(), 40u);
    ASSERT_TRUE(board->putUnit({0, 0}));
    EXPECT_EQ(picture()[0], "g . . . . .");
}

class RainbowStar : public Merge {};

TEST_F(RainbowStar, TakesOnTheBestScoringNeighbour) {
    // The star's cell is (1,2). Left: two chests make a big chest (300 + 1000, two cells).
    // Right: three grasses make the variant bush; its worth is set so both sides score 1300,
    // and then the longer list (three cells) wins.
    entry(1003)->set("score", "1290");
    openEmpty(7);  // the board reads the items data when it opens
    setBoard({". . . . . .", "x . . . . .", "x . g g . .", ". . . g . ."});
    hand(6001);
    board->putUnit({1, 2});
    EXPECT_EQ(board->_unitGrid->ID, 1001);
    EXPECT_EQ(board->_unitGrid->OrgID, 6001);
    EXPECT_EQ(board->_shakeGrids.size(), 3u);
    EXPECT_EQ(board->_recipeIds, (std::vector<std::string>{"1001", "1003"}));
    ASSERT_TRUE(board->putUnit({1, 2}));
    EXPECT_EQ(board->gridAt(1, 2)->DisplayID, 1003);
    EXPECT_EQ(board->_unitGrid->ID, 6001) << "the hand is a star again";
}

TEST_F(RainbowStar, FullTieKeepsTheEarlierNeighbourAndHigherScoreWins) {
    // Left: two grasses (10 + 40); right: two stones, the big stone's worth set to 50.
    entry(3002)->set("score", "50");
    openEmpty(7);  // the board reads the items data when it opens
    setBoard({". . . . . .", "g . . . . .", "g . s . . .", ". . s . . ."});
    hand(6001);
    board->putUnit({1, 2});
    EXPECT_EQ(board->_unitGrid->ID, 1001) << "left before right";
    ASSERT_EQ(board->_shakeGrids.size(), 2u);
    EXPECT_EQ(board->_shakeGrids[0]->cellPoint, (Point{0, 2}));

    openEmpty(7);
    setBoard({". t . . . .", ". t . . . .", "g . . . . .", "g . . . . ."});
    // (1,2): up, two trees (150 + 500), beats left, two grasses (10 + 40).
    hand(6001);
    board->putUnit({1, 2});
    EXPECT_EQ(board->_unitGrid->ID, 1004);
}

TEST_F(RainbowStar, NothingToMergeMakesAStoneAndAVariantGivesItsBase) {
    setBoard({". b . . . .", ". . . . . ."});
    hand(6001);
    board->putUnit({0, 0});
    EXPECT_EQ(board->_unitGrid->ID, 3001);
    EXPECT_TRUE(board->_shakeGrids.empty());
    EXPECT_TRUE(board->_recipeIds.empty());
    ASSERT_TRUE(board->putUnit({0, 0}));
    Grid* stone = board->gridAt(0, 0);
    EXPECT_EQ(stone->DisplayID, 3001);
    EXPECT_EQ(stone->OrgID, 3001) << "an ordinary stone";

    openEmpty(7);
    setBoard({". 1003 . . . .", "1003 . . . . ."});
    hand(6001);
    board->putUnit({0, 0});
    EXPECT_EQ(board->_unitGrid->ID, 1002);
    EXPECT_EQ(board->_unitGrid->DisplayID, 1002);
    // Abandoning the preview at the depot-less board's recipe tap: a star again.
    board->putUnit({1, 0});
    EXPECT_EQ(board->_unitGrid->ID, 6001);
    EXPECT_EQ(board->_unitGrid->type, 6);
}

TEST_F(Merge, MergeSoundsFollowTheResult) {
    struct Case {
        int id, type, fx;
    } cases[] = {{7001, 7, 203}, {2001, 2, 201}, {1002, 1, 204}, {1005, 1, 205}, {1007, 1, 206},
                 {1010, 1, 201}, {1012, 1, 202}, {1019, 1, 202}, {1001, 1, 0}};
    for (const Case& c : cases) {
        auto g = Grid::create(c.id, c.id, c.type);
        fx();
        board->playGroupFx(g.get());
        EXPECT_EQ(fx(), c.fx ? std::vector<int>{c.fx} : std::vector<int>{}) << c.id;
    }
}
