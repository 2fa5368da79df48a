// What the player's touches and keys do on the board screen: a tap that begins and ends on one
// cell plays the turn, touches startle the villagers, the back and menu keys close what is open
// (or ask before leaving), and the way back to the world map.
#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/Overlay.h"
#include "Classes/world/TranScene.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

using engine::Point;
using engine::RefPtr;

namespace {

constexpr int kForbidZ = 101;

bool offBoard(Point cell) { return cell.x == -1 || cell.y == -1; }

}  // namespace

void GameScene::onEnter() {
    engine::Layer::onEnter();
    refreshUI();
}

void GameScene::touchesBegan(const engine::Touch& touch) {
    if (_endMenuShown) return;
    _touchStart = touch.location;
    float offset = (engine::Director::shared().visibleSize().height - 720) / 2;
    startleVillagersAt(touch.location, engine::Rect(-27, -30 + offset, 54, 90));
}

void GameScene::touchesMoved(const engine::Touch& touch) {
    if (_endMenuShown) return;
    // A finger sliding over a villager startles it too; its box is smaller and, unlike the
    // first touch's, not lifted by the board's vertical offset.
    startleVillagersAt(touch.location, engine::Rect(-18, -20, 36, 60));
}

void GameScene::startleVillagersAt(Point at, engine::Rect box) {
    std::vector<Character*> startled;
    for (const auto& [home, v] : _characters) {
        Point p = v->position();
        engine::Rect r(p.x + box.origin.x, p.y + box.origin.y, box.size.width, box.size.height);
        if (r.contains(at) && v->actionStat != 3) startled.push_back(v.get());
    }
    for (Character* v : startled) moveCharacter(v, 2);
}

void GameScene::touchesEnded(const engine::Touch& touch) {
    if (_endMenuShown) return;
    Point cell = convertToGrid(touch.location);
    if (offBoard(cell)) return;
    Point start = convertToGrid(_touchStart);
    Grid* target = _board.at(cell);
    if (!target) return;
    int type = target->type;
    // A tap counts only when it begins and ends on the same cell: a drag places nothing.
    if (start.x != cell.x || start.y != cell.y) return;

    if (putUnit(cell)) {
        finishTurn();
        return;
    }
    if (_previewGrid->isVisible() || type == Grid::kDepotType)
        playFx(type == Grid::kDepotType ? 106 : 101);
    else if (type == 7)
        return;  // the chest answers for itself
    else
        refuseTap(touch.location);
}

void GameScene::refuseTap(Point at) {
    auto mark = engine::Sprite::createWithSpriteFrameName("forbid.png");
    mark->setPosition(at);
    mark->setScale(0);
    mark->setOpacity(200);
    addChild(mark.get(), kForbidZ);
    mark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.2), engine::ScaleTo::create(0.2, 1.0f)),
        engine::CallFuncN::create([this](engine::Node* n) { callRemove(n); })));
    playFx(105);
}

bool GameScene::keyBackClicked() {
    // The overlays answer first, in the board's key order, each closing itself its own way
    // (the wheel and the goddess keep the key, the store's question cancels, a tip closes
    // unless it must be answered, the store closes, the results go once they show).
    if (_mapNumber == 0) {
        if (Overlay::sendBack(this, board::kTutorialBackKeyOrder)) return true;
        playFx(101);
        createTips(13, 0);
        return true;
    }
    if (Overlay::sendBack(this, board::kBackKeyOrder)) return true;
    playFx(101);
    createTips(14, 0);
    return true;
}

bool GameScene::keyMenuClicked() {
    if (_endMenuShown || _mapNumber == 0) {
        playFx(105);
        return true;
    }
    // The wheel and the goddess keep the key, a tip closes and lets it go on, the store closes.
    if (Overlay::sendMenu(this, board::kMenuKeyOrder)) return true;
    openStore();
    return true;
}

void GameScene::goBack(engine::Ref*) {
    engine::log("[-%s]@[%s]", "goBack", "Classes/GameScene");
    GameManager::shared()->adHidden();
    playFx(101);
    // The tutorial plays on a borrowed profile: leaving it puts back what the store holds.
    if (_mapNumber == 0) _player->loadProfile();
    openWorldMap();
}

void GameScene::openWorldMap() {
    engine::log("openWorldMap: leaving map %i", _mapNumber);
    // The board being left takes no more input while the fade runs: a late tap would save its
    // board over the one the next screen has already read.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    for (engine::Menu* m : {_barMenu.get(), _spMenu.get(), _spMenu1.get()})
        if (m) m->setEnabled(false);
    engine::Director::shared().replaceScene(TranScene::sceneWithScene(kScenes::kWorld));
}
