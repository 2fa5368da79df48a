#pragma once
/// Layout scaling from the 320 x 480 reference screen the layout constants are written for, and
/// the fixed text forms in which the game stores numbers and board positions.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

class WhyClass {
public:
    WhyClass() = delete;

    /// (x * 1.5, y * 1.5 * H / 720) with H the visible height: the reference x range 0..320
    /// maps onto the design width and 0..480 onto the full design height.
    static engine::Point whypFunc(float x, float y);
    /// "%i" of n: no leading zeros, spaces or plus sign.
    static std::string stringWithIntFunc(int n);
    /// "{%g,%g}" of the point: cell (3, 4) is "{3,4}".
    static std::string pointToStringFunc(engine::Point p);
    /// Reads "{x,y}" through the pattern "{(.*),(.*)}" (the first group as long as possible),
    /// each number read like atof. A text without the form gives (0, 0).
    static engine::Point stringToPointFunc(const std::string& s);
    /// POSIX extended regular expression search: the whole match, then each group (empty text
    /// for a group that took no part). Empty when the pattern does not compile or match.
    static std::vector<std::string> regexSearch(const std::string& text, const std::string& pattern);
    /// A decimal text as an int, read like atoi except that a number beyond int's range gives
    /// the nearer bound; a text that is not a number reads as 0.
    static int intFromStringFunc(const std::string& s);
    /// a + b held within int's range: counters and balances stop at the bounds, never wrap.
    static int addClampedFunc(int a, int b);
    /// The integer under key; 0 when the dictionary is absent, the key missing or not a number.
    static int intFromDictFunc(const engine::Dict* dict, const std::string& key);
};
