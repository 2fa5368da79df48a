#pragma once
/// The first screen the binary opens, by --start: the game's title, world map or board screen
/// (the title unless told otherwise).
#include <string>

#include "Classes/world/AppDelegate.h"
#include "CommandLine.h"

namespace desktop {

/// The factory for the first scene; `note` says when a fallback stands in for a missing screen.
AppDelegate::SceneFactory firstSceneFactory(const StartScreen& start, std::string& note);

}  // namespace desktop
