// The raffle dial: when a spin can be had, what a spin pays and which spin it uses, the prize
// under the pointer at every sector's edge, the daily videos and their pauses, a prize table
// that cannot be used, stored times and counts out of bounds, and the keys.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/player/Models.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/world/DialLayer.h"
#include "Classes/world/WorldScene.h"
#include "WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace {

/// A host that plays every rewarded video to its end at once and pays it the way the phone's
/// host does: through the bridge's queue, kind 2 for the dial's placement.
class VideoHost : public Tovira_android {
public:
    explicit VideoHost(std::vector<std::string>* asked) : Tovira_android(nullptr), _asked(asked) {}
    void c2d_fullad_TV(const std::string& placement) override {
        _asked->push_back(placement);
        if (placement == "1") Tovira_android::postVideoReward(1, 2);
    }

private:
    std::vector<std::string>* _asked;
};

}  // namespace

class DialTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameManager::shared()->setBridge(std::make_unique<VideoHost>(&videosAsked));
        player().isRookie = false;
        player().cjTS = Models::getTSToday();
        player().cjTimes = 10;
    }
    /// The world map with its dial opened by the dial button, as a player opens it.
    DialLayer* openDial() {
        show(WorldScene::scene());
        world = WorldScene::shared();
        tapNode(world->dialButton());
        dial = dynamic_cast<DialLayer*>(world->getChildByTag(WorldScene::kDialTag));
        return dial;
    }
    /// Game seconds pass, and the clock with them.
    void pass(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            clock_->advance(kFrame);
            frames(1);
        }
    }
    /// One spin: start, some turning, stop, and time for the disk to come to rest and blink.
    void spin() {
        tapNode(dial->startButton());
        pass(1.0);
        tapNode(dial->startButton());
        pass(10.0);
    }
    std::string freeText() { return dial->freeSpinLabel()->string(); }
    std::string spinsText() { return dial->spinsLabel()->string(); }
    bool startUsable() { return dial->startButton()->isEnabled() && dial->startButton()->isVisible(); }
    static std::vector<DialLayer::Prize> table() {
        std::string error;
        auto prizes = DialLayer::readPrizes("rolling_raffle.plist", error);
        EXPECT_FALSE(prizes.empty()) << error;
        return prizes;
    }

    std::vector<std::string> videosAsked;
    WorldScene* world = nullptr;
    DialLayer* dial = nullptr;
};

TEST_F(DialTest, FreeSpinIsDueEighteenHoursAfterTheLastOne) {
    struct Case {
        int since;  // seconds since the last free spin
        bool due;
        const char* shown;  // the countdown after the first second
    };
    for (const Case& c : {Case{64799, false, "00:00:01"}, Case{64800, true, "00:00:00"}}) {
        SCOPED_TRACE(c.since);
        player().raffleTS = Models::getTSNow() - c.since;
        player().raffleTimes = 0;
        ASSERT_NE(openDial(), nullptr);
        EXPECT_EQ(spinsText(), c.due ? "1" : "0");
        EXPECT_FALSE(startUsable());  // until the first second decides
        seconds(1.0);                 // the timer ticks; the clock stands still
        EXPECT_EQ(startUsable(), c.due);
        EXPECT_EQ(freeText(), c.shown);
        // With none left, pressing start turns nothing and pays nothing.
        int gold = player().gold;
        tapNode(dial->startButton());
        seconds(3.0);
        EXPECT_EQ(dial->isSpinning(), c.due);
        EXPECT_EQ(player().gold, gold);
        back();
        EXPECT_EQ(world->getChildByTag(WorldScene::kDialTag), nullptr);
    }
}

TEST_F(DialTest, ASpinPaysThePrizeUnderThePointerAndUsesTheFreeSpinFirst) {
    std::vector<DialLayer::Prize> prizes = table();
    ASSERT_EQ(prizes.size(), 8u);
    const int half = 180 / 8;
    player().raffleTS = Models::getTSNow() - 64800;
    player().raffleTimes = 2;
    player().gold = 100;
    ASSERT_NE(openDial(), nullptr);
    pass(1.0);
    EXPECT_EQ(spinsText(), "3");

    // Two spins stopping at different places: slow-down draws of 0 and 99 (0.05 and 0.149 a step).
    int expectTimes = 2;
    for (uint32_t draw : {0u, 99u}) {
        SCOPED_TRACE(draw);
        scriptRandom({draw});
        fx();
        int gold = player().gold;
        int now = Models::getTSNow();
        spin();
        // At rest the disk's sector sits under the pointer: range - 2h degrees.
        float resting = dial->disk()->rotation();
        int paid = -1;
        for (const auto& p : prizes)
            if (static_cast<float>(p.range - 2 * half) == resting) paid = p.num;
        ASSERT_NE(paid, -1) << "the disk rests between sectors at " << resting;
        EXPECT_EQ(player().gold, gold + paid);
        if (draw == 0) {
            // The free spin went first: its time starts again, the earned ones stay.
            EXPECT_GE(player().raffleTS, now);
            EXPECT_EQ(player().raffleTimes, 2);
        } else {
            expectTimes = 1;
            EXPECT_EQ(player().raffleTimes, expectTimes);
        }
        std::vector<int> heard = fx();
        EXPECT_GE(std::count(heard.begin(), heard.end(), 402), 5) << "ticks while turning";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), 403), 3) << "the prize blinks three times";
        EXPECT_TRUE(startUsable());
        EXPECT_EQ(spinsText(), std::to_string(expectTimes));
    }
    // The free spin's countdown started over at 18 hours.
    EXPECT_LE(dial->freeSpinCountdown(), 64800);
    EXPECT_GT(dial->freeSpinCountdown(), 64800 - 20);
    EXPECT_EQ(freeText().substr(0, 3), "17:");

    // What was paid is stored.
    GameManager::resetForTests();
    EXPECT_EQ(GameManager::shared()->player()->raffleTimes, 1);
}

