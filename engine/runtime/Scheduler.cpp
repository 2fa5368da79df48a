/*
 * Runs per-frame updates and keyed timers against game time. Cancelling marks an entry dead, and
 * update erases dead entries once its outermost call ends, so indices hold while callbacks change
 * the lists. Nodes are stored as plain pointers and held by a reference only while their callbacks
 * run.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    for (auto& u : _updates)
        if (u.target == target && !u.dead) return;
    _updates.push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : _updates)
        if (u.target == target) u.dead = true;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         int repeat, float delay) {
    // One live timer exists per node and key; scheduling again replaces the old one and starts its
    // count afresh.
    unschedule(target, key);
    Timer t;
    t.target = target;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = interval < 0 ? 0 : interval;
    t.repeat = repeat;
    t.delay = delay > 0 ? delay : t.interval;
    t.id = _nextId++;
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : _timers)
        if (t.target == target && t.key == key) t.dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleUpdate(target);
    for (auto& t : _timers)
        if (t.target == target) t.dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const auto& t : _timers)
        if (t.target == target && t.key == key && !t.dead) return true;
    return false;
}

void Scheduler::removeAll() {
    for (auto& u : _updates) u.dead = true;
    for (auto& t : _timers) t.dead = true;
    if (_locked == 0) {
        _updates.clear();
        _timers.clear();
    }
}

void Scheduler::update(double dt) {
    ++_locked;
    // Per-frame updates. Entries added during the loop wait for the next frame.
    size_t count = _updates.size();
    for (size_t i = 0; i < count; ++i) {
        if (_updates[i].dead) continue;
        Node* n = _updates[i].target;
        if (!n->isRunning()) continue;
        RefPtr<Node> keep(n);
        n->update(static_cast<float>(dt));
    }
    // Timers, by id so that the vector may grow while callbacks run.
    count = _timers.size();
    // A timer scheduled by an update above is within this count and already receives this dt; one
    // scheduled by a timer callback waits for the next frame.
    for (size_t i = 0; i < count; ++i) {
        if (_timers[i].dead) continue;
        Node* n = _timers[i].target;
        // Time does not build up for a node that is off the stage, so its timers resume where they
        // stopped.
        if (!n->isRunning()) continue;
        RefPtr<Node> keep(n);
        uint64_t id = _timers[i].id;
        _timers[i].elapsed += dt;
        // Looks the timer up anew after each callback, because scheduling may reallocate the
        // vector and leave older pointers dangling.
        auto current = [&]() -> Timer* {
            return (i < _timers.size() && _timers[i].id == id && !_timers[i].dead) ? &_timers[i] : nullptr;
        };
        // Catches up on long frames: an interval of 0.1 with a dt of 0.25 fires twice and carries
        // 0.05 over.
        for (;;) {
            Timer* t = current();
            if (!t) break;
            double due = t->inDelay ? t->delay : t->interval;
            if (t->elapsed + 1e-9 < due) break;
            t->elapsed -= due;
            if (t->elapsed < 0) t->elapsed = 0;
            t->inDelay = false;
            // Tested before counting this call, so a repeat of 2 gives three calls, and a negative
            // repeat never ends.
            bool last = t->repeat >= 0 && t->executed >= t->repeat;
            ++t->executed;
            if (last) t->dead = true;
            auto fn = t->fn;  // the callback may unschedule (and so overwrite) itself
            // The callback receives the period that was due, not the frame's dt, except when that
            // period is 0.
            fn(static_cast<float>(due > 0 ? due : dt));
            t = current();
            if (!t || t->interval <= 0) break;  // every-frame timers fire once a frame
        }
    }
    --_locked;
    if (_locked == 0) {
        std::erase_if(_updates, [](const UpdateEntry& u) { return u.dead; });
        std::erase_if(_timers, [](const Timer& t) { return t.dead; });
    }
}

}  // namespace engine
