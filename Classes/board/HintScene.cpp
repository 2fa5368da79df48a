/*
 * Builds one static picture page as a layer and wraps it in its own scene. scene() calls create(),
 * which runs init() to stack the background, the sheet and everything placed on the sheet. Both
 * ways out, the button and the back key, go through pushBack(), which plays a sound and pops the
 * scene. The menu key is only logged.
 */
#include "Classes/board/HintScene.h"

#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::RefPtr;

namespace {

RefPtr<engine::Sprite> frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

}  // namespace

RefPtr<engine::Scene> HintScene::scene() {
    auto s = engine::Scene::create();
    // If create() returns null, the scene is still returned, just without a layer.
    if (auto layer = create()) s->addChild(layer.get());
    return s;
}

RefPtr<HintScene> HintScene::create() {
    auto h = engine::makeRef<HintScene>();
    if (!h->init()) return nullptr;
    return h;
}

bool HintScene::init() {
    engine::log("[-%s]@[%s]", "init", "Classes/HintScene");
    // Must come before the first frame() call, because frame() looks sprites up by name in this
    // cache.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameScene_store.plist");
    setKeypadEnabled(true);
    engine::Size win = engine::Director::shared().visibleSize();
    auto back = frame("bg_main.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back.get());
    auto sheet = frame("bg_shop.png");
    sheet->setPosition(win.width / 2, win.height / 2);
    addChild(sheet.get());

    auto title = frame("hctitle.png");
    // Children of the sheet are placed in the sheet's own space, so these fixed numbers do not
    // depend on the window size.
    title->setPosition(103.5f, 669);
    sheet->addChild(title.get());
    auto badge = frame("fuck.png");
    badge->setPosition(345, 666);
    sheet->addChild(badge.get());
    // The recipe chart is a plain picture of its own, not an atlas frame.
    auto chart = engine::Sprite::create("formule.png");
    chart->setPosition(240, 360);
    sheet->addChild(chart.get());

    auto button = ScaleMenuItem::itemFromNormalSprite(
        frame("button_backlong.png").get(), frame("button_backlong.png").get(), this, &HintScene::pushBack);
    button->setPosition(240, 51);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(button.get());
    sheet->addChild(menu.get());
    return true;
}

void HintScene::pushBack(engine::Ref*) {
    GameManager::shared()->playFx(101);
    engine::Director::shared().popScene();
}

bool HintScene::keyBackClicked() {
    pushBack();
    return true;
}

bool HintScene::keyMenuClicked() {
    engine::log("HintScene: menu key");
    return true;
}
