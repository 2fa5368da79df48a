#pragma once
/// The player's whole persistent state: coins and moves, the dial and video counters, the
/// tutorial and rating flags, the saved state of each of the eight maps (`mapDict`), the usage
/// counters, and the working copy of the map being played with its one-step undo snapshot.
///
/// Screens change the fields directly and then call `saveProfile()`; there are no setters.
/// The settings store is read only in `loadProfile()` (and, once, the usage counters in the
/// constructor) and written only in `saveProfile()`.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

class PlayerClass {
public:
    /// Creates the empty dictionaries, loads the profile and then the stored usage counters.
    PlayerClass();

    /// Reads every profile key and every map's keys from the settings store with their
    /// defaults; on a first run (no "isInited") writes them all at once. Replaces every loaded
    /// field and every map dictionary; leaves `usageDict` and the working set alone.
    void loadProfile();
    /// Writes every profile key, every map's keys and the usage counters, then flushes.
    void saveProfile();

    /// Begins map 1..8 anew: clears its board, queue, depot, scores and restocks the store;
    /// keeps "unlock" and "highScore"; saves. Other numbers are ignored.
    void newGame(int map);

    /// Takes the undo snapshot of the working set (score, depot, queue, board).
    void saveUndo();
    /// Puts the snapshot back into the working set; nothing happens when there is none.
    void loadUndo();
    /// True while an undo snapshot is held.
    bool hasUndo() const { return !undoDict->empty(); }

    /// Adds n to the usage counter `name` (a missing or non-numeric count reads as 0).
    void addUsage(const std::string& name, int n);

    /// The dictionary of map 1..8 in `mapDict`, or null for any other number.
    engine::Dict* mapState(int map) const;
    /// Store stock of one map as a fresh array: map 6 sells a dearer item from slot 2.
    static engine::RefPtr<engine::Array> freshStoreStock(int map);

    // The profile record, under the game's own names.
    int gold = 350;
    /// While the tutorial plays on lent coins: the player's own, which saves write in place of
    /// `gold` and rewards are paid into. Empty otherwise; `loadProfile` clears it.
    std::optional<int> ownGold;
    /// The coins a reward is paid into: the player's own, also while the tutorial lends some.
    int& ownCoins() { return ownGold ? *ownGold : gold; }
    int move = 1500;
    int moveTotal = 0;
    int played = 0;
    int loginGiftStamp = 0;
    int loginGiftCount = 0;
    int godnessPoint = 100;
    bool isComment = false;
    bool isRookie = true;
    bool isCashed = false;
    int raffleTS = 0;
    int raffleTimes = 0;
    int cjTS = 0;
    int cjTimes = 0;
    int spRewords = 10;
    int videoADCDTS = 0;
    /// Map number text ("1".."8") to that map's dictionary.
    engine::RefPtr<engine::Dict> mapDict;
    engine::RefPtr<engine::Dict> buyachsDict;
    /// Counter name to decimal count text.
    engine::RefPtr<engine::Dict> usageDict;
    engine::RefPtr<engine::Dict> wallDict;
    std::string version = "1.7.0.5";

    // The working set of the map being played; reaches the store only through `mapDict`.
    int score = 0;
    int passedMoves = 0;
    int stonesCount = 0;
    int highScore = 0;
    /// Seven stock texts; shared with the open map's dictionary.
    engine::RefPtr<engine::Array> storeLeftArray;
    /// Upcoming items' OrgID texts as of the last map save; the last is the item in hand.
    engine::RefPtr<engine::Array> storeCacheArray;
    /// DisplayID texts of the depot cells' items, in row order.
    engine::RefPtr<engine::Array> depotArray;
    /// Cell key "{x,y}" to the cell's DisplayID text.
    engine::RefPtr<engine::Dict> chessboardDict;
    /// Empty, or the snapshot "score", "depot", "storeCache", "chessboard".
    engine::RefPtr<engine::Dict> undoDict;

    /// The most entries a stored queue or depot list is read with: a damaged length can
    /// neither allocate without bound nor stall the load.
    static constexpr int kMaxStoredQueue = 1024;
    static constexpr int kMaxStoredDepot = 36;

private:
    class Writer;
    engine::RefPtr<engine::Dict> loadMap(int map) const;
    void saveMap(Writer& w, int map, const engine::Dict& state) const;
    void loadUsage();

    /// The text each fixed key was last saved with, and the store it went to.
    std::vector<std::optional<std::string>> _lastSaved;
    const void* _lastSavedTo = nullptr;
    /// The same for the entries of each map's lists and for the usage counters by name.
    std::vector<std::vector<std::optional<std::string>>> _lastListed;
    std::unordered_map<std::string, std::string> _lastUsage;
    /// Each map's dictionary and its lists as of its last save, by container and revision: a
    /// map that nothing changed since is not walked again.
    struct MapSeen {
        const void* containers[5] = {};
        uint64_t revisions[5] = {};
        bool operator==(const MapSeen&) const = default;
    };
    std::vector<MapSeen> _lastMapSeen;
    std::pair<const void*, uint64_t> _lastUsageSeen;
};
