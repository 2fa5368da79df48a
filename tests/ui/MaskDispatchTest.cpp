/*
 * Sends touches through the shared dispatcher and checks who answers when a mask lies between a
 * board-like layer and the menus. Handlers stay registered only while their node is in the scene
 * tree, so adding and removing nodes decides who can be reached, and counters on the layer and in
 * the menu callbacks record it. The last test drives a pressed item by hand and lets frames pass,
 * because its scaling takes game time.
 */
#include <gtest/gtest.h>

#include "Classes/ui/MaskLayer.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "engine/scene/Menu.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// A board-like layer: a targeted touch handler below the menus that counts what reaches it.
class CountingLayer : public Layer {
public:
    CountingLayer() {
        setTouchMode(true, 0, true);
        setTouchEnabled(true);
    }
    bool touchBegan(const Touch&) override {
        ++began;
        // Claiming the touch is what makes its end arrive here too, so `ended` can be compared
        // with `began`.
        return true;
    }
    void touchEnded(const Touch&) override { ++ended; }
    int began = 0, ended = 0;
};

// A 40 x 40 item at p inside a menu at the origin.
RefPtr<Menu> menuWithItem(Vec2 p, int* taps) {
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    // The box draws nothing; its size alone gives the item an area to tap.
    auto box = Node::create();
    box->setContentSize({40, 40});
    // The callback keeps the raw pointer, so the counter has to outlive every tap on the item.
    auto item = MenuItemSprite::create(box.get(), nullptr, [taps](Ref*) { ++*taps; });
    item->setPosition(p.x, p.y);
    menu->addChild(item.get());
    return menu;
}
}  // namespace

class MaskDispatch : public EngineFixture {};

TEST_F(MaskDispatch, ModalMaskBlocksTheBoardButTheDialogMenuWorks) {
    auto board = makeRef<CountingLayer>();
    scene->addChild(board.get());
    int boardTaps = 0, dialogTaps = 0;
    scene->addChild(menuWithItem({100, 100}, &boardTaps).get());

    auto mask = MaskLayer::create();
    scene->addChild(mask.get());
    // It sits exactly where the board's item does, so only the order of the layers decides which
    // counter goes up.
    scene->addChild(menuWithItem({100, 100}, &dialogTaps).get());  // the dialog's own menu

    tap({100, 100});
    EXPECT_EQ(dialogTaps, 1);
    EXPECT_EQ(boardTaps, 0);
    EXPECT_EQ(board->began, 0);

    tap({300, 300});  // outside every item: the mask takes it
    EXPECT_EQ(board->began, 0);
    EXPECT_EQ(mask->parent(), scene.get()) << "a non-dismissing mask stays";

    // The same tap now arrives, which shows that the mask held it back before and not a layer that
    // never listened.
    mask->removeFromParent();
    tap({300, 300});
    EXPECT_EQ(board->began, 1);
}

TEST_F(MaskDispatch, DismissingPassThroughMaskVanishesAndLetsTheTouchThrough) {
    auto board = makeRef<CountingLayer>();
    scene->addChild(board.get());
    {
        // Owned by the tree alone: it removes itself, and so its last owner, while answering.
        auto mask = MaskLayer::create();
        mask->isTouchDismiss = true;
        mask->isSwallowTouch = false;
        // The local pointer ends with this block, so tag 22 is how the mask is looked for
        // afterwards.
        scene->addChild(mask.get(), 0, 22);
    }

    tap({200, 200});
    EXPECT_EQ(scene->getChildByTag(22), nullptr);
    EXPECT_EQ(board->began, 1);
    EXPECT_EQ(board->ended, 1);
}

TEST_F(MaskDispatch, MaskWithdrawsOnExitAndRegistersAgainOnEnter) {
    auto mask = MaskLayer::create();
    auto& d = Director::shared().touchDispatcher();
    EXPECT_FALSE(d.isRegistered(static_cast<TargetedTouchHandler*>(mask.get())));
    scene->addChild(mask.get());
    EXPECT_TRUE(d.isRegistered(static_cast<TargetedTouchHandler*>(mask.get())));
    mask->removeFromParent();
    EXPECT_FALSE(d.isRegistered(static_cast<TargetedTouchHandler*>(mask.get())));
    // The local pointer still owns the mask after its removal from the tree, so its fields can be
    // read here.
    EXPECT_EQ(mask->maskMark, -1);
}

TEST_F(MaskDispatch, ScaleMenuItemGrowsWhilePressedUnlessDisabled) {
    auto box = Node::create();
    box->setContentSize({40, 40});
    auto item = ScaleMenuItem::itemFromNormalSprite(box.get(), nullptr, [](Ref*) {});
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    item->setPosition(100, 100);
    menu->addChild(item.get());
    scene->addChild(menu.get());

    auto& d = Director::shared().touchDispatcher();
    // The touch is sent by hand, not with tap(), so that the finger stays down while frames pass.
    Touch t{0, {100, 100}, {100, 100}, {100, 100}};
    d.touchBegan(t);
    frames(4);  // 0.05 s after the first (timeless) step
    EXPECT_FLOAT_EQ(item->scale(), 1.15f);
    EXPECT_FLOAT_EQ(item->selectedScale, 1.15f) << "the default is stored on first use";
    d.touchEnded(t);
    frames(4);
    EXPECT_FLOAT_EQ(item->scale(), 1.0f);

    // Scales set beforehand are kept: pressing goes to 0.9, not to the 1.15 default.
    item->normalScale = 0.8f;
    item->selectedScale = 0.9f;
    item->selected();
    frames(4);
    EXPECT_FLOAT_EQ(item->scale(), 0.9f);
    item->unselected();
    frames(4);
    EXPECT_FLOAT_EQ(item->scale(), 0.8f);

    item->setEnabled(false);
    item->selected();
    frames(4);
    EXPECT_FLOAT_EQ(item->scale(), 0.8f);
}
