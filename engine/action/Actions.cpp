/*
 * Moves, scales, rotates, fades and tints nodes, swaps sprite frames, and combines such actions
 * into larger ones. A value action records the node's state in startWithTarget, and its update
 * then computes an absolute value from that state and the fraction t, so small errors do not add
 * up from frame to frame. The composites keep the actions they were given as templates: they clone
 * one, start it, step it, and hand unused time on through leftover. startWithTarget has to come
 * before step, because the concrete starts read the node without a null check.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {
// t is not clamped here, so the caller supplies 0..1; at 0 the result is a, at 1 it is a + (b -
// a), which is b up to float rounding.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Clamps before rounding, since converting an out-of-range float to a byte would not give a usable
// value. Halves round away from zero: a fade from 255 to 0 is at 127.5 halfway and shows 128.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }
}  // namespace

// --- move / jump --------------------------------------------------------------------------

RefPtr<MoveTo> MoveTo::create(double d, Vec2 to) { return makeRef<MoveTo>(d, to); }
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->position();
}
void MoveTo::update(float t) {
    if (_target) _target->setPosition(lerp(_from.x, _to.x, t), lerp(_from.y, _to.y, t));
}

RefPtr<MoveBy> MoveBy::create(double d, Vec2 delta) { return makeRef<MoveBy>(d, delta); }
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->position();
}
// Works from the recorded start, not the current position, so anything else that moves the node
// meanwhile is overwritten at the next update.
void MoveBy::update(float t) {
    if (_target) _target->setPosition(_from.x + _delta.x * t, _from.y + _delta.y * t);
}

RefPtr<JumpBy> JumpBy::create(double d, Vec2 delta, float h, int j) {
    return makeRef<JumpBy>(d, delta, h, j);
}
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->position();
}
// Each arc is the parabola 4f(1-f) scaled by the height, where f is the progress within the
// current jump. With two jumps, t = 0.25 gives f = 0.5 and the full height, and t = 0.5 gives f =
// 0, back on the straight line between start and end.
void JumpBy::update(float t) {
    if (!_target) return;
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // Pins the landing to the end of the straight line, with no height left from the arc.
    if (t >= 1.0f) frac = 0;
    float y = _height * 4 * frac * (1 - frac);
    _target->setPosition(_from.x + _delta.x * t, _from.y + _delta.y * t + y);
}

RefPtr<JumpTo> JumpTo::create(double d, Vec2 to, float h, int j) { return makeRef<JumpTo>(d, to, h, j); }
// The base start has to run first because it records _from. From (10, 0) to (40, 20) the delta
// becomes (30, 20), and JumpBy::update does the rest.
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    _delta = _to - _from;
}

// --- scale / rotate -----------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(double d, float s) { return makeRef<ScaleTo>(d, s, s); }
RefPtr<ScaleTo> ScaleTo::create(double d, float sx, float sy) { return makeRef<ScaleTo>(d, sx, sy); }
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _startX = t->scaleX();
    _startY = t->scaleY();
}
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

RefPtr<ScaleBy> ScaleBy::create(double d, float f) { return makeRef<ScaleBy>(d, f, f); }
RefPtr<ScaleBy> ScaleBy::create(double d, float fx, float fy) { return makeRef<ScaleBy>(d, fx, fy); }
// Turns the factors into absolute end values once the start scale is known: a start of 2 and a
// factor of 1.5 end at 3. ScaleTo::update then needs no change.
void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    _endX = _startX * _fx;
    _endY = _startY * _fy;
}

RefPtr<RotateTo> RotateTo::create(double d, float deg) { return makeRef<RotateTo>(d, deg); }
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Drops whole turns already made, so a node at 730 degrees starts from 10. fmod keeps the
    // sign, so a negative rotation stays negative.
    _from = std::fmod(t->rotation(), 360.0f);
    _diff = _to - _from;
    // A turn of more than half a circle is replaced by the one the other way. From 350 to 10 the
    // difference is -340, which becomes 20, so the node ends at 370, the same direction as 10.
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}
void RotateTo::update(float t) {
    if (_target) _target->setRotation(_from + _diff * t);
}

RefPtr<RotateBy> RotateBy::create(double d, float deg) { return makeRef<RotateBy>(d, deg); }
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->rotation();
}
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_from + _by * t);
}

// --- fade / tint --------------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(double d, uint8_t o) { return makeRef<FadeTo>(d, o); }
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->opacity();
}
void FadeTo::update(float t) {
    if (_target) _target->setOpacity(clampByte(lerp(_from, _to, t)));
}
RefPtr<FadeIn> FadeIn::create(double d) { return makeRef<FadeIn>(d); }
RefPtr<FadeOut> FadeOut::create(double d) { return makeRef<FadeOut>(d); }

RefPtr<TintTo> TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
    return makeRef<TintTo>(d, Color3B{r, g, b});
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->color();
}
void TintTo::update(float t) {
    if (_target)
        _target->setColor({clampByte(lerp(_from.r, _to.r, t)), clampByte(lerp(_from.g, _to.g, t)),
                           clampByte(lerp(_from.b, _to.b, t))});
}

RefPtr<TintBy> TintBy::create(double d, int dr, int dg, int db) { return makeRef<TintBy>(d, dr, dg, db); }
void TintBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _from = t->color();
}
// The sum is formed from the start colour and clamped per channel, so it cannot wrap round. A red
// of 200 with a change of 100 reaches 250 at t = 0.5 and stays at 255 once the sum passes that.
void TintBy::update(float t) {
    if (_target)
        _target->setColor(
            {clampByte(_from.r + _dr * t), clampByte(_from.g + _dg * t), clampByte(_from.b + _db * t)});
}

RefPtr<DelayTime> DelayTime::create(double d) { return makeRef<DelayTime>(d); }

// --- composition --------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    // Null entries are dropped because the loops over the list call through its pointers
    // unchecked. A list left empty is valid and counts as done at once.
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return makeRef<Sequence>(std::move(actions));
}

// Only resets the progress; the first child is cloned and started by the first step.
void Sequence::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    _index = 0;
    _leftover = 0;
    _current.reset();
}

// Spends dt across as many children as it covers. If the first has 0.3 seconds to go and dt is
// 0.5, it finishes with 0.2 left over, and the next child is started and stepped by 0.2 in the
// same call.
void Sequence::step(double dt) {
    Node* target = _target;
    double remaining = dt;
    while (_index < _actions.size()) {
        if (!_current) {
            // Cloning and starting wait until the child's turn, so it records the node as the
            // previous child left it; a MoveBy after a MoveTo sets out from the point that was
            // reached.
            _current = _actions[_index]->clone();
            _current->startWithTarget(target);
        }
        // The extra reference keeps the child alive through its own step, even if a callback stops
        // this sequence and clears _current. The comparison after the step notices that case, and
        // the loop then leaves the progress alone.
        RefPtr<Action> cur = _current;
        cur->step(remaining);
        if (_stopped || cur != _current) return;  // stopped from inside a callback
        if (!cur->isDone()) return;
        remaining = cur->leftover();
        // The finished child is stopped before the next one starts, so whatever its stop restores,
        // such as an Animate's original frame, is in place when the next child records its start
        // state.
        cur->stop();
        _current.reset();
        ++_index;
    }
    // Reached only when the list has run out; an enclosing composite reads this to go on with the
    // unused time.
    _leftover = remaining;
}

// The child is stopped while it is still referenced. After a normal finish _current is already
// null, so no child is stopped a second time.
void Sequence::stop() {
    if (_current) _current->stop();
    _current.reset();
    Action::stop();
}

double Sequence::duration() const {
    double d = 0;
    for (const auto& a : _actions) d += a->duration();
    return d;
}

// Copies the templates and not the progress, so the copy begins at its first action.
RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : _actions) copies.push_back(a->clone());
    return create(std::move(copies));
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return makeRef<Spawn>(std::move(actions));
}

// The children are cloned and started together, so they all record the node before any of them has
// been stepped.
void Spawn::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    _running.clear();
    for (const auto& a : _actions) {
        auto c = a->clone();
        c->startWithTarget(t);
        _running.push_back(c);
    }
}

void Spawn::step(double dt) {
    // A callback may stop or restart this action and so change _running; iterating over a copy
    // keeps the loop and the children in it valid.
    auto snapshot = _running;
    for (auto& a : snapshot) {
        if (_stopped) return;
        // A child that is done is skipped and keeps its last state; it is not stopped until the
        // whole group is.
        if (!a->isDone()) a->step(dt);
    }
}

// Looks at the running copies, which exist only after the start. With no children the answer is
// true.
bool Spawn::isDone() const {
    for (const auto& a : _running)
        if (!a->isDone()) return false;
    return true;
}

// Children that finished early are stopped here too, so an Animate that restores its frame does so
// only when the group ends.
void Spawn::stop() {
    for (auto& a : _running) a->stop();
    Action::stop();
}

double Spawn::leftover() const {
    // -1 means that no child has been looked at yet, because 0 is a real leftover; an empty group
    // reports 0.
    double l = -1;
    for (const auto& a : _running) {
        double x = a->leftover();
        if (l < 0 || x < l) l = x;
    }
    return l < 0 ? 0 : l;
}

double Spawn::duration() const {
    double d = 0;
    for (const auto& a : _actions) d = std::max(d, a->duration());
    return d;
}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : _actions) copies.push_back(a->clone());
    return create(std::move(copies));
}

RefPtr<Repeat> Repeat::create(RefPtr<Action> a, unsigned n) { return makeRef<Repeat>(std::move(a), n); }

void Repeat::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    _count = 0;
    _leftover = 0;
    _current.reset();
}

// Works like Sequence::step, with a fresh clone of the same inner action for each round. The clone
// starts from the node's current state, so relative actions add up over the rounds.
void Repeat::step(double dt) {
    Node* target = _target;
    double remaining = dt;
    // Counts the rounds finished in this call. When the limit breaks the loop, _count keeps its
    // value and the next step goes on from there.
    int guard = 0;
    while (_count < _times) {
        if (!_current) {
            _current = _inner->clone();
            _current->startWithTarget(target);
        }
        RefPtr<Action> cur = _current;
        cur->step(remaining);
        if (_stopped || cur != _current) return;
        if (!cur->isDone()) return;
        remaining = cur->leftover();
        cur->stop();
        _current.reset();
        ++_count;
        // An inner action without duration would otherwise spin here for all its repeats at
        // once, which is what it means; but never loop without bound.
        if (++guard > 100000) break;
    }
    _leftover = remaining;
}

void Repeat::stop() {
    if (_current) _current->stop();
    _current.reset();
    Action::stop();
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<Action> a) { return makeRef<RepeatForever>(std::move(a)); }

// Unlike Repeat, this clones the first round at once. step relies on that: it takes a null
// _current to mean stopped and returns.
void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    _current = _inner->clone();
    _current->startWithTarget(t);
}

void RepeatForever::step(double dt) {
    Node* target = _target;
    double remaining = dt;
    // With an inner action of 0.5 seconds and a dt of 1.2, two rounds finish and the third gets
    // 0.2. A plain instant action reports no leftover, so it runs once per step; the bound limits
    // the rounds in a single call.
    for (int guard = 0; guard < 1000; ++guard) {
        if (!_current) return;
        RefPtr<Action> cur = _current;
        cur->step(remaining);
        if (_stopped || cur != _current) return;
        if (!cur->isDone()) return;
        remaining = cur->leftover();
        cur->stop();
        _current = _inner->clone();
        _current->startWithTarget(target);
        // The new round is already started but waits for the next step when no time is left.
        if (remaining <= 0) return;
    }
}

void RepeatForever::stop() {
    if (_current) _current->stop();
    _current.reset();
    Action::stop();
}

// --- easing -------------------------------------------------------------------------------

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> inner) {
    if (!inner) return nullptr;
    return makeRef<EaseBounceOut>(std::move(inner));
}

// Four pieces of one parabola, 7.5625 being 2.75 squared. The first rises from 0 to 1; the others
// dip to 0.75, 0.9375 and 0.984375 in the middle of their bounce and are back at 1 where they end.
// For t = 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.045, which gives about 0.766.
float EaseBounceOut::bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

void EaseBounceOut::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    _inner->startWithTarget(t);
}

// Drives the inner action through update alone, never through its step, so only this action's
// clock counts. The end is passed as exactly 1, free of rounding in the curve.
void EaseBounceOut::update(float t) { _inner->update(t >= 1.0f ? 1.0f : bounceTime(t)); }

void EaseBounceOut::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// clone returns a plain Action, so it is cast back to an interval; if the cast failed, create
// would return null.
RefPtr<Action> EaseBounceOut::clone() const {
    auto c = _inner->clone();
    return create(RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(c.get())));
}

// --- frame animation ----------------------------------------------------------------------

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delay, bool restore,
                                    unsigned loops) {
    auto a = makeRef<Animation>();
    std::erase_if(frames, [](const RefPtr<SpriteFrame>& f) { return !f; });
    a->frames = std::move(frames);
    a->delayPerUnit = delay;
    a->restoreOriginalFrame = restore;
    // At least one loop is kept, since Animate::update multiplies by this number and takes the
    // last index from the product.
    a->loops = loops == 0 ? 1 : loops;
    return a;
}

RefPtr<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names, float delay,
                                                  bool restore, unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const auto& n : names)
        if (SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(n)) frames.emplace_back(f);
    return create(std::move(frames), delay, restore, loops);
}

RefPtr<Animate> Animate::create(RefPtr<Animation> a) {
    if (!a) return nullptr;
    return makeRef<Animate>(std::move(a));
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // No real frame index is -1, so the first update sets a frame even if it is frame 0.
    _shown = -1;
    auto* sprite = dynamic_cast<Sprite*>(t);
    _original = sprite ? RefPtr<SpriteFrame>(sprite->displayFrame()) : nullptr;
}

// Splits the fraction evenly over all frames of all loops. Four frames in two loops make 8 slots:
// t = 0.6 falls in slot 4, which is frame 0 of the second loop.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    size_t n = _animation->frames.size();
    if (!sprite || n == 0) return;
    size_t total = n * _animation->loops;
    auto idx = static_cast<size_t>(t * static_cast<float>(total));
    // At t = 1 the index equals the total, one past the last slot; the final frame is shown
    // instead.
    if (idx >= total) idx = total - 1;
    int frame = static_cast<int>(idx % n);
    // Touches the sprite only when the frame changes, as many updates can fall within one frame's
    // delay.
    if (frame != _shown) {
        _shown = frame;
        sprite->setDisplayFrame(_animation->frames[static_cast<size_t>(frame)].get());
    }
}

// Restores the frame after an early stop as well as after a normal end. This has to come before
// the base stop, which clears _target.
void Animate::stop() {
    if (_animation->restoreOriginalFrame && _original) {
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setDisplayFrame(_original.get());
    }
    ActionInterval::stop();
}

// --- instants -----------------------------------------------------------------------------

RefPtr<Show> Show::create() { return makeRef<Show>(); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}
RefPtr<Hide> Hide::create() { return makeRef<Hide>(); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}
RefPtr<RemoveSelf> RemoveSelf::create() { return makeRef<RemoveSelf>(); }
void RemoveSelf::execute() {
    if (_target) _target->removeFromParent(true);
}
RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return makeRef<CallFunc>(std::move(fn)); }
void CallFunc::execute() {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (_fn) _fn();
}
RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return makeRef<CallFuncN>(std::move(fn));
}
void CallFuncN::execute() {
    if (_fn) _fn(_target);
}
RefPtr<CallFuncND> CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return makeRef<CallFuncND>(std::move(fn), data);
}
void CallFuncND::execute() {
    if (_fn) _fn(_target, _data);
}

}  // namespace engine
