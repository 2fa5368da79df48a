#pragma once
/// The lake goddess's dialog: her picture with her look, the speech frame with her words and,
/// for a thrown grass, the three answers. It takes every touch while it is up; keys stop at it.
/// The board screen decides what she says and what follows (GameSceneGodness.cpp).
#include <string>

#include "Classes/ui/Overlay.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class GameScene;

class GodnessDialog : public Overlay {
public:
    /// The dialog with `text` and the look `picture` ("null.png" for none); with `ask`, the
    /// three grass answers, each calling the board's `responseGodness`.
    static engine::RefPtr<GodnessDialog> create(GameScene* board, const std::string& text,
                                                const std::string& picture, bool ask);

    /// Changes her words and her look.
    void say(const std::string& text, const std::string& picture);
    const std::string& text() const { return _label->string(); }
    std::string picture() const { return _picture->displayFrameName(); }
    /// The three answers' menu; null when she asks nothing.
    engine::Menu* answers() const { return _godnessMenu.get(); }

    bool onBackKey() override { return true; }
    bool onMenuKey() override { return true; }

private:
    engine::RefPtr<engine::Sprite> _frame;
    engine::RefPtr<engine::Sprite> _picture;
    engine::RefPtr<engine::Label> _label;
    engine::RefPtr<engine::Menu> _godnessMenu;
};
