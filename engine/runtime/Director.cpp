#include "engine/runtime/Director.h"

#include "engine/core/Log.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* d = new Director();
    return *d;
}

void Director::setRenderer(std::unique_ptr<Renderer> r) { _renderer = std::move(r); }

void Director::enterScene(Scene* s) {
    if (!s) return;
    s->onEnter();
    s->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* s) {
    if (!s || !s->isRunning()) return;
    s->onExit();
    s->cleanup();
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (_running) {
        replaceScene(std::move(scene));
        return;
    }
    _running = std::move(scene);
    enterScene(_running.get());
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    _next = std::move(scene);
    _transition.active = false;
}

void Director::replaceSceneWithFade(RefPtr<Scene> scene, float duration, Color3B color) {
    if (!scene) return;
    _next.reset();
    _transition = Transition{};
    _transition.active = true;
    _transition.incoming = std::move(scene);
    _transition.duration = duration > 0 ? duration : 0;
    _transition.color = color;
    _touch.setEnabled(false);
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (_running) {
        _stack.push_back(_running);
        _running->onExit();
    }
    _running = std::move(scene);
    enterScene(_running.get());
}

void Director::popScene() {
    if (_stack.empty()) return;
    _popRequested = true;
}

void Director::pause() { _paused = true; }
void Director::resume() { _paused = false; }

void Director::setNextScene() {
    if (_popRequested) {
        _popRequested = false;
        exitScene(_running.get());
        _running = _stack.back();
        _stack.pop_back();
        enterScene(_running.get());
    }
    if (_next) {
        RefPtr<Scene> next = std::move(_next);
        _next.reset();
        exitScene(_running.get());
        _running = next;
        enterScene(_running.get());
    }
}

void Director::mainLoop(double dt) {
    if (_paused) return;
    setNextScene();
    if (_transition.active) {
        // The fade runs in game time: out to the colour over the first half, then the new
        // scene replaces the old one and the colour fades away over the second half.
        _transition.elapsed += dt;
        if (!_transition.switched && _transition.elapsed + 1e-9 >= _transition.duration / 2) {
            _transition.switched = true;
            exitScene(_running.get());
            _running = _transition.incoming;
            enterScene(_running.get());
        }
        if (_transition.elapsed + 1e-9 >= _transition.duration) {
            _transition.active = false;
            _transition.incoming.reset();
            _touch.setEnabled(true);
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
}

void Director::end() {
    _next.reset();
    _transition = Transition{};
    _touch.setEnabled(true);
    exitScene(_running.get());
    _running.reset();
    for (auto& s : _stack) s->cleanup();
    _stack.clear();
    _scheduler.removeAll();
    _actionManager.removeAll();
    _touch.removeAll();
    _keys.removeAll();
    _paused = false;
}

}  // namespace engine
