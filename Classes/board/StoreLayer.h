#pragma once
/// The item store: a full-screen overlay of the board screen with its twelve offers in two
/// columns, the player's coins and a close button. The overlay only shows the offers and
/// passes the pressed one to the board (`GameScene::buyItem`), which does the buying. It is
/// built afresh at every opening, so its buttons show the coins, stock and undo of that moment.
#include <span>

#include "Classes/ui/Overlay.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class GameScene;

/// One offer of the store, in the order the store builds them (position 0 to 11).
struct StoreOffer {
    const char* picture;
    int tag;
    int price;  ///< coins
    int slot;   ///< index into the map's stock, or -1 for an unlimited offer
    int newID;  ///< the item that becomes the item in hand, or 0
    int newType;
};

/// The twelve offers in building order.
std::span<const StoreOffer> storeOffers();
/// The offer with this button tag, or null.
const StoreOffer* storeOfferByTag(int tag);

class StoreLayer : public Overlay {
public:
    /// The store of this board screen, built; null when set-up fails.
    static engine::RefPtr<StoreLayer> createWithGameScene(GameScene* scene);

    /// An offer's button was pressed: the board buys it.
    void buyItem(engine::Ref* item);
    /// The close button.
    void menuCloseCallback(engine::Ref* sender);
    /// Shows the player's coins.
    void setGold(int gold);

    void onEnter() override;
    /// The back and menu keys close the store.
    bool onBackKey() override;
    bool onMenuKey() override;

    /// The offer's button (null for the offer that is not sold on this map).
    engine::MenuItemSprite* offerButton(int tag) const;
    engine::MenuItemSprite* closeButton() const { return _close.get(); }

private:
    bool build();
    void addOffer(size_t position, engine::Point at);

    GameScene* _board = nullptr;  // the board owns the overlay
    engine::RefPtr<engine::Sprite> _background;
    engine::RefPtr<engine::Menu> _menu;
    engine::RefPtr<engine::DigitLabel> _goldLabel;
    engine::RefPtr<engine::MenuItemSprite> _close;
    engine::RefPtr<engine::MenuItemSprite> _buttons[12];
};
