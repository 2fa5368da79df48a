// The end of a map: the end menu (begin anew, back to the world map) and the results over it.
#include "Classes/board/BoardTags.h"
#include "Classes/board/GameOverScene.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "Classes/world/TranScene.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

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

    if (getChildByTag(board::kEndMenuTag)) return;
    auto again = ScaleMenuItem::itemFromNormalSprite(
        engine::Sprite::createWithSpriteFrameName("button_newgame.png").get(), nullptr,
        [this](engine::Ref*) { newGame(); });
    again->setPosition(WhyClass::whypFunc(261, 374));
    auto back = ScaleMenuItem::itemFromNormalSprite(
        engine::Sprite::createWithSpriteFrameName("button_backtobm.png").get(), nullptr, this,
        &GameScene::goBack);
    back->setPosition(WhyClass::whypFunc(103, 374));
    auto menu = engine::Menu::create({again, back});
    menu->setPosition(0, 0);
    addChild(menu.get(), board::kEndMenuZ, board::kEndMenuTag);
}

std::vector<int> GameScene::boardItems() const {
    std::vector<int> items;
    for (const auto& [key, cell] : _board) items.push_back(cell->DisplayID);
    return items;
}

void GameScene::showResults() {
    engine::log("[-%s]@[%s]", "showResults", "Classes/GameScene");
    // The buildings are counted as the board stands now, the final turn's merges included; a
    // map reopened after it ended shows what it earned without paying it again.
    bool pay = !_resultsPaid;
    ResultsFigures figures =
        ResultsFigures::of(_mapNumber, _player->score, _player->passedMoves, boardItems());
    auto results = GameOverScene::create(this, figures, pay);
    if (!results) return;
    _resultsPaid = true;
    results->setVisible(false);
    removeChildByTag(board::kResultsTag, true);
    addChild(results.get(), board::kResultsZ, board::kResultsTag);
    results->runAction(
        engine::Sequence::create(engine::DelayTime::create(3.0),
                                 engine::CallFuncN::create([this](engine::Node* n) { showLayer(n); })));
}

void GameScene::newGame() {
    GameManager* gm = GameManager::shared();
    gm->adHidden();
    if (_mapNumber != 0) _player->newGame(_mapNumber);
    // The end menu is the last thing this board answers: the transition opens it anew.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    if (engine::Node* menu = getChildByTag(board::kEndMenuTag))
        static_cast<engine::Menu*>(menu)->setEnabled(false);
    // The same map again, built afresh behind the transition screen.
    engine::Director::shared().replaceScene(TranScene::sceneWithScene(kScenes::kBoard));
}
