// The desktop entry point: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "meowtown: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", desktop::versionText().c_str());
        return 0;
    }
    return desktop::runGame(*options);
}
