#pragma once
/// Finding the game's data folder and the bundled font.
#include <string>
#include <vector>

namespace desktop {

/// Candidate data folders, first match wins: `explicitDir` (from --data) alone when given;
/// otherwise "data" beside the binary, the source tree's data, the installed data folder.
std::vector<std::string> dataRootCandidates(const std::string& explicitDir);

/// The first candidate that exists, or empty.
std::string findDataRoot(const std::vector<std::string>& candidates);

/// The search folders for one data root: itself and its images, sounds and fonts folders.
std::vector<std::string> searchPathsFor(const std::string& root);

/// The first *.ttf or *.otf (by name) in root/fonts, or empty.
std::string findFont(const std::string& root);

}  // namespace desktop
