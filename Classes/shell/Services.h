#pragma once
/// The process's mutable services, made in one place and in one order, so that nothing depends
/// on which service happened to be set before another was first used:
///
///   1. the log sink, 2. the file lookup, 3. the two random streams, 4. the clock, 5. the
///   settings store; the director, caches and audio player come with the backend; and last
///   6. the game manager (with the profile and the required data), made by the first
///   `GameManager::shared()` from the store and folders installed before it, and bound to
///   that store.
///
/// The host calls `Services::install` once at start-up, after its backend is up, then asks the
/// manager whether the required data loaded; tests install at the start of a case and call
/// `Services::reset` at its end to have every service as a fresh process has it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

struct ServiceSetup {
    engine::LogSink log;                           ///< null: lines go nowhere
    std::vector<std::string> searchPaths;          ///< the data folders, first searched first
    std::unique_ptr<engine::RandomSource> rules;   ///< null: the system's random source
    std::unique_ptr<engine::RandomSource> look;    ///< null: the system's random source
    std::unique_ptr<engine::ClockSource> clock;    ///< null: the system clock
    std::unique_ptr<engine::SettingsStore> store;  ///< null: a store in memory
};

namespace Services {
/// Installs the services in the order above, dropping a game manager made from earlier ones.
void install(ServiceSetup setup);
/// Puts every service back: ends the director (its scenes go, and the world map with them),
/// empties the frame and texture caches, drops the queued video rewards and the world map's
/// reward receiver, the game manager and the store, and restores the system random streams and
/// clock, no search paths and no log sink. The audio player and renderer stay the backend's.
void reset();
}  // namespace Services
