/*
 * Offers a key to the registered handlers in order until one stops it. Both key methods go through
 * each, which raises _locked while handlers run. Meanwhile removals only set a flag and additions
 * stay unsorted at the end; the outermost each then erases and sorts.
 */
#include "engine/runtime/KeyDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

void KeyDispatcher::addHandler(KeyHandler* h, int priority) {
    if (!h || isRegistered(h)) return;
    _handlers.push_back({h, priority, _nextOrder++});
    // Entries keep their indices while a key is on its way; new ones wait at the end until then.
    if (!_locked)
        std::stable_sort(_handlers.begin(), _handlers.end(), [](const Entry& a, const Entry& b) {
            if (a.priority != b.priority) return a.priority < b.priority;
            // Order numbers grow with registration. Handlers added with priorities 0, 0 and -1 are
            // asked third, second, first.
            return a.order > b.order;
        });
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
bool KeyDispatcher::each(F f) {
    if (!_enabled) return false;
    ++_locked;
    bool stopped = false;
    size_t n = _handlers.size();  // handlers added while dispatching wait for the next key
    for (size_t i = 0; i < n && !stopped; ++i) {
        if (_handlers[i].removed) continue;
        KeyHandler* h = _handlers[i].handler;
        // The cast gives null for a handler that is not a Ref, and such a handler is not kept
        // alive here.
        RefPtr<const Ref> keep(dynamic_cast<const Ref*>(h));
        // Asked before the key is delivered, so a handler that stops being modal while answering
        // still ends this key.
        bool modal = h->isKeyModal();
        stopped = f(h) || modal;
    }
    --_locked;
    if (!_locked) {
        std::erase_if(_handlers, [](const Entry& e) { return e.removed; });
        std::stable_sort(_handlers.begin(), _handlers.end(), [](const Entry& a, const Entry& b) {
            if (a.priority != b.priority) return a.priority < b.priority;
            return a.order > b.order;
        });
    }
    return stopped;
}

bool KeyDispatcher::backClicked() {
    return each([](KeyHandler* h) { return h->keyBackClicked(); });
}

bool KeyDispatcher::menuClicked() {
    return each([](KeyHandler* h) { return h->keyMenuClicked(); });
}

}  // namespace engine
