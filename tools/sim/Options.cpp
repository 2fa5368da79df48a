// The simulator's command line: every count must be a whole number in its range.
#include "Options.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Accepts digits only, which shuts out the signs and leading spaces strtoll would take. On failure
// out keeps its old value.
bool wholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
    // The largest long long has 19 digits. Longer text is refused, leading zeros included, while
    // 19 nines pass here and are caught by the range error from strtoll.
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

// The ranges and defaults in this text are written out by hand; they must be changed together with
// parseSimOptions and the initial values in SimOptions.
const char* simUsage() {
    return "usage: meowtown-sim --map N --games N --strategy random|greedy [--seed N] [--jobs N]\n"
           "                    [--turns N] [--csv FILE] [--json FILE] [--chart FILE.svg] [--data DIR]\n"
           "\n"
           "Plays N games of one map (1 to 8) on the game's own rules and prints what they reached:\n"
           "the settlement levels, final score quartiles, turns, the coins the results would pay and\n"
           "how the games ended.\n"
           "\n"
           "  --map N          the map, 1 to 8\n"
           "  --games N        how many games (1 to 1000000)\n"
           "  --strategy S     random (any legal action) or greedy (the best-scoring preview)\n"
           "  --seed N         the run's seed (default 1); game i plays the same with any --jobs\n"
           "  --jobs N         worker processes (default: one per core)\n"
           "  --turns N        a game stops after N confirmed actions (default 3000)\n"
           "  --csv FILE       one row per game\n"
           "  --json FILE      the summary as JSON\n"
           "  --chart FILE.svg the score distribution with the level bounds (needs python3-matplotlib:\n"
           "                   scripts/deps.sh --sim)\n"
           "  --data DIR       the game's data folder (default: the source tree's data/)\n"
           "  --help           this text\n";
}

// Walks the arguments once, and options that take a value move the index past it. An option given
// twice keeps its last value. The first bad argument ends the parse with its message.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    bool haveMap = false, haveGames = false, haveStrategy = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help returns at once, so later arguments are not looked at and the required options may
        // be absent.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        // Takes the next argument as the value, whatever it looks like, and advances the loop's
        // own index so the value is not read as an option. The name a stays bound to the option
        // itself, so messages still name it after the index has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Adds the range check to value. Both helpers set the error text before returning false,
        // so callers only need to return nullopt.
        auto number = [&](long long lo, long long hi, long long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!wholeNumber(text, lo, hi, out)) {
                error = a + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not \"" + text + "\"";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "--map") {
            std::string text;
            if (!value(text)) return std::nullopt;
            // Parsed without number so that the message can speak of maps instead of a range.
            if (!wholeNumber(text, 1, 8, n)) {
                error = "unknown map \"" + text + "\": the maps are 1 to 8";
                return std::nullopt;
            }
            o.map = static_cast<int>(n);
            haveMap = true;
        } else if (a == "--games") {
            if (!number(1, 1000000, n)) return std::nullopt;
            // The range check above keeps the number within int, so the cast loses nothing.
            o.games = static_cast<int>(n);
            haveGames = true;
        } else if (a == "--strategy") {
            std::string text;
            if (!value(text)) return std::nullopt;
            auto s = strategyFromName(text);
            if (!s) {
                error = "unknown strategy \"" + text + "\": use random or greedy";
                return std::nullopt;
            }
            o.strategy = *s;
            haveStrategy = true;
        } else if (a == "--seed") {
            // Zero is a valid seed. The upper bound fits a long long and negatives are refused, so
            // the cast to uint64_t keeps the value.
            if (!number(0, 999999999999999999LL, n)) return std::nullopt;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--jobs") {
            // An explicit 0 is refused; that value stays reserved for the default, one worker per
            // core.
            if (!number(1, 1024, n)) return std::nullopt;
            o.jobs = static_cast<int>(n);
        } else if (a == "--turns") {
            if (!number(1, 10000000, n)) return std::nullopt;
            o.turns = static_cast<int>(n);
        } else if (a == "--csv") {
            if (!value(o.csv)) return std::nullopt;
        } else if (a == "--json") {
            if (!value(o.json)) return std::nullopt;
        } else if (a == "--chart") {
            if (!value(o.chart)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.data)) return std::nullopt;
        } else {
            // Words without dashes end up here too, as there are no positional arguments.
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // SimOptions has initial values for these three, so only the flags can tell whether the user
    // gave them.
    if (!haveMap || !haveGames || !haveStrategy) {
        error = "--map, --games and --strategy are required";
        return std::nullopt;
    }
    return o;
}
