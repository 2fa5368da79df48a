#pragma once
/// The store's question before ending the map at a price: a modal overlay (tag 21) with a
/// confirm button (tag 510) and a back button, both answered by `GameScene::sureConfirmTZ`.
/// The back key cancels it.
#include "Classes/ui/Overlay.h"

class GameScene;

class EndConfirmLayer : public Overlay {
public:
    static engine::RefPtr<EndConfirmLayer> create(GameScene* board);
    bool onBackKey() override;

private:
    GameScene* _board = nullptr;  // the board owns the overlay
};
