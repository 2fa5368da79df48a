/*
 * Small stateless helpers that scale layout positions, turn numbers and points into text and back,
 * and do integer arithmetic that cannot wrap. Reading a point goes through the regular expression
 * search.
 */
#include "Classes/ui/WhyClass.h"

#include <regex.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/runtime/Director.h"

// At a visible height of 720, (138, 23) gives (207, 34.5); at 854 x stays 207 and y becomes about
// 40.9.
engine::Point WhyClass::whypFunc(float x, float y) {
    float h = engine::Director::shared().visibleSize().height;
    // x in single precision; y as y * 1.5 in double, times H / 720 taken in single precision.
    float px = x * 1.5f;
    float ratio = h / 720.0f;
    auto py = static_cast<float>(static_cast<double>(y) * 1.5 * static_cast<double>(ratio));
    return {px, py};
}

std::string WhyClass::stringWithIntFunc(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%i", n);
    return buf;
}

std::string WhyClass::pointToStringFunc(engine::Point p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{%g,%g}", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

engine::Point WhyClass::stringToPointFunc(const std::string& s) {
    // The braces are ordinary characters; bracketed so that every POSIX regex library agrees.
    auto groups = regexSearch(s, "[{](.*),(.*)[}]");
    // A match of "{3,4}" yields three entries: the whole text, "3" and "4".
    if (groups.size() < 3) return {0, 0};
    return {static_cast<float>(std::atof(groups[1].c_str())),
            static_cast<float>(std::atof(groups[2].c_str()))};
}

std::vector<std::string> WhyClass::regexSearch(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    regex_t re;
    // Leaves before `regfree`, which is only for a pattern that compiled.
    if (regcomp(&re, pattern.c_str(), REG_EXTENDED) != 0) return out;
    regmatch_t m[10];
    if (regexec(&re, text.c_str(), 10, m, 0) == 0) {
        // Ten slots hold the whole match and at most nine groups; further groups are dropped.
        size_t groups = re.re_nsub < 9 ? re.re_nsub : 9;
        for (size_t i = 0; i <= groups; ++i) {
            // An unused group still takes a place, so that later groups keep their index.
            if (m[i].rm_so < 0)
                out.emplace_back();
            else
                out.push_back(text.substr(static_cast<size_t>(m[i].rm_so),
                                          static_cast<size_t>(m[i].rm_eo - m[i].rm_so)));
        }
    }
    regfree(&re);
    return out;
}

int WhyClass::intFromDictFunc(const engine::Dict* dict, const std::string& key) {
    if (!dict) return 0;
    const engine::Value* v = dict->find(key);
    return v ? v->asInt() : 0;
}

int WhyClass::intFromStringFunc(const std::string& s) { return engine::decimalInt(s); }

int WhyClass::addClampedFunc(int a, int b) {
    // Added in 64 bits, since the sum of two ints can overflow an int: 2147483647 + 1 stays at
    // 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}
