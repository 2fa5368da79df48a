/*
 * Installs the process-wide services from a setup, filling each null source or store with a
 * default, and later puts them back. Installing moves the parts out of the setup and drops the
 * game manager last, so the next one is built from the new services. Resetting first removes what
 * uses the services and only then the services themselves. The log sink is first in and last out,
 * so lines logged in between still reach it.
 */
#include "Classes/shell/Services.h"

#include "Classes/shell/GameManager.h"
#include "Classes/shell/Tovira_android.h"
#include "engine/core/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

std::unique_ptr<engine::RandomSource> orSystem(std::unique_ptr<engine::RandomSource> source) {
    return source ? std::move(source) : std::make_unique<engine::SystemRandom>();
}

}  // namespace

void Services::install(ServiceSetup setup) {
    engine::setLogSink(std::move(setup.log));
    engine::FileUtils::setSearchPaths(std::move(setup.searchPaths));
    engine::Random::setSource(orSystem(std::move(setup.rules)));
    engine::LookRandom::setSource(orSystem(std::move(setup.look)));
    engine::Clock::setSource(setup.clock ? std::move(setup.clock) : std::make_unique<engine::SystemClock>());
    engine::SettingsStore::setShared(setup.store ? std::move(setup.store)
                                                 : engine::SettingsStore::openInMemory());
    // The next `GameManager::shared()` loads the profile and the data from what was just set.
    GameManager::resetForTests();
}

void Services::reset() {
    // Scenes first: they hold the profile and the caches' pictures, and the world map its slot.
    engine::Director::shared().end();
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
    // A reward left in the queue would be paid into the profile of the next manager.
    Tovira_android::dropVideoRewards();
    Tovira_android::setWorldReward(nullptr);
    // The manager goes before the store its profile was loaded from.
    GameManager::resetForTests();
    engine::SettingsStore::setShared(nullptr);
    engine::Clock::setSource(std::make_unique<engine::SystemClock>());
    engine::Random::setSource(std::make_unique<engine::SystemRandom>());
    engine::LookRandom::setSource(std::make_unique<engine::SystemRandom>());
    engine::FileUtils::setSearchPaths({});
    engine::setLogSink(nullptr);
}
