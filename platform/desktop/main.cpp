// The desktop entry point: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A screen's pictures are a few large blocks let go together when the screen goes. A fixed
    // threshold gives each block its own mapping, returned to the system when it is freed;
    // glibc's sliding one would soon put them on the heap, whose free middle stays resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
