/*
 * Finds the overlays among a screen's children and passes a key to them one at a time. Both keys
 * share one routine, which first fixes the queue of overlays to ask and then walks it until one
 * handles the key or a modal one is reached.
 */
#include "Classes/ui/Overlay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

bool Overlay::initOverlay(int tag, bool modal) {
    if (!MaskLayer::init()) return false;
    _overlayTag = tag;
    _modal = modal;
    setTag(tag);
    return true;
}

std::string Overlay::overlayClass() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence `std::free` as the deleter. If
    // demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? std::string(name.get()) : std::string(raw);
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}

std::vector<Overlay*> Overlay::overlaysOf(const engine::Node* screen) {
    std::vector<Overlay*> out;
    if (!screen) return out;
    for (const auto& c : screen->children())
        if (auto* o = dynamic_cast<Overlay*>(c.get())) out.push_back(o);
    // Children keep arrival order; drawing order is z, then arrival.
    std::stable_sort(out.begin(), out.end(),
                     [](Overlay* a, Overlay* b) { return a->zOrder() < b->zOrder(); });
    return out;
}

template <class F>
bool Overlay::send(engine::Node* screen, std::span<const int> order, F ask) {
    // The queue is complete before the first overlay is asked, so one opened by a handler does not
    // get the same key.
    std::vector<Overlay*> present = overlaysOf(screen);
    std::vector<engine::RefPtr<Overlay>> queue;
    for (int tag : order)
        for (auto it = present.rbegin(); it != present.rend(); ++it)
            if ((*it)->overlayTag() == tag) queue.emplace_back(*it);
    for (auto it = present.rbegin(); it != present.rend(); ++it)
        if ((*it)->isModal() && std::find(order.begin(), order.end(), (*it)->overlayTag()) == order.end())
            queue.emplace_back(*it);
    // Held in `queue`: an overlay that closes itself (or another) stays alive until asked.
    for (auto& o : queue) {
        if (o->parent() != screen) continue;  // closed by an overlay asked before it
        bool modal = o->isModal();
        // A modal overlay is still asked, but its refusal ends the walk too; a non-modal one that
        // refuses lets the key go on.
        if (ask(*o) || modal) return true;
    }
    return false;
}

bool Overlay::sendBack(engine::Node* screen, std::span<const int> order) {
    return send(screen, order, [](Overlay& o) { return o.onBackKey(); });
}

bool Overlay::sendMenu(engine::Node* screen, std::span<const int> order) {
    return send(screen, order, [](Overlay& o) { return o.onMenuKey(); });
}
