#pragma once
/// An invisible full-screen layer under a dialog that blocks the touches beneath it. On entering
/// the stage it registers as a one-by-one touch handler at priority -128 (the menus' priority);
/// the dialog's own menus enter after it and so are asked first, while everything registered
/// before the mask is cut off.
#include "engine/scene/Layer.h"

class MaskLayer : public engine::Layer {
public:
    static engine::RefPtr<MaskLayer> create();
    /// Sets the three defaults; subclasses (the dial) call it from their own set-up.
    virtual bool init();

    /// A mark the owner may set and read later; the tutorial tips set 1 so the back key will not
    /// close that tip.
    int maskMark = -1;
    /// When true the mask removes itself from its parent on the first touch it sees.
    bool isTouchDismiss = false;
    /// The answer to a beginning touch: true claims it so nothing behind gets it.
    bool isSwallowTouch = true;

    bool touchBegan(const engine::Touch& touch) override;
};
