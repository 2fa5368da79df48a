#pragma once
/// Per-frame updates and timers of nodes. Callbacks run on the main loop thread, in the order
/// they were scheduled; they may schedule, unschedule and remove nodes freely.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    /// `interval` seconds between calls (0: every frame); `repeat` further calls after the
    /// first (-1: forever); first call after `delay` (or after `interval` when delay is 0 and
    /// interval is not).
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                  int repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void removeAll();

    /// Runs updates, then timers, for dt seconds of game time.
    void update(double dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        int repeat;
        double delay;
        double elapsed = 0;
        int executed = 0;
        bool inDelay = true;
        bool dead = false;
        uint64_t id = 0;
    };
    struct UpdateEntry {
        Node* target;
        bool dead = false;
    };
    std::vector<UpdateEntry> _updates;
    std::vector<Timer> _timers;
    uint64_t _nextId = 1;
    int _locked = 0;
};

}  // namespace engine
