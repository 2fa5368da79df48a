#pragma once
/// Delivers the back and menu keys top down: handlers in key priority order (lower number
/// first; among equal priority the most recently registered first, which is the layer that
/// entered the stage last and so sits on top). A key stops at the first handler that says it
/// handled it, and at a modal handler whether or not it did. While disabled (during scene
/// transitions) keys are dropped.
#include <cstdint>
#include <vector>

#include "engine/runtime/Touch.h"

namespace engine {

class KeyDispatcher {
public:
    void addHandler(KeyHandler* h, int priority = 0);
    void removeHandler(KeyHandler* h);
    void removeAll() { _handlers.clear(); }
    bool isRegistered(const KeyHandler* h) const;
    /// True when a handler handled the key (or a modal handler stopped it).
    bool backClicked();
    bool menuClicked();

    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

private:
    template <class F>
    bool each(F f);
    struct Entry {
        KeyHandler* handler;
        int priority;
        uint64_t order;
        bool removed = false;
    };
    std::vector<Entry> _handlers;
    uint64_t _nextOrder = 0;
    int _locked = 0;
    bool _enabled = true;
};

}  // namespace engine
