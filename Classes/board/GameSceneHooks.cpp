// The board screen's calls into screens that are drawn elsewhere (tips, goddess, wheel, end
// menu, results, villagers). Each keeps the state the rules depend on and logs the request.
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

// Answers small requests from the board and its menus. Tips, villager moves, screams and store
// openings are logged and kept as records or counters in the scene, while the store, tip and
// confirm layers are found and removed by their tags. Handlers that get a sender read its tag to
// choose what follows.
void GameScene::setupTips() {
    engine::log("setupTips:%s", _recipeIds.empty() ? "" : _recipeIds.front().c_str());
}

void GameScene::recordTip(int kind, int arg) { _tipsShown.emplace_back(kind, arg); }

void GameScene::createTips(int kind, int arg) {
    engine::log("createTips:%i,%i", kind, arg);
    recordTip(kind, arg);
}

void GameScene::screamAllCharacters() {
    engine::log("screamAllCharacters");
    ++_screams;
    // The pointers are gathered first, so moveCharacter is never called while _characters is being
    // walked. The list owns nothing; the villagers still belong to _characters.
    std::vector<Villager*> all;
    for (const auto& [home, v] : _characters) all.push_back(v.get());
    for (Villager* v : all) moveCharacter(v, 2);
}

void GameScene::moveCharacter(Villager* villager, int kind) {
    engine::log("moveCharacter type:%i", kind);
    _characterMoves.emplace_back(villager, kind);
}

void GameScene::setStoreButtonEnabled(bool on) {
    // The flag is kept even when the bar does not exist yet; the button itself, tag 2 as set in
    // buildHud, changes only if it is there.
    _storeButtonEnabled = on;
    if (!_barMenu) return;
    if (auto* store = dynamic_cast<engine::MenuItem*>(_barMenu->getChildByTag(2))) {
        store->setEnabled(on);
        store->setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{128, 128, 128});
    }
}

void GameScene::openStore() {
    engine::log("[-%s]@[%s]", "openStore", "Classes/GameScene");
    ++_storeOpenings;
}

void GameScene::closeStore() {
    engine::log("close store");
    // Without this test the closing sound would play with no store on the screen.
    if (!getChildByTag(kStoreTag)) return;
    GameManager::shared()->playFx(101);
    removeChildByTag(kStoreTag, true);
}

// The tip goes away whatever was pressed. A button with tag 1 then leaves through goBack, any
// other button just clicks, and a sender that is no node does neither.
void GameScene::closeTips(engine::Ref* item) {
    removeChildByTag(kTipTag, true);
    auto* button = dynamic_cast<engine::Node*>(item);
    if (!button) return;
    if (button->tag() == 1)
        goBack(item);
    else
        GameManager::shared()->playFx(101);
}

// The question closes on either answer; only tag 510 counts as a yes, and a null sender counts as
// a no.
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
    // Starts the cool-down of 300 seconds and swaps the buttons for the clock.
    showVideoCD();
}

// Unlike openSp, this leaves the cool-down and the buttons as they are.
void GameScene::openSp1(engine::Ref*) {
    engine::log("[-%s]@[%s]", "openSp1", "Classes/GameScene");
    GameManager::shared()->fullAd_TV("2");
}
