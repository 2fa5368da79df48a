/*
 * Builds the settings overlay on a board picture and connects its controls to the game manager and
 * the world map. create runs initOverlay and then build, so a caller receives a finished overlay
 * or null. Leaving means the overlay removes itself from its parent; the about route also needs
 * that parent to be a WorldScene, which then opens the next screen.
 */
#include "Classes/world/SetupLayer.h"

#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/world/WorldScene.h"
#include "Classes/world/WorldTags.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::RefPtr;

namespace {

RefPtr<ScaleMenuItem> frameButton(const std::string& frame, float x, float y, engine::MenuCallback cb) {
    auto item = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::createWithSpriteFrameName(frame).get(),
                                                    nullptr, std::move(cb));
    item->setPosition(x, y);
    return item;
}

// One state of the sound switch: the same picture pressed or not.
RefPtr<engine::MenuItem> switchState(const std::string& frame) {
    // A node can have only one parent, so the normal and pressed looks each need their own sprite.
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(frame).get(),
                                          engine::Sprite::createWithSpriteFrameName(frame).get(), nullptr);
}

}  // namespace

RefPtr<SetupLayer> SetupLayer::create() {
    auto layer = engine::makeRef<SetupLayer>();
    if (!layer->initOverlay(world::kSetupTag, false) || !layer->build()) return nullptr;
    return layer;
}

bool SetupLayer::build() {
    auto& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("Layout.plist");
    frames.addSpriteFramesWithFile("SetupLayer.plist");

    engine::Size win = engine::Director::shared().visibleSize();
    auto board = engine::Sprite::createWithSpriteFrameName("bg_setup.png");
    board->setPosition(win.width / 2, win.height / 2);
    addChild(board.get());

    auto sheet = engine::Sprite::createWithSpriteFrameName("setup_t.png");
    sheet->setPosition(240, 262.5f);
    board->addChild(sheet.get());
    auto title = engine::Sprite::createWithSpriteFrameName("setup_title.png");
    title->setPosition(102, 477);
    board->addChild(title.get());

    auto back = frameButton("button_backlong.png", 240, 51, [this](engine::Ref* s) { popBack(s); });
    auto about = frameButton("button_about.png", 240, 174, [this](engine::Ref* s) { showAbout(s); });
    // Only this button overrides the scales; the back button keeps the ones ScaleMenuItem gives
    // it.
    about->normalScale = 1.0f;
    about->selectedScale = 1.15f;
    _toggle =
        engine::MenuItemToggle::create({switchState("button_echoon.png"), switchState("button_echooff.png")},
                                       [this](engine::Ref* s) { toggleFx(s); });
    _toggle->setPosition(285, 345);
    // The list order above matters: index 0 is the on picture and the starting state, so only
    // switched-off effects need a correction.
    if (!GameManager::shared()->isFxOn()) _toggle->setSelectedIndex(1);

    auto menu = engine::Menu::create({back, about, _toggle});
    // With the menu at the board's origin, the item positions above are board coordinates.
    menu->setPosition(0, 0);
    board->addChild(menu.get());
    return true;
}

void SetupLayer::toggleFx(engine::Ref*) {
    // This flips the setting without reading the switch's index, so the two agree only because
    // build started them in agreement.
    GameManager::shared()->toggleFx();
    // Just switched off: the click asks for a sound that no longer plays.
    GameManager::shared()->playFx(101);
}

void SetupLayer::showAbout(engine::Ref*) {
    engine::log("[-%s]@[%s]", "showAbout", "Classes/SetupLayer");
    // Removal may drop the last outside reference, so keep holds the layer until this method
    // returns. The parent is read first because it is no longer available afterwards; if it is not
    // a WorldScene, the overlay simply closes.
    RefPtr<SetupLayer> keep(this);
    auto* world = dynamic_cast<WorldScene*>(parent());
    removeFromParent(true);
    if (world) world->showAbout();
}

void SetupLayer::popBack(engine::Ref*) {
    GameManager::shared()->playFx(101);
    // Removal comes last because it may destroy the layer, so no member should be used after it.
    removeFromParent(true);
}

bool SetupLayer::onBackKey() {
    engine::log("Android- KeyBackClicked!");
    popBack();
    return true;
}

bool SetupLayer::onMenuKey() {
    engine::log("Android- keyMenuClicked!");
    return false;
}
