// The reward of a watched video: queued from whatever thread the host uses, applied only when
// the game loop takes it, by kind, and saved.
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "Classes/shell/Tovira_android.h"
#include "engine/core/Log.h"
#include "profile/ProfileFixture.h"

class VideoRewardTest : public ProfileFixture {
protected:
    void TearDown() override {
        Tovira_android::applyVideoRewards();  // nothing may leak into the next test
        Tovira_android::setWorldReward(nullptr);
        ProfileFixture::TearDown();
    }
    PlayerClass* player() { return GameManager::shared()->player(); }
};

TEST_F(VideoRewardTest, EachKindChangesItsCounterAndSaves) {
    struct Case {
        int amount, kind;
        int gold, move, spRewords;  // the profile after the reward (starts 350, 1500, 10)
        int worldSpins;             // amounts handed to the world map
    };
    const Case cases[] = {
        {40, 0, 390, 1500, 10, 0}, {25, 1, 350, 1525, 10, 0},  {9, 2, 350, 1500, 10, 1},
        {30, 3, 350, 1530, 9, 0},  {0, 3, 350, 1500, 9, 0},    {-50, 0, 300, 1500, 10, 0},
        {99, 5, 350, 1500, 10, 0}, {99, -1, 350, 1500, 10, 0},
    };
    for (const Case& c : cases) {
        GameManager::resetForTests();
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
        int worldSpins = 0;
        Tovira_android::setWorldReward([&](int) { ++worldSpins; });
        engine::LogCapture log;
        Tovira_android::postVideoReward(c.amount, c.kind);
        Tovira_android::applyVideoRewards();
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " kind " << c.kind);
        EXPECT_TRUE(log.contains("tv call back ok"));
        EXPECT_EQ(player()->gold, c.gold);
        EXPECT_EQ(player()->move, c.move);
        EXPECT_EQ(player()->spRewords, c.spRewords);
        EXPECT_EQ(worldSpins, c.worldSpins);
        // Saved: the store holds the new counters (an unchanged profile need not be written).
        EXPECT_EQ(store().getIntegerForKey("gold", 350), c.gold);
        EXPECT_EQ(store().getIntegerForKey("move", 1500), c.move);
        EXPECT_EQ(store().getIntegerForKey("spRewords", 10), c.spRewords);
    }
}

TEST_F(VideoRewardTest, AKindTwoRewardWithoutAWorldMapIsDroppedWithALine) {
    engine::LogCapture log;
    Tovira_android::postVideoReward(3, 2);
    Tovira_android::applyVideoRewards();
    EXPECT_TRUE(log.contains("no world map"));
    EXPECT_EQ(player()->raffleTimes, 0);
}

TEST_F(VideoRewardTest, HugeAmountsStopAtTheLimitInsteadOfWrapping) {
    player()->gold = INT_MAX - 5;
    Tovira_android::postVideoReward(INT_MAX, 0);
    player()->move = INT_MIN + 5;
    Tovira_android::postVideoReward(INT_MIN, 1);
    Tovira_android::applyVideoRewards();
    EXPECT_EQ(player()->gold, INT_MAX);
    EXPECT_EQ(player()->move, INT_MIN);
}

TEST_F(VideoRewardTest, RewardsFromOtherThreadsWaitForTheGameLoop) {
    std::thread::id applyingThread;
    int spins = 0;
    Tovira_android::setWorldReward([&](int) {
        applyingThread = std::this_thread::get_id();
        ++spins;
    });
    // Several host threads at once, as a video SDK might deliver.
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                Tovira_android::postVideoReward(1, 0);
                Tovira_android::postVideoReward(1, 2);
            }
        });
    for (auto& h : hosts) h.join();
    EXPECT_EQ(player()->gold, 350);  // nothing applied on the host threads
    EXPECT_EQ(spins, 0);
    EXPECT_EQ(Tovira_android::pendingVideoRewards(), 400u);

    Tovira_android::applyVideoRewards();
    EXPECT_EQ(player()->gold, 550);
    EXPECT_EQ(spins, 200);
    EXPECT_EQ(applyingThread, std::this_thread::get_id());
    EXPECT_EQ(Tovira_android::pendingVideoRewards(), 0u);
}

TEST_F(VideoRewardTest, AReceiverMayAskForAnotherVideoWhileRewardsApply) {
    // The world map answering a spin by queueing more must neither deadlock nor lose it.
    Tovira_android::setWorldReward([](int) { Tovira_android::postVideoReward(5, 0); });
    Tovira_android::postVideoReward(1, 2);
    Tovira_android::applyVideoRewards();
    EXPECT_EQ(player()->gold, 350);
    EXPECT_EQ(Tovira_android::pendingVideoRewards(), 1u);
    Tovira_android::applyVideoRewards();
    EXPECT_EQ(player()->gold, 355);
}
