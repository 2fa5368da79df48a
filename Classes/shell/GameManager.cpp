#include "Classes/shell/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/kFxs.h"
#include "Classes/ui/WhyClass.h"
#include "engine/audio/Audio.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

namespace {

std::unique_ptr<GameManager> _singleton;

/// A free dial spin is due this many seconds after the last one (18 hours).
constexpr int kRaffleFreeAfter = 64800;
/// Videos a day that earn dial spins.
constexpr int kVideosPerDay = 10;

void logEntry(const char* method) { engine::log("[-%s]@[%s]", method, "Classes/GameManager"); }

/// The host-less bridge's two log lines for a call.
void missing(const char* tryLine, const char* missingLine) {
    engine::log("%s", tryLine);
    engine::log("%s", missingLine);
}

}  // namespace

// --- the host-less bridge ----------------------------------------------------------------

void Bridge::c2d_showBanner() { missing("try to take a c2d_showBanner", "c2d_showBanner not found"); }
void Bridge::c2d_hideBanner() { missing("try to take a c2d_hideBanner", "c2d_hideBanner not found"); }
void Bridge::c2d_fullad() { missing("try to take a c2d_fullad", "c2d_fullad not found"); }
void Bridge::c2d_fullad_TV(const std::string&) {
    missing("try to take a c2d_fullad_TV", "c2d_fullad_TV not found");
}
void Bridge::c2d_exit_game() { missing("c2d_exit_game", "c2d_exit 此函数不存在"); }
void Bridge::c2d_moregames() { missing("try to moregames", "c2d_moregames not found"); }
void Bridge::c2d_comment(const std::string&) {
    missing("try to pop up a android alert view", "c2d_android_comment not found");
}
int Bridge::c2d_get_integration() {
    missing("c2d_get_ismusic", "c2d_get_ismusic 此函数不存在");
    return 0;
}
bool Bridge::c2d_is_showMore() {
    missing("In c2d_is_showMore", "c2d_is_showMore 此函数不存在");
    return false;
}

// --- the manager -------------------------------------------------------------------------

GameManager* GameManager::shared() {
    if (!_singleton) _singleton.reset(new GameManager());
    return _singleton.get();
}

void GameManager::resetForTests() { _singleton.reset(); }

GameManager::GameManager() {
    logEntry("GameManager");
    _bridge = std::make_unique<Bridge>();
    _player = std::make_unique<PlayerClass>();
    _boardVideoReadyTS = 0;
    _models = std::make_unique<Models>();
    loadItems();
    // Without a host to ask, the switch starts as the player last left it.
    _fxOn = engine::SettingsStore::shared().getBoolForKey("isFxON", true);
}

GameManager::~GameManager() = default;

void GameManager::setBridge(std::unique_ptr<Bridge> bridge) {
    _bridge = bridge ? std::move(bridge) : std::make_unique<Bridge>();
}

void GameManager::loadItems() {
    _itemsDict = engine::Dict::create();
    std::string path = engine::FileUtils::fullPath("items.plist");
    if (path.empty()) {
        _loadError = "items.plist: not found in the data folders";
        engine::log("%s", _loadError.c_str());
        return;
    }
    engine::PlistResult result = engine::readPlistFile(path);
    if (!result.ok()) {
        _loadError = result.error;
    } else if (!result.root.isDict()) {
        _loadError = "items.plist: the top level is not a dictionary";
    } else {
        _itemsDict = result.root.dictRef();
        engine::log("itemsDict ok");
        return;
    }
    engine::log("%s", _loadError.c_str());
}

std::string GameManager::fxFileName(int n) {
    const char* stem = kFxs::stemFor(n);
    if (!stem) return {};
    char buf[64];
    switch (n) {
        case kFxs::kAmbience:
            std::snprintf(buf, sizeof buf, stem, static_cast<int>(engine::LookRandom::next32() % 5 + 1));
            break;
        case kFxs::kCharaScream:
        case kFxs::kCharaTalk:
            std::snprintf(buf, sizeof buf, stem, static_cast<int>((engine::LookRandom::next32() & 1) + 1));
            break;
        default:
            std::snprintf(buf, sizeof buf, "%s", stem);
            break;
    }
    return std::string(buf) + ".ogg";
}

void GameManager::playFx(int n) {
    _requestedFx.push_back(n);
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
    return since > kRaffleFreeAfter - 1;
}

int GameManager::getRaffleTimes() const {
    return WhyClass::addClampedFunc(_player->raffleTimes, getRaffleIsFree() ? 1 : 0);
}

void GameManager::boundRaffleState() {
    PlayerClass& p = *_player;
    int now = Models::getTSNow();
    bool changed = false;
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

bool GameManager::openBoard() {
    if (!_openBoard) return false;
    _openBoard();
    return true;
}
