#pragma once
/// The one process-wide object of the game: owns the player profile, the required data (the
/// items dictionary and the other files start-up checks) and the bridge to the host; plays the
/// sound effects by number. The clocks and coordinates are `Models`' static functions.
/// Created by the first `shared()` call and kept for the life of the process.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/shell/RequiredData.h"
#include "engine/core/Value.h"

class PlayerClass;

/// The calls the game makes to its host. `Tovira_android` answers them; with no Java-call
/// facility (`Tovira_android(nullptr)`) it is the host that has none of the methods.
class Bridge {
public:
    virtual ~Bridge() = default;
    virtual void c2d_showBanner() = 0;
    virtual void c2d_hideBanner() = 0;
    virtual void c2d_fullad() = 0;
    /// Starts a rewarded video for the placement text ("0", "1" or "2"); a reward arrives later.
    virtual void c2d_fullad_TV(const std::string& placement) = 0;
    virtual void c2d_exit_game() = 0;
    virtual void c2d_moregames() = 0;
    /// Shows the rating prompt with the given player-facing text.
    virtual void c2d_comment(const std::string& text) = 0;
    /// Non-zero when sound effects are to be on; 0 without a host.
    virtual int c2d_get_integration() = 0;
    /// True when the title shows the other-games button; false without a host.
    virtual bool c2d_is_showMore() = 0;
};

class GameManager {
public:
    /// The manager; made on the first call (which loads the profile from the current settings
    /// store and the required data). A manager belongs to the store it was made from: once the
    /// shared store has been replaced, the next call makes a fresh manager from the new one
    /// rather than saving one store's profile into another. `Services::install` makes it.
    static GameManager* shared();
    /// Drops the manager so that the next `shared()` builds a fresh one (tests only).
    static void resetForTests();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    /// The player profile; never null.
    PlayerClass* player() const { return _player.get(); }
    /// The host bridge; never null (a host-less `Tovira_android(nullptr)` until the host sets its own).
    Bridge* bridge() const { return _bridge.get(); }
    /// Replaces the bridge (the host does this at start-up); null puts back the host-less one.
    void setBridge(std::unique_ptr<Bridge> bridge);

    /// "items.plist" keyed by item number as decimal text. Empty (never null) when a required
    /// file is missing or malformed; `loadError()` then says which.
    engine::Dict* itemsDict() const { return _data.items(); }
    /// The required data files, read once when the manager was made.
    const RequiredData& data() const { return _data; }
    /// Empty when every required file loaded; otherwise the message start-up stops with.
    const std::string& loadError() const { return _data.error(); }

    /// The map chosen on the world map (0 is the tutorial map); read by the board screen.
    int mapNumber() const { return _mapNumber; }
    void setMapNumber(int map) { _mapNumber = map; }

    /// Clock seconds (`Models::getTSNow()`) from which the board's video offer may show again.
    int boardVideoReadyTS() const { return _boardVideoReadyTS; }
    void setBoardVideoReadyTS(int ts) { _boardVideoReadyTS = ts; }
    /// Clock seconds from which the world map's video offer may show again.
    int worldVideoReadyTS() const { return _worldVideoReadyTS; }
    void setWorldVideoReadyTS(int ts) { _worldVideoReadyTS = ts; }

    /// Plays effect n (a kFxs number) once at full volume while the effects switch is on; a
    /// number outside the table plays nothing. Every request is remembered for the state dump.
    void playFx(int n);
    /// Flips the effects switch and stores it under "isFxON" (flushed at once).
    void toggleFx();
    bool isFxOn() const { return _fxOn; }
    /// Effect numbers requested through `playFx` since the previous call, oldest first.
    std::vector<int> takeRequestedEffects();

    /// The file name effect n plays ("se_click1.ogg"), drawing the random stem number where the
    /// table has one; empty for a number outside the table.
    static std::string fxFileName(int n);

    /// Banner and advert requests, forwarded to the bridge.
    void adShow();
    void adHidden();
    void fullAd();
    void fullAd_TV(const std::string& placement);
    void moregame();

    /// True when at least 64800 s (18 h) have passed since the last free dial spin.
    bool getRaffleIsFree() const;
    /// Earned dial spins plus one when the free spin is due.
    int getRaffleTimes() const;
    /// Keeps the dial's stored state within what play can make: the last free spin and the
    /// last video reset no later than now (a clock set back would otherwise hold them back for
    /// as long as it was set back), earned spins not below 0, today's videos from 0 to 10.
    /// Saves the profile when anything changed.
    void boundRaffleState();

private:
    GameManager();

    /// The store the profile was loaded from (its serial number).
    uint64_t _store = 0;
    std::unique_ptr<Bridge> _bridge;
    RequiredData _data;
    int _mapNumber = 0;
    int _boardVideoReadyTS = 0;
    int _worldVideoReadyTS = 0;
    std::unique_ptr<PlayerClass> _player;
    bool _fxOn = true;
    std::vector<int> _requestedFx;
};
