/*
 * Declares interval actions that change a node over time, instant ones that act once, and
 * composites that run other actions. Their common contract is clone: it passes on the constructor
 * arguments and leaves out recorded start values and progress, so a copy can be started on a node
 * in any state. Composites depend on this, running clones and leaving the actions they were given
 * unstarted. An action is made by create, bound by startWithTarget, driven by step until isDone,
 * and released from its node by stop.
 */
#pragma once
/// The actions the game uses. Each `create` returns a new, unstarted action.
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// The goal is absolute, so a second run from the goal leaves the node where it is.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(double duration, Vec2 to);
    MoveTo(double d, Vec2 to) : ActionInterval(d), _to(to) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _to); }

private:
    // _from has a meaning only after startWithTarget, which takes it from the node.
    Vec2 _to, _from;
};

// The goal depends on where the node stands at the start, so repeats add up: a delta of (10, 0)
// run three times from x = 0 ends at x = 30.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(double duration, Vec2 delta);
    MoveBy(double d, Vec2 delta) : ActionInterval(d), _delta(delta) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _delta); }

private:
    Vec2 _delta, _from;
};

/// Jumps `jumps` parabolic arcs of `height` points while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(double duration, Vec2 delta, float height, int jumps);
    JumpBy(double d, Vec2 delta, float h, int j) : ActionInterval(d), _delta(delta), _height(h), _jumps(j) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _delta, _height, _jumps); }

protected:
    // Protected because JumpTo computes _delta from _from at its start.
    Vec2 _delta, _from;
    float _height;
    // Arcs spread over the whole duration. With 0 the height term stays 0 and the node moves in a
    // straight line.
    int _jumps;
};

// A JumpBy whose delta is worked out at the start from an absolute goal; the delta given to the
// base constructor is only a placeholder until then.
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(double duration, Vec2 to, float height, int jumps);
    JumpTo(double d, Vec2 to, float h, int j) : JumpBy(d, {}, h, j), _to(to) {}
    void startWithTarget(Node* t) override;
    // The inherited clone would make a JumpBy with the delta of this run, which misses the goal
    // from any other start point.
    RefPtr<Action> clone() const override { return create(_duration, _to, _height, _jumps); }

private:
    Vec2 _to;
};

// The end scales are absolute and the two axes independent; the one-value create uses the same
// value for both.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float sx, float sy);
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), _endX(sx), _endY(sy) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _endX, _endY); }

protected:
    // ScaleBy overwrites the end values at its start, so they are protected and not constant.
    float _endX, _endY, _startX = 1, _startY = 1;
};

/// Scales by a factor of the scale at start.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(double duration, float factor);
    static RefPtr<ScaleBy> create(double duration, float fx, float fy);
    // The factors also go to the base as end values, but startWithTarget replaces those before the
    // first update.
    ScaleBy(double d, float fx, float fy) : ScaleTo(d, fx, fy), _fx(fx), _fy(fy) {}
    void startWithTarget(Node* t) override;
    // Copies the factors and not _endX and _endY, which after a start hold absolute scales and
    // would be multiplied again.
    RefPtr<Action> clone() const override { return create(_duration, _fx, _fy); }

private:
    float _fx, _fy;
};

/// Rotates to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(double duration, float degrees);
    RotateTo(double d, float deg) : ActionInterval(d), _to(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _to); }

private:
    // _diff is the signed turn from _from, so the final rotation can differ from _to by a full
    // circle.
    float _to, _from = 0, _diff = 0;
};

// The angle is used as given, without the shortening in RotateTo: 720 makes two full turns, and a
// negative value turns the other way.
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(double duration, float degrees);
    RotateBy(double d, float deg) : ActionInterval(d), _by(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _by); }

private:
    float _by, _from = 0;
};

// Starts from the node's opacity at that moment, so a fade begun while another was under way
// continues without a jump.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(double duration, uint8_t opacity);
    FadeTo(double d, uint8_t o) : ActionInterval(d), _to(o) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _to); }

private:
    uint8_t _to, _from = 255;
};

/// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(double duration);
    explicit FadeIn(double d) : FadeTo(d, 255) {}
    // Passes only the duration because the constructor fixes the end value; the copy stays a
    // FadeIn, where the inherited clone would make a plain FadeTo.
    RefPtr<Action> clone() const override { return create(_duration); }
};

/// Fades to transparent.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(double duration);
    explicit FadeOut(double d) : FadeTo(d, 0) {}
    RefPtr<Action> clone() const override { return create(_duration); }
};

// The three channels run separately from the start colour to the goal.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(double d, Color3B c) : ActionInterval(d), _to(c) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _to.r, _to.g, _to.b); }

private:
    Color3B _to, _from;
};

// Changes the colour relative to the one at the start. A channel that was cut off at 0 or 255 is
// not undone exactly by a second action with the opposite values.
class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(double duration, int dr, int dg, int db);
    TintBy(double d, int dr, int dg, int db) : ActionInterval(d), _dr(dr), _dg(dg), _db(db) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(_duration, _dr, _dg, _db); }

private:
    // Signed ints, since a change may be negative to darken a channel, which a byte could not
    // hold.
    int _dr, _dg, _db;
    Color3B _from;
};

// The empty update is enough: the base class counts the elapsed time, decides when it is done and
// reports the leftover to an enclosing sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(double duration);
    explicit DelayTime(double d) : ActionInterval(d) {}
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(_duration); }
};

/// Runs actions one after another; time left over by one carries into the next, so
/// instant actions at the end of a step run in that same step.
class Sequence : public Action {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<Sequence> create(RefPtr<A>... actions) {
        // Converts the differently typed pointers to the common base, so that actions of several
        // kinds can be listed in one call.
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...});
    }
    explicit Sequence(std::vector<RefPtr<Action>> a) : _actions(std::move(a)) {}
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    // Goes by the index alone, so an empty sequence is done before its first step.
    bool isDone() const override { return _index >= _actions.size(); }
    void stop() override;
    double leftover() const override { return _leftover; }
    double duration() const override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<Action>> _actions;  // templates
    // The running clone; null before the first step, between two children and after the end.
    RefPtr<Action> _current;
    size_t _index = 0;
    double _leftover = 0;
};

/// Runs actions side by side; done when all are.
class Spawn : public Action {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<Spawn> create(RefPtr<A>... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...});
    }
    explicit Spawn(std::vector<RefPtr<Action>> a) : _actions(std::move(a)) {}
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    bool isDone() const override;
    void stop() override;
    double leftover() const override;
    double duration() const override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<Action>> _actions;
    // Clones made at the start, kept until the next start even when they are done, because isDone
    // and leftover ask them.
    std::vector<RefPtr<Action>> _running;
};

/// Runs an action `times` times.
class Repeat : public Action {
public:
    static RefPtr<Repeat> create(RefPtr<Action> action, unsigned times);
    // The inner action must not be null: duration, clone and step use it unchecked.
    Repeat(RefPtr<Action> a, unsigned n) : _inner(std::move(a)), _times(n) {}
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    // With 0 times this is true from the start, and step never clones the inner action.
    bool isDone() const override { return _count >= _times; }
    void stop() override;
    double leftover() const override { return _leftover; }
    double duration() const override { return _inner->duration() * _times; }
    RefPtr<Action> clone() const override { return create(_inner->clone(), _times); }

private:
    // The template; it is cloned for each round and not started itself.
    RefPtr<Action> _inner;
    RefPtr<Action> _current;
    unsigned _times;
    unsigned _count = 0;
    double _leftover = 0;
};

// Restarts a fresh clone of its inner action, which must not be null, until it is stopped from
// outside.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<Action> action);
    explicit RepeatForever(RefPtr<Action> a) : _inner(std::move(a)) {}
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    // A sequence waits for its current child to be done, so actions placed after this one in a
    // sequence are not reached.
    bool isDone() const override { return false; }
    void stop() override;
    double duration() const override { return -1; }
    RefPtr<Action> clone() const override { return create(_inner->clone()); }

private:
    RefPtr<Action> _inner;
    RefPtr<Action> _current;
};

