// The board screen's calls into screens that are drawn elsewhere (goddess, wheel, end menu,
// results). Each keeps the state the rules depend on and logs the request.
#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

void GameScene::showGodness(int orgId) {
    engine::log("showGodness:%i", orgId);
}

void GameScene::showRolling(int chestId) {
    engine::log("showRolling:%i", chestId);
}

void GameScene::showEndMenu() {
    engine::log("[-%s]@[%s]", "showEndMenu", "Classes/GameScene");
    _mapEndedHere = true;
    // From here on the board takes no touches and the heads-up display gives way to the menu.
    _endMenuShown = true;
    if (_hintDigits) _hintDigits->setVisible(false);
    if (_hintSprite) _hintSprite->setVisible(false);
    if (_barMenu) {
        if (engine::Node* pause = _barMenu->getChildByTag(1)) pause->setVisible(false);
        if (engine::Node* store = _barMenu->getChildByTag(2)) store->setVisible(false);
    }
    unschedule("videoOffer");
    if (_spMenu) _spMenu->setVisible(false);
    if (_spMenu1) _spMenu1->setVisible(false);
    if (_videoCD) _videoCD->setVisible(false);
}

void GameScene::showResults() {
    engine::log("[-%s]@[%s]", "showResults", "Classes/GameScene");
    // The results screen is a later screen; its slot on the board is reserved here.
    auto results = engine::Layer::create();
    results->setVisible(false);
    addChild(results.get(), board::kResultsZ, board::kResultsTag);
    results->runAction(
        engine::Sequence::create(engine::DelayTime::create(3.0),
                                 engine::CallFuncN::create([this](engine::Node* n) { showLayer(n); })));
}

void GameScene::setStoreButtonEnabled(bool on) {
    if (!_barMenu) return;
    if (auto* store = dynamic_cast<engine::MenuItem*>(_barMenu->getChildByTag(2))) {
        store->setEnabled(on);
        store->setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{166, 166, 166});
    }
}
