#pragma once
/// The first screen the binary opens, by --start: the game's title, world map or board screen
/// (the title unless told otherwise).
#include <string>
#include <vector>

#include "Classes/world/AppDelegate.h"
#include "CommandLine.h"

namespace desktop {

/// The factory for the first scene; `note` says when a fallback stands in for a missing screen.
AppDelegate::SceneFactory firstSceneFactory(const StartScreen& start, std::string& note);

/// The atlases the first screen shows, which may be loaded (and their pictures set decoding)
/// before the screen is built; empty when the screen does not say.
std::vector<std::string> firstScreenAtlases(const StartScreen& start);

}  // namespace desktop