/// Bounce-out easing of an interval action.
class EaseBounceOut : public ActionInterval {
public:
    static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> inner);
    // Base classes are initialised before members, so the duration is read from the parameter
    // before the pointer is moved into _inner.
    explicit EaseBounceOut(RefPtr<ActionInterval> inner)
        : ActionInterval(inner->duration()), _inner(std::move(inner)) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    /// The bounce-out curve: 0 at 0, 1 at 1.
    static float bounceTime(float t);

private:
    // Must not be null. It is started and stopped along with this action, but its own elapsed time
    // stays at 0 because it is not stepped.
    RefPtr<ActionInterval> _inner;
};

/// Plays sprite frames at a fixed delay; optionally shows the original frame again at the end.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                                    bool restoreOriginalFrame = false, unsigned loops = 1);
    /// Frames looked up by name in the sprite frame cache; missing ones are skipped (logged).
    static RefPtr<Animation> createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                                  bool restoreOriginalFrame = false, unsigned loops = 1);
    // Open to change and shared by the Animate actions made from this object; null entries are
    // removed only in create.
    std::vector<RefPtr<SpriteFrame>> frames;
    float delayPerUnit = 0.1f;
    bool restoreOriginalFrame = false;
    unsigned loops = 1;
    // Covers all loops: 4 frames at 0.1 seconds in 2 loops take about 0.8 seconds. Without frames
    // it is 0.
    double duration() const { return frames.size() * delayPerUnit * loops; }
};

// Shows frames only on a Sprite; on another kind of node it runs for its duration and changes
// nothing.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    // Takes the duration before the pointer is moved, and only once: later changes to the
    // animation's delay or loops do not alter the length of this action.
    explicit Animate(RefPtr<Animation> a) : ActionInterval(a->duration()), _animation(std::move(a)) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    // The copy shares the Animation object, while recorded frame and progress start afresh.
    RefPtr<Action> clone() const override { return create(_animation); }
    Animation* animation() const { return _animation.get(); }

private:
    RefPtr<Animation> _animation;
    // A reference to the frame shown at the start, so that it still exists when stop puts it back;
    // null if the node is no Sprite.
    RefPtr<SpriteFrame> _original;
    // Index of the frame last set, or -1 before the first.
    int _shown = -1;
};

// Holds no state beyond the base's done flag; placed in a sequence, it acts in the same step in
// which the action before it ends.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void execute() override;
    RefPtr<Action> clone() const override { return create(); }
};

// Leaves the node in place and only clears its visible flag; Show sets it again.
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void execute() override;
    RefPtr<Action> clone() const override { return create(); }
};

/// Removes the node from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    void execute() override;
    RefPtr<Action> clone() const override { return create(); }
};

/// Calls a function. The function may stop actions, remove nodes or change scenes.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : _fn(std::move(fn)) {}
    void execute() override;
    // Copies the function with whatever it captured by value. In a repeat, a counter held inside
    // the function object therefore starts over each round; state that should last has to be
    // captured by reference or pointer.
    RefPtr<Action> clone() const override { return create(_fn); }

private:
    std::function<void()> _fn;
};

/// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : _fn(std::move(fn)) {}
    void execute() override;
    // The node is not part of the copy; the function receives the one the copy is started with.
    RefPtr<Action> clone() const override { return create(_fn); }

private:
    std::function<void(Node*)> _fn;
};

/// Calls a function with the node and one data word chosen when the action was made.
class CallFuncND : public ActionInstant {
public:
    static RefPtr<CallFuncND> create(std::function<void(Node*, void*)> fn, void* data);
    CallFuncND(std::function<void(Node*, void*)> fn, void* d) : _fn(std::move(fn)), _data(d) {}
    void execute() override;
    RefPtr<Action> clone() const override { return create(_fn, _data); }

private:
    std::function<void(Node*, void*)> _fn;
    // Passed on as it is, and clones share the same pointer. This class neither reads nor frees
    // it, so if it points to an object, that object has to outlive the action and its copies.
    void* _data;
};

}  // namespace engine
