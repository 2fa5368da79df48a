// The board screen's calls into screens that are drawn elsewhere (tips, goddess, wheel, end
// menu, results). Each keeps the state the rules depend on and logs the request.
#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

namespace {

using board::kConfirmTag;
using board::kStoreTag;
using board::kTipTag;

}  // namespace

void GameScene::setupTips() {
    engine::log("setupTips:%s", _recipeIds.empty() ? "" : _recipeIds.front().c_str());
}

void GameScene::createTips(int kind, int arg) { engine::log("createTips:%i,%i", kind, arg); }

void GameScene::showGodness(int orgId) { engine::log("showGodness:%i", orgId); }

void GameScene::showRolling(int chestId) { engine::log("showRolling:%i", chestId); }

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

void GameScene::openStore() { engine::log("[-%s]@[%s]", "openStore", "Classes/GameScene"); }

void GameScene::closeStore() {
    engine::log("close store");
    if (!getChildByTag(kStoreTag)) return;
    GameManager::shared()->playFx(101);
    removeChildByTag(kStoreTag, true);
}

void GameScene::closeTips(engine::Ref* item) {
    removeChildByTag(kTipTag, true);
    auto* button = dynamic_cast<engine::Node*>(item);
    if (!button) return;
    if (button->tag() == 1)
        goBack(item);
    else
        GameManager::shared()->playFx(101);
}

void GameScene::sureConfirmTZ(engine::Ref* item) {
    auto* button = dynamic_cast<engine::Node*>(item);
    bool confirmed = button && button->tag() == 510;
    removeChildByTag(kConfirmTag, true);
    if (!confirmed) return;
    // Ending the map at a price is the store's purchase.
    engine::log("sureConfirmTZ: buy 510");
    GameManager::shared()->playFx(101);
}

void GameScene::openSp(engine::Ref*) {
    engine::log("[-%s]@[%s]", "openSp", "Classes/GameScene");
    GameManager::shared()->fullAd_TV("0");
    showVideoCD();
}

void GameScene::openSp1(engine::Ref*) {
    engine::log("[-%s]@[%s]", "openSp1", "Classes/GameScene");
    GameManager::shared()->fullAd_TV("2");
}
