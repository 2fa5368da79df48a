// The settings and about screens over the world map: the sound switch and what it stores, the
// ways between settings, about and the map by button and by key, and the map kept out of reach.
#include <algorithm>

#include "Classes/ui/WhyClass.h"
#include "Classes/world/AboutLayer.h"
#include "Classes/world/SetupLayer.h"
#include "Classes/world/WorldScene.h"
#include "WorldFixture.h"
#include "engine/scene/Menu.h"

namespace {

// The menu item showing `frame` under `root`, or null.
engine::MenuItem* itemShowing(engine::Node* root, const std::string& frame) {
    // Searches depth first and returns the first match, testing an item before its children. An
    // item whose normal image is not a sprite is passed over, but its children are still searched.
    for (const auto& c : root->children()) {
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(c.get())) {
            auto* s = dynamic_cast<engine::Sprite*>(item->normalImage());
            if (s && s->displayFrameName() == frame) return item;
        }
        if (engine::MenuItem* found = itemShowing(c.get(), frame)) return found;
    }
    return nullptr;
}

}  // namespace

class SetupAboutTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Set before the map scene is built, so the scene starts with a player who is no rookie.
        player().isRookie = false;
        show(WorldScene::scene());
        world = WorldScene::shared();
    }
    // Both overlays are looked up afresh at every call, so a null result means the screen is
    // closed and no old pointer is kept.
    SetupLayer* setup() { return dynamic_cast<SetupLayer*>(world->getChildByTag(WorldScene::kSetupTag)); }
    AboutLayer* about() { return dynamic_cast<AboutLayer*>(world->getChildByTag(WorldScene::kAboutTag)); }
    /// The settings button in the map's lower left corner.
    void tapSettingsButton() { tap(WhyClass::whypFunc(65, 40)); }
    // Buttons are found by their picture, and only under the given overlay, since both screens
    // have a "button_backlong.png". A failed assertion leaves just this helper; the calling test
    // runs on.
    void press(engine::Node* overlay, const std::string& frame) {
        engine::MenuItem* item = itemShowing(overlay, frame);
        ASSERT_NE(item, nullptr) << frame;
        tapNode(item);
    }
    // The toggle shows one of its items at a time, so the picture of the selected one tells the
    // state. The settings must be open, as setup() is used without a null check.
    std::string switchShows() {
        auto* state = dynamic_cast<engine::MenuItemSprite*>(setup()->soundToggle()->selectedItem());
        return dynamic_cast<engine::Sprite*>(state->normalImage())->displayFrameName();
    }
    // Counts everything played since the recording began, so tests compare it with a count taken
    // beforehand.
    size_t clicksHeard() { return std::count(audio->played.begin(), audio->played.end(), "se_click1.ogg"); }

    // Belongs to the scene being shown; after another show() it has to be fetched again.
    WorldScene* world = nullptr;
};

TEST_F(SetupAboutTest, SoundSwitchIsStoredAndReadBack) {
    ASSERT_TRUE(GameManager::shared()->isFxOn());
    tapSettingsButton();
    ASSERT_NE(setup(), nullptr);
    EXPECT_EQ(switchShows(), "button_echoon.png");

    size_t before = clicksHeard();
    tapNode(setup()->soundToggle());
    // The default is the opposite of the expected value, so a key that was never stored fails the
    // check.
    EXPECT_FALSE(store().getBoolForKey("isFxON", true));
    EXPECT_EQ(switchShows(), "button_echooff.png");
    EXPECT_EQ(clicksHeard(), before) << "just turned off: the click is not heard";
    EXPECT_FALSE(GameManager::shared()->isFxOn());

    // The next start reads the switch back, and the settings show it off.
    GameManager::resetForTests();
    // The manager was dropped, so this value can only come from the store.
    EXPECT_FALSE(GameManager::shared()->isFxOn());
    show(WorldScene::scene());
    // A new map scene was shown, and the old pointer no longer stands for it.
    world = WorldScene::shared();
    tapSettingsButton();
    ASSERT_NE(setup(), nullptr);
    EXPECT_EQ(switchShows(), "button_echooff.png");

    before = clicksHeard();
    tapNode(setup()->soundToggle());
    EXPECT_TRUE(store().getBoolForKey("isFxON", false));
    EXPECT_EQ(switchShows(), "button_echoon.png");
    EXPECT_EQ(clicksHeard(), before + 1) << "just turned on: the click is heard";
}

