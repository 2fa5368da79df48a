// The board screen's side of the item store: opening and closing it, buying an offer, the
// question before ending the map at a price, and the board's two video offers.
#include "Classes/board/BoardTags.h"
#include "Classes/board/EndConfirmLayer.h"
#include "Classes/board/GameScene.h"
#include "Classes/board/HintScene.h"
#include "Classes/board/StoreLayer.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

using engine::RefPtr;

namespace {

constexpr int kStarOfferTag = 502;
constexpr int kHintsOfferTag = 509;
constexpr int kUndoOfferTag = 507;
constexpr int kEndOfferTag = 510;

}  // namespace

void GameScene::openStore() {
    GameManager::shared()->playFx(101);
    engine::log("[-%s]@[%s]", "openStore", "Classes/GameScene");
    if (getChildByTag(board::kStoreTag)) return;
    RefPtr<StoreLayer> store = StoreLayer::createWithGameScene(this);
    if (!store) return;
    addChild(store.get(), board::kStoreZ, board::kStoreTag);
    GameManager::shared()->adHidden();
    if (_trainFlag == 16) tutorialStoreStep();
}

void GameScene::closeStore() {
    engine::log("close store");
    if (!getChildByTag(board::kStoreTag)) return;
    GameManager::shared()->playFx(101);
    removeChildByTag(board::kStoreTag, true);
    // The tutorial map never shows the banner.
    if (_mapNumber != 0) GameManager::shared()->adShow();
}

void GameScene::buyItem(engine::Ref* item) {
    cleanDemo();
    auto* button = dynamic_cast<engine::Node*>(item);
    if (!button) return;
    _buyingTag = button->tag();
    const StoreOffer* offer = storeOfferByTag(_buyingTag);
    if (!offer) return;

    if (offer->tag == kEndOfferTag && !_endConfirmed) {
        playFx(101);
        if (!getChildByTag(board::kConfirmTag))
            if (RefPtr<EndConfirmLayer> ask = EndConfirmLayer::create(this))
                addChild(ask.get(), board::kConfirmZ, board::kConfirmTag);
        return;
    }
    if (_player->gold - offer->price < 0) {
        engine::log("show me the money:%i", _player->gold);
        return;
    }
    // A store left open under the hints screen keeps the undo it was built with; with the
    // snapshot gone there is nothing to take back and nothing is charged.
    if (offer->tag == kUndoOfferTag && !_player->hasUndo()) {
        engine::log("no undo to buy");
        return;
    }
    // An empty slot sells nothing and counts nothing.
    engine::Array* stock = _player->storeLeftArray.get();
    if (offer->slot >= 0) {
        if (!stock || static_cast<size_t>(offer->slot) >= stock->size() ||
            stock->at(static_cast<size_t>(offer->slot)).asInt() < 1)
            return;
    }
    if (offer->newID) addUsage("b" + WhyClass::stringWithIntFunc(offer->newID), 1);
    if (offer->slot >= 0) {
        size_t slot = static_cast<size_t>(offer->slot);
        stock->setAt(slot, WhyClass::stringWithIntFunc(stock->at(slot).asInt() - 1));
        createTips(1, offer->newID);
        checkUnlock();
    }
    playFx(102);
    if (offer->tag == kUndoOfferTag) loadUndo();

    _player->gold -= offer->price;
    _player->undoDict = engine::Dict::create();
    refreshUI();

    if (offer->newID) {
        // The item in hand goes back to the queue and comes out next.
        if (_unitGrid->type != 0) {
            RefPtr<Grid> held = Grid::create(_unitGrid->ID, _unitGrid->DisplayID, _unitGrid->type);
            held->copyWithGrid(_unitGrid.get());
            _storeCacheArray.push_back(held);
        }
        RefPtr<Grid> bought = Grid::create(offer->newID, offer->newID, offer->newType);
        _unitGrid->copyWithGrid(bought.get());
        showHandFrame();
        fillRecipeOf(_unitGrid.get());
        setupTips();
    }
    if (offer->tag == kEndOfferTag) isEnd(true);
    if (offer->tag == kHintsOfferTag)
        engine::Director::shared().pushScene(HintScene::scene());
    else
        closeStore();
    if (offer->tag == kStarOfferTag && _trainFlag == 17) tutorialStoreStep();
    saveProfile();
}

void GameScene::sureConfirmTZ(engine::Ref* item) {
    auto* button = dynamic_cast<engine::Node*>(item);
    if (!button || button->tag() != kEndOfferTag) {
        removeChildByTag(board::kConfirmTag, true);
        return;
    }
    playFx(101);
    // Keeps the pressed button alive past the dialog that holds it.
    RefPtr<engine::Node> pressed(button);
    removeChildByTag(board::kConfirmTag, true);
    _endConfirmed = true;
    buyItem(pressed.get());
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

void GameScene::setStoreButtonEnabled(bool on) {
    if (!_barMenu) return;
    if (auto* store = dynamic_cast<engine::MenuItem*>(_barMenu->getChildByTag(2))) {
        store->setEnabled(on);
        store->setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{166, 166, 166});
    }
}
