#pragma once
/// The director runs one scene at a time and the frame: input has been dispatched by the
/// backend, then `mainLoop(dt)` runs timers and updates, then actions; drawing happens when the
/// backend asks for it. Scene changes requested during a frame take effect at the start of the
/// next one.
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/KeyDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Director {
public:
    static Director& shared();

    /// The backend's renderer (null backend in tests). The director owns it.
    void setRenderer(std::unique_ptr<Renderer> r);
    Renderer* renderer() const { return _renderer.get(); }

    /// The design size in points; the visible size equals it ("show all").
    void setVisibleSize(Size s) { _visibleSize = s; }
    Size visibleSize() const { return _visibleSize; }
    Size winSize() const { return _visibleSize; }

    void runWithScene(RefPtr<Scene> scene);
    /// Replaces the running scene (at the start of the next frame).
    void replaceScene(RefPtr<Scene> scene);
    /// Replaces the running scene through a fade via `color` lasting `duration` seconds.
    void replaceSceneWithFade(RefPtr<Scene> scene, float duration, Color3B color = {0, 0, 0});
    void pushScene(RefPtr<Scene> scene);
    void popScene();
    /// The scene being shown (the incoming one once a change has taken effect).
    Scene* runningScene() const { return _running.get(); }
    bool isInTransition() const { return _transition.active; }

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    /// Advances game time by dt seconds: pending scene change, timers and updates, actions.
    void mainLoop(double dt);
    /// Draws the running scene (and a transition's fade) with the renderer.
    void drawScene();
    /// Game seconds since the first scene ran.
    double gameTime() const { return _gameTime; }
    uint64_t frameCount() const { return _frames; }

    Scheduler& scheduler() { return _scheduler; }
    ActionManager& actionManager() { return _actionManager; }
    TouchDispatcher& touchDispatcher() { return _touch; }
    KeyDispatcher& keyDispatcher() { return _keys; }

    /// Ends the running scene and clears every registry (tests and shutdown).
    void end();

private:
    Director() = default;
    void setNextScene();
    void enterScene(Scene* s);
    void exitScene(Scene* s);

    std::unique_ptr<Renderer> _renderer;
    Size _visibleSize{480, 720};
    RefPtr<Scene> _running;
    RefPtr<Scene> _next;
    std::vector<RefPtr<Scene>> _stack;
    bool _popRequested = false;
    bool _paused = false;
    double _gameTime = 0;
    uint64_t _frames = 0;
    struct Transition {
        bool active = false;
        RefPtr<Scene> incoming;
        double duration = 0;
        double elapsed = 0;
        bool switched = false;
        Color3B color;
    } _transition;
    Scheduler _scheduler;
    ActionManager _actionManager;
    TouchDispatcher _touch;
    KeyDispatcher _keys;
};

}  // namespace engine
