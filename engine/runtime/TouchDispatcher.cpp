/*
 * Routes each touch first to targeted handlers, which may claim it, then to standard handlers
 * unless it was swallowed. The touch's beginning fixes both outcomes: _claims and _swallowed
 * record them by touch id, and later phases follow these records until the touch ends or is
 * cancelled. While _locked is above zero the handler lists keep their size and order; additions
 * wait in pending lists and removals are flags, both settled by applyPending when the outermost
 * dispatch returns.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {
namespace {
// Keeps a handler that is also a Ref alive while it answers, even if it leaves the tree.
template <class H>
RefPtr<const Ref> hold(H* h) {
    // The handler interfaces do not derive from Ref, so this casts across to it at run time; the
    // result is null for a handler that is not a Ref.
    return RefPtr<const Ref>(dynamic_cast<const Ref*>(h));
}
}  // namespace

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* h, int priority, bool swallows) {
    // An entry marked removed does not count as registered, so a handler may withdraw and register
    // again within one dispatch. It then waits as a new entry.
    if (!h || isRegistered(h)) return;
    Targeted t{h, priority, swallows, _nextOrder++};
    if (_locked)
        _pendingTargeted.push_back(t);
    else {
        _targeted.push_back(t);
        sortHandlers();
    }
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* h, int priority) {
    if (!h || isRegistered(h)) return;
    Standard s{h, priority, _nextOrder++};
    if (_locked)
        _pendingStandard.push_back(s);
    else {
        _standard.push_back(s);
        sortHandlers();
    }
}

void TouchDispatcher::removeHandler(TargetedTouchHandler* h) {
    for (auto& t : _targeted)
        if (t.handler == h) t.removed = true;
    std::erase_if(_pendingTargeted, [h](const Targeted& t) { return t.handler == h; });
    // Dropping its claims at once means the handler gets no further moves or end for touches it
    // holds. _swallowed is left alone, so a touch it swallowed stays hidden from standard handlers
    // until it is over.
    for (auto& [id, list] : _claims) std::erase(list, h);
    if (!_locked) applyPending();
}

void TouchDispatcher::removeHandler(StandardTouchHandler* h) {
    for (auto& s : _standard)
        if (s.handler == h) s.removed = true;
    std::erase_if(_pendingStandard, [h](const Standard& s) { return s.handler == h; });
    if (!_locked) applyPending();
}

void TouchDispatcher::removeAll() {
    for (auto& t : _targeted) t.removed = true;
    for (auto& s : _standard) s.removed = true;
    _pendingTargeted.clear();
    _pendingStandard.clear();
    // A dispatch in progress finds no live claims after this and skips its remaining claimers.
    _claims.clear();
    _swallowed.clear();
    if (!_locked) applyPending();
}

bool TouchDispatcher::isRegistered(const TargetedTouchHandler* h) const {
    for (const auto& t : _targeted)
        if (t.handler == h && !t.removed) return true;
    for (const auto& t : _pendingTargeted)
        if (t.handler == h) return true;
    return false;
}

bool TouchDispatcher::isRegistered(const StandardTouchHandler* h) const {
    for (const auto& s : _standard)
        if (s.handler == h && !s.removed) return true;
    for (const auto& s : _pendingStandard)
        if (s.handler == h) return true;
    return false;
}

void TouchDispatcher::sortHandlers() {
    std::stable_sort(_targeted.begin(), _targeted.end(), [](const Targeted& a, const Targeted& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        // Among handlers of priorities 0, 0 and -5 registered in that order, the third is asked
        // first, then the second, then the first.
        return a.order > b.order;  // the most recently registered first
    });
    std::stable_sort(_standard.begin(), _standard.end(), [](const Standard& a, const Standard& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });
}

void TouchDispatcher::applyPending() {
    std::erase_if(_targeted, [](const Targeted& t) { return t.removed; });
    std::erase_if(_standard, [](const Standard& s) { return s.removed; });
    // Pending entries carry the order number from their registration, so the sort places them as
    // if they had been added directly.
    for (auto& t : _pendingTargeted) _targeted.push_back(t);
    for (auto& s : _pendingStandard) _standard.push_back(s);
    _pendingTargeted.clear();
    _pendingStandard.clear();
    sortHandlers();
}

void TouchDispatcher::touchBegan(const Touch& t) { dispatch(t, Phase::kBegan); }
void TouchDispatcher::touchMoved(const Touch& t) { dispatch(t, Phase::kMoved); }
void TouchDispatcher::touchEnded(const Touch& t) { dispatch(t, Phase::kEnded); }
void TouchDispatcher::touchCancelled(const Touch& t) { dispatch(t, Phase::kCancelled); }

void TouchDispatcher::dispatch(const Touch& touch, Phase phase) {
    // Only new touches are refused while disabled. Moves and ends still go through, so a handler
    // that claimed a touch earlier is told how it finished.
    if (!_enabled && phase == Phase::kBegan) return;
    // A count and not a flag, since a handler may cause another dispatch; the inner one must not
    // rearrange lists that the outer one is walking.
    ++_locked;
    bool swallowed = false;
    if (phase == Phase::kBegan) {
        // Discards claims left under a reused touch id.
        _claims[touch.id].clear();
        size_t n = _targeted.size();
        for (size_t i = 0; i < n; ++i) {
            Targeted h = _targeted[i];
            if (h.removed) continue;
            auto keep = hold(h.handler);
            if (h.handler->touchBegan(touch)) {
                // The handler may have withdrawn itself while answering.
                if (!_targeted[i].removed) _claims[touch.id].push_back(h.handler);
                if (h.swallows) {
                    swallowed = true;
                    break;
                }
            }
        }
        _swallowed[touch.id] = swallowed;
    } else {
        // Walks a copy, because removeHandler erases from the live list while handlers run.
        auto claimers = _claims[touch.id];
        for (auto* h : claimers) {
            // Fetched anew each time, since removeAll may have cleared the map and ended any
            // earlier reference. A handler no longer in the live list was withdrawn by one called
            // before it and is skipped.
            auto& live = _claims[touch.id];
            if (std::find(live.begin(), live.end(), h) == live.end()) continue;
            auto keep = hold(h);
            if (phase == Phase::kMoved)
                h->touchMoved(touch);
            else if (phase == Phase::kEnded)
                h->touchEnded(touch);
            else
                h->touchCancelled(touch);
        }
        // Reuses the decision made when the touch began, so standard handlers see either the whole
        // touch or none of it once it was swallowed.
        swallowed = _swallowed[touch.id];
        // A claimed, swallowing handler keeps the touch from standard handlers.
    }
    if (!swallowed) {
        size_t n = _standard.size();
        for (size_t i = 0; i < n; ++i) {
            Standard s = _standard[i];
            // The flag is read at each turn, so a standard handler removed by an earlier one in
            // this loop is not called.
            if (_standard[i].removed) continue;
            auto keep = hold(s.handler);
            switch (phase) {
                case Phase::kBegan:
                    s.handler->touchesBegan(touch);
                    break;
                case Phase::kMoved:
                    s.handler->touchesMoved(touch);
                    break;
                case Phase::kEnded:
                    s.handler->touchesEnded(touch);
                    break;
                case Phase::kCancelled:
                    s.handler->touchesCancelled(touch);
                    break;
            }
        }
    }
    // The records go only after both groups have been served, since the standard handlers' turn
    // depends on them.
    if (phase == Phase::kEnded || phase == Phase::kCancelled) {
        _claims.erase(touch.id);
        _swallowed.erase(touch.id);
    }
    --_locked;
    if (_locked == 0) applyPending();
}

}  // namespace engine
