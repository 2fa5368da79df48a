/*
 * Claims touches ahead of whatever lies beneath, optionally closing itself on the first one.
 */
#include "Classes/ui/MaskLayer.h"

#include "engine/runtime/Director.h"

engine::RefPtr<MaskLayer> MaskLayer::create() {
    auto m = engine::makeRef<MaskLayer>();
    if (!m->init()) return nullptr;
    return m;
}

bool MaskLayer::init() {
    maskMark = -1;
    isTouchDismiss = false;
    isSwallowTouch = true;
    setTouchMode(true, engine::kMenuHandlerPriority, true);
    setTouchEnabled(true);
    return true;
}

bool MaskLayer::touchBegan(const engine::Touch&) {
    // Read before the removal, which can release the last reference to this layer.
    bool swallow = isSwallowTouch;
    if (isTouchDismiss) removeFromParent(true);
    return swallow;
}
