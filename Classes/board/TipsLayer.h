#pragma once
/// A tip of the board screen: a message box (tag 11) with an icon, a text and its buttons,
/// raised by the rules at fixed moments and by the back key's leave questions. Its buttons
/// answer through `GameScene::closeTips`: a button tagged 1 leaves the board.
#include <string>

#include "Classes/ui/Overlay.h"
#include "engine/scene/Label.h"

class GameScene;

class TipsLayer : public Overlay {
public:
    /// Tip `kind` (1 to 7, 13, 14) for this board screen; null for a kind without a tip.
    static engine::RefPtr<TipsLayer> create(GameScene* board, int kind, int arg);
    /// The text a tip kind shows (empty for none).
    static const char* textOf(int kind);

    int kind() const { return _kind; }
    engine::Label* textLabel() const { return _text.get(); }

    /// The back key closes the tip, unless it must be answered with its own button.
    bool onBackKey() override;
    /// The menu key closes the tip and goes on (to the store).
    bool onMenuKey() override;

private:
    GameScene* _board = nullptr;  // the board owns the overlay
    int _kind = 0;
    engine::RefPtr<engine::Label> _text;
};
