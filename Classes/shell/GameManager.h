#pragma once
/// The one process-wide object of the game: owns the player profile, the clock and coordinate
/// object, the items dictionary and the bridge to the host; plays the sound effects by number.
/// Created by the first `shared()` call and kept for the life of the process.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.h"

class PlayerClass;
class Models;

/// The calls the game makes to its host. This base answers as a host that has none of the
/// methods: each call writes its log line and its missing-method line and returns the default
/// (0, false). The host bridge derives from it and answers for real.
class Bridge {
public:
    virtual ~Bridge() = default;
    virtual void c2d_showBanner();
    virtual void c2d_hideBanner();
    virtual void c2d_fullad();
    /// Starts a rewarded video for the placement text ("0", "1" or "2"); a reward arrives later.
    virtual void c2d_fullad_TV(const std::string& placement);
    virtual void c2d_exit_game();
    virtual void c2d_moregames();
    /// Shows the rating prompt with the given player-facing text.
    virtual void c2d_comment(const std::string& text);
    /// Non-zero when sound effects are to be on; 0 without a host.
    virtual int c2d_get_integration();
    /// True when the title shows the other-games button; false without a host.
    virtual bool c2d_is_showMore();
};

class GameManager {
public:
    /// The manager; made on the first call (which loads the profile and the items dictionary).
    static GameManager* shared();
    /// Drops the manager so that the next `shared()` builds a fresh one (tests only).
    static void resetForTests();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    /// The player profile; never null.
    PlayerClass* player() const { return _player.get(); }
    /// The clock and coordinate object; never null.
    Models* models() const { return _models.get(); }
    /// The host bridge; never null (a host-less `Bridge` until the host sets its own).
    Bridge* bridge() const { return _bridge.get(); }
    /// Replaces the bridge (the host does this at start-up); null puts back the host-less one.
    void setBridge(std::unique_ptr<Bridge> bridge);

    /// "items.plist" keyed by item number as decimal text. Empty (never null) when the file is
    /// missing or malformed; `loadError()` then says why.
    engine::Dict* itemsDict() const { return _itemsDict.get(); }
    /// Empty when the items dictionary loaded; otherwise the message start-up stops with.
    const std::string& loadError() const { return _loadError; }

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

    /// How the board screen is opened again after a new game (scene kind 1). The screens set
    /// it to go through their transition; until then the board scene replaces the running one.
    /// The callback runs on the main loop thread and may replace the running scene.
    void setOpenBoardHook(std::function<void()> hook) { _openBoard = std::move(hook); }
    /// Opens the board screen through the hook; false (nothing done) when no hook is set.
    bool openBoard();

private:
    GameManager();
    void loadItems();

    std::unique_ptr<Bridge> _bridge;
    engine::RefPtr<engine::Dict> _itemsDict;
    std::string _loadError;
    int _mapNumber = 0;
    int _boardVideoReadyTS = 0;
    int _worldVideoReadyTS = 0;
    std::unique_ptr<PlayerClass> _player;
    std::unique_ptr<Models> _models;
    bool _fxOn = true;
    std::vector<int> _requestedFx;
    std::function<void()> _openBoard;
};
