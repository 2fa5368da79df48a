// Every character the game can show must have a glyph in the bundled font, or the player sees
// empty boxes. This suite reads the font's character map itself (OpenType 'cmap', formats 4
// and 12) and checks it against the string literals of the game's code (Classes/, platform/)
// and the text of its data plists (data/*.plist).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The root folder comes from a macro the build must define. Classes, platform and data are looked
// up below it, so the suite reads the source tree and not an installed copy.
const fs::path kSourceDir = MEOWTOWN_SOURCE_DIR;
// The last Unicode code point. It sizes the Coverage table, bounds the UTF-8 decoder and the
// format 12 loop, and stops xmlText from overflowing on long references.
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Binary mode keeps the bytes as stored, so the offsets decodeUtf8 reports match the file. A file
// that cannot be opened gives an empty string, which readCmap then reports as too short for a
// header.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// ---- strict UTF-8 ---------------------------------------------------------------------------

struct Decoded {
    // On an error this holds what was decoded before the malformed sequence, so check errorAt
    // before relying on it.
    std::u32string text;
    std::optional<size_t> errorAt;  ///< byte offset of the first malformed sequence
};

/// Decodes UTF-8, refusing stray continuation bytes, truncated and overlong sequences,
/// surrogates and code points above U+10FFFF.
Decoded decodeUtf8(std::string_view bytes) {
    // Each pass takes one whole sequence. For E5 96 B5 the lead leaves 5, the next byte makes it
    // 0x156 and the last 0x55B5, which is U+55B5.
    Decoded out;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        char32_t cp = 0;
        // The smallest code point that needs a sequence of this length. A smaller result means the
        // sequence was overlong.
        char32_t least = 0;
        // C0 and C1 could only start overlong forms of ASCII, and F5 and above would pass
        // U+10FFFF, so the ranges below leave them out. They end up in the last branch together
        // with stray continuation bytes.
        if (lead < 0x80) {
            out.text.push_back(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            out.errorAt = i;
            return out;
        }
        // i is below the size here, so the subtraction cannot wrap. Passing this check is what
        // makes bytes[i + k] valid in the loop below.
        if (extra > bytes.size() - i - 1) {
            out.errorAt = i;
            return out;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            // A continuation byte has the bits 10xxxxxx. The error offset stays at the lead byte,
            // not at the byte that broke the sequence.
            if ((next & 0xC0) != 0x80) {
                out.errorAt = i;
                return out;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // These can only be judged on the finished value: E0 80 AF gives 0x2F, below 0x800; ED A0
        // 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (cp < least || cp > kMaxCodePoint || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.errorAt = i;
            return out;
        }
        out.text.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// ---- the font's character map ---------------------------------------------------------------

/// The characters a font maps to a real glyph (not .notdef).
class Coverage {
public:
    // The range test must come first, because the vector's operator[] does no bounds check.
    bool has(char32_t cp) const { return cp <= kMaxCodePoint && _mapped[cp]; }
    void add(char32_t cp) {
        if (cp <= kMaxCodePoint) _mapped[cp] = true;
    }

private:
    // One flag for each code point from 0 to U+10FFFF, all false at the start. Subtables only ever
    // set flags, so reading several of them gives their union.
    std::vector<bool> _mapped = std::vector<bool>(kMaxCodePoint + 1, false);
};

/// Big-endian reads that report running off the end instead of reading past it.
class Reader {
public:
    explicit Reader(std::string_view data) : _data(data) {}
    // Compares by subtraction so that a huge offset taken from the font cannot wrap a sum. The
    // first test keeps the subtraction itself from going below zero.
    bool ok(size_t at, size_t len) const { return at <= _data.size() && len <= _data.size() - at; }
    // u16 and u32 do not check the range themselves: callers must have had ok() confirm the bytes
    // first.
    uint32_t u16(size_t at) const { return (byte(at) << 8) | byte(at + 1); }
    uint32_t u32(size_t at) const { return (u16(at) << 16) | u16(at + 2); }

private:
    uint32_t byte(size_t at) const { return static_cast<unsigned char>(_data[at]); }
    // Only a view, so the font bytes must outlive the Reader.
    std::string_view _data;
};

// Format 4 describes characters up to U+FFFF as segments, held in four parallel arrays of 16-bit
// values: end, start, delta and range offset. A false return means an array or a glyph slot lies
// outside the data; characters added before that stay in cov.
bool readFormat4(const Reader& r, size_t at, Coverage& cov) {
    if (!r.ok(at, 14)) return false;
    // The font stores twice the segment count, hence the division.
    const size_t segs = r.u16(at + 6) / 2;
    // The extra 2 skips a padding word between the end codes and the start codes.
    const size_t ends = at + 14, starts = ends + 2 * segs + 2;
    const size_t deltas = starts + 2 * segs, offsets = deltas + 2 * segs;
    // Four arrays of 2 bytes per segment plus the padding word. With 4 segments that is 34 bytes.
    if (!r.ok(ends, 8 * segs + 2)) return false;
    for (size_t s = 0; s < segs; ++s) {
        const uint32_t end = r.u16(ends + 2 * s), start = r.u16(starts + 2 * s);
        const uint32_t delta = r.u16(deltas + 2 * s), rangeOffset = r.u16(offsets + 2 * s);
        // c is wider than 16 bits, so stepping past an end of 0xFFFF cannot wrap to 0 and loop
        // forever. U+FFFF itself is skipped, as it belongs to the segment that closes the table.
        for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            uint32_t glyph = 0;
            if (rangeOffset == 0) {
                // The delta works modulo 65536, which lets it act as a negative number: 0x41 +
                // 0xFFC0 = 0x10001, which becomes glyph 1.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The range offset counts bytes from its own place in the offsets array, not from
                // the start of the subtable. In tinyFont, segment 2 sits at offsets + 4 and holds
                // 4, so its slot is offsets + 8, just behind the four offsets.
                const size_t slot = offsets + 2 * s + rangeOffset + 2 * (c - start);
                if (!r.ok(slot, 2)) return false;
                glyph = r.u16(slot);
                // A stored 0 means .notdef and must stay 0; adding the delta would turn it into a
                // real glyph.
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) cov.add(c);
        }
    }
    return true;
}

// Format 12 uses 32-bit values: a 16-byte header that ends in the group count, then 12-byte groups
// of first character, last character and first glyph.
bool readFormat12(const Reader& r, size_t at, Coverage& cov) {
    if (!r.ok(at, 16)) return false;
    const size_t groups = r.u32(at + 12);
    if (!r.ok(at + 16, 12 * groups)) return false;
    for (size_t g = 0; g < groups; ++g) {
        const size_t rec = at + 16 + 12 * g;
        // Clamping the end also guarantees that the loop finishes. With an end of 0xFFFFFFFF, c <=
        // end would hold for every 32-bit value.
        const uint32_t start = r.u32(rec), end = std::min<uint32_t>(r.u32(rec + 4), kMaxCodePoint);
        const uint32_t glyph = r.u32(rec + 8);
        for (uint32_t c = start; c <= end; ++c) {
            // Glyphs run in step with the characters, so a group from U+1F600 with glyph 10 gives
            // U+1F601 glyph 11. A group that starts at glyph 0 leaves its first character
            // uncovered.
            if (glyph + (c - start) != 0) cov.add(c);
        }
    }
    return true;
}

/// Reads the Unicode subtables (formats 4 and 12) of an OpenType font's 'cmap'.
/// Returns an error text for a file that is not such a font or is cut short.
std::optional<std::string> readCmap(std::string_view font, Coverage& cov) {
    const Reader r(font);
    if (!r.ok(0, 12)) return "too short for an OpenType header";
    // The header is 12 bytes with the table count at byte 4. Directory records of 16 bytes follow,
    // with the tag at byte 0 and the table's offset at byte 8.
    const size_t tables = r.u16(4);
    if (!r.ok(12, 16 * tables)) return "table directory cut short";
    std::optional<size_t> cmap;
    for (size_t t = 0; t < tables; ++t) {
        // The offset counts from the start of the file. If the tag appears twice, the last record
        // wins.
        if (font.substr(12 + 16 * t, 4) == "cmap") cmap = r.u32(12 + 16 * t + 8);
    }
    if (!cmap) return "no 'cmap' table";
    if (!r.ok(*cmap, 4)) return "'cmap' header cut short";
    const size_t subtables = r.u16(*cmap + 2);
    if (!r.ok(*cmap + 4, 8 * subtables)) return "'cmap' records cut short";
    int read = 0;
    for (size_t s = 0; s < subtables; ++s) {
        const size_t rec = *cmap + 4 + 8 * s;
        const uint32_t platform = r.u16(rec), encoding = r.u16(rec + 2);
        // Platform 0 is Unicode. Platform 3 is Windows, where encoding 1 covers the characters up
        // to U+FFFF and 10 the full range. Other subtables number characters differently and would
        // mark the wrong ones.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Subtable offsets count from the start of the 'cmap' table, unlike the table offsets in
        // the directory.
        const size_t at = *cmap + r.u32(rec + 4);
        if (!unicode || !r.ok(at, 2)) continue;
        const uint32_t format = r.u16(at);
        if (format == 4 && !readFormat4(r, at, cov)) return "format 4 subtable cut short";
        if (format == 12 && !readFormat12(r, at, cov)) return "format 12 subtable cut short";
        // The bool counts as 0 or 1. Unicode subtables of other formats are passed over, and the
        // font is refused only when none could be used.
        read += format == 4 || format == 12;
    }
    if (read == 0) return "no Unicode subtable of format 4 or 12";
    return std::nullopt;
}

// ---- texts of the code and the data -----------------------------------------------------------

struct Text {
    // Counted from 1. For a literal it is the line of the opening quote.
    int line;
    std::u32string chars;
};

bool isIdentChar(char32_t c) {
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Returns -1 for anything but a hex digit, which the callers use as the signal to stop reading
// digits.
int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

int digitValue(char32_t c, bool hex) {
    if (hex) return hexValue(c);
    return c >= '0' && c <= '9' ? static_cast<int>(c - '0') : -1;
}

/// The string literals of C or C++ source, with \u and \U escapes decoded and other escapes
/// dropped (they stand for control characters or raw bytes, not shown text). Comments,
/// character literals and digit separators are skipped; raw strings are read verbatim.
std::vector<Text> stringLiterals(const std::u32string& src) {
    std::vector<Text> out;
    int line = 1;
    size_t i = 0;
    const size_t n = src.size();
    // Looking ahead past the end gives NUL, which is neither a quote nor a digit, so the loops
    // below stop without bounds checks of their own.
    auto at = [&](size_t k) -> char32_t { return k < n ? src[k] : U'\0'; };
    // Line numbers stay right only if every newline goes through here or is counted by hand. Code
    // that moves i directly must know it is not stepping over a newline.
    auto advance = [&] {
        if (src[i] == '\n') ++line;
        ++i;
    };
    // Expects i on the opening quote. Character literals are read with keep false, so that the
    // quote in '"' is consumed and does not open a string. An unclosed literal ends at the newline
    // and cannot swallow the rest of the file.
    auto quoted = [&](char32_t quote, bool keep) {
        Text text{line, {}};
        advance();  // opening quote
        while (i < n && src[i] != quote && src[i] != '\n') {
            if (src[i] != '\\') {
                text.chars.push_back(src[i]);
                advance();
                continue;
            }
            const char32_t kind = at(i + 1);
            // Steps over the backslash and its letter together, so an escaped quote does not end
            // the literal.
            i += 2;
            if (kind == 'u' || kind == 'U') {
                char32_t cp = 0;
                for (int digits = kind == 'u' ? 4 : 8; digits > 0 && hexValue(at(i)) >= 0; --digits)
                    cp = cp * 16 + static_cast<char32_t>(hexValue(src[i++]));
                text.chars.push_back(cp);
            } else if (kind == quote || kind == '\\' || kind == '?' || kind == '\'' || kind == '"') {
                text.chars.push_back(kind);
            } else if (kind == 'x') {
                while (hexValue(at(i)) >= 0) ++i;
            } else if (kind == '\n') {
                // A backslash at the end of a line continues the literal. The newline was passed
                // by i += 2 and not by advance, so it is counted here.
                ++line;
            }
        }
        // When a newline ended the literal, it is left for the main loop to count.
        if (i < n && src[i] == quote) advance();
        if (keep) out.push_back(std::move(text));
    };
    // Expects i on the quote after the R. The text between that quote and the parenthesis is the
    // delimiter, and only the same delimiter closes the literal: R"x(光"之")x" is closed by )x" and
    // keeps its inner quotes.
    auto raw = [&] {
        const int startLine = line;
        const size_t open = src.find(U'(', i + 1);
        if (open == std::u32string::npos) {
            i = n;
            return;
        }
        const std::u32string close = U")" + src.substr(i + 1, open - i - 1) + U"\"";
        const size_t end = src.find(close, open + 1);
        // An unclosed raw string runs to the end of the source.
        const size_t stop = end == std::u32string::npos ? n : end;
        // The start line was saved beforehand, because walking over the literal moves the line
        // counter on.
        Text text{startLine, src.substr(open + 1, stop - open - 1)};
        while (i < std::min(n, stop + close.size())) advance();
        out.push_back(std::move(text));
    };
    while (i < n) {
        const char32_t c = src[i];
        if (c == '/' && at(i + 1) == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && at(i + 1) == '*') {
            i += 2;
            while (i < n && !(src[i] == '*' && at(i + 1) == '/')) advance();
            // After an unclosed comment this can move i past n, which is why the loops test i < n
            // and not equality.
            i += 2;
        } else if (c == '"') {
            quoted('"', true);
        } else if (c == '\'') {
            quoted('\'', false);
        } else if (c >= '0' && c <= '9') {
            // A number, where ' is a digit separator (1'000) and not a character literal.
            while (i < n && (isIdentChar(src[i]) || src[i] == '.' || src[i] == '\'')) ++i;
        } else if (isIdentChar(c)) {
            // The identifier is read whole so that only an exact prefix counts: a name that merely
            // ends in R does not start a raw string. Before a double quote, an ordinary prefix
            // needs no handling, since the main loop takes the quote next.
            const size_t start = i;
            while (i < n && isIdentChar(src[i])) ++i;
            const std::u32string word = src.substr(start, i - start);
            const bool prefix = word == U"L" || word == U"u" || word == U"U" || word == U"u8";
            const bool rawPrefix =
                word == U"R" || word == U"LR" || word == U"uR" || word == U"UR" || word == U"u8R";
            if (rawPrefix && at(i) == '"')
                raw();
            else if (prefix && at(i) == '\'')
                quoted('\'', false);
        } else {
            advance();
        }
    }
    return out;
}

/// The text of an XML file line by line, with numeric character references (&#21941; or
/// &#x55B5;) decoded, since either spelling can carry a shown character.
std::vector<Text> xmlText(const std::u32string& src) {
    std::vector<Text> out{{1, {}}};
    for (size_t i = 0; i < src.size(); ++i) {
        if (src[i] == '\n') {
            out.push_back({out.back().line + 1, {}});
            continue;
        }
        if (src[i] == '&' && i + 2 < src.size() && src[i + 1] == '#') {
            const bool hex = src[i + 2] == 'x' || src[i + 2] == 'X';
            size_t k = i + (hex ? 3 : 2);
            char32_t cp = 0;
            bool digits = false;
            for (; k < src.size() && src[k] != ';'; ++k) {
                const int v = digitValue(src[k], hex);
                // Stopping once cp has passed the maximum keeps the next multiplication within 32
                // bits. The reference is then left as plain text, as is one with a bad digit.
                if (v < 0 || cp > kMaxCodePoint) break;
                cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(v);
                digits = true;
            }
            // Needs at least one digit and the closing semicolon, so &#; stays as written.
            // &#21941; becomes 0x55B5.
            if (digits && k < src.size() && src[k] == ';') {
                out.back().chars.push_back(cp);
                // Leaves i on the semicolon; the loop's own increment moves past it.
                i = k;
                continue;
            }
        }
        out.back().chars.push_back(src[i]);
    }
    return out;
}

// Tabs, newlines and the like are not drawn, so uncovered does not ask the font for them.
bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The reverse of decodeUtf8, used to show the character itself in messages: 0x55B5 gives E5 96 B5.
std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string hexName(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

/// Files under dir (recursively when deep) whose extension is one of exts, sorted.
std::vector<fs::path> filesUnder(const fs::path& dir, const std::vector<std::string>& exts, bool deep) {
    std::vector<fs::path> found;
    // A missing folder counts as having no files, where the directory iterator would throw.
    if (!fs::is_directory(dir)) return found;
    auto consider = [&](const fs::directory_entry& e) {
        // The extension is compared with its dot and with exact case, so .CPP does not match .cpp.
        if (e.is_regular_file() &&
            std::find(exts.begin(), exts.end(), e.path().extension().string()) != exts.end())
            found.push_back(e.path());
    };
    if (deep) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) consider(e);
    } else {
        for (const auto& e : fs::directory_iterator(dir)) consider(e);
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

/// Every place a text of the game uses a character the font lacks, one line each; also
/// files that are not valid UTF-8.
std::vector<std::string> uncovered(const Coverage& cov) {
    // A character is listed once for each use, so one missing glyph can give many entries.
    std::vector<std::string> problems;
    const std::vector<std::string> code = {".cpp", ".h", ".hpp", ".cc", ".c"};
    std::vector<std::pair<fs::path, bool>> files;  // path, is XML
    for (const auto& p : filesUnder(kSourceDir / "Classes", code, true)) files.emplace_back(p, false);
    for (const auto& p : filesUnder(kSourceDir / "platform", code, true)) files.emplace_back(p, false);
    for (const auto& p : filesUnder(kSourceDir / "data", {".plist"}, false)) files.emplace_back(p, true);
    for (const auto& [path, isXml] : files) {
        const std::string name = fs::relative(path, kSourceDir).string();
        const Decoded decoded = decodeUtf8(readBytes(path));
        if (decoded.errorAt) {
            problems.push_back(name + ": not valid UTF-8 at byte " + std::to_string(*decoded.errorAt));
            continue;
        }
        std::u32string chars = decoded.text;
        if (!chars.empty() && chars.front() == 0xFEFF) chars.erase(0, 1);  // a byte-order mark
        for (const Text& text : isXml ? xmlText(chars) : stringLiterals(chars)) {
            for (char32_t c : text.chars) {
                if (!isControl(c) && !cov.has(c))
                    problems.push_back(name + ":" + std::to_string(text.line) + ": '" + utf8(c) + "' " +
                                       hexName(c));
            }
        }
    }
    return problems;
}

std::vector<fs::path> bundledFonts() {
    return filesUnder(kSourceDir / "data" / "fonts", {".ttf", ".otf"}, false);
}

// ---- a tiny font to test the reader on ---------------------------------------------------------

void put16(std::string& s, uint32_t v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v >> 16);
    put16(s, v & 0xFFFF);
}

/// An OpenType file holding only a 'cmap' with a format 4 subtable (A-C by delta, U+55B5
/// through the glyph array, U+4E00 mapped to .notdef) and a format 12 one (U+1F600-1F601).
std::string tinyFont() {
    std::string f4;
    const uint32_t segs = 4;
    // The length is written as 0 and filled in below. The last three fields are search hints,
    // which readFormat4 does not read.
    put16(f4, 4), put16(f4, 0), put16(f4, 0), put16(f4, segs * 2), put16(f4, 0), put16(f4, 0), put16(f4, 0);
    for (uint32_t end : {0x43u, 0x4E00u, 0x55B5u, 0xFFFFu}) put16(f4, end);
    put16(f4, 0);
    for (uint32_t start : {0x41u, 0x4E00u, 0x55B5u, 0xFFFFu}) put16(f4, start);
    // 0x10000 - 0x40 is 0xFFC0 and gives A to C the glyphs 1 to 3. The second delta brings U+4E00
    // to exactly 0, which is .notdef.
    for (uint32_t delta : {0x10000u - 0x40u, 0x10000u - 0x4E00u, 0u, 1u}) put16(f4, delta & 0xFFFF);
    // idRangeOffset of segment 2 points just past the offsets array: 2 slots ahead.
    for (uint32_t offset : {0u, 0u, 4u, 0u}) put16(f4, offset);
    put16(f4, 7);  // glyph of U+55B5
    // Puts the real length, 50 bytes here, into bytes 2 and 3, high byte first.
    f4.replace(2, 2, std::string{static_cast<char>(f4.size() >> 8), static_cast<char>(f4.size() & 0xFF)});

    std::string f12;
    // The length of 28 is the 16-byte header plus one 12-byte group.
    put16(f12, 12), put16(f12, 0), put32(f12, 28), put32(f12, 0), put32(f12, 1);
    put32(f12, 0x1F600), put32(f12, 0x1F601), put32(f12, 10);

    std::string cmap;
    put16(cmap, 0), put16(cmap, 2);
    // Subtables begin at byte 20 of the 'cmap': a 4-byte header and two 8-byte records. The second
    // follows the 50 bytes of f4, at byte 70.
    put16(cmap, 3), put16(cmap, 1), put32(cmap, 4 + 16);
    put16(cmap, 3), put16(cmap, 10), put32(cmap, 4 + 16 + static_cast<uint32_t>(f4.size()));
    cmap += f4 + f12;

    std::string font;
    put32(font, 0x4F54544F), put16(font, 1), put16(font, 16), put16(font, 0), put16(font, 0);
    font += "cmap";
    // Checksum, offset and length. The table starts at byte 28, behind the header and its single
    // directory record; readCmap uses only the offset.
    put32(font, 0), put32(font, 12 + 16), put32(font, static_cast<uint32_t>(cmap.size()));
    return font + cmap;
}

std::u32string u32(std::string_view s) { return decodeUtf8(s).text; }

}  // namespace

TEST(FontCoverage, Utf8DecodingIsStrict) {
    struct Case {
        std::string bytes;
        std::optional<size_t> errorAt;
        std::u32string text;
    };
    const std::vector<Case> cases = {
        {"a\xE5\x96\xB5", std::nullopt, U"a\u55B5"},        // 喵
        {"\xF0\x9F\x98\x80", std::nullopt, U"\U0001F600"},  // four bytes
        {"ab\x80", 2, {}},                                  // stray continuation byte
        {"\xC0\xAF", 0, {}},                                // overlong '/'
        {"\xE0\x80\xAF", 0, {}},                            // overlong in three bytes
        {"\xED\xA0\x80", 0, {}},                            // a surrogate
        {"\xF4\x90\x80\x80", 0, {}},                        // above U+10FFFF
        {"x\xE5\x96", 1, {}},                               // cut short at the end
        {"\xE5\x41\xB5", 0, {}},                            // continuation replaced by ASCII
    };
    for (const Case& c : cases) {
        const Decoded d = decodeUtf8(c.bytes);
        EXPECT_EQ(d.errorAt, c.errorAt) << "bytes " << c.bytes;
        // The text is compared only for valid input, as the failing cases state just the offset of
        // the bad sequence.
        if (!c.errorAt) {
            EXPECT_EQ(d.text, c.text) << "bytes " << c.bytes;
        }
    }
}

TEST(FontCoverage, FindsStringLiteralsOnlyOutsideCommentsAndCharacters) {
    struct Case {
        const char* source;
        std::vector<std::u32string> literals;
    };
    const std::vector<Case> cases = {
        {"// \"注释\"\nf(\"喵\");", {U"喵"}},           {"/* \"注释\" */ g(\"镇\"); /* \"又\" */", {U"镇"}},
        {"char q = '\"'; h(\"草\");", {U"草"}},         {"int n = 1'000'000; k(\"树\");", {U"树"}},
        {"auto s = u8\"塔\" L\"山\";", {U"塔", U"山"}}, {"auto r = R\"x(光\"之\")x\";", {U"光\"之\""}},
        {"f(\"\\u55B5\\n\\\"\\x41\");", {U"喵\""}},     {"auto c = u'\"'; m(\"宫\");", {U"宫"}},
    };
    for (const Case& c : cases) {
        std::vector<std::u32string> got;
        for (const Text& t : stringLiterals(u32(c.source))) got.push_back(t.chars);
        EXPECT_EQ(got, c.literals) << c.source;
    }
}

TEST(FontCoverage, ReadsCmapFormats4And12AndRejectsCutFiles) {
    const std::string font = tinyFont();
    Coverage cov;
    ASSERT_EQ(readCmap(font, cov), std::nullopt);
    for (char32_t c : {U'A', U'B', U'C', U'\u55B5', U'\U0001F600', U'\U0001F601'})
        EXPECT_TRUE(cov.has(c)) << hexName(c);
    // @ and D lie right beside the A-C segment and catch an end that is off by one. U+4E00 is in a
    // segment but maps to glyph 0.
    for (char32_t c : {U'@', U'D', U'\u4E00', U'\u55B4', U'\U0001F602', U'\uFFFF'})
        EXPECT_FALSE(cov.has(c)) << hexName(c);

    // The whole font is 126 bytes. The cuts end in the header (0 and 11), in the 'cmap' header
    // that starts at byte 28 (30), in the format 4 arrays (86) and in the last format 12 group
    // (125).
    for (size_t cut : {size_t{0}, size_t{11}, size_t{30}, font.size() - 40, font.size() - 1}) {
        Coverage partial;
        EXPECT_NE(readCmap(std::string_view(font).substr(0, cut), partial), std::nullopt) << "cut at " << cut;
    }
}

TEST(FontCoverage, XmlTextDecodesCharacterReferences) {
    const auto lines = xmlText(U"<string>&#21941;&#x9547;&amp;</string>\n<key>a</key>");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].chars, U"<string>喵镇&amp;</string>");
    EXPECT_EQ(lines[1].line, 2);
}

