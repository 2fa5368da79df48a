#pragma once
/// A full-window node that can take touches and keys. Registration happens on entering the
/// stage and is withdrawn on leaving it.
#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TargetedTouchHandler, public StandardTouchHandler, public KeyHandler {
public:
    static RefPtr<Layer> create();
    Layer();

    /// Turns touch handling on or off; while running, registers or withdraws at once.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return _touchEnabled; }
    /// Targeted mode: one touch at a time with this priority and swallowing. Otherwise the
    /// layer gets all touches as a standard handler.
    void setTouchMode(bool targeted, int priority = 0, bool swallows = true);
    /// Turns the back/menu keys on or off.
    void setKeypadEnabled(bool on);
    /// The key priority (lower first; 0 unless set); set it before enabling keys.
    void setKeypadPriority(int priority) { _keyPriority = priority; }
    bool isKeypadEnabled() const { return _keypadEnabled; }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(const Touch&) override { return false; }

protected:
    /// Registers with the touch dispatcher; subclasses may override to choose another mode.
    virtual void registerWithTouchDispatcher();
    void unregisterTouch();

private:
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
    bool _targeted = false;
    int _priority = 0;
    bool _swallows = true;
    bool _touchRegistered = false;
    bool _keyRegistered = false;
    int _keyPriority = 0;
};

/// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, Size size);
    void draw(Renderer& renderer, const Affine& transform, float opacity) override;
};

/// The root of a screen; the director runs one scene at a time.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
};

}  // namespace engine
