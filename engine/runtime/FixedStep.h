#pragma once
/// Rules the game gives "per frame" (the clouds' 0.15 points, a wheel's 15 degrees and its
/// slow-down) are steps of a 60 Hz clock, not of the display: a per-frame update hands its dt
/// to a `FixedStep` and runs the rule once for every 1/60 s of game time that has passed. A
/// 144 Hz display then runs the rule 60 times a second like a 60 Hz one; headless runs, which
/// advance exactly 1/60 s a frame, run it once a frame.
namespace engine {

class FixedStep {
public:
    /// The length of one step, in game seconds.
    static constexpr double kStep = 1.0 / 60.0;
    /// At most this many steps are run for one frame; time beyond is dropped, so that a long
    /// stall does not replay seconds of motion in one frame.
    static constexpr int kMostSteps = 15;

    /// Adds dt game seconds and returns how many whole steps are due now (0 to kMostSteps).
    int advance(double dt) {
        if (dt > 0) _pending += dt;
        int steps = 0;
        // A frame of exactly one step, summed in single precision by the caller, may fall a
        // hair short of kStep; such a frame still counts as one step.
        while (_pending >= kStep - kSlack && steps < kMostSteps) {
            _pending -= kStep;
            ++steps;
        }
        if (steps == kMostSteps && _pending > kStep) _pending = 0;
        if (_pending < 0) _pending = 0;
        return steps;
    }
    /// Forgets time not yet spent (a rule that starts afresh).
    void reset() { _pending = 0; }

private:
    static constexpr double kSlack = 1e-6;
    double _pending = 0;
};

}  // namespace engine
