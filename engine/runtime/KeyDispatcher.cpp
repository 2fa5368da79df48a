#include "engine/runtime/KeyDispatcher.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addHandler(KeyHandler* h) {
    if (!h || isRegistered(h)) return;
    _handlers.push_back({h});
}

void KeyDispatcher::removeHandler(KeyHandler* h) {
    for (auto& e : _handlers)
        if (e.handler == h) e.removed = true;
    if (!_locked) std::erase_if(_handlers, [](const Entry& e) { return e.removed; });
}

bool KeyDispatcher::isRegistered(const KeyHandler* h) const {
    for (const auto& e : _handlers)
        if (e.handler == h && !e.removed) return true;
    return false;
}

template <class F>
void KeyDispatcher::each(F f) {
    ++_locked;
    size_t n = _handlers.size();  // handlers added while dispatching wait for the next key
    for (size_t i = 0; i < n; ++i)
        if (!_handlers[i].removed) f(_handlers[i].handler);
    --_locked;
    if (!_locked) std::erase_if(_handlers, [](const Entry& e) { return e.removed; });
}

void KeyDispatcher::backClicked() {
    each([](KeyHandler* h) { h->keyBackClicked(); });
}

void KeyDispatcher::menuClicked() {
    each([](KeyHandler* h) { h->keyMenuClicked(); });
}

}  // namespace engine
