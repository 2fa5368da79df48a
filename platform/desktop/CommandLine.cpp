/*
 * Turns the argument list into Options, or into nullopt with a message for the user. One pass runs
 * from left to right, so a repeated option keeps its last value. Numbers must use up their whole
 * text, and file and folder names are stored without being looked at. Help and version only set
 * flags: parsing goes on, and a later mistake still fails the whole line.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace {
// The tutorial map is 0; the world map has maps 1 to 8.
constexpr int kLastMap = 8;

// Stricter than strtol: from_chars takes no leading blank or plus sign, a number too large for T
// sets ec, and "12x" fails because p stops before the end. For an unsigned T such as the seed,
// "-1" fails too. After a false return, out may already have been changed, as "12x" leaves 12 in
// it.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

bool parseReal(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Comparing with the full size refuses trailing text. strtod accepts "inf" and "nan" and turns
    // "1e999" into infinity; isfinite refuses all three.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// The prefix "board:" is 6 characters long, so "board:3" parses "3". "board:9" is a valid number
// but beyond kLastMap; it leaves 9 in out.map, which does no harm as the caller then drops its
// Options.
bool parseStart(const std::string& s, StartScreen& out) {
    if (s == "title")
        out.kind = StartScreen::Kind::kTitle;
    else if (s == "world")
        out.kind = StartScreen::Kind::kWorld;
    else if (s.rfind("board:", 0) == 0 && parseNumber(s.substr(6), out.map) && out.map >= 0 &&
             out.map <= kLastMap)
        out.kind = StartScreen::Kind::kBoard;
    else
        return false;
    return true;
}

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800x600x2" fails because
// "600x2" is not a whole number. Both sides must lie within 64 to 16384, ends included.
bool parseWindow(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

// The two literals are joined at compile time, so MEOWTOWN_VERSION must be defined as a quoted
// string.
std::string versionText() { return "meowtown " MEOWTOWN_VERSION; }

// Kept by hand beside the branches of parseCommandLine; a new option has to be added in both
// places.
std::string usageText() {
    return "usage: meowtown [options]\n"
           "  --data DIR            read the game's data from DIR\n"
           "  --store FILE          keep the saves in FILE instead of the save folder\n"
           "  --seed N              draw random numbers from a seeded generator\n"
           "  --clock UNIXSECONDS   start the clock at this time; it moves with game time\n"
           "  --start title|world|board:N   the first screen (board:N opens map N)\n"
           "  --headless            no window or sound; fixed 1/60 s steps as fast as possible\n"
           "  --script FILE         run the commands of FILE (see README.md)\n"
           "  --screenshot FILE     write a PNG of the last frame at exit\n"
           "  --dump-state FILE     write the game state as JSON at exit\n"
           "  --record FILE         write this session's input as a script\n"
           "  --window WxH          window size in pixels\n"
           "  --verbose             mirror the log to stderr\n"
           "  --help, --version\n";
}

// Expects the arguments without the program name, since index 0 is already read as an option.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value so that the loop does not read it as an option. The next argument
        // is taken whatever it looks like: "--data --headless" makes "--headless" the folder.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--store") {
            if (!value(o.storeFile)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--clock") {
            double t = 0;
            if (!value(v)) return std::nullopt;
            // Zero and fractions such as 1700000000.5 are accepted.
            if (!parseReal(v, t) || t < 0) {
                error = "--clock needs Unix seconds, not \"" + v + "\"";
                return std::nullopt;
            }
            o.clock = t;
        } else if (a == "--start") {
            if (!value(v)) return std::nullopt;
            if (!parseStart(v, o.start)) {
                // The range in this text is typed out, so it must change together with kLastMap.
                error = "--start takes title, world or board:N with N from 0 to 8, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!parseWindow(v, o.windowWidth, o.windowHeight)) {
                error = "--window takes WxH in pixels (64 to 16384), not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            // Names are compared whole, so "--seed=5" and a bare file name both end here.
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace desktop
