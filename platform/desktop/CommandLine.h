#pragma once
/// The desktop binary's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// Which screen opens first.
struct StartScreen {
    enum class Kind { kTitle, kWorld, kBoard } kind = Kind::kTitle;
    int map = 0;  ///< board only
};

struct Options {
    std::string dataDir;
    std::string storeFile;
    std::optional<uint64_t> seed;
    std::optional<double> clock;  ///< Unix seconds
    StartScreen start;
    bool headless = false;
    std::string script;
    std::string screenshot;
    std::string dumpState;
    std::string record;
    int windowWidth = 0, windowHeight = 0;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

/// Parses the arguments after the program name; on a bad argument returns nothing and sets
/// `error` to a message naming it.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The --help text.
std::string usageText();

/// "meowtown <version>".
std::string versionText();

}  // namespace desktop
