// The tutorial played as a new player plays it: every step by taps on the board, the store
// opened with its button and the star bought with a finger, and the way out; the tutorial's
// coins are lent and never reach the player's saved coins.
#include "Classes/board/BoardTags.h"
#include "Classes/board/StoreLayer.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/world/WorldScene.h"
#include "ScreenFixture.h"

// Starts each case with 350 saved coins, an amount unlike the 150 the tutorial lends, so a mix-up
// of the two shows in the checks.
class TutorialPlay : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        store().setIntegerForKey("gold", 350);
        store().flush();
        // The coins were written straight to the store, so the player has to read them again
        // before a board opens.
        player().loadProfile();
    }
    // Null when no store is open, which the cases use to tell whether it has closed.
    StoreLayer* storeLayer() const {
        return dynamic_cast<StoreLayer*>(board->getChildByTag(board::kStoreTag));
    }
};

TEST_F(TutorialPlay, FromTheFirstTapToTheWorldMap) {
    open(0);
    struct Step {
        int c, r;
        int handAfter;                   // 0: not checked
        std::vector<std::string> board;  // empty: not checked
    };
    // Taps on a cell come in pairs, a preview and then a confirmation, while a tap on the depot at
    // {0, 0} acts at once. There the hand is swapped: step 10 puts 5001 in and takes out 4002, and
    // step 13 puts 1001 in and gets 5001 back. Boards are listed after confirmations: in step 3
    // the b set on {4, 3} joins those on {5, 3} and {5, 2}, and the three become one t on the
    // tapped cell.
    const Step steps[] = {
        {5, 2, 1001, {}},
        {5,
         2,
         1002,
         {"D . b . . b", "t . b G G .", ". s . . . b", ". g . t . b", ". . . . . h", ". . . . . ."}},
        {4, 3, 1002, {}},
        {4,
         3,
         1004,
         {"D . b . . b", "t . b G G .", ". s . . . .", ". g . t t .", ". . . . . h", ". . . . . ."}},
        {5, 3, 1004, {}},
        {5,
         3,
         4001,
         {"D . b . . b", "t . b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        {1, 1, 4001, {}},
        {1,
         1,
         1001,
         {"D c b . . b", "t . b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        {1, 1, 1001, {}},
        {1,
         1,
         5001,
         {"D G b . . b", "t g b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        {0, 0, 4002, {}},
        {2, 2, 4002, {}},
        {2,
         2,
         1001,
         {"D G b f . b", "t g b G G .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
        {0, 0, 5001, {}},
        {3, 0, 5001, {}},
        {3,
         0,
         1001,
         {"D G b x . b", "t g b . . .", ". s . . . .", ". g . . . h", ". . . . . h", ". . . . . ."}},
    };
    // The bound is the number of rows in the table and must change with it. The index is also the
    // value _trainFlag should hold before the tap, so a skipped or repeated step fails at once.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& s = steps[i];
        // Taken before the wrong tap, to prove that a refusal changes neither the board nor the
        // step. Cell {4, 5} is no step's target, so it is wrong throughout.
        auto before = picture();
        tapCell(4, 5);  // anywhere else: refused
        EXPECT_EQ(board->_trainFlag, i);
        EXPECT_EQ(picture(), before);
        tapCell(s.c, s.r);
        EXPECT_EQ(board->_trainFlag, i + 1);
        if (s.handAfter) {
            EXPECT_EQ(board->_unitGrid->ID, s.handAfter);
        }
        if (!s.board.empty()) {
            EXPECT_EQ(picture(), s.board);
        }
    }
    EXPECT_EQ(board->_trainLabel->string(), "看看商店里有什么好东西？");
    frames(0.6);
    // The bombed graves made the player's first chest: its tip comes first.
    auto* chestTip = board->getChildByTag(board::kTipTag);
    // Stops the case here, as the lines below need the tip to be there.
    ASSERT_NE(chestTip, nullptr);
    EXPECT_TRUE(showsFrame(chestTip, "7001_s.png"));
    ASSERT_TRUE(press("button_getit.png"));
    // Step 16: the store button, now enabled, opens the store with only the star to buy.
    ASSERT_TRUE(press("button_store.png"));
    ASSERT_NE(storeLayer(), nullptr);
    EXPECT_EQ(board->_trainFlag, 17);
    EXPECT_EQ(board->_trainLabel->string(), "购买一颗彩虹星试试。");
    std::vector<int> enabled;
    for (const StoreOffer& o : storeOffers())
        if (auto* b = storeLayer()->offerButton(o.tag); b && b->isEnabled()) enabled.push_back(o.tag);
    // The braces make a list holding the single tag 502, not a list of 502 entries.
    EXPECT_EQ(enabled, std::vector<int>{502});
    EXPECT_FALSE(storeLayer()->closeButton()->isEnabled()) << "the store cannot be closed";
    EXPECT_TRUE(showsFrame(storeLayer(), "help_arrow.png")) << "the store points at the star";
    back();
    EXPECT_NE(storeLayer(), nullptr) << "the back key asks to leave but does not close the store";
    // Declines the question raised by the back key, so that the lesson can go on in the same
    // store.
    ASSERT_TRUE(press("button_cancel.png"));
    frames(0.6);
    EXPECT_EQ(board->_helpArrow->rotation(), 180);
    EXPECT_EQ(board->_helpArrow->position().x, 129);

    // Step 17: the star for all 150 coins.
    ASSERT_TRUE(press(502));
    // The price is the whole of the lent 150, so nothing is left for a second purchase, and the
    // store button is disabled again below.
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(board->_unitGrid->ID, 6001);
    EXPECT_EQ(board->_trainFlag, 18);
    // Buying closes the store by itself; its close button was disabled all along.
    EXPECT_EQ(storeLayer(), nullptr);
    auto* storeButton = dynamic_cast<engine::MenuItem*>(board->_barMenu->getChildByTag(2));
    ASSERT_NE(storeButton, nullptr);
    EXPECT_FALSE(storeButton->isEnabled());
    EXPECT_TRUE(board->_helpBorder->isVisible());
    // The border marks the next cell to tap. It lies above the huts on {5, 3} and {5, 4}, so the
    // star can stand in for the third.
    EXPECT_EQ(board->_helpBorder->position(), GameScene::convertToPoint({5, 2}));
    ASSERT_TRUE(press("button_getit.png")) << "tip 1 for the bought star";

    // Steps 18 and 19: the star becomes a hut, and the huts a tent.
    tapCell(5, 2);
    // The first tap only moves the lesson on to its confirmation text; the merge waits for the
    // second.
    EXPECT_EQ(board->_trainFlag, 19);
    EXPECT_EQ(board->_trainLabel->string(), "再次确认，茅屋会合并成帐篷。");
    tapCell(5, 2);
    // The star counted as a hut and joined the two below it, and the resulting tent stands on the
    // tapped cell, the last in its row.
    EXPECT_EQ(picture()[2], ". s . . . 1008");
    // The helpers are taken off the board but the board still holds them, so asking for their
    // parent remains valid.
    EXPECT_EQ(board->_helpArrow->parent(), nullptr);
    EXPECT_EQ(board->_helpBorder->parent(), nullptr);
    auto* tip = board->getChildByTag(board::kTipTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(showsFrame(tip, "4001_s.png"));
    ASSERT_TRUE(press("button_getit.png"));
    frames(1.0);
    engine::Scene* now = engine::Director::shared().runningScene();
    ASSERT_NE(now, scene.get());
    EXPECT_NE(dynamic_cast<WorldScene*>(now->getChildByTag(WorldScene::kLayerTag)), nullptr);
    // Leaving has read the saved profile again: 350 as before, neither the 0 left after the
    // purchase nor the 150 lent.
    EXPECT_EQ(player().gold, 350) << "the tutorial's coins and star are gone";
}

TEST_F(TutorialPlay, AVideoRewardInTheTutorialIsPaidIntoThePlayersOwnCoins) {
    open(0);
    EXPECT_EQ(player().gold, 150);
    EXPECT_EQ(store().getIntegerForKey("gold", 0), 350) << "the lent coins are never saved";
    // Posting only hands the reward in; the next call pays it out. The 100 goes on the saved
    // coins, 350 + 100 = 450, and not on the 150 in the player's hands.
    Tovira_android::postVideoReward(100, 0);
    Tovira_android::applyVideoRewards();
    EXPECT_EQ(store().getIntegerForKey("gold", 0), 450);
    EXPECT_EQ(player().gold, 150) << "the tutorial's store still sells for its own coins";
    board->goBack();
    // Only on leaving does the player's figure catch up with the saved one.
    EXPECT_EQ(player().gold, 450);
}

TEST_F(TutorialPlay, TheFixedBoardKeepsTheBoardsWalkOrder) {
    open(0);
    std::vector<std::string> keys;
    // Collects the keys in the order the board's container yields them, which is what is under
    // test, so they must not be sorted here.
    for (const auto& [key, cell] : board->board()) keys.push_back(key);
    std::vector<std::string> expected;
    // Row by row with the column running fastest, from {1,0} to {5,5}. The condition skips {0,0},
    // which gives 35 keys before the depot is added as the 36th.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (x || y) expected.push_back("{" + std::to_string(x) + "," + std::to_string(y) + "}");
    expected.push_back("{0,0}");  // the depot, set last
    EXPECT_EQ(keys, expected);
}
