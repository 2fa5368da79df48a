#pragma once
/// The director runs one scene at a time and the frame: input has been dispatched by the
/// backend, then `mainLoop(dt)` applies the pending scene change, runs timers and updates, then
/// actions; drawing happens when the backend asks for it.
///
/// Scene changes (replace, fade, push, pop) wait for the start of the next frame; only one is
/// pending, a later request replacing an earlier one. A fade turns touches and keys off from
/// its request until it ends; they come back on when it ends, and also when a later change
/// replaces it (the fade is then cancelled). `onEnterTransitionDidFinish` reaches the incoming scene once its
/// fade has finished, or at once after `onEnter` when there is no fade.
///
/// Above the running scene the director keeps an overlay node of its own (`overlayNode`): it is
/// drawn after the scene and its fade, is always on the stage, and stays through scene changes.
/// The host's own dialogs live there.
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

    /// Runs the first scene at once (later calls act as `replaceScene`).
    void runWithScene(RefPtr<Scene> scene);
    /// Replaces the running scene (at the start of the next frame).
    void replaceScene(RefPtr<Scene> scene);
    /// Replaces the running scene through a fade via `color` lasting `duration` seconds; the
    /// fade starts at the start of the next frame.
    void replaceSceneWithFade(RefPtr<Scene> scene, float duration, Color3B color = {0, 0, 0});
    /// Puts `scene` over the running one, which waits on a stack (next frame).
    void pushScene(RefPtr<Scene> scene);
    /// Returns to the scene under the running one (next frame); nothing when none waits.
    void popScene();
    /// The director's own node above every scene (see the class note).
    Node* overlayNode();
    /// The scene being shown (the incoming one once a change has taken effect).
    Scene* runningScene() const { return _running.get(); }
    /// True from a fade's request until it ends: touches and keys are off meanwhile.
    bool isInTransition() const { return _transition.active || _pending.kind == Pending::Kind::kFade; }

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
    void enterScene(Scene* s, bool finished = true);
    void exitScene(Scene* s);
    void endTransition();
    void setInputEnabled(bool on);

    std::unique_ptr<Renderer> _renderer;
    Size _visibleSize{480, 720};
    RefPtr<Scene> _running;
    RefPtr<Node> _overlay;
    // The one scene change waiting for the next frame.
    struct Pending {
        enum class Kind { kNone, kReplace, kFade, kPush, kPop } kind = Kind::kNone;
        RefPtr<Scene> scene;
        double duration = 0;
        Color3B color;
    } _pending;
    std::vector<RefPtr<Scene>> _stack;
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
