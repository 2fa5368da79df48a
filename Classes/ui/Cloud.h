#pragma once
/// A cloud drifting right to left over a screen, 0.15 points for each 1/60 s of game time
/// (the drift is a per-frame rule of a 60 Hz game, kept at that speed on any display). The
/// board's cloud waits parked at the right edge after it has left and sets off again with odds
/// of 1 in 600 a step, in a fresh picture; the world map's strips wrap round at once.
#include <functional>
#include <string>

#include "engine/runtime/FixedStep.h"
#include "engine/scene/Sprite.h"

class Cloud : public engine::Sprite {
public:
    /// Where a cloud goes once it has left by the left edge.
    enum class Return {
        kPark,  ///< to the right edge, to wait there for its odds (the board)
        kWrap,  ///< straight to the right edge, drifting on (the world map)
    };
    /// Points the cloud moves left per step.
    static constexpr float kStep = 0.15f;
    /// A parked cloud sets off on a step with odds of 1 in this many.
    static constexpr uint32_t kStartOdds = 600;

    /// A cloud showing `frame()`; a parking cloud asks `frame` again each time it parks. Null
    /// `frame` is not allowed.
    static engine::RefPtr<Cloud> create(Return back, std::function<std::string()> frame);

    /// Moves the cloud by the steps that dt seconds of game time hold. Presentation only: the
    /// odds are drawn from the presentation stream.
    void drift(float dt);
    /// One step of the rule.
    void step();

private:
    Return _back = Return::kWrap;
    std::function<std::string()> _frame;
    engine::FixedStep _clock;
};
