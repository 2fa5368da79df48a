/*
 * Holds the player's progress in memory and copies it to and from the flat key-value settings
 * store. Construction loads the profile first and the usage counters second; after that the fields
 * and dictionaries are the working copy, and changes reach the store when saveProfile runs. Nested
 * data such as maps, lists and the board is flattened into numbered keys, so the loading and
 * saving halves must build their keys with the same helpers. newGame resets one map's saved state,
 * while the undo pair works on the live score, board, depot and cache fields.
 */
#include "PlayerClass.h"

#include <algorithm>
#include <cstdio>

#include "WhyClass.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using engine::Array;
using engine::Dict;
using engine::RefPtr;
using engine::SettingsStore;

namespace {

// Maps are numbered from 1, so loops run from 1 to this value inclusive and mapState refuses
// anything outside that range.
constexpr int kMapCount = 8;
// Must equal the number of entries in the stock table of stockDefault, which is indexed by slot
// without a check.
constexpr int kStockSlots = 7;
constexpr int kBoardSide = 6;

/// The names of the counters saved by the last run, comma separated, so that the next run can
/// read them back (the store has no way to list its keys).
constexpr const char* kUsageNamesKey = "usageNames";
/// Bounds on the stored name list, so a damaged text cannot make the load crawl.
constexpr size_t kMaxUsageNames = 4096;
constexpr size_t kMaxUsageNameLength = 64;

std::string text(int n) { return WhyClass::stringWithIntFunc(n); }

// Gives keys such as "map_3_score". A result over 63 characters would be cut by snprintf, so names
// must stay short enough to remain distinct.
std::string mapKey(int map, const char* name) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map_%i_%s", map, name);
    return buf;
}

// Entry keys of a list or of the stock: map 3, "storeLeft", slot 2 gives "map_3_storeLeft_2".
std::string mapIndexKey(int map, const char* name, int index) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map_%i_%s_%i", map, name, index);
    return buf;
}

// The store's key for a cell, with x before y: map 2, x 4, y 1 gives "map_2_chessboard_4_1". The
// board in memory uses cellKey instead.
std::string chessboardKey(int map, int x, int y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map_%i_chessboard_%i_%i", map, x, y);
    return buf;
}

// The key of a cell inside a board dictionary. loadMap writes with it and saveMap looks up with
// it, so both must change together.
std::string cellKey(int x, int y) {
    return WhyClass::pointToStringFunc({static_cast<float>(x), static_cast<float>(y)});
}

std::string numberedKey(const char* prefix, int n) { return prefix + text(n); }

/// Default stock of slot i: slot 2 holds 8 only on map 6.
const char* stockDefault(int map, int slot) {
    static const char* kStock[kStockSlots] = {"8", "8", "12", "12", "12", "8", "8"};
    if (map == 6 && slot == 2) return "8";
    return kStock[slot];
}

/// A stored length read as a count of entries: a negative one is no entries, and a huge one
/// is cut to what the list can really hold.
int boundedLength(int stored, int cap) { return std::clamp(stored, 0, cap); }

// The stored length decides how many entries are read, after it is cut to 0..cap. A missing entry
// becomes an empty text and still takes its place, so the later ones keep their positions.
RefPtr<Array> readList(SettingsStore& store, int map, const char* lengthName, const char* entryName,
                       int cap) {
    auto list = Array::create();
    int n = boundedLength(store.getIntegerForKey(mapKey(map, lengthName), 0), cap);
    for (int i = 0; i < n; ++i) list->push(store.getStringForKey(mapIndexKey(map, entryName, i), ""));
    return list;
}

// Entries are written first and their count last. A null list is saved as length 0. When a list
// shrinks from 5 to 2, the old entries 2 to 4 stay in the store, but readList stops at the new
// length and does not see them.
void writeList(SettingsStore& store, int map, const Array* list, const char* lengthName,
               const char* entryName) {
    int n = 0;
    if (list) {
        for (const auto& v : *list) store.setStringForKey(mapIndexKey(map, entryName, n++), v.asString());
    }
    store.setIntegerForKey(mapKey(map, lengthName), n);
}

void logEntry(const char* method) { engine::log("[-%s]@[%s]", method, "Classes/PlayerClass"); }

}  // namespace

