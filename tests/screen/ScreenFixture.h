#pragma once
// The board screen with its input: the board-rules set-up, plus touches and keys sent through
// the engine's dispatchers the way the desktop delivers them.
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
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

    /// The refusal marks standing on the screen.
    int forbidMarks() const {
        int n = 0;
        for (const auto& c : board->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && s->displayFrameName() == "forbid.png")
                ++n;
        return n;
    }
};
