/*
 * Turns frame time into a clamped 0..1 fraction for update, or into a single execute call per
 * start for instant actions.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kEpsilon = 1e-9;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(double dt) {
    _elapsed += dt;
    double t = _duration > 0 ? std::min(1.0, _elapsed / _duration) : 1.0;
    // Summed steps can end a hair short of the duration; the tolerance, shared with isDone, gives
    // the finishing step exactly 1.
    if (_duration > 0 && _elapsed + kEpsilon >= _duration) t = 1.0;
    update(static_cast<float>(std::max(0.0, t)));
}

bool ActionInterval::isDone() const { return _elapsed + kEpsilon >= _duration; }

double ActionInterval::leftover() const { return std::max(0.0, _elapsed - _duration); }

void ActionInstant::step(double) {
    if (_done) return;
    _done = true;
    execute();
}

}  // namespace engine
