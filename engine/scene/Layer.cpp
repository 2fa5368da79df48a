/*
 * Ties a node's touch and key handling to its time on the stage. Switching input on before
 * entering only stores a flag; entering registers with the dispatchers and leaving withdraws.
 * Separate registration flags record what was actually registered, so leaving undoes just that.
 * The coloured layer and the scene root build on the same window-sized setup.
 */
#include "engine/scene/Layer.h"

#include "engine/runtime/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

Layer::Layer() {
    // The visible size is read once, at construction; nothing in this class follows a later
    // change.
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
    setContentSize(Director::shared().visibleSize());
}

void Layer::setTouchEnabled(bool on) {
    if (_touchEnabled == on) return;
    _touchEnabled = on;
    if (!isRunning()) return;
    if (on)
        registerWithTouchDispatcher();
    else
        unregisterTouch();
}

void Layer::setTouchMode(bool targeted, int priority, bool swallows) {
    bool wasRegistered = _touchRegistered;
    // The dispatcher was given the mode, priority and swallowing at registration, so new values
    // take effect only by registering again.
    if (wasRegistered) unregisterTouch();
    _targeted = targeted;
    _priority = priority;
    _swallows = swallows;
    if (wasRegistered) registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool on) {
    if (_keypadEnabled == on) return;
    _keypadEnabled = on;
    if (!isRunning()) return;
    auto& keys = Director::shared().keyDispatcher();
    if (on) {
        keys.addHandler(this, _keyPriority);
        _keyRegistered = true;
    } else {
        keys.removeHandler(this);
        _keyRegistered = false;
    }
}

// An override should call this version: the private flag set here is what tells onExit and
// setTouchMode that there is something to withdraw.
void Layer::registerWithTouchDispatcher() {
    auto& d = Director::shared().touchDispatcher();
    if (_targeted)
        d.addTargetedHandler(this, _priority, _swallows);
    else
        d.addStandardHandler(this, _priority);
    _touchRegistered = true;
}

void Layer::unregisterTouch() {
    auto& d = Director::shared().touchDispatcher();
    // The casts pick the overload, as a layer is both kinds of handler. Removing both works
    // whichever mode was registered.
    d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    d.removeHandler(static_cast<StandardTouchHandler*>(this));
    _touchRegistered = false;
}

void Layer::onEnter() {
    // Registers before Node::onEnter, so targeted handlers of equal priority that register during
    // that call come ahead of this layer.
    if (_touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
    if (_keypadEnabled) {
        Director::shared().keyDispatcher().addHandler(this, _keyPriority);
        _keyRegistered = true;
    }
}

void Layer::onExit() {
    if (_touchRegistered) unregisterTouch();
    if (_keyRegistered) {
        Director::shared().keyDispatcher().removeHandler(this);
        _keyRegistered = false;
    }
    Node::onExit();
}

RefPtr<LayerColor> LayerColor::create(Color4B c) { return create(c, Director::shared().visibleSize()); }

RefPtr<LayerColor> LayerColor::create(Color4B c, Size size) {
    auto l = makeRef<LayerColor>();
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    l->setContentSize(size);
    return l;
}

// The alpha comes from the opacity passed in, not from the layer's own value; the quad has no
// texture.
void LayerColor::draw(Renderer& r, const Affine& t, float opacity) {
    Size s = contentSize();
    Color3B c = color();
    Color4B col{c.r, c.g, c.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
    Vertex v[4] = {{t.apply({0, 0}), {0, 1}, col},
                   {t.apply({s.width, 0}), {1, 1}, col},
                   {t.apply({s.width, s.height}), {1, 0}, col},
                   {t.apply({0, s.height}), {0, 0}, col}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(nullptr, v, 4, idx, 6);
}

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
    setContentSize(Director::shared().visibleSize());
}

}  // namespace engine
