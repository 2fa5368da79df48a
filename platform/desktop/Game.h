#pragma once
/// Runs the game on the desktop: data, saves and log, the SDL host, the application delegate
/// and the frame loop (real time in a window, fixed 1/60 s steps headless), with an optional
/// script, session recording, screenshot and state dump.
#include "CommandLine.h"

namespace desktop {

/// Runs until the window closes (or, headless, the script ends); returns the exit status.
int runGame(const Options& options);

}  // namespace desktop
