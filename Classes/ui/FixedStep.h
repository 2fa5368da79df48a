#pragma once
/// Per-frame rules at a fixed 60 steps a second of game time: whatever the display's rate, a
/// wheel turns and slows the same, so its prize depends only on the rules' random draws.
namespace fixedstep {

inline constexpr double kStep = 1.0 / 60.0;

/// Gathers frame times and hands out whole steps.
class Stepper {
public:
    /// Adds a frame of `dt` game seconds; the number of 1/60 s steps now due.
    int advance(double dt) {
        _pending += dt;
        int n = 0;
        // A hair of slack so that frames of exactly 1/60 s give one step each.
        while (_pending >= kStep - 1e-9) {
            _pending -= kStep;
            ++n;
        }
        return n;
    }
    void reset() { _pending = 0; }

private:
    double _pending = 0;
};

}  // namespace fixedstep