TEST_F(SetupAboutTest, AboutAndBackByButtonAndNeverBothAtOnce) {
    tapSettingsButton();
    ASSERT_NE(setup(), nullptr);
    press(setup(), "button_about.png");
    // A frame runs after each press before the tree is examined, giving the change of screens time
    // to happen.
    frames(1);
    EXPECT_EQ(setup(), nullptr);
    ASSERT_NE(about(), nullptr);
    press(about(), "button_backlong.png");
    frames(1);
    EXPECT_EQ(about(), nullptr);
    ASSERT_NE(setup(), nullptr);
    press(setup(), "button_backlong.png");
    frames(1);
    EXPECT_EQ(setup(), nullptr);
    EXPECT_EQ(about(), nullptr);
    EXPECT_EQ(world->quitDialog(), nullptr);
}

TEST_F(SetupAboutTest, KeysLeadBetweenSettingsAboutAndTheMap) {
    auto& keys = engine::Director::shared().keyDispatcher();
    struct Step {
        const char* what;
        bool back;  // else the menu key
        bool setupAfter, aboutAfter;
    };
    // The menu key opens the settings; from about either key goes back to the settings; from
    // the settings either key goes back to the map.
    const Step steps[] = {
        {"menu opens settings", false, true, false},
        {"back closes settings", true, false, false},
        {"menu opens settings", false, true, false},
        {"menu closes settings", false, false, false},
    };
    // Each step starts from the screen the previous one left, so the order of the table matters.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.back ? keys.backClicked() : keys.menuClicked();
        frames(1);
        EXPECT_EQ(setup() != nullptr, s.setupAfter);
        EXPECT_EQ(about() != nullptr, s.aboutAfter);
    }
    // One round for each key, since both must lead from about to the settings. The back key at the
    // end returns to the map, where the next round's tap on the settings button needs to start.
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back from about" : "menu from about");
        tapSettingsButton();
        ASSERT_NE(setup(), nullptr);
        press(setup(), "button_about.png");
        frames(1);
        ASSERT_NE(about(), nullptr);
        backKey ? keys.backClicked() : keys.menuClicked();
        frames(1);
        EXPECT_EQ(about(), nullptr);
        ASSERT_NE(setup(), nullptr);
        keys.backClicked();
        frames(1);
        EXPECT_EQ(setup(), nullptr);
    }
    EXPECT_EQ(world->quitDialog(), nullptr) << "no key went past an open overlay to the quit question";
}

TEST_F(SetupAboutTest, TheMapUnderEitherScreenTakesNoTouch) {
    tapSettingsButton();
    ASSERT_NE(setup(), nullptr);
    engine::Node* mapOne = world->mapMenu()->getChildByTag(1);
    // A point in the middle of the button's width and 10 above its lower edge, turned into world
    // coordinates once so that the same spot is tapped under both screens.
    engine::Vec2 atMapOne = mapOne->convertToWorldSpace({mapOne->contentSize().width / 2, 10});
    tap(atMapOne);
    tap(WhyClass::whypFunc(271, 450));  // the dial button
    EXPECT_EQ(world->getChildByTag(WorldScene::kPanelTag), nullptr);
    EXPECT_EQ(world->getChildByTag(WorldScene::kDialTag), nullptr);
    press(setup(), "button_about.png");
    frames(1);
    ASSERT_NE(about(), nullptr);
    tap(atMapOne);
    // The place of the settings button: had the touch reached the map, the settings would have
    // opened and setup() would not be null.
    tap(WhyClass::whypFunc(65, 40));
    EXPECT_EQ(world->getChildByTag(WorldScene::kPanelTag), nullptr);
    EXPECT_EQ(setup(), nullptr);
    // The taps did not close the about screen either, so it was still covering the map for both of
    // them.
    EXPECT_NE(about(), nullptr);
}
