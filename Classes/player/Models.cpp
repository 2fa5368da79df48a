/*
 * Derives shifted timestamps from the engine clock and maps between board cells and points, with
 * row 0 at the top, so y is flipped both ways.
 */
#include "Classes/player/Models.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/runtime/Director.h"

int32_t Models::getTSNow() {
    int64_t t = engine::Clock::now() + engine::Clock::timezoneSeconds();
    return static_cast<int32_t>(static_cast<uint32_t>(t));
}

int32_t Models::getTSToday() {
    int64_t t = engine::Clock::now();
    int64_t today = t - (t % 86400) + engine::Clock::timezoneSeconds();
    return static_cast<int32_t>(static_cast<uint32_t>(today));
}

float Models::getOffset() { return (engine::Director::shared().visibleSize().height - 720.0f) / 2.0f; }

engine::Point Models::convertToPoint(engine::Point cell) {
    return {52.5f + 75.0f * cell.x, 502.5f - 75.0f * cell.y};
}

engine::Point Models::convertToGrid(engine::Point p) {
    float a = p.x - 16.0f;
    float b = 539.0f - (p.y - getOffset());
    // With offset 0, (100, 500) gives a = 84, b = 39 and cell (1, 0); 450 itself is excluded, as
    // it would yield index 6.
    if (a >= 0 && a < 450 && b >= 0 && b < 450) return {std::floor(a / 75.0f), std::floor(b / 75.0f)};
    return {-1, -1};
}
