/*
 * Drives a frame and owns the scene on show, the stack of waiting scenes and the overlay. Public
 * change requests only fill _pending; mainLoop hands it to setNextScene, advances a fade, then
 * steps the scheduler and the actions. enterScene and exitScene pair the lifecycle calls. A fade
 * lives in _transition across frames: mainLoop moves its clock and swaps the scenes at its middle,
 * while drawScene derives the colour's opacity from the same clock.
 */
#include "engine/runtime/Director.h"

#include "engine/core/Log.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* d = new Director();
    return *d;
}

void Director::setRenderer(std::unique_ptr<Renderer> r) { _renderer = std::move(r); }

Node* Director::overlayNode() {
    if (!_overlay) {
        _overlay = Node::create();
        _overlay->onEnter();  // always on the stage: its layers register as they arrive
        _overlay->onEnterTransitionDidFinish();
    }
    return _overlay.get();
}

void Director::enterScene(Scene* s, bool finished) {
    if (!s) return;
    s->onEnter();
    if (finished) s->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* s) {
    // A scene that is not running gets neither onExit nor cleanup, so the lifecycle calls stay
    // paired with enterScene.
    if (!s || !s->isRunning()) return;
    s->onExit();
    s->cleanup();
}

// Blocks keys and new touches. Moves and ends still pass through the touch dispatcher, so a touch
// already claimed can finish.
void Director::setInputEnabled(bool on) {
    _touch.setEnabled(on);
    _keys.setEnabled(on);
}

void Director::endTransition() {
    if (!_transition.active) return;
    _transition = Transition{};
    setInputEnabled(true);
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (_running) {
        replaceScene(std::move(scene));
        return;
    }
    // With no scene to leave, the first one enters here and does not wait for mainLoop.
    _running = std::move(scene);
    enterScene(_running.get());
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    _pending = Pending{Pending::Kind::kReplace, std::move(scene), 0, {}};
}

void Director::replaceSceneWithFade(RefPtr<Scene> scene, float duration, Color3B color) {
    if (!scene) return;
    // A zero or negative duration becomes 0, and the whole change then completes within one
    // mainLoop call.
    _pending = Pending{Pending::Kind::kFade, std::move(scene), duration > 0 ? duration : 0.0, color};
    setInputEnabled(false);
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (!scene) return;
    _pending = Pending{Pending::Kind::kPush, std::move(scene), 0, {}};
}

void Director::popScene() {
    if (_stack.empty()) return;
    _pending = Pending{Pending::Kind::kPop, nullptr, 0, {}};
}

void Director::pause() { _paused = true; }
void Director::resume() { _paused = false; }

void Director::setNextScene() {
    // The request is taken out before any scene callback runs, so a change asked for in onEnter or
    // onExit lands in the emptied _pending and waits for the next frame.
    Pending p = std::move(_pending);
    _pending = Pending{};
    using K = Pending::Kind;
    if (p.kind == K::kNone) return;
    // Any change replaces a fade still running: the fade is dropped and input comes back. Before
    // its middle the incoming scene never showed; after it, that scene's entrance is complete.
    if (_transition.active && _transition.switched && _running) _running->onEnterTransitionDidFinish();
    endTransition();
    setInputEnabled(true);  // a fade requested and then replaced never started
    switch (p.kind) {
        case K::kReplace:
            exitScene(_running.get());
            _running = std::move(p.scene);
            enterScene(_running.get());
            break;
        case K::kFade:
            _transition.active = true;
            _transition.incoming = std::move(p.scene);
            _transition.duration = p.duration;
            _transition.color = p.color;
            // Must follow the two calls above that turn input on, or the fade would run with
            // touches and keys live.
            setInputEnabled(false);
            break;
        case K::kPush:
            if (_running) {
                _stack.push_back(_running);
                // The covered scene gets onExit without cleanup because it will be entered again
                // by a pop; exitScene would do both.
                _running->onExit();
            }
            _running = std::move(p.scene);
            enterScene(_running.get());
            break;
        case K::kPop:
            // Tested again because the stack was last checked when the pop was requested.
            if (_stack.empty()) break;
            exitScene(_running.get());
            _running = _stack.back();
            _stack.pop_back();
            enterScene(_running.get());
            break;
        case K::kNone:
            break;
    }
}

void Director::mainLoop(double dt) {
    // While paused, a requested scene change waits too, and neither game time nor the frame count
    // moves.
    if (_paused) return;
    setNextScene();
    if (_transition.active) {
        // The fade runs in game time: out to the colour over the first half, then the new
        // scene replaces the old one and the colour fades away over the second half.
        _transition.elapsed += dt;
        // The small margin absorbs rounding in the summed dt. With a duration of 1, the swap comes
        // once elapsed reaches 0.5 and the end once it reaches 1. One long frame can pass both
        // tests, and the scene then enters and finishes in the same call.
        if (!_transition.switched && _transition.elapsed + 1e-9 >= _transition.duration / 2) {
            _transition.switched = true;
            exitScene(_running.get());
            _running = _transition.incoming;
            _transition.incoming.reset();
            // Passing false holds back onEnterTransitionDidFinish until the fade ends below.
            enterScene(_running.get(), false);
        }
        if (_transition.elapsed + 1e-9 >= _transition.duration) {
            // The transition is cleared first, so the scene hears of the finish with input on, and
            // a new fade it requests there keeps input off.
            endTransition();
            if (_running) _running->onEnterTransitionDidFinish();
        }
    }
    _gameTime += dt;
    ++_frames;
    _scheduler.update(dt);
    _actionManager.update(dt);
}

void Director::drawScene() {
    if (!_renderer || !_running) return;
    _running->visit(*_renderer, Affine{}, 1.0f);
    if (_transition.active && _transition.duration > 0) {
        double half = _transition.duration / 2;
        double t = _transition.elapsed;
        // Opacity climbs to 1 at the middle and falls back to 0. With a duration of 2, elapsed
        // times of 0.5 and 1.5 both give k = 0.5, which rounds to an alpha of 128.
        double k = t < half ? t / half : (_transition.duration - t) / half;
        if (k < 0) k = 0;
        if (k > 1) k = 1;
        Color4B c{_transition.color.r, _transition.color.g, _transition.color.b,
                  static_cast<uint8_t>(k * 255 + 0.5)};
        float w = _visibleSize.width, h = _visibleSize.height;
        Vertex v[4] = {{{0, 0}, {0, 1}, c}, {{w, 0}, {1, 1}, c}, {{w, h}, {1, 0}, c}, {{0, h}, {0, 0}, c}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        _renderer->drawTriangles(nullptr, v, 4, idx, 6);
    }
    if (_overlay) _overlay->visit(*_renderer, Affine{}, 1.0f);
}

void Director::end() {
    _pending = Pending{};
    _transition = Transition{};
    setInputEnabled(true);
    exitScene(_running.get());
    _running.reset();
    // Stacked scenes already had onExit when they were covered, so only cleanup is left for them.
    for (auto& s : _stack) s->cleanup();
    _stack.clear();
    // The overlay node itself is kept, so pointers from overlayNode stay valid.
    if (_overlay) _overlay->removeAllChildren();
    // The registries are emptied last, after the scenes have had their chance to withdraw from
    // them.
    _scheduler.removeAll();
    _actionManager.removeAll();
    _touch.removeAll();
    _keys.removeAll();
    _paused = false;
}

}  // namespace engine
