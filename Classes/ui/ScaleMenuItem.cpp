/*
 * Grows a menu item on press and shrinks it on release through one short tagged action. The
 * factories all end in the four-argument form, which leaves both scales at zero so that a screen
 * can set its own after creation.
 */
#include "Classes/ui/ScaleMenuItem.h"

#include "engine/action/Actions.h"

namespace {
constexpr float kPressDuration = 0.05f;
}

engine::RefPtr<ScaleMenuItem> ScaleMenuItem::itemFromNormalSprite(engine::Node* normal,
                                                                  engine::Node* selected,
                                                                  engine::Node* disabled) {
    return itemFromNormalSprite(normal, selected, disabled, engine::MenuCallback());
}

engine::RefPtr<ScaleMenuItem> ScaleMenuItem::itemFromNormalSprite(engine::Node* normal,
                                                                  engine::Node* selected,
                                                                  engine::MenuCallback callback) {
    return itemFromNormalSprite(normal, selected, nullptr, std::move(callback));
}

engine::RefPtr<ScaleMenuItem> ScaleMenuItem::itemFromNormalSprite(engine::Node* normal,
                                                                  engine::Node* selected,
                                                                  engine::Node* disabled,
                                                                  engine::MenuCallback callback) {
    auto item = engine::makeRef<ScaleMenuItem>();
    item->normalScale = 0;
    item->selectedScale = 0;
    item->initWithImages(normal, selected, disabled, std::move(callback));
    return item;
}

void ScaleMenuItem::scaleTo(float s) {
    // Without this a quick tap would leave the growing and the shrinking action running together,
    // both setting the scale.
    stopActionByTag(kScaleActionTag);
    auto action = engine::ScaleTo::create(kPressDuration, s);
    action->setTag(kScaleActionTag);
    runAction(action);
}

void ScaleMenuItem::selected() {
    if (!isEnabled()) return;
    MenuItemSprite::selected();
    // Zero is the mark for "not set", so a value such as the dial's 1.1 is kept and only an
    // untouched field becomes 1.15.
    if (selectedScale == 0) selectedScale = 1.15f;
    scaleTo(selectedScale);
}

void ScaleMenuItem::unselected() {
    // A disabled item ignores presses and releases alike, so its scale stays as it was.
    if (!isEnabled()) return;
    MenuItemSprite::unselected();
    if (normalScale == 0) normalScale = 1.0f;
    scaleTo(normalScale);
}
