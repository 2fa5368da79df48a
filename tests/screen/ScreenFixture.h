#pragma once
// The board screen with its input: the board-rules set-up, plus touches and keys sent through
// the engine's dispatchers the way the desktop delivers them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "rules/RulesFixture.h"

class ScreenFixture : public RulesFixture {
protected:
    /// The window point at the centre of cell (c, r).
    static engine::Point cellCentre(int c, int r) {
        float h = engine::Director::shared().visibleSize().height;
        return {52.5f + 75.0f * c, 502.5f - 75.0f * r + (h - 720.0f) / 2};
    }
    void touch(engine::Point from, engine::Point to) {
        auto& d = engine::Director::shared().touchDispatcher();
        d.touchBegan(engine::Touch{0, from, from, from});
        if (!(from == to)) d.touchMoved(engine::Touch{0, to, from, from});
        d.touchEnded(engine::Touch{0, to, to, from});
    }
    void tapCell(int c, int r) { touch(cellCentre(c, r), cellCentre(c, r)); }
    void back() { engine::Director::shared().keyDispatcher().backClicked(); }
    void menu() { engine::Director::shared().keyDispatcher().menuClicked(); }

    /// The topmost visible, enabled menu item of the running scene that `match` accepts (the
    /// one a finger would press), or null.
    static engine::MenuItem* findItem(const std::function<bool(engine::MenuItem*)>& match) {
        engine::MenuItem* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n->isVisible()) return;
            std::vector<engine::Node*> kids;
            for (const auto& c : n->children()) kids.push_back(c.get());
            std::stable_sort(kids.begin(), kids.end(),
                             [](engine::Node* a, engine::Node* b) { return a->zOrder() < b->zOrder(); });
            size_t i = 0;
            for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) walk(kids[i]);
            if (auto* item = dynamic_cast<engine::MenuItem*>(n); item && item->isEnabled() && match(item))
                found = item;
            for (; i < kids.size(); ++i) walk(kids[i]);
        };
        walk(engine::Director::shared().runningScene());
        return found;
    }
    /// Whether a sprite showing `frame` is part of the node.
    static bool showsFrame(const engine::Node* n, const std::string& frame) {
        if (!n->isVisible()) return false;
        if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && s->displayFrameName() == frame)
            return true;
        for (const auto& c : n->children())
            if (showsFrame(c.get(), frame)) return true;
        return false;
    }
    /// Taps the centre of a menu item, as a finger does; false when there is none to tap.
    bool tapItem(engine::MenuItem* item) {
        if (!item) return false;
        engine::Size s = item->contentSize();
        engine::Point at = item->convertToWorldSpace({s.width / 2, s.height / 2});
        touch(at, at);
        return true;
    }
    /// Presses the topmost usable button with this tag / showing this frame.
    bool press(int tag) {
        return tapItem(findItem([tag](engine::MenuItem* i) { return i->tag() == tag; }));
    }
    bool press(const std::string& frame) {
        return tapItem(findItem([&](engine::MenuItem* i) { return showsFrame(i, frame); }));
    }

    /// The refusal marks standing on the screen.
    int forbidMarks() const {
        int n = 0;
        for (const auto& c : board->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && s->displayFrameName() == "forbid.png")
                ++n;
        return n;
    }
};
