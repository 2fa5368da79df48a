// Video rewards arriving from host threads while the game loop runs a board and the player
// plays: every reward is applied once, on the loop's thread, and saved. Built under
// ThreadSanitizer by `make test-tsan`.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/Tovira_android.h"
#include "support/GameFixture.h"

namespace {

class RewardThreadsTest : public GameFixture {
protected:
    void TearDown() override {
        Tovira_android::applyVideoRewards();
        Tovira_android::setWorldReward(nullptr);
        GameFixture::TearDown();
    }
};

TEST_F(RewardThreadsTest, RewardsFromHostThreadsDuringPlayAreAppliedOnceOnTheLoop) {
    engine::Director::shared().mainLoop(0);
    GameManager::shared()->setMapNumber(1);
    auto board = GameScene::create();
    ASSERT_TRUE(board);
    scene->addChild(board.get());
    PlayerClass* player = GameManager::shared()->player();
    const int gold = player->gold, move = player->move;

    const std::thread::id loop = std::this_thread::get_id();
    std::atomic<int> spinsOffLoop{0}, spins{0};
    Tovira_android::setWorldReward([&](int) {
        if (std::this_thread::get_id() != loop) ++spinsOffLoop;
        ++spins;
    });
    constexpr int kHosts = 4, kEach = 200;
    std::atomic<int> running{kHosts};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kHosts; ++t)
        hosts.emplace_back([t, &running] {
            for (int i = 0; i < kEach; ++i) {
                Tovira_android::postVideoReward(1, (i + t) % 3);  // gold, moves, a dial spin
                if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            --running;
        });

    // The loop, as the desktop runs it: rewards, then the frame; the player taps cells meanwhile.
    auto& touches = engine::Director::shared().touchDispatcher();
    float h = engine::Director::shared().visibleSize().height;
    // The hosts may get no processor for a while on a busy machine: the loop waits for them, up
    // to a bound that only a lost reward reaches.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool arrived = true;
    for (int frame = 0; running > 0 || Tovira_android::pendingVideoRewards() > 0; ++frame) {
        if (std::chrono::steady_clock::now() > giveUp) {
            arrived = false;
            break;
        }
        Tovira_android::applyVideoRewards();
        if (frame % 20 == 0) {
            int c = frame / 20 % 6, r = frame / 120 % 6;
            engine::Point p{52.5f + 75.0f * c, 502.5f - 75.0f * r + (h - 720.0f) / 2};
            touches.touchBegan(engine::Touch{0, p, p, p});
            touches.touchEnded(engine::Touch{0, p, p, p});
        }
        engine::Director::shared().mainLoop(1.0 / 60.0);
    }
    for (auto& t : hosts) t.join();
    ASSERT_TRUE(arrived) << "the rewards never arrived";

    int perKind[3] = {0, 0, 0};
    for (int t = 0; t < kHosts; ++t)
        for (int i = 0; i < kEach; ++i) ++perKind[(i + t) % 3];
    EXPECT_EQ(spinsOffLoop, 0);
    EXPECT_EQ(spins, perKind[2]);
    // Placing items never costs moves or gold, so the rewards alone changed them.
    EXPECT_EQ(player->gold, gold + perKind[0]);
    EXPECT_EQ(player->move, move + perKind[1]);
    EXPECT_EQ(store().getIntegerForKey("gold"), gold + perKind[0]);
    EXPECT_EQ(store().getIntegerForKey("move"), move + perKind[1]);
}

}  // namespace
