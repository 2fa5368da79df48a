#pragma once
/// Touches and the handlers that receive them.
#include "engine/core/Geometry.h"

namespace engine {

/// One finger (or the mouse). Locations are design points, the same space as node positions.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

/// A handler asked one touch at a time. `touchBegan` returning true claims the touch: the
/// handler then gets its moves and its end. A claiming handler that swallows stops the touch
/// from reaching handlers after it. Handlers may remove nodes (themselves included) and
/// register or withdraw handlers; such changes take effect when the dispatch has finished. A
/// handler that is also a `Ref` is held for the length of each call, so it may drop its last
/// owner (remove itself from the tree) while answering.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    virtual bool touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
};

/// A handler given every touch not swallowed by a targeted handler.
class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void touchesBegan(const Touch&) {}
    virtual void touchesMoved(const Touch&) {}
    virtual void touchesEnded(const Touch&) {}
    virtual void touchesCancelled(const Touch&) {}
};

/// Receives the Android back and menu keys (desktop: Escape/Backspace and F1/M). A handler
/// returns true when it handled the key, which ends the key's way down. A modal handler (the
/// host's video) also ends it when it does not handle the key: nothing beneath it hears keys.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual bool keyBackClicked() { return false; }
    virtual bool keyMenuClicked() { return false; }
    virtual bool isKeyModal() const { return false; }
};

}  // namespace engine
