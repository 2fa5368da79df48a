#pragma once
/// Small UTF-8 helpers for text layout and checks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// Splits text into code points; malformed bytes become U+FFFD.
std::vector<char32_t> decode(std::string_view s);
std::string encode(char32_t c);
std::string encode(const std::vector<char32_t>& cps);
/// Number of code points.
size_t length(std::string_view s);
/// CJK ideographs, kana, hangul and full-width forms: characters a line may break around.
bool isWide(char32_t c);

}  // namespace engine::utf8
