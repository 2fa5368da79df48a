/*
 * Lays out the store from one constant table, `kOffers`. createWithGameScene() stores the board
 * and calls build(), which has addOffer() make a picture and a button for each row and then puts
 * only the buttons this map sells into the menu. A row's position ties together its place on the
 * sheet, its entry in `_buttons` and the special cases, while its tag is used to find its picture
 * or button again. Whether a button is enabled is decided once, while building; later only the
 * coin label changes.
 */
#include "Classes/board/StoreLayer.h"

#include <array>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Point;
using engine::RefPtr;

namespace {

// Row order matters: kGrassPosition, kTentPosition, tutorialDisables() and the menu list in
// build() all refer to rows by position, so moving a row means changing them too. Rows 4 and 10,
// which replace each other, share stock slot 2.
constexpr std::array<StoreOffer, 12> kOffers{{
    {"shop1.png", 501, 120, -1, 0, 0},
    {"shop10.png", 509, 1, -1, 0, 0},
    {"shop3.png", 502, 150, 0, 6001, 6},
    {"shop4.png", 503, 100, 1, 5001, 5},
    {"shop5.png", 504, 8, 2, 1001, 1},
    {"shop6.png", 505, 20, 3, 1002, 1},
    {"shop7.png", 506, 50, 4, 1004, 1},
    {"shop8.png", 512, 120, 5, 1006, 1},
    {"shop2.png", 507, 50, -1, 0, 0},
    {"shop9.png", 510, 50, -1, 0, 0},
    {"shop11.png", 508, 300, 2, 1008, 1},
    {"shop12.png", 511, 300, 6, 5002, 5},
}};

// Has to match the tag of the undo row in `kOffers`, because addOffer() recognises that offer by
// it.
constexpr int kUndoTag = 507;
/// Map 6 sells the tent (position 10) where the other maps sell grass (position 4).
constexpr int kRichMap = 6;
constexpr size_t kGrassPosition = 4;
constexpr size_t kTentPosition = 10;
/// The tutorial's step at which only the rainbow star may be bought.
constexpr int kTutorialStoreStep = 16;

constexpr int kPictureZ = 10;
constexpr int kMenuZ = 1;
constexpr int kLabelZ = 2;

RefPtr<engine::Sprite> frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

/// The k-th picture of the two-column grid, in the background's space.
Point gridPoint(size_t k) {
    // Even cells go left and odd cells right, with rows 90 apart going down. Cell 5 is in the
    // right column of the third row: x = 351, y = 585 - 180 = 405.
    return {k % 2 == 0 ? 129.0f : 351.0f, 585.0f - 90.0f * static_cast<float>(k / 2)};
}

bool tutorialDisables(size_t position) {
    // Only adds to the other tests: the positions not listed here must still pass the gold, stock
    // and undo checks in addOffer().
    return position == 0 || position == 1 || position == 9 || position == 11;
}

int stockOf(const PlayerClass& player, int slot) {
    const engine::Array* stock = player.storeLeftArray.get();
    // A missing stock array, a negative slot and a slot past the end all read as 0, so such an
    // offer counts as sold out.
    if (!stock || slot < 0 || static_cast<size_t>(slot) >= stock->size()) return 0;
    return stock->at(static_cast<size_t>(slot)).asInt();
}

std::string stockText(const PlayerClass& player, int slot) {
    const engine::Array* stock = player.storeLeftArray.get();
    if (!stock || slot < 0 || static_cast<size_t>(slot) >= stock->size()) return "0";
    std::string s = stock->at(static_cast<size_t>(slot)).asString();
    // The stored text is shown as it is, and an empty one becomes "0" so that the label has a
    // digit to draw.
    return s.empty() ? "0" : s;
}

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const StoreOffer> storeOffers() { return kOffers; }

const StoreOffer* storeOfferByTag(int tag) {
    for (const StoreOffer& o : kOffers)
        if (o.tag == tag) return &o;
    return nullptr;
}

RefPtr<StoreLayer> StoreLayer::createWithGameScene(GameScene* scene) {
    auto layer = engine::makeRef<StoreLayer>();
    if (!scene || !layer->initOverlay(board::kStoreTag, /*modal=*/false)) return nullptr;
    // Must be set before build(), which reads the map number and the tutorial step from the board.
    layer->_board = scene;
    if (!layer->build()) return nullptr;
    return layer;
}

bool StoreLayer::build() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameScene_store.plist");
    engine::Size win = engine::Director::shared().visibleSize();
    _background = frame("bg_shop.png");
    _background->setPosition(win.width / 2, win.height / 2);
    addChild(_background.get());

    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    _background->addChild(_menu.get(), kMenuZ);

    auto title = frame("shop_title1.png");
    title->setPosition(103.5f, 669);
    _background->addChild(title.get(), kLabelZ);
    auto panel = frame("shop_mbg.png");
    panel->setPosition(348, 669);
    _background->addChild(panel.get(), kLabelZ);
    PlayerClass* player = GameManager::shared()->player();
    _goldLabel = engine::DigitLabel::create(WhyClass::stringWithIntFunc(player->gold), "main_number1.png", 15,
                                            30, '0');
    // Anchored at the left edge, so a longer number grows to the right and its start stays in
    // place.
    _goldLabel->setAnchorPoint({0, 0.5f});
    _goldLabel->setPosition(294, 669);
    _background->addChild(_goldLabel.get(), kLabelZ + 1);

