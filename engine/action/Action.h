#pragma once
/// Actions change a node over game time. Durations are game-time seconds. A new action's first
/// step takes no time, so an action started in a frame begins from its start values and reaches
/// its end values exactly `duration` seconds later.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    /// Binds the action to its node and records the start values.
    virtual void startWithTarget(Node* target) { _target = target; }
    /// Advances by dt seconds (the manager calls this once a frame).
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    /// Called when the action finishes or is stopped.
    virtual void stop() { _target = nullptr; }
    /// Seconds of the last step that were not needed to finish (for sequences).
    virtual double leftover() const { return 0; }
    /// A fresh copy of the action, not started (repeats and sequences restart from these).
    virtual RefPtr<Action> clone() const = 0;
    /// Total duration in seconds (0 for instant actions, negative for endless ones).
    virtual double duration() const { return 0; }

    Node* target() const { return _target; }
    int tag() const { return _tag; }
    void setTag(int t) { _tag = t; }
    /// True once stopped from outside; the manager drops it.
    bool isStopped() const { return _stopped; }
    void markStopped() { _stopped = true; }
    bool firstTick() const { return _firstTick; }
    void clearFirstTick() { _firstTick = false; }

protected:
    Node* _target = nullptr;
    int _tag = -1;
    bool _stopped = false;
    bool _firstTick = true;
};

/// An action spread over a duration; subclasses implement `update(t)` for t in 0..1.
class ActionInterval : public Action {
public:
    explicit ActionInterval(double duration) : _duration(duration < 0 ? 0 : duration) {}
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double leftover() const override;
    double duration() const override { return _duration; }
    double elapsed() const { return _elapsed; }
    /// t is the fraction of the duration, 0..1.
    virtual void update(float t) = 0;

protected:
    double _duration;
    double _elapsed = 0;
};

/// An action that happens at once.
class ActionInstant : public Action {
public:
    void step(double) override;
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _done = false;
    }
    virtual void execute() = 0;

private:
    bool _done = false;
};

}  // namespace engine
