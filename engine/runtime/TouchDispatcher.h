#pragma once
/// Delivers touches: targeted handlers first in priority order (lower number first; among equal
/// priority the most recently registered first), then standard handlers in priority order.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/runtime/Touch.h"

namespace engine {

/// The priority of menus.
inline constexpr int kMenuHandlerPriority = -128;

class TouchDispatcher {
public:
    void addTargetedHandler(TargetedTouchHandler* h, int priority, bool swallows);
    void addStandardHandler(StandardTouchHandler* h, int priority);
    void removeHandler(TargetedTouchHandler* h);
    void removeHandler(StandardTouchHandler* h);
    void removeAll();
    bool isRegistered(const TargetedTouchHandler* h) const;
    bool isRegistered(const StandardTouchHandler* h) const;

    void touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled(const Touch& t);

    /// While disabled (during scene transitions) touches are dropped.
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

private:
    struct Targeted {
        TargetedTouchHandler* handler;
        int priority;
        bool swallows;
        uint64_t order;
        bool removed = false;
    };
    struct Standard {
        StandardTouchHandler* handler;
        int priority;
        uint64_t order;
        bool removed = false;
    };
    enum class Phase { kBegan, kMoved, kEnded, kCancelled };
    void dispatch(const Touch& t, Phase phase);
    void applyPending();
    void sortHandlers();

    std::vector<Targeted> _targeted;
    std::vector<Standard> _standard;
    std::vector<Targeted> _pendingTargeted;
    std::vector<Standard> _pendingStandard;
    // touch id -> handlers that claimed it
    std::map<int, std::vector<TargetedTouchHandler*>> _claims;
    std::map<int, bool> _swallowed;
    uint64_t _nextOrder = 0;
    int _locked = 0;
    bool _enabled = true;
};

}  // namespace engine
