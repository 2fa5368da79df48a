/*
 * Builds the dialog as one 480 x 720 frame that carries the pictures, the words and, when asked
 * for, the answer buttons. All parts are made in create, and say later swaps the words and the
 * look in place. A press on an answer goes straight to the board, so no choice is stored here.
 */
#include "Classes/board/GodnessDialog.h"

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/runtime/Director.h"

using engine::RefPtr;

RefPtr<GodnessDialog> GodnessDialog::create(GameScene* board, const std::string& text,
                                            const std::string& picture, bool ask) {
    auto d = engine::makeRef<GodnessDialog>();
    // A failed overlay setup yields null, so callers must be ready for no dialog.
    if (!d->initOverlay(board::kGodnessTag, /*modal=*/true)) return nullptr;
    engine::Size win = engine::Director::shared().visibleSize();
    d->_frame = engine::Sprite::create("blank.png", engine::Rect{0, 0, 480, 720});
    d->_frame->setPosition(win.width / 2, win.height / 2);
    // Lets a fade of the frame carry over to everything placed on it.
    d->_frame->setCascadeOpacity(true);
    d->addChild(d->_frame.get(), 0, 1);

    auto goddess = engine::Sprite::createWithSpriteFrameName("godness1.png");
    goddess->setPosition(WhyClass::whypFunc(208, 262));
    d->_frame->addChild(goddess.get());
    d->_picture = engine::Sprite::createWithSpriteFrameName(picture);
    d->_picture->setPosition(WhyClass::whypFunc(224, 260));
    d->_frame->addChild(d->_picture.get(), 0, 2);
    auto speech = engine::Sprite::createWithSpriteFrameName("buborder.png");
    speech->setPosition(WhyClass::whypFunc(160, 136));
    d->_frame->addChild(speech.get());
    d->_label = engine::Label::create(text, "Helvetica-Bold", 27, {300, 75}, engine::TextAlign::kCenter,
                                      engine::VerticalAlign::kCenter);
    d->_label->setAnchorPoint({0.5f, 0.5f});
    d->_label->setColor({0, 0, 0});
    d->_label->setPosition(WhyClass::whypFunc(160, 130));
    d->_frame->addChild(d->_label.get(), 0, 1);

    if (ask) {
        std::vector<RefPtr<engine::MenuItem>> items;
        const float xs[] = {88, 160, 232};
        for (int k = 1; k <= 3; ++k) {
            auto b = ScaleMenuItem::itemFromNormalSprite(
                engine::Sprite::createWithSpriteFrameName("button_cgrass" + std::to_string(k) + ".png").get(),
                nullptr, board, &GameScene::responseGodness);
            // The three buttons share one handler; the tag, 1 to 3 as in the picture's name, tells
            // them apart.
            b->setTag(k);
            b->setPosition(WhyClass::whypFunc(xs[k - 1], 86));
            items.push_back(b);
        }
        d->_godnessMenu = engine::Menu::create(items);
        d->_godnessMenu->setPosition(0, 0);
        d->_frame->addChild(d->_godnessMenu.get());
    }
    return d;
}

// Buttons made by create stay as they are, so a dialog that asked keeps its answers after new
// words.
void GodnessDialog::say(const std::string& text, const std::string& picture) {
    _label->setString(text);
    _picture->setDisplayFrameName(picture);
}
