// The tips as the player sees them: each kind's picture, text and buttons, what its buttons
// and the keys do, the leave questions of the back key, the unlock banner, and the recipe
// strip over the board.
#include "Classes/board/BoardTags.h"
#include "Classes/board/TipsLayer.h"
#include "Classes/world/WorldScene.h"
#include "ScreenFixture.h"

using Effects = std::vector<int>;

// Opens tips directly through createTips() or by the key, item or board that calls for them, then
// presses their buttons and looks at what is left on the board. Tips are found by their tag and
// banners by the pictures they show, since a banner is not reachable as a tip. Calling fx() hands
// over the effects heard so far and empties the record, so a case calls it before a step to hear
// that step alone.
class TipsTest : public ScreenFixture {
protected:
    // Looked up anew on each call, so it gives null as soon as the tip has left the board.
    TipsLayer* tip() const { return dynamic_cast<TipsLayer*>(board->getChildByTag(board::kTipTag)); }
    // Runs a second of frames before looking, to let the scene change finish. Another scene must
    // be running, and it must hold the world map's layer.
    bool atWorldMap() {
        frames(1.0);
        engine::Scene* now = engine::Director::shared().runningScene();
        return now && now != scene.get() &&
               dynamic_cast<WorldScene*>(now->getChildByTag(WorldScene::kLayerTag)) != nullptr;
    }
};

TEST_F(TipsTest, EveryKindShowsItsIconTextAndButtons) {
    struct Case {
        int kind, arg;
        const char* icon;
        std::vector<const char*> buttons;
    };
    // Only kind 1 uses its argument here, to picture item 1002; the others pass 0 and have a fixed
    // icon. The two leave questions, 13 and 14, carry two buttons. Kind 8 is missing because it
    // makes a banner.
    const Case cases[] = {
        {1, 1002, "1002_s.png", {"button_getit.png"}},
        {2, 0, "7001_s.png", {"button_getit.png"}},
        {3, 0, "5001_s.png", {"button_getit.png"}},
        {4, 0, "4001_s.png", {"button_getit.png"}},
        {5, 0, "6001_s.png", {"button_getit.png"}},
        {6, 0, "4002_s.png", {"button_getit.png"}},
        {7, 0, "7001_s.png", {"button_getit.png"}},
        {13, 0, "4001_s.png", {"button_cancel.png", "button_con.png"}},
        {14, 0, "4001_s.png", {"button_cancel.png", "button_con.png"}},
    };
    for (int height : {720, 854}) {
        // Set before the board opens, so that board and tip are both laid out for this height.
        engine::Director::shared().setVisibleSize({480, static_cast<float>(height)});
        for (const Case& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " at " + std::to_string(height));
            // Kinds 4 and 13 belong to the tutorial, so they are shown on map 0.
            open(c.kind == 4 || c.kind == 13 ? 0 : 1);
            board->createTips(c.kind, c.arg);
            ASSERT_NE(tip(), nullptr);
            EXPECT_TRUE(showsFrame(tip(), "bg_tips.png"));
            EXPECT_TRUE(showsFrame(tip(), c.icon));
            for (const char* b : c.buttons)
                EXPECT_TRUE(findItem([&](engine::MenuItem* i) { return showsFrame(i, b); }));
            // A line is reckoned at 1.25 times the font size. At size 20, for example, that is 25
            // points, and six lines would just fill the 150.
            engine::Label* text = tip()->textLabel();
            EXPECT_EQ(text->string(), TipsLayer::textOf(c.kind));
            // The whole text fits its 277.5 x 150 box.
            EXPECT_LE(text->lines().size() * text->fontSize() * 1.25, 150.0) << text->string();
            // It springs open from 0.7 to full size.
            EXPECT_FLOAT_EQ(tip()->scaleX(), 0.7f);
            frames(0.4);
            EXPECT_FLOAT_EQ(tip()->scaleX(), 1.0f);
            board->removeFromParent();
        }
    }
}

TEST_F(TipsTest, GotItClosesTheTipAndTheTutorialsLastTipLeaves) {
    open(1);
    board->createTips(5, 0);
    fx();
    tapCell(2, 3);
    EXPECT_NE(tip(), nullptr) << "the board under a tip takes no tap";
    ASSERT_TRUE(press("button_getit.png"));
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(fx(), Effects{101});
    board->removeFromParent();

    // On map 0 the same button does more than close the tip: after kind 4 it also leaves for the
    // world map.
    open(0);
    board->createTips(4, 0);
    fx();
    back();
    EXPECT_EQ(fx(), Effects{105}) << "the back key cannot close the last tip";
    EXPECT_NE(tip(), nullptr);
    ASSERT_TRUE(press("button_getit.png"));
    EXPECT_TRUE(atWorldMap());
}