TEST_F(DialTest, ThePointerPicksThePrizeAtEverySectorEdge) {
    std::vector<DialLayer::Prize> prizes = table();
    ASSERT_EQ(prizes.size(), 8u);
    const int half = 22;
    for (size_t k = 0; k < prizes.size(); ++k) {
        SCOPED_TRACE(k);
        // The pointer angle is the whole rotation + h: exactly on the range is still this prize,
        // one degree more is the next (past 360 it wraps to the first).
        float onEdge = static_cast<float>(prizes[k].range - half);
        EXPECT_EQ(DialLayer::prizeIndexFor(onEdge, prizes), static_cast<int>(k));
        EXPECT_EQ(DialLayer::prizeIndexFor(onEdge + 0.9f, prizes), static_cast<int>(k)) << "fractions drop";
        EXPECT_EQ(DialLayer::prizeIndexFor(onEdge + 1, prizes), static_cast<int>((k + 1) % prizes.size()));
        // A disk that has turned many times reads the same.
        EXPECT_EQ(DialLayer::prizeIndexFor(onEdge + 720, prizes), static_cast<int>(k));
    }
    EXPECT_EQ(DialLayer::prizeIndexFor(359.7f, prizes), 0);  // 359 + 22 - 360 = 21
    EXPECT_EQ(DialLayer::prizeIndexFor(0, prizes), 0);
    EXPECT_EQ(DialLayer::prizeIndexFor(-0.5f, prizes), 0);
}

TEST_F(DialTest, VideosEarnSpinsTenADayWithPausesAfterTheThirdSixthAndNinth) {
    player().raffleTS = Models::getTSNow();  // no free spin
    player().raffleTimes = 0;
    ASSERT_NE(openDial(), nullptr);
    pass(1.0);
    ASSERT_TRUE(dial->videoMenu()->isVisible());
    for (int video = 1; video <= 10; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(dial->videoMenu()->isVisible());
        tapNode(dial->videoMenu()->children().front().get());
        Tovira_android::applyVideoRewards();  // as the frame loop does
        EXPECT_EQ(player().raffleTimes, video);
        EXPECT_EQ(player().cjTimes, 10 - video);
        pass(1.0);
        EXPECT_EQ(spinsText(), std::to_string(video));
        EXPECT_TRUE(startUsable());
        bool pause = video == 3 || video == 6 || video == 9;
        if (video == 10) {
            // None left today: the time until tomorrow's videos.
            EXPECT_FALSE(dial->videoMenu()->isVisible());
            EXPECT_TRUE(dial->cooldownPicture()->isVisible());
            EXPECT_EQ(dial->cooldownLabel()->string().size(), 8u);
        } else if (pause) {
            EXPECT_FALSE(dial->videoMenu()->isVisible());
            EXPECT_TRUE(dial->cooldownPicture()->isVisible());
            EXPECT_EQ(dial->cooldownLabel()->string(), "04:59");
            pass(300.0);
            EXPECT_TRUE(dial->videoMenu()->isVisible());
            EXPECT_FALSE(dial->cooldownPicture()->isVisible());
        } else {
            EXPECT_TRUE(dial->videoMenu()->isVisible());
        }
    }
    EXPECT_EQ(videosAsked, std::vector<std::string>(10, "1"));
}

TEST_F(DialTest, TodaysVideosComeBackADayAfterTheirReset) {
    player().raffleTS = Models::getTSNow();
    ASSERT_NE(openDial(), nullptr);
    player().cjTimes = 0;
    player().cjTS = Models::getTSNow() - 86399;
    seconds(1.0);  // a tick at 86399 s since the reset: not yet
    EXPECT_EQ(player().cjTimes, 0);
    EXPECT_FALSE(dial->videoMenu()->isVisible());
    EXPECT_EQ(dial->cooldownLabel()->string(), "00:00:01");
    clock_->advance(1);
    seconds(1.0);  // 86400 s
    EXPECT_EQ(player().cjTimes, 10);
    EXPECT_EQ(player().cjTS, Models::getTSToday());
    EXPECT_TRUE(dial->videoMenu()->isVisible());
}

