#pragma once
/// The game's clocks and board coordinate conversions. Holds no state.
#include <cstdint>

#include "engine/core/Geometry.h"

class Models {
public:
    /// Whole seconds since the Unix epoch plus the system's `timezone` (seconds west of UTC),
    /// truncated to 32 bits.
    static int32_t getTSNow();
    /// t - (t mod 86400) + timezone, with t the whole-second UTC time, truncated to 32 bits.
    static int32_t getTSToday();
    /// Half the window height beyond the board's 720: the board is centred vertically.
    static float getOffset();
    /// Centre of cell (x, y) in the board's own 480 x 720 space.
    static engine::Point convertToPoint(engine::Point cell);
    /// The cell under a window point, or (-1, -1) off the board.
    static engine::Point convertToGrid(engine::Point windowPoint);
};
