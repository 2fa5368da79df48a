// The heads-up display: labels that follow the profile, the map badge and buttons, the hint
// line's rotation and the video offer's cool-down.
#include <algorithm>

#include "Classes/player/Models.h"
#include "ScreenFixture.h"

// Runs the board's display through its frame loop: a case opens a map, changes the profile, the
// clock or the tip list, runs frames, then reads the labels, sprites and menus. Two times are kept
// apart. frames() advances game time, which drives fades, timers and the cloud, while the clock
// behind the video offer moves only by hand once handClock() has replaced it, which the cases do
// before opening the board. Where a random draw matters, the draws are scripted first.
class HudTest : public ScreenFixture {
protected:
    /// A clock the test moves by hand (the fixture's own is not reachable).
    engine::ManualClock& handClock() {
        auto c = std::make_unique<engine::ManualClock>(1'700'000'000.0);
        // The raw pointer is taken before the move empties the unique_ptr. The engine owns the
        // clock from then on, so the returned reference is good only as long as the engine keeps
        // this source.
        engine::ManualClock* raw = c.get();
        engine::Clock::setSource(std::move(c));
        return *raw;
    }
    // Looks at direct children only and skips those that are not sprites. Repeated names are kept,
    // so a count can tell one badge from two.
    static std::vector<std::string> frameNamesOf(const engine::Node* n) {
        std::vector<std::string> names;
        for (const auto& c : n->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get())) names.push_back(s->displayFrameName());
        return names;
    }
};

TEST_F(HudTest, LabelsFollowTheProfile) {
    open(1);
    player().gold = 777;
    player().move = 12;
    frames(1.0 / 60);
    EXPECT_EQ(board->_goldLabel->string(), "777") << "the coins follow every frame";
    EXPECT_EQ(board->_moveLabel->string(), "12");
    // The text was still brought up to date, although the label is hidden.
    EXPECT_FALSE(board->_moveLabel->isVisible()) << "placing costs no moves: the infinity sign stands there";
    EXPECT_EQ(board->_goldLabel->parent(), board->_topBar.get());
}

TEST_F(HudTest, ScoreLabelShowsTheScoreAfterAPlacement) {
    openEmpty(1);
    hand(1001);
    // The first tap only previews the item on the cell; the second tap on the same cell places it.
    tapCell(2, 2);
    tapCell(2, 2);
    ASSERT_EQ(board->gridAt(2, 2)->DisplayID, 1001);
    // Without this check, a score stuck at 0 would still match a label reading "0".
    EXPECT_GT(player().score, 0) << "placing scores";
    EXPECT_EQ(board->_scoreLabel->string(), std::to_string(player().score));
}

TEST_F(HudTest, BadgeAndButtonsByMap) {
    struct Case {
        int map;
        bool badge, storeEnabled;
    };
    // Map 0 has neither badge nor usable store, map 1 has both, and map 8 adds the weather.
    for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{8, true, true}}) {
        SCOPED_TRACE(c.map);
        open(c.map);
        auto names = frameNamesOf(board->_topBar.get());
        std::string badge = "md_icon" + std::to_string(c.map) + ".png";
        EXPECT_EQ(std::count(names.begin(), names.end(), badge), c.badge ? 1 : 0);
        auto* store = dynamic_cast<engine::MenuItem*>(board->_barMenu->getChildByTag(2));
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->isEnabled(), c.storeEnabled);
        ASSERT_NE(board->_barMenu->getChildByTag(1), nullptr) << "pause";
        EXPECT_EQ(board->_weather != nullptr, c.map == 8);
        board->removeFromParent();
    }
}

TEST_F(HudTest, HintLineShowsEveryTipOnceBeforeRepeating) {
    open(1);
    board->_tips = {"一", "二", "三", "三"};  // two tips that read the same still both come
    board->_stringTipsShown.clear();
    // One value for each of the twelve tips asked for, with repeats and values above the last
    // index, 3. Whatever is drawn, each group of four must still hold every index.
    scriptRandom({3, 0, 7, 1, 2, 2, 0, 5, 9, 4, 1, 0});
    for (int round = 0; round < 3; ++round) {
        std::vector<int> order;
        for (int i = 0; i < 4; ++i) {
            board->setStringTip();
            // The tag gives the index of the chosen tip at once, while the text waits for the
            // fade. It also tells apart the two tips that read the same.
            order.push_back(board->_tipLabel->tag());
        }
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})) << "round " << round;
    }
    frames(1.5);
    EXPECT_EQ(board->_tipLabel->string(), board->_tips[static_cast<size_t>(board->_tipLabel->tag())])
        << "the text changes while the line has faded out";
}

