// The board screen's calls into screens that are drawn elsewhere (tips, goddess, wheel, end
// menu, results, villagers). Each keeps the state the rules depend on and logs the request.
#include "GameManager.h"
#include "GameScene.h"
#include "PlayerClass.h"
#include "WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

void GameScene::setupTips() {
    // `_recipeIds` can be empty here, and front() on an empty vector is undefined, so the log then
    // gets an empty text.
    engine::log("setupTips:%s", _recipeIds.empty() ? "" : _recipeIds.front().c_str());
}

void GameScene::recordTip(int kind, int arg) { _tipsShown.emplace_back(kind, arg); }

void GameScene::createTips(int kind, int arg) {
    engine::log("createTips:%i,%i", kind, arg);
    recordTip(kind, arg);
}

void GameScene::showGodness(int orgId) {
    engine::log("showGodness:%i", orgId);
    _godnessOrgId = orgId;
}

void GameScene::showRolling(int chestId) {
    engine::log("showRolling:%i", chestId);
    _rollingChestId = chestId;
}

void GameScene::showEndMenu() {
    engine::log("[-%s]@[%s]", "showEndMenu", "Classes/GameScene");
    _mapEndedHere = true;
}

void GameScene::showResults() {
    engine::log("[-%s]@[%s]", "showResults", "Classes/GameScene");
    // The results screen is a later screen; its slot on the board is reserved here.
    auto results = engine::Layer::create();
    // The layer joins the board hidden, and its own action shows it after 3 seconds. Depth 10000
    // and tag 16 equal kResultsZ and kResultsTag in BoardTags.h.
    results->setVisible(false);
    addChild(results.get(), 10000, 16);
    results->runAction(engine::Sequence::create(engine::DelayTime::create(3.0), engine::Show::create()));
}

void GameScene::screamAllCharacters() {
    engine::log("screamAllCharacters");
    ++_screams;
}

void GameScene::setStoreButtonEnabled(bool on) { _storeButtonEnabled = on; }

void GameScene::refreshUI() {
    // Each label is tested by itself, so one that has not been made is skipped and the other still
    // gets its number.
    if (_goldLabel) _goldLabel->setString(WhyClass::stringWithIntFunc(_player->gold));
    if (_scoreLabel) _scoreLabel->setString(WhyClass::stringWithIntFunc(_player->score));
}

void GameScene::drawGround() {
    engine::log("[-%s]@[%s]", "drawGround", "Classes/GameScene");
    auto& frames = engine::SpriteFrameCache::shared();
    engine::SpriteFrame* plainTile = frames.findFrame("tile1.png");
    engine::SpriteFrame* occupiedTile = frames.findFrame("tile2.png");
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            Grid* g = _board.at(x, y);
            if (!g) continue;
            g->setRotation(0);
            g->setOpacity(255);
            // The flag is stored in the same pass, so a second cell of type 7 further on in the
            // loop already reads true and the tip is not repeated.
            if (g->type == 7 && !engine::SettingsStore::shared().getBoolForKey("isChest", false)) {
                createTips(7, 0);
                engine::SettingsStore::shared().setBoolForKey("isChest", true);
            }
            // Depth grows by 4 per row, from 11 at y = 0 to 31 at y = 5, so a higher row number
            // draws over the one before it.
            if (g->parent()) g->parent()->reorderChild(g, 4 * y + 11);
            // Types 0, 4, 8 and 9 get tile1.png whatever the map; type 99 gets it on maps 2 and 3
            // and tile2.png elsewhere.
            bool plain = g->type == 0 || g->type == 4 || g->type == 8 || g->type == 9 ||
                         (g->type == 99 && (_mapNumber == 2 || _mapNumber == 3));
            g->groundTile->setDisplayFrame(plain ? plainTile : occupiedTile);
        }
    }
}
