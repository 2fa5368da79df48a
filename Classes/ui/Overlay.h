#pragma once
/// The base of the game's overlays: a screen-sized layer added to a screen (the board, the
/// world map) under a fixed tag, that the screen's back and menu keys reach through
/// `sendBack`/`sendMenu` rather than through the engine's key dispatcher. Being a `MaskLayer`
/// it claims every touch at priority -128 while it is on the stage, so nothing of the screen
/// under it is touched while its own menus (added after it) still work; an overlay that must
/// let touches through turns that off with `setClaimsTouches(false)`.
#include <span>
#include <string>
#include <vector>

#include "Classes/ui/MaskLayer.h"

class Overlay : public MaskLayer {
public:
    /// Sets the overlay up: `tag` is the tag its screen adds it under (it is set on the node
    /// too), `modal` says whether keys stop at it when it does not handle them.
    bool initOverlay(int tag, bool modal);

    int overlayTag() const { return _overlayTag; }
    bool isModal() const { return _modal; }
    /// The class name the state dump lists; the dynamic class's own name unless overridden.
    virtual std::string overlayClass() const;

    /// The back and menu keys, asked by the screen; true when the overlay handled the key.
    virtual bool onBackKey() { return false; }
    virtual bool onMenuKey() { return false; }

    /// Claim touches at -128 (the default) or let them pass to the screen.
    void setClaimsTouches(bool on) { setTouchEnabled(on); }

    /// The overlays among `screen`'s children, bottom to top (drawing order).
    static std::vector<Overlay*> overlaysOf(const engine::Node* screen);
    /// Sends a key to `screen`'s overlays whose tags are in `order`, in that order (the topmost
    /// first where a tag appears twice); then, of the other overlays, only modal ones are asked,
    /// top down. The key stops at the first overlay that handles it, or at a modal one. True
    /// when it stopped (the screen then does nothing more with it).
    static bool sendBack(engine::Node* screen, std::span<const int> order);
    static bool sendMenu(engine::Node* screen, std::span<const int> order);

private:
    template <class F>
    static bool send(engine::Node* screen, std::span<const int> order, F ask);

    int _overlayTag = -1;
    bool _modal = false;
};