TEST_F(HudTest, SingleHintRepeatsEveryTenSeconds) {
    open(1);
    board->_tips = {"只有一条"};
    board->_stringTipsShown.clear();
    frames(2.5);  // past the first fade, started when the screen opened
    // A pass lasts 8 + 2 = 10 seconds, as long as the timer, so each one samples the same moments:
    // full opacity at 2.5, 12.5 and 22.5 seconds, mid-fade at 10.5, 20.5 and 30.5.
    for (int shown = 0; shown < 3; ++shown) {
        EXPECT_EQ(board->_tipLabel->opacity(), 255);
        frames(8.0);  // the ten-second timer has started the next fade
        EXPECT_LT(board->_tipLabel->opacity(), 255) << "shown " << shown;
        frames(2.0);
        EXPECT_EQ(board->_tipLabel->string(), "只有一条");
    }
}

TEST_F(HudTest, VideoOfferCountsDownAndReturns) {
    engine::ManualClock& clock = handClock();
    open(1);
    // Moves the clock first, then runs enough frames for the countdown to look at it. tick(0)
    // therefore refreshes the display without using up any of the wait.
    auto tick = [&](double seconds = 1.0) {
        clock.advance(seconds);
        frames(1.05);
    };
    EXPECT_FALSE(board->_spMenu->isVisible());
    tick(0);
    EXPECT_TRUE(board->_spMenu->isVisible())
        << "before any offer is taken the buttons come on the first tick";
    EXPECT_TRUE(board->_spMenu1->isVisible());
    EXPECT_FALSE(board->_videoCD->isVisible());

    board->openSp();
    EXPECT_FALSE(board->_spMenu->isVisible());
    EXPECT_TRUE(board->_videoCD->isVisible());
    EXPECT_EQ(GameManager::shared()->boardVideoReadyTS(), Models::getTSNow() + 300);
    tick(0);
    EXPECT_EQ(board->_videoCDLabel->string(), "05:00");
    tick();
    EXPECT_EQ(board->_videoCDLabel->string(), "04:59");
    // 1 + 238 = 239 of the 300 seconds are gone, which leaves 61.
    tick(238);
    EXPECT_EQ(board->_videoCDLabel->string(), "01:01");
    tick(61);
    EXPECT_EQ(board->_videoCDLabel->string(), "00:00") << "the ready second itself still waits";
    EXPECT_FALSE(board->_spMenu->isVisible());
    // At 301 seconds the ready time has passed and is no longer merely reached, so the offer
    // returns.
    tick();
    EXPECT_TRUE(board->_spMenu->isVisible());
    EXPECT_FALSE(board->_videoCD->isVisible());

    player().spRewords = 0;
    tick();
    EXPECT_FALSE(board->_spMenu1->isVisible()) << "the second offer needs rewards left";
    EXPECT_TRUE(board->_spMenu->isVisible());
}

TEST_F(HudTest, EndMenuStopsTheOfferAndHidesTheButtons) {
    engine::ManualClock& clock = handClock();
    open(1);
    // The offer has to be showing first, or finding it hidden later would prove nothing.
    frames(1.0);
    ASSERT_TRUE(board->_spMenu->isVisible());
    board->showEndMenu();
    // No cool-down is running here, so a countdown still at work would show the buttons again
    // during these frames.
    clock.advance(5);
    frames(2.0);
    EXPECT_FALSE(board->_spMenu->isVisible());
    EXPECT_FALSE(board->_spMenu1->isVisible());
    EXPECT_FALSE(board->_videoCD->isVisible());
    EXPECT_FALSE(board->_barMenu->getChildByTag(1)->isVisible());
    EXPECT_FALSE(board->_barMenu->getChildByTag(2)->isVisible());
}

TEST_F(HudTest, CloudDriftsByGameTimeAndWaitsParkedForItsOdds) {
    open(1);
    float width = engine::Director::shared().visibleSize().width;
    Cloud* cloud = board->_cloud.get();
    // One second of game time moves the cloud 60 x 0.15 points, on a 60 Hz or a 144 Hz display.
    for (int hz : {60, 144}) {
        SCOPED_TRACE(hz);
        cloud->setPosition(100, cloud->position().y);
        for (int i = 0; i < hz; ++i) engine::Director::shared().mainLoop(1.0 / hz);
        EXPECT_NEAR(cloud->position().x, 91.0f, 0.01f);
    }

    cloud->setPosition(width, cloud->position().y);
    // One draw is used per parked frame: 599 and 1 hold the cloud for two frames, and the 0 lets
    // it go on the third.
    scriptLook({599, 1, 0});
    frames(2.0 / 60);
    EXPECT_EQ(cloud->position().x, width) << "parked while the draw is not 0";
    frames(1.0 / 60);
    EXPECT_LT(cloud->position().x, width);

    // Gone past four picture widths off the left edge: parked at the right edge again.
    cloud->setPosition(-4 * cloud->contentSize().width - 0.1f, cloud->position().y);
    frames(1.0 / 60);
    EXPECT_EQ(cloud->position().x, width);
}
