// The title screen: the first-run settings, the preloaded effects, the timing of the logos and
// the start button, the other-games button, and the way on to the world map.
#include "Classes/world/LoadScene.h"
#include "Classes/world/TranScene.h"
#include "WorldFixture.h"
#include "engine/scene/Menu.h"

class TitleTest : public WorldFixture {};

// Building the title layer with no saved "ran" flag writes all three keys as true. With the flag
// present it leaves them alone, and that is how a player's own settings survive the next start.
TEST_F(TitleTest, FirstRunKeysAreWrittenOnceAndNeverRewritten) {
    ASSERT_FALSE(store().getBoolForKey("ran", false));
    ASSERT_NE(LoadScene::create(), nullptr);
    // The fallback is false, so reading true proves that the key was really written.
    for (const char* key : {"ran", "isFxON", "isLocalNotificationON"})
        EXPECT_TRUE(store().getBoolForKey(key, false)) << key;

    // The player turns effects and reminders off; the next start must leave that alone.
    store().setBoolForKey("isFxON", false);
    store().setBoolForKey("isLocalNotificationON", false);
    store().flush();
    ASSERT_NE(LoadScene::create(), nullptr);
    // Here the fallback is true, the opposite of what was saved. A key that had gone missing would
    // fail the check instead of passing by luck.
    EXPECT_FALSE(store().getBoolForKey("isFxON", true));
    EXPECT_FALSE(store().getBoolForKey("isLocalNotificationON", true));
}

TEST_F(TitleTest, PreloadsTheEffectsInOrder) {
    const std::vector<std::string> expected = {
        "se_click1.ogg",   "BG_Amb_1.ogg",    "BG_Amb_2.ogg",    "BG_Amb_3.ogg",     "BG_Amb_4.ogg",
        "BG_Amb_5.ogg",    "se_gameover.ogg", "se_faild.ogg",    "se_buyitem.ogg",   "se_cataction.ogg",
        "se_catangry.ogg", "se_catnt.ogg",    "se_popcat.ogg",   "se_frutex.ogg",    "se_tree.ogg",
        "se_house.ogg",    "se_popstar.ogg",  "se_dropboom.ogg", "se_dropdepot.ogg", "se_drop.ogg",
        "se_group2.ogg",   "se_group3.ogg",   "se_popboom.ogg",  "fx_logo1.ogg",     "fx_logo3.ogg",
        "fx_enter.ogg"};
    // Dropping whatever was recorded before leaves just the preloads of this one create. The
    // comparison then covers order, number and repeats.
    audio->preloaded.clear();
    ASSERT_NE(LoadScene::create(), nullptr);
    EXPECT_EQ(audio->preloaded, expected);
}

TEST_F(TitleTest, LogosThenTheStartButtonBounceInAndOnlyThenCanItBeTapped) {
    fakeFrames({"button_title.png"}, {200, 80});
    show(LoadScene::scene());
    engine::Scene* title = running();
    auto* layer = dynamic_cast<LoadScene*>(title->children().front().get());
    ASSERT_NE(layer, nullptr);
    auto* start = layer->getChildByTag(LoadScene::kMenuTag)->getChildByTag(LoadScene::kStartTag);
    ASSERT_NE(start, nullptr);
    const engine::Vec2 at = start->position();
    fx();

    // Effect 405 as each logo reaches 1.5 (1.2 s, 1.5 s, 1.8 s) and as the button does (2.9 s).
    struct Step {
        double until;
        int bounces;
        bool buttonHidden;
    };
    double now = 0;
    int bounces = 0;
    // The checks fall about 0.05 s either side of the events: 1.15 is before the first logo's 1.2
    // s, 1.25 just after it. At 2.45 the total is still 3, because the button is not due until 2.9
    // s.
    for (const Step& s : {Step{1.15, 0, true}, Step{1.25, 1, true}, Step{1.55, 2, true}, Step{1.85, 3, true},
                          Step{2.45, 3, true}, Step{2.95, 4, false}}) {
        // The steps give absolute times, so just the difference is run: from 1.15 to 1.25 that is
        // 6 frames.
        seconds(s.until - now);
        now = s.until;
        // Reading the effects also empties the list. The count must therefore be carried from step
        // to step, and the tap below starts with nothing recorded.
        for (int e : fx()) bounces += e == 405;
        EXPECT_EQ(bounces, s.bounces) << "at " << s.until << " s";
        if (s.buttonHidden) {
            EXPECT_EQ(start->scaleX(), 0.0f) << "at " << s.until << " s";
            tap(at);
            EXPECT_TRUE(fx().empty()) << "a hidden start button took a tap at " << s.until << " s";
        }
    }
    // The button overshoots to 1.5 before it settles, so it needs this time to come to rest at 1.
    seconds(1.0);
    EXPECT_FLOAT_EQ(start->scaleX(), 1.0f);
    fx();
    tap(at);
    EXPECT_EQ(fx(), std::vector<int>{406});
    // The change of scene takes effect on the next frame. A longer wait could run past the
    // transition screen itself.
    frames(1);
    ASSERT_NE(running(), title);
    auto* tran = dynamic_cast<TranScene*>(running()->children().front().get());
    ASSERT_NE(tran, nullptr) << "the start button goes through the transition screen";
    EXPECT_EQ(tran->kind(), kScenes::kWorld);
}

TEST_F(TitleTest, OtherGamesButtonOnlyWhenTheHostOffersIt) {
    for (bool offered : {false, true}) {
        // The bridge has to be in place before the layer is created, as the menu is built with or
        // without the button at that point.
        useBridge(offered);
        auto title = LoadScene::create();
        ASSERT_NE(title, nullptr);
        engine::Node* menu = title->getChildByTag(LoadScene::kMenuTag);
        EXPECT_EQ(menu->getChildByTag(LoadScene::kMoreTag) != nullptr, offered) << offered;
    }
}
