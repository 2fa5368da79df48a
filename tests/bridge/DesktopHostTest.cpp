// The desktop host: it answers the bridge under the phone host's names, draws its banner and
// overlays above whatever screen runs, pays a watched video through the queued reward path, and
// keeps the game's menus from taking taps while a video or the rating dialog is up.
#include <gtest/gtest.h>

#include "Classes/shell/Tovira_android.h"
#include "DesktopHost.h"
#include "engine/core/Log.h"
#include "profile/ProfileFixture.h"

namespace {

using desktop::DesktopHost;

// Stands in for a menu of the game: counts the taps that reach it.
class TapCounter : public engine::Layer {
public:
    static engine::RefPtr<TapCounter> create() {
        auto l = engine::makeRef<TapCounter>();
        l->setTouchMode(true, engine::kMenuHandlerPriority, true);
        l->setTouchEnabled(true);
        return l;
    }
    bool touchBegan(const engine::Touch&) override { return ++taps, true; }
    bool keyBackClicked() override { return ++keys, true; }
    bool keyMenuClicked() override { return ++keys, true; }
    int taps = 0, keys = 0;
};

class DesktopHostTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        host = std::make_shared<DesktopHost>();
        bridge = std::make_unique<Tovira_android>(host);
        menu = TapCounter::create();
        menu->setKeypadEnabled(true);
        scene->addChild(menu.get());
    }
    void TearDown() override {
        Tovira_android::applyVideoRewards();
        bridge.reset();
        host.reset();
        ProfileFixture::TearDown();
    }
    /// One frame as the desktop loop runs it.
    void frame(double dt = 1.0 / 60) {
        Tovira_android::applyVideoRewards();
        engine::Director::shared().mainLoop(dt);
        host->frame(dt);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
    }
    void tap(engine::Vec2 p) {
        auto& d = engine::Director::shared().touchDispatcher();
        engine::Touch t{0, p, p, p};
        d.touchBegan(t);
        d.touchEnded(t);
    }

    std::shared_ptr<DesktopHost> host;
    std::unique_ptr<Tovira_android> bridge;
    engine::RefPtr<TapCounter> menu;
};

}  // namespace

TEST_F(DesktopHostTest, AnswersThePhoneHostsNamesAndLacksTheOthers) {
    engine::LogCapture log;
    store().setBoolForKey("isFxON", false);
    EXPECT_EQ(bridge->c2d_get_integration(), 0);
    store().setBoolForKey("isFxON", true);
    EXPECT_EQ(bridge->c2d_get_integration(), 1);
    EXPECT_FALSE(bridge->c2d_is_showMore());
    EXPECT_FALSE(log.contains("此函数不存在"));

    // No full-screen advert and no page of other games here: the bridge reports them missing.
    bridge->c2d_fullad();
    bridge->c2d_moregames();
    EXPECT_TRUE(log.contains("c2d_fullad not found"));
    EXPECT_TRUE(log.contains("c2d_moregames not found"));
    // Another class of the same method names is not the host.
    EXPECT_EQ(host->findStaticMethod("com/tovira/Fad", "c2d_showBanner", "()V"), nullptr);

    EXPECT_FALSE(host->quitRequested());
    bridge->c2d_exit_game();
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(DesktopHostTest, TheBannerIsAStripAlongTheBottomOfTheRunningScreen) {
    frame();
    EXPECT_FALSE(host->isBannerShown());
    bridge->c2d_showBanner();
    frame();
    EXPECT_TRUE(host->isBannerShown());

    // The overlays sit in the director's own node above the screens, through a screen change.
    auto next = engine::Scene::create();
    engine::Director::shared().replaceScene(next);
    frame();
    ASSERT_EQ(engine::Director::shared().runningScene(), next.get());
    bool found = false;
    for (const auto& child : engine::Director::shared().overlayNode()->children())
        if (child->zOrder() == DesktopHost::kOverlayZ) found = true;
    EXPECT_TRUE(found);
    for (const auto& child : next->children()) EXPECT_NE(child->zOrder(), DesktopHost::kOverlayZ);
    for (const auto& child : scene->children()) EXPECT_NE(child->zOrder(), DesktopHost::kOverlayZ);
    EXPECT_TRUE(host->isBannerShown());

    bridge->c2d_hideBanner();
    frame();
    EXPECT_FALSE(host->isBannerShown());
}

TEST_F(DesktopHostTest, AVideoCountsDownModallyThenPaysThroughTheQueue) {
    frame();
    PlayerClass* player = GameManager::shared()->player();
    bridge->c2d_fullad_TV("0");
    EXPECT_TRUE(host->isVideoPlaying());
    EXPECT_EQ(host->videoSecondsLeft(), 3);
    seconds(1.0);
    EXPECT_EQ(host->videoSecondsLeft(), 2);

    // The game's menus take no taps and its screens hear no keys while it plays; a second
    // video is refused.
    tap({240, 360});
    EXPECT_EQ(menu->taps, 0);
    engine::Director::shared().keyDispatcher().backClicked();
    engine::Director::shared().keyDispatcher().menuClicked();
    EXPECT_EQ(menu->keys, 0);
    bridge->c2d_fullad_TV("2");
    seconds(1.9);
    EXPECT_TRUE(host->isVideoPlaying());
    EXPECT_EQ(player->gold, 350);

    // At the end the reward is queued, and the next frame applies it.
    seconds(0.2);
    EXPECT_FALSE(host->isVideoPlaying());
    EXPECT_EQ(player->gold, 450);
    EXPECT_EQ(player->move, 1500);  // the refused "2" paid nothing
    tap({240, 360});
    EXPECT_EQ(menu->taps, 1);
    engine::Director::shared().keyDispatcher().backClicked();
    EXPECT_EQ(menu->keys, 1);
}

TEST_F(DesktopHostTest, EachPlacementPaysItsKind) {
    int spins = 0;
    Tovira_android::setWorldReward([&](int) { ++spins; });
    PlayerClass* player = GameManager::shared()->player();
    for (const char* placement : {"0", "1", "2", "9"}) {
        bridge->c2d_fullad_TV(placement);
        seconds(DesktopHost::kVideoSeconds + 0.1);
    }
    Tovira_android::setWorldReward(nullptr);
    EXPECT_EQ(player->gold, 450);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(player->move, 1520);
    EXPECT_EQ(player->spRewords, 9);
}

TEST_F(DesktopHostTest, TheRatingPromptIsADialogClosedByATap) {
    frame();
    bridge->c2d_comment("喜欢喵喵镇吗？");
    frame();
    EXPECT_EQ(host->ratingText(), "喜欢喵喵镇吗？");
    // The game goes on underneath; only its menus wait.
    tap({240, 100});
    EXPECT_EQ(menu->taps, 0);
    EXPECT_EQ(host->ratingText(), "");
    tap({240, 100});
    EXPECT_EQ(menu->taps, 1);
}
