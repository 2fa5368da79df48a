/*
 * Builds one picture with a single back button and hands control to the world map when it closes.
 * The button closes the layer itself, whereas the keys are only logged and left to the screen.
 */
#include "Classes/world/AboutLayer.h"

#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/world/WorldScene.h"
#include "Classes/world/WorldTags.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::RefPtr;

RefPtr<AboutLayer> AboutLayer::create() {
    auto layer = engine::makeRef<AboutLayer>();
    // Not modal, so a key this layer refuses goes on to the screen.
    if (!layer->initOverlay(world::kAboutTag, false)) return nullptr;
    auto& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("Layout.plist");
    frames.addSpriteFramesWithFile("AboutLayer.plist");
    frames.addSpriteFramesWithFile("SetupLayer.plist");

    engine::Size win = engine::Director::shared().visibleSize();
    auto board = engine::Sprite::createWithSpriteFrameName("bg_setup.png");
    board->setPosition(win.width / 2, win.height / 2);
    layer->addChild(board.get());
    auto title = engine::Sprite::createWithSpriteFrameName("about_title.png");
    title->setPosition(102, 477);
    board->addChild(title.get());
    auto sheet = engine::Sprite::createWithSpriteFrameName("about_t.png");
    sheet->setPosition(240, 262.5f);
    board->addChild(sheet.get());

    // A plain pointer, because the layer owns the button through its children; a counted reference
    // in the callback would form a cycle and keep both alive.
    AboutLayer* self = layer.get();
    auto back = ScaleMenuItem::itemFromNormalSprite(
        engine::Sprite::createWithSpriteFrameName("button_backlong.png").get(), nullptr,
        [self](engine::Ref* s) { self->popBack(s); });
    back->setPosition(240, 51);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    board->addChild(menu.get());
    return layer;
}

void AboutLayer::popBack(engine::Ref*) {
    // The removal may drop the last outside reference while this method and the button's callback
    // are still running.
    RefPtr<AboutLayer> keep(this);
    // The parent must be read before the removal detaches the layer.
    auto* world = dynamic_cast<WorldScene*>(parent());
    removeFromParent(true);
    if (world) world->showSetup();
}

bool AboutLayer::onBackKey() {
    engine::log("Android- KeyBackClicked!");
    return false;
}

bool AboutLayer::onMenuKey() {
    engine::log("Android- keyMenuClicked!");
    return false;
}
