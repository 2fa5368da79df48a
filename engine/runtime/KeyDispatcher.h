#pragma once
/// Delivers the back and menu keys to every registered handler in registration order (the order
/// in which their layers entered the stage).
#include <vector>

#include "engine/runtime/Touch.h"

namespace engine {

class KeyDispatcher {
public:
    void addHandler(KeyHandler* h);
    void removeHandler(KeyHandler* h);
    void removeAll() { _handlers.clear(); }
    bool isRegistered(const KeyHandler* h) const;
    void backClicked();
    void menuClicked();

private:
    template <class F>
    void each(F f);
    struct Entry {
        KeyHandler* handler;
        bool removed = false;
    };
    std::vector<Entry> _handlers;
    int _locked = 0;
};

}  // namespace engine