    bool rich = _board->_mapNumber == kRichMap;
    for (size_t position = 0; position < kOffers.size(); ++position) {
        // Positions 10 and 11 both map to cell 10, since one of the twelve offers is always
        // hidden. On most maps position 10 is hidden and 11 shows there; on map 6 position 10
        // moves to cell 4, the place of the hidden position 4, and 11 has cell 10 to itself.
        size_t k = position < kTentPosition ? position : kTentPosition;
        if (rich && position == kTentPosition) k = kGrassPosition;
        addOffer(position, gridPoint(k));
    }
    // The offer this map does not sell stays on the sheet, hidden, and out of the menu.
    size_t hidden = rich ? kGrassPosition : kTentPosition;
    // The price and stock labels are children of the picture and disappear with it.
    if (engine::Node* picture = _background->getChildByTag(kOffers[hidden].tag)) picture->setVisible(false);

    _close = ScaleMenuItem::itemFromNormalSprite(
        frame("button_back.png").get(), frame("button_back.png").get(), this, &StoreLayer::menuCloseCallback);
    _close->setPosition(412.5f, 51);
    if (_board->_trainFlag == kTutorialStoreStep) _close->setEnabled(false);

    size_t sold = rich ? kTentPosition : kGrassPosition;
    engine::log(rich ? "u r rich" : "u r not rich");
    // Eleven of the twelve buttons enter the menu: this one and the ten listed below. The
    // remaining one is held only by `_buttons`, so it is neither drawn nor pressed, and
    // offerButton() returns null for its tag.
    _menu->addItem(_buttons[sold].get(), 0, kOffers[sold].tag);
    _menu->addItem(_close.get());
    for (size_t position : {0, 1, 2, 3, 5, 6, 7, 8, 9, 11})
        _menu->addItem(_buttons[position].get(), 0, kOffers[position].tag);
    return true;
}

void StoreLayer::addOffer(size_t position, Point at) {
    const StoreOffer& offer = kOffers[position];
    const PlayerClass& player = *GameManager::shared()->player();
    auto picture = frame(offer.picture);
    picture->setPosition(at);
    // The picture lies above the button, as its z of 10 beats the menu's 1. The tag is what
    // build() uses to find the picture it hides.
    _background->addChild(picture.get(), kPictureZ, offer.tag);

    auto button = ScaleMenuItem::itemFromNormalSprite(
        frame("button_sb1.png").get(), frame("button_sb2.png").get(), this, &StoreLayer::buyItem);
    button->setPosition(at);
    // Any single reason disables the button, and position 0 is disabled whatever the player owns.
    // Having exactly the price is enough: 100 coins still buy an offer at 100 but not one at 120.
    bool disabled = player.gold < offer.price || position == 0 ||
                    (offer.slot >= 0 && stockOf(player, offer.slot) < 1) ||
                    (offer.tag == kUndoTag && !player.hasUndo()) ||
                    (_board->_trainFlag == kTutorialStoreStep && tutorialDisables(position));
    if (disabled) {
        button->setNormalImage(frame("button_sb3.png").get());
        button->setEnabled(false);
    }
    _buttons[position] = button;

    auto price =
        engine::DigitLabel::create(WhyClass::stringWithIntFunc(offer.price), "main_number1.png", 15, 30, '0');
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(127.5f, 30);
    picture->addChild(price.get());
    // Unlimited offers have slot -1 and get no stock number.
    if (offer.slot >= 0) {
        engine::log("index:%i", offer.slot);
        auto stock = engine::DigitLabel::create(stockText(player, offer.slot), "numberl.png", 18, 27, '0');
        stock->setAnchorPoint({0, 0.5f});
        stock->setPosition(51, 27);
        picture->addChild(stock.get());
    }
}

engine::MenuItemSprite* StoreLayer::offerButton(int tag) const {
    // Gives null both when no child has the tag and when the child is of another type.
    return dynamic_cast<engine::MenuItemSprite*>(_menu->getChildByTag(tag));
}

void StoreLayer::setGold(int gold) {
    // Only the number changes. The buttons keep the state they got in addOffer(), even if the new
    // amount no longer covers a price.
    if (_goldLabel) _goldLabel->setString(WhyClass::stringWithIntFunc(gold));
}

void StoreLayer::onEnter() {
    Overlay::onEnter();
    // The label was filled when the layer was built; reading the coins again on entering picks up
    // any change since then.
    setGold(GameManager::shared()->player()->gold);
    if (_board->_trainFlag == kTutorialStoreStep) {
        // The tutorial points at the rainbow star.
        auto arrow = frame("help_arrow.png");
        arrow->setRotation(180);
        arrow->setPosition(129, 570);
        _background->addChild(arrow.get(), kPictureZ);
        // The two moves cancel out, so the endless loop bobs the arrow by 30 without letting it
        // drift.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5, {0, -30}), engine::MoveBy::create(0.5, {0, 30}))));
    }
}

void StoreLayer::buyItem(engine::Ref* item) { _board->buyItem(item); }

void StoreLayer::menuCloseCallback(engine::Ref*) {
    engine::log("call StoreLayer::close");
    // The close button and both keys all end in the board's closeStore(); the layer never removes
    // itself.
    _board->closeStore();
}

bool StoreLayer::onBackKey() {
    _board->closeStore();
    return true;
}

bool StoreLayer::onMenuKey() {
    _board->closeStore();
    return true;
}