PlayerClass::PlayerClass()
    : mapDict(Dict::create()),
      buyachsDict(Dict::create()),
      usageDict(Dict::create()),
      wallDict(Dict::create()),
      storeLeftArray(Array::create()),
      storeCacheArray(Array::create()),
      depotArray(Array::create()),
      chessboardDict(Dict::create()),
      undoDict(Dict::create()) {
    logEntry("PlayerClass");
    // The initialiser list has already made the dictionaries, which loadProfile fills with set()
    // without testing them.
    loadProfile();
    // The counts of earlier runs are read back once, so that every save adds to them instead
    // of replacing them with this run's counts.
    loadUsage();
}

// Returns a pointer into `mapDict`, which keeps the ownership, or null for a map outside 1 to 8.
// Callers must test for null, as newGame does.
engine::Dict* PlayerClass::mapState(int map) const {
    if (map < 1 || map > kMapCount) return nullptr;
    return mapDict->dictFor(text(map));
}

// Builds a new list on each call, so maps do not share one. Map 6 gets 8, 8, 8, 12, 12, 8, 8; the
// others have 12 in slot 2.
RefPtr<Array> PlayerClass::freshStoreStock(int map) {
    auto stock = Array::create();
    for (int slot = 0; slot < kStockSlots; ++slot) stock->push(stockDefault(map, slot));
    return stock;
}

// Each read names its own default, so a new player starts with 350 gold and 1500 moves, and a key
// absent from an older save is filled in the same way.
void PlayerClass::loadProfile() {
    logEntry("loadProfile");
    SettingsStore& store = SettingsStore::shared();
    gold = store.getIntegerForKey("gold", 350);
    move = store.getIntegerForKey("move", 1500);
    moveTotal = store.getIntegerForKey("moveTotal", 0);
    played = store.getIntegerForKey("played", 0);
    loginGiftStamp = store.getIntegerForKey("loginGiftStamp", 0);
    loginGiftCount = store.getIntegerForKey("loginGiftCount", 0);
    godnessPoint = store.getIntegerForKey("godnessPoint", 100);
    isRookie = store.getBoolForKey("isRookie", true);
    isComment = store.getBoolForKey("isComment", false);
    isCashed = store.getBoolForKey("isCashed", false);
    raffleTS = store.getIntegerForKey("raffleTS", 0);
    raffleTimes = store.getIntegerForKey("raffleTimes", 0);
    cjTS = store.getIntegerForKey("cjTS", 0);
    cjTimes = store.getIntegerForKey("cjTimes", 0);
    spRewords = store.getIntegerForKey("spRewords", 10);
    videoADCDTS = store.getIntegerForKey("videoADCDTS", 0);
    version = store.getStringForKey("version", "1.7.0.5");

    for (int m = 1; m <= kMapCount; ++m) mapDict->set(text(m), loadMap(m));

    for (int j = 1; j <= 4; ++j) buyachsDict->set(text(j), store.getStringForKey(numberedKey("buyachsDict_", j), "0"));

    // Wallpaper 1 is always owned, whatever the store says.
    wallDict->set("1", "1");
    for (int k = 2; k <= 6; ++k) wallDict->set(text(k), store.getStringForKey(numberedKey("wallDict_", k), "0"));

    // saveProfile sets "isInited", so this branch runs when no profile has been saved yet and
    // writes the defaults just loaded.
    if (!store.getBoolForKey("isInited", false)) saveProfile();
}

