/*
 * Checks the clock readings and board coordinates of Models against tables of exact values. Both
 * depend on shared state: each time case installs its own ManualClock and then puts the previous
 * source back, and the board test sets the visible size and ends by restoring 480 x 720.
 */
#include <gtest/gtest.h>

#include "Classes/player/Models.h"
#include "engine/core/Clock.h"
#include "engine/runtime/Director.h"

using engine::Point;

TEST(Models, ClocksAddTheTimezoneAfterTakingTheDay) {
    struct Case {
        double t;
        long tz;
        int32_t now, today;
    };
    // In the second row the local time falls on the previous day, yet today is still the UTC day's
    // start minus 28800.
    const Case cases[] = {
        {86400.0 * 20000 + 3600.5, 0, 86400 * 20000 + 3600, 86400 * 20000},
        {86400.0 * 20000 + 3600, -28800, 86400 * 20000 + 3600 - 28800, 86400 * 20000 - 28800},
        {86400.0 * 20000 + 86399, 18000, 86400 * 20000 + 86399 + 18000, 86400 * 20000 + 18000},
        // Past 2038 the 32-bit readings wrap, as the stored values always have.
        {4294967296.0 + 10, 0, 10,
         static_cast<int32_t>(static_cast<uint32_t>(4294967296LL + 10 - (4294967306LL % 86400)))},
    };
    for (const auto& c : cases) {
        auto previous = engine::Clock::setSource(std::make_unique<engine::ManualClock>(c.t, c.tz));
        EXPECT_EQ(Models::getTSNow(), c.now) << c.t;
        EXPECT_EQ(Models::getTSToday(), c.today) << c.t;
        engine::Clock::setSource(std::move(previous));
    }
}

TEST(Models, BoardCoordinatesAndTheirEdges) {
    auto& d = engine::Director::shared();
    d.setVisibleSize({480, 720});
    EXPECT_EQ(Models::convertToPoint({3, 2}), Point(277.5f, 352.5f));
    struct Case {
        Point window;
        Point cell;
    };
    // Six columns of 75 start at x = 16, so 16 + 6 * 75 = 466 is already outside. Rows count
    // downwards, and y = 89 lies just below the last one.
    const Case cases[] = {
        {{16, 538}, {0, 0}},       {{465.9f, 538}, {5, 0}},    {{466, 538}, {-1, -1}},
        {{15.9f, 300}, {-1, -1}},  {{100, 89.1f}, {1, 5}},     {{100, 89}, {-1, -1}},
        {{52.5f, 502.5f}, {0, 0}}, {{277.5f, 352.5f}, {3, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Models::convertToGrid(c.window), c.cell) << c.window.x << "," << c.window.y;
    // A taller window moves the board up by half the excess.
    d.setVisibleSize({480, 854});
    // (854 - 720) / 2 = 67.
    EXPECT_EQ(Models::getOffset(), 67.0f);
    EXPECT_EQ(Models::convertToGrid({277.5f, 352.5f + 67}), Point(3, 2));
    d.setVisibleSize({480, 720});
}