TEST_F(DialTest, AnUnusablePrizeTableShowsWhyAndPaysNothing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("meowtown-dial-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string entry =
        "<dict><key>range</key><string>%s</string><key>num</key><string>%s</string></dict>";
    auto plist = [&](std::vector<std::pair<const char*, const char*>> prizes) {
        std::string body = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        for (size_t k = 0; k < prizes.size(); ++k) {
            char buf[200];
            std::snprintf(buf, sizeof buf, entry.c_str(), prizes[k].first, prizes[k].second);
            body += "<key>" + std::to_string(k) + "</key>" + buf;
        }
        return body + "</dict></plist>";
    };
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
    };
    const Case cases[] = {
        {"missing", ""},
        {"not a plist", "<plist><dict><key>0</key>"},
        {"not rising", plist({{"90", "10"}, {"45", "20"}, {"360", "30"}})},
        {"not ending at 360", plist({{"100", "10"}, {"300", "20"}})},
        {"coins not a number", plist({{"180", "lots"}, {"360", "20"}})},
        {"negative coins", plist({{"180", "-50"}, {"360", "20"}})},
    };
    player().raffleTS = Models::getTSNow() - 64800;
    player().raffleTimes = 3;
    std::vector<std::string> paths = engine::FileUtils::searchPaths();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(WorldScene::scene());
        fs::remove(dir / "rolling_raffle.plist");
        if (!c.text.empty()) std::ofstream(dir / "rolling_raffle.plist") << c.text;
        // The table is looked for in the test's folder first, and only there.
        std::vector<std::string> only = {dir.string()};
        for (const auto& p : paths)
            if (p != MEOWTOWN_SOURCE_DIR "/data") only.push_back(p);
        engine::FileUtils::setSearchPaths(only);
        engine::LogCapture log;
        int gold = player().gold;
        world = WorldScene::shared();
        tapNode(world->dialButton());
        dial = dynamic_cast<DialLayer*>(world->getChildByTag(WorldScene::kDialTag));
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->startButton(), nullptr);
        ASSERT_NE(dial->errorLabel(), nullptr);
        EXPECT_TRUE(dial->errorLabel()->isVisible());
        EXPECT_TRUE(log.contains("rolling_raffle.plist"));
        pass(2.0);
        dial->logicCompletion(1, 500);  // nothing to pay with, whatever asks
        EXPECT_EQ(player().gold, gold);
        EXPECT_EQ(player().raffleTimes, 3);
        back();  // the dial still closes
        EXPECT_EQ(world->getChildByTag(WorldScene::kDialTag), nullptr);
        engine::FileUtils::setSearchPaths(paths);
    }
    fs::remove_all(dir);
}

TEST_F(DialTest, StoredTimesInTheFutureAndHostileCountsAreBounded) {
    player().raffleTS = Models::getTSNow() + 10 * 86400;  // the clock was set back ten days
    player().cjTS = Models::getTSNow() + 10 * 86400;
    player().raffleTimes = -4;
    player().cjTimes = 5000;
    ASSERT_NE(openDial(), nullptr);
    pass(1.0);
    EXPECT_EQ(spinsText(), "0");
    EXPECT_EQ(player().raffleTimes, 0);
    EXPECT_EQ(player().cjTimes, 10);
    EXPECT_LE(player().raffleTS, Models::getTSNow());
    EXPECT_LE(player().cjTS, Models::getTSNow());
    EXPECT_LE(dial->freeSpinCountdown(), 64800);
    // The free spin comes within 18 hours of now.
    clock_->advance(64800);
    pass(1.0);
    EXPECT_EQ(spinsText(), "1");
    // What was bounded was stored.
    GameManager::resetForTests();
    EXPECT_EQ(GameManager::shared()->player()->cjTimes, 10);
}

TEST_F(DialTest, BackClosesTheDialAndBringsTheBadgeUpToDate) {
    player().raffleTS = Models::getTSNow() - 64800;
    player().raffleTimes = 0;
    player().gold = 0;
    ASSERT_NE(openDial(), nullptr);
    pass(1.0);
    ASSERT_NE(world->badgeLabel(), nullptr);
    // The menu key neither closes the dial nor opens the settings over it.
    engine::Director::shared().keyDispatcher().menuClicked();
    EXPECT_NE(world->getChildByTag(WorldScene::kDialTag), nullptr);
    EXPECT_EQ(world->getChildByTag(WorldScene::kSetupTag), nullptr);
    // Touches under the dial reach nothing of the world map.
    tapNode(world->mapMenu()->getChildByTag(1));
    EXPECT_EQ(world->getChildByTag(WorldScene::kPanelTag), nullptr);

    // The free spin is used the moment the disk stops; closing then leaves no stale badge.
    tapNode(dial->startButton());
    pass(1.0);
    tapNode(dial->startButton());
    for (int i = 0; i < 60 * 10 && player().gold == 0; ++i) pass(1.0 / 60);
    ASSERT_GT(player().gold, 0);
    ASSERT_NE(world->badgeLabel(), nullptr);
    back();
    EXPECT_EQ(world->getChildByTag(WorldScene::kDialTag), nullptr);
    EXPECT_EQ(world->badgeLabel(), nullptr) << "no spin left: the badge goes at once";
    EXPECT_EQ(world->quitDialog(), nullptr) << "the back key went to the dial alone";
}
