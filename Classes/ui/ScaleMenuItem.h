#pragma once
/// The button of the whole game: a sprite menu item that grows while pressed. Scales of zero
/// mean the defaults 1.0 (normal) and 1.15 (pressed); the first press or release stores the
/// default into the field.
#include "engine/scene/Menu.h"

class ScaleMenuItem : public engine::MenuItemSprite {
public:
    /// Three images; no callback.
    static engine::RefPtr<ScaleMenuItem> itemFromNormalSprite(engine::Node* normal, engine::Node* selected,
                                                              engine::Node* disabled);
    /// No disabled image.
    static engine::RefPtr<ScaleMenuItem> itemFromNormalSprite(engine::Node* normal, engine::Node* selected,
                                                              engine::MenuCallback callback);
    /// The full form.
    static engine::RefPtr<ScaleMenuItem> itemFromNormalSprite(engine::Node* normal, engine::Node* selected,
                                                              engine::Node* disabled,
                                                              engine::MenuCallback callback);
    /// Target and method, as the screens write it: `itemFromNormalSprite(n, s, this, &X::onTap)`.
    template <class T>
    static engine::RefPtr<ScaleMenuItem> itemFromNormalSprite(engine::Node* normal, engine::Node* selected,
                                                              T* target, void (T::*method)(engine::Ref*)) {
        return itemFromNormalSprite(normal, selected, nullptr, bind(target, method));
    }
    template <class T>
    static engine::RefPtr<ScaleMenuItem> itemFromNormalSprite(engine::Node* normal, engine::Node* selected,
                                                              engine::Node* disabled, T* target,
                                                              void (T::*method)(engine::Ref*)) {
        return itemFromNormalSprite(normal, selected, disabled, bind(target, method));
    }

    void selected() override;
    void unselected() override;

    float normalScale = 0;
    float selectedScale = 0;

    /// The tag of the scale action run on press and release.
    static constexpr int kScaleActionTag = 1;

private:
    template <class T>
    static engine::MenuCallback bind(T* target, void (T::*method)(engine::Ref*)) {
        return [target, method](engine::Ref* sender) { (target->*method)(sender); };
    }
    void scaleTo(float s);
};
