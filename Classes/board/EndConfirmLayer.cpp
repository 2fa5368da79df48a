#include "Classes/board/EndConfirmLayer.h"

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

/// The confirm button carries the tag of the offer it buys.
constexpr int kEndOfferTag = 510;

engine::RefPtr<engine::Sprite> frame(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

engine::RefPtr<EndConfirmLayer> EndConfirmLayer::create(GameScene* board) {
    auto layer = engine::makeRef<EndConfirmLayer>();
    if (!board || !layer->initOverlay(board::kConfirmTag, /*modal=*/true)) return nullptr;
    layer->_board = board;
    // The question comes from the store, whose atlas is loaded; its confirm button is the tips'.
    auto& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("GameScene_store.plist");
    frames.addSpriteFramesWithFile("GameScene_tips.plist");
    auto picture = frame("restartbg.png");
    picture->setPosition(WhyClass::whypFunc(160, 224));
    layer->addChild(picture.get());
    auto answer = [board](engine::Ref* item) { board->sureConfirmTZ(item); };
    auto confirm = ScaleMenuItem::itemFromNormalSprite(frame("button_con.png").get(),
                                                       frame("button_con.png").get(), answer);
    confirm->setPosition(108, 51);
    auto cancel = ScaleMenuItem::itemFromNormalSprite(frame("button_enterback_l.png").get(),
                                                      frame("button_enterback_l.png").get(), answer);
    cancel->setPosition(300, 51);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(confirm.get(), 0, kEndOfferTag);
    menu->addItem(cancel.get());
    picture->addChild(menu.get());
    return layer;
}

bool EndConfirmLayer::onBackKey() {
    _board->playFx(101);
    // A button without a tag: the question goes and nothing is bought.
    auto none = engine::MenuItem::create(nullptr);
    _board->sureConfirmTZ(none.get());
    return true;
}
