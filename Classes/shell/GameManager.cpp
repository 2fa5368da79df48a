/*
 * Builds the one game manager on demand and ties it to the serial number of the settings store its
 * profile was read from. Advert calls pass straight to the bridge, which is set in the constructor
 * and replaced only by another non-null one. A sound effect goes from number to file name to audio
 * player, with the request noted on the way. The dial functions compare the clock with stamps kept
 * in the player profile, so their answers change with time even when nothing is stored.
 */
#include "Classes/shell/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/shell/kFxs.h"
#include "Classes/ui/WhyClass.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

namespace {

std::unique_ptr<GameManager> _singleton;

/// A free dial spin is due this many seconds after the last one (18 hours).
constexpr int kRaffleFreeAfter = 64800;
/// Videos a day that earn dial spins.
constexpr int kVideosPerDay = 10;

void logEntry(const char* method) { engine::log("[-%s]@[%s]", method, "Classes/GameManager"); }

}  // namespace

// --- the manager -------------------------------------------------------------------------

GameManager* GameManager::shared() {
    // A different serial means the store was replaced. The old manager is destroyed without
    // saving, and pointers taken from it earlier, its player included, dangle from here on.
    if (_singleton && _singleton->_store != engine::SettingsStore::shared().serial()) {
        engine::log("GameManager: the settings store was replaced; the profile is read from the new one");
        _singleton.reset();
    }
    // The constructor is private, so `std::make_unique` could not call it.
    if (!_singleton) _singleton.reset(new GameManager());
    return _singleton.get();
}

void GameManager::resetForTests() { _singleton.reset(); }

// `_singleton` is still null while this runs, so nothing called from here may use `shared()`: it
// would start building another manager.
GameManager::GameManager() {
    logEntry("GameManager");
    _store = engine::SettingsStore::shared().serial();
    _bridge = std::make_unique<Tovira_android>(nullptr);
    _player = std::make_unique<PlayerClass>();
    _boardVideoReadyTS = 0;
    // The result is not tested: a failed load leaves its message for `loadError()` and
    // construction goes on.
    _data.load();
    // Without a host to ask, the switch starts as the player last left it.
    _fxOn = engine::SettingsStore::shared().getBoolForKey("isFxON", true);
}

// Defined here because the header only declares `PlayerClass`, and `unique_ptr` needs the complete
// type to delete it.
GameManager::~GameManager() = default;

void GameManager::setBridge(std::unique_ptr<Bridge> bridge) {
    _bridge = bridge ? std::move(bridge) : std::make_unique<Tovira_android>(nullptr);
}

std::string GameManager::fxFileName(int n) {
    const kFxs::Effect* effect = kFxs::effectFor(n);
    if (!effect) return {};
    // With no choices the stem is the whole name; otherwise it is a printf format that takes one
    // int.
    if (effect->choices == 0) return std::string(effect->stem) + ".ogg";
    // The stem's number is drawn from the presentation stream: it only changes what is heard.
    char buf[64];
    // The modulo is done unsigned so that a large draw cannot turn negative. With 3 choices, a
    // draw of 7 gives 7 % 3 + 1 = 2.
    auto choices = static_cast<uint32_t>(effect->choices);
    std::snprintf(buf, sizeof buf, effect->stem,
                  static_cast<int>(engine::LookRandom::next32() % choices + 1));
    return std::string(buf) + ".ogg";
}

void GameManager::playFx(int n) {
    // Noted before the checks below, so muted and unknown numbers are reported too.
    _requestedFx.push_back(n);
    // Leaving before the name is looked up means a muted effect draws nothing from the
    // presentation stream.
    if (!_fxOn) return;
    std::string file = fxFileName(n);
    if (file.empty()) return;
    engine::AudioPlayer& audio = engine::Audio::shared();
    audio.setEffectsVolume(1.0f);
    audio.playEffect(file);
}

void GameManager::toggleFx() {
    _fxOn = !_fxOn;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setBoolForKey("isFxON", _fxOn);
    store.flush();
}

std::vector<int> GameManager::takeRequestedEffects() {
    std::vector<int> taken;
    taken.swap(_requestedFx);
    return taken;
}

void GameManager::adShow() {
    logEntry("adShow");
    _bridge->c2d_showBanner();
}

void GameManager::adHidden() {
    logEntry("adHidden");
    _bridge->c2d_hideBanner();
}

void GameManager::fullAd() {
    logEntry("fullAd");
    _bridge->c2d_fullad();
}

void GameManager::fullAd_TV(const std::string& placement) {
    logEntry("fullAd_TV");
    _bridge->c2d_fullad_TV(placement);
}

void GameManager::moregame() { _bridge->c2d_moregames(); }

bool GameManager::getRaffleIsFree() const {
    // Both readings are 32-bit clock seconds; the difference is taken wide so that a stamp
    // from a wildly different clock cannot overflow.
    int64_t since = static_cast<int64_t>(Models::getTSNow()) - _player->raffleTS;
    // The same as at least 64800: with a stamp of 1000, the spin is due at 65800 but not at 65799.
    return since > kRaffleFreeAfter - 1;
}

int GameManager::getRaffleTimes() const {
    return WhyClass::addClampedFunc(_player->raffleTimes, getRaffleIsFree() ? 1 : 0);
}

void GameManager::boundRaffleState() {
    PlayerClass& p = *_player;
    int now = Models::getTSNow();
    bool changed = false;
    // Each call adds to `changed`, so however many values are corrected the profile is saved once,
    // and not at all when they were in range.
    auto bound = [&changed](int& value, int lo, int hi) {
        int b = std::clamp(value, lo, hi);
        changed = changed || b != value;
        value = b;
    };
    bound(p.raffleTS, std::numeric_limits<int>::min(), now);
    bound(p.cjTS, std::numeric_limits<int>::min(), now);
    bound(p.raffleTimes, 0, std::numeric_limits<int>::max());
    bound(p.cjTimes, 0, kVideosPerDay);
    if (changed) p.saveProfile();
}
