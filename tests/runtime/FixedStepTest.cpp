// Per-frame rules run in 60 Hz steps of game time, whatever the display's rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/FixedStep.h"

TEST(FixedStep, SixtyStepsASecondAtAnyFrameRate) {
    struct Case {
        const char* what;
        double frame;  // seconds a frame
        int frames;
        int steps;
    };
    // At 144 Hz some frames must give no step, and at 30 Hz each averages two. The 2.0 s stall
    // would be 120 steps if it were not capped.
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, 60, 60},
        {"60 Hz summed in floats", static_cast<double>(1.0f / 60.0f), 600, 600},
        {"144 Hz", 1.0 / 144, 144, 60},
        {"30 Hz", 1.0 / 30, 30, 60},
        {"a stall runs at most a quarter second of steps", 2.0, 1, engine::FixedStep::kMostSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::FixedStep clock;
        int steps = 0, most = 0;
        for (int i = 0; i < c.frames; ++i) {
            int n = clock.advance(c.frame);
            steps += n;
            most = std::max(most, n);
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_LE(most, engine::FixedStep::kMostSteps);
    }
}

TEST(FixedStep, AStallDoesNotSpillIntoLaterFrames) {
    // Had the clock kept the time beyond the cap, the ordinary frame after the stall would return
    // more than its one step.
    engine::FixedStep clock;
    clock.advance(2.0);
    EXPECT_EQ(clock.advance(1.0 / 60), 1) << "the dropped time is gone";
}