TEST(FontCoverage, BundledFontCoversEveryTextOfTheGame) {
    const auto fonts = bundledFonts();
    // Without this, an empty folder would let the loop below run zero times and the test pass.
    ASSERT_FALSE(fonts.empty()) << "no .ttf or .otf in data/fonts";
    for (const fs::path& path : fonts) {
        SCOPED_TRACE(path.filename().string());
        // A fresh table for each font: every bundled font must cover all texts alone, not together
        // with the others.
        Coverage cov;
        const auto error = readCmap(readBytes(path), cov);
        // The message is evaluated only when the assertion fails, and then error does hold a text.
        ASSERT_EQ(error, std::nullopt) << *error;
        // Printable ASCII is required whether or not a text uses it at present, and so is the
        // punctuation below.
        for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(cov.has(c)) << hexName(c);
        for (char32_t c : u32("喵喵镇，。！？～《》…“”"))
            EXPECT_TRUE(cov.has(c)) << utf8(c) << " " << hexName(c);

        const auto problems = uncovered(cov);
        std::string report;
        // Lists at most 50 problems and counts the rest: 120 would give 50 lines and "... and 70
        // more".
        for (size_t k = 0; k < problems.size() && k < 50; ++k) report += "\n  " + problems[k];
        if (problems.size() > 50) report += "\n  ... and " + std::to_string(problems.size() - 50) + " more";
        EXPECT_TRUE(problems.empty())
            << problems.size() << " problems: text characters the font lacks (add them to "
            << "art/font/charset.txt "
            << "and run tools/content/font.py):" << report;
    }
}