// Builds one map's state from the store without touching `mapDict`; the caller puts it there. The
// values are kept as texts, including numbers and flags, and map 1 alone is unlocked by default.
RefPtr<Dict> PlayerClass::loadMap(int m) const {
    SettingsStore& store = SettingsStore::shared();
    auto state = Dict::create();
    state->set("unlock", store.getStringForKey(mapKey(m, "unlock"), m == 1 ? "1" : "0"));
    state->set("passedMoves", store.getStringForKey(mapKey(m, "passedMoves"), "0"));
    state->set("isEnd", store.getStringForKey(mapKey(m, "isEnd"), "0"));
    state->set("isNew", store.getStringForKey(mapKey(m, "isNew"), "1"));
    state->set("score", store.getStringForKey(mapKey(m, "score"), "0"));
    state->set("highScore", store.getStringForKey(mapKey(m, "highScore"), "0"));
    state->set("stonesCount", store.getStringForKey(mapKey(m, "stonesCount"), "0"));

    auto stock = Array::create();
    // The stock always has seven slots, so no length is stored for it, unlike the two lists below.
    for (int slot = 0; slot < kStockSlots; ++slot)
        stock->push(store.getStringForKey(mapIndexKey(m, "storeLeft", slot), stockDefault(m, slot)));
    state->set("storeLeftArray", stock);

    state->set("storeCacheArray", readList(store, m, "storeCacheLength", "storeCache", kMaxStoredQueue));
    state->set("depotArray", readList(store, m, "depotArrayLength", "depotArray", kMaxStoredDepot));

    auto board = Dict::create();
    for (int y = 0; y < kBoardSide; ++y)
        for (int x = 0; x < kBoardSide; ++x)
            board->set(cellKey(x, y), store.getStringForKey(chessboardKey(m, x, y), "0"));
    state->set("chessboardDict", board);
    return state;
}

// Writes the whole profile and flushes at the end. Map data comes from `mapDict`, so live fields
// such as `chessboardDict` or `depotArray` are not saved by this call unless they have been put
// into the map's state.
void PlayerClass::saveProfile() {
    logEntry("saveProfile");
    SettingsStore& store = SettingsStore::shared();
    store.setBoolForKey("isInited", true);
    store.setIntegerForKey("gold", gold);
    store.setIntegerForKey("move", move);
    store.setIntegerForKey("moveTotal", moveTotal);
    store.setIntegerForKey("played", played);
    store.setIntegerForKey("loginGiftStamp", loginGiftStamp);
    store.setIntegerForKey("loginGiftCount", loginGiftCount);
    store.setIntegerForKey("godnessPoint", godnessPoint);
    store.setBoolForKey("isRookie", isRookie);
    store.setBoolForKey("isComment", isComment);
    store.setBoolForKey("isCashed", isCashed);
    store.setStringForKey("version", version);
    store.setIntegerForKey("raffleTS", raffleTS);
    store.setIntegerForKey("raffleTimes", raffleTimes);
    store.setIntegerForKey("cjTS", cjTS);
    store.setIntegerForKey("cjTimes", cjTimes);
    store.setIntegerForKey("spRewords", spRewords);
    store.setIntegerForKey("videoADCDTS", videoADCDTS);

    for (int m = 1; m <= kMapCount; ++m) {
        // Loading makes all eight; a missing one (a caller replaced `mapDict`) saves as begun.
        Dict* state = mapState(m);
        if (!state) {
            // The replacement is read from the store, so values saved earlier for that map are
            // written back rather than reset.
            mapDict->set(text(m), loadMap(m));
            state = mapState(m);
        }
        saveMap(m, *state);
    }

    for (int j = 1; j <= 4; ++j) store.setStringForKey(numberedKey("buyachsDict_", j), buyachsDict->stringFor(text(j)));

    // Counter names are joined with commas and loadUsage splits on them, so a name must not
    // contain a comma. The list is rebuilt from `usageDict` on every save.
    std::string names;
    for (const auto& [name, count] : *usageDict) {
        store.setStringForKey("usageDict_" + name, count.asString());
        if (!names.empty()) names += ',';
        names += name;
    }
    store.setStringForKey(kUsageNamesKey, names);

    for (int k = 1; k <= 6; ++k) store.setStringForKey(numberedKey("wallDict_", k), wallDict->stringFor(text(k)));

    engine::log("saveProfile - flush");
    store.flush();
}