TEST_F(TipsTest, BackKeyAsksBeforeLeavingAndLeavesWhenConfirmed) {
    struct Case {
        int map, kind;
    };
    for (Case c : {Case{1, 14}, Case{0, 13}}) {
        SCOPED_TRACE(c.map);
        // The coins are written to the settings and loaded before the map opens, so 350 is the
        // player's own amount even where the tutorial plays with other coins. Here store() is the
        // saved settings, not the item store.
        store().setIntegerForKey("gold", 350);
        store().flush();
        player().loadProfile();
        open(c.map);
        fx();
        back();
        ASSERT_NE(tip(), nullptr);
        EXPECT_EQ(tip()->kind(), c.kind);
        EXPECT_EQ(fx(), Effects{101});
        // Cancel stays; asking again and confirming leaves for the world map.
        ASSERT_TRUE(press("button_cancel.png"));
        EXPECT_EQ(tip(), nullptr);
        // Still in its scene, so cancelling has not begun to leave.
        EXPECT_EQ(board->parent(), scene.get());
        back();
        ASSERT_TRUE(press("button_con.png"));
        EXPECT_TRUE(atWorldMap());
        // Leaving the tutorial puts back the player's own coins.
        EXPECT_EQ(player().gold, 350);
        // The world map is running now. The board's scene is put back for the next case, with a
        // few frames for the change to take effect.
        engine::Director::shared().replaceScene(scene);
        frames(0.1);
    }
}

TEST_F(TipsTest, TheMenuKeyClosesATipAndGoesOnToTheStore) {
    open(1);
    board->createTips(6, 0);
    // The tip closes itself but does not keep the key, so one press both closes it and opens the
    // store. The back key would stop at the tip.
    menu();
    EXPECT_EQ(tip(), nullptr);
    EXPECT_NE(board->getChildByTag(board::kStoreTag), nullptr);
}

TEST_F(TipsTest, TheUnlockBannerLetsTapsThroughAndGoesAfterTwoSeconds) {
    openEmpty(1);
    hand(1001);
    fx();
    // For kind 8 the argument is the number of the unlocked map, which picks the picture
    // nameb3.png.
    board->createTips(8, 3);
    EXPECT_EQ(fx(), Effects{404});
    EXPECT_EQ(tip(), nullptr) << "the banner is no tip";
    // Counts the board's children that show all three pictures somewhere inside them, so parts
    // spread over different children do not add up to a banner.
    auto banners = [this] {
        int n = 0;
        for (const auto& c : board->children())
            if (showsFrame(c.get(), "unlock.png") && showsFrame(c.get(), "nameb3.png") &&
                showsFrame(c.get(), "fx.png"))
                ++n;
        return n;
    };
    board->createTips(8, 3);
    EXPECT_EQ(banners(), 2) << "banners may show at once";
    // Drops the second banner's effect, so the next reading holds only the tap's.
    fx();
    tapCell(2, 3);
    EXPECT_TRUE(board->_previewGrid->isVisible()) << "the tap reached the board";
    EXPECT_EQ(fx(), Effects{101});
    // No frames ran between the two banners, so both are past their two seconds here.
    frames(2.1);
    EXPECT_EQ(banners(), 0);
}

TEST_F(TipsTest, FirstSightsShowTheirTipsOnce) {
    openEmpty(1);
    // The hand is refilled from this queue, so refreshUnit() deals the star just added.
    board->_storeCacheArray.push_back(Grid::create(6001, 6001, 6));
    board->refreshUnit();
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->kind(), 5);
    // This saved flag marks the first star as seen; the second one, dealt below, finds it set and
    // brings no tip.
    EXPECT_TRUE(store().getBoolForKey("isRainbow", false));
    ASSERT_TRUE(press("button_getit.png"));
    board->_storeCacheArray.push_back(Grid::create(6001, 6001, 6));
    board->refreshUnit();
    EXPECT_EQ(tip(), nullptr) << "only the first star ever";

    setBoard({"D . . . . .", ". . . . . .", ". . x . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    board->drawGround();
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->kind(), 7);
    ASSERT_TRUE(press("button_getit.png"));
    // The same board is drawn again, so it is the earlier showing that keeps the tip away, not a
    // change on the board.
    board->drawGround();
    EXPECT_EQ(tip(), nullptr);
}

TEST_F(TipsTest, TheRecipeStripShowsTheChainOfTheItemInHand) {
    struct Case {
        const char* name;
        std::vector<std::string> ids, counts;
        std::string digits;
        std::vector<float> xs;
    };
    // A count takes one character: 10 becomes ':', which follows '9' in the character table ('0' +
    // 10). With a single id and no counts, the strip still shows two pictures, the second being
    // the result.
    const Case cases[] = {
        {"the item in hand and its result", {"1001"}, {}, "3ss<", {40, 100}},
        {"a chain of two merges", {"1001", "1002", "1004"}, {"1", "2"}, "2ss;2ss<", {40, 120, 180}},
        {"more than nine", {"1001", "1002"}, {"10"}, ":ss<", {40, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmpty(1);
        // The recipe is written straight into the board, so setupTips() is tested apart from the
        // search that finds recipes.
        board->_recipeIds = c.ids;
        board->_recipeCounts = c.counts;
        board->setupTips();
        EXPECT_EQ(board->_hintDigits->string(), c.digits);
        std::vector<float> xs;
        std::vector<std::string> pictures;
        for (const auto& p : board->_hintSprite->children()) {
            xs.push_back(p->position().x);
            // The cast is unchecked and relies on the strip holding nothing but sprites; the
            // digits are read from their own label.
            pictures.push_back(static_cast<engine::Sprite*>(p.get())->displayFrameName());
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(pictures.front(), c.ids.front() + ".png");
        board->removeFromParent();
    }
}
