#pragma once
/// The state dump: one JSON object describing the running screen, its open overlays, the
/// profile, the settings of other screens and the effects requested since the previous dump.
/// Its keys are a stable interface that tools and QA scripts rely on.
#include <string>

#include "Json.h"

namespace engine {
class Node;
}

namespace desktop {

/// The class name of a node without its namespace ("GameScene").
std::string className(const engine::Node& node);

/// Builds the dump (takes the requested effects, so the next dump lists only newer ones).
Json buildStateDump();

/// Writes the dump to `path`; false with `error` set when it cannot be written.
bool writeStateDump(const std::string& path, std::string& error);

}  // namespace desktop