void PlayerClass::saveMap(int m, const Dict& state) const {
    SettingsStore& store = SettingsStore::shared();
    static const char* kScalars[] = {"passedMoves", "unlock", "isEnd", "isNew", "score", "highScore", "stonesCount"};
    for (const char* name : kScalars) store.setStringForKey(mapKey(m, name), state.stringFor(name));

    if (const Array* stock = state.arrayFor("storeLeftArray")) {
        int slot = 0;
        for (const auto& v : *stock) store.setStringForKey(mapIndexKey(m, "storeLeft", slot++), v.asString());
    }
    writeList(store, m, state.arrayFor("storeCacheArray"), "storeCacheLength", "storeCache");
    writeList(store, m, state.arrayFor("depotArray"), "depotArrayLength", "depotArray");

    const Dict* board = state.dictFor("chessboardDict");
    for (int y = 0; y < kBoardSide; ++y) {
        for (int x = 0; x < kBoardSide; ++x) {
            // A cell absent from the dictionary is written as "0" instead of being skipped.
            // newGame depends on this: it installs an empty board, and the save then overwrites
            // all 36 old cells.
            const engine::Value* v = board ? board->find(cellKey(x, y)) : nullptr;
            store.setStringForKey(chessboardKey(m, x, y), v ? v->asString() : "0");
        }
    }
}

// Walks the comma-separated names and fetches each counter by its own key. For "a,b" it takes "a"
// at 0, moves to 2, takes "b", then stands at 4, past the size of 3, and stops. An empty list
// gives one empty name, which is skipped.
void PlayerClass::loadUsage() {
    SettingsStore& store = SettingsStore::shared();
    std::string names = store.getStringForKey(kUsageNamesKey, "");
    size_t start = 0;
    size_t read = 0;
    while (start <= names.size() && read < kMaxUsageNames) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        std::string name = names.substr(start, comma - start);
        // Moves on before the checks below, since their `continue` would otherwise meet the same
        // name again without end.
        start = comma + 1;
        if (name.empty() || name.size() > kMaxUsageNameLength) continue;
        ++read;
        std::string key = "usageDict_" + name;
        std::string stored = store.getStringForKey(key, "");
        if (stored.empty()) continue;
        // Counts of this run made before the load (none in practice) are added on top.
        int now = usageDict->intFor(name);
        usageDict->set(name, text(engine::Value(stored).asInt() + now));
    }
}

// Changes the counter in memory; the next saveProfile stores it. At the top of the range,
// 2147483647 plus 1 becomes -2147483648.
void PlayerClass::addUsage(const std::string& name, int n) {
    int count = usageDict->intFor(name);
    // Wrap like the 32-bit counter it is, without overflowing in C++.
    usageDict->set(name, text(static_cast<int>(static_cast<unsigned>(count) + static_cast<unsigned>(n))));
}

// Puts one map back to its beginning and saves the whole profile. "unlock" and "highScore" are
// left alone, so they survive a restart. An unknown map number changes and saves nothing. The live
// fields of this object are not touched here.
void PlayerClass::newGame(int map) {
    Dict* state = mapState(map);
    if (!state) return;
    state->set("isEnd", "0");
    state->set("isNew", "1");
    state->set("score", "0");
    state->set("stonesCount", "0");
    state->set("passedMoves", "0");
    state->set("storeLeftArray", freshStoreStock(map));
    state->set("storeCacheArray", Array::create());
    state->set("depotArray", Array::create());
    state->set("chessboardDict", Dict::create());
    saveProfile();
}

// Keeps a single step: each call replaces the earlier snapshot. Gold, moves and the store's stock
// are not part of it, so an undo does not give them back.
void PlayerClass::saveUndo() {
    auto snapshot = Dict::create();
    snapshot->set("score", text(score));
    snapshot->set("depot", depotArray);
    snapshot->set("storeCache", storeCacheArray);
    snapshot->set("chessboard", chessboardDict);
    undoDict = snapshot;
}

// Does nothing until a snapshot exists. The containers are deep copies, so play after an undo
// cannot alter the snapshot and it can be restored again. A missing part becomes an empty
// container, never null.
void PlayerClass::loadUndo() {
    if (undoDict->empty()) return;
    score = undoDict->intFor("score");
    const Dict* board = undoDict->dictFor("chessboard");
    const Array* depot = undoDict->arrayFor("depot");
    const Array* cache = undoDict->arrayFor("storeCache");
    chessboardDict = board ? board->deepCopy() : Dict::create();
    depotArray = depot ? depot->deepCopy() : Array::create();
    storeCacheArray = cache ? cache->deepCopy() : Array::create();
}
