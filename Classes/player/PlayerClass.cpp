#include "Classes/player/PlayerClass.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/ui/WhyClass.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using engine::Array;
using engine::Dict;
using engine::RefPtr;
using engine::SettingsStore;

namespace {

constexpr int kMapCount = 8;
constexpr int kStockSlots = 7;
constexpr int kBoardSide = 6;

/// The names of the counters saved by the last run, comma separated, so that the next run can
/// read them back (the store has no way to list its keys).
constexpr const char* kUsageNamesKey = "usageNames";
/// Bounds on the stored name list, so a damaged text cannot make the load crawl.
constexpr size_t kMaxUsageNames = 4096;
constexpr size_t kMaxUsageNameLength = 64;

std::string text(int n) { return WhyClass::stringWithIntFunc(n); }

std::string mapKey(int map, const char* name) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map_%i_%s", map, name);
    return buf;
}

std::string mapIndexKey(int map, const char* name, int index) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map_%i_%s_%i", map, name, index);
    return buf;
}

/// Cell (x, y) is entry y * 6 + x.
constexpr int cellIndex(int x, int y) { return y * kBoardSide + x; }

/// The board's cell keys, "{x,y}", made once: every save walks all 36 of every map.
const std::string& cellKey(int x, int y) {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k(kBoardSide * kBoardSide);
        for (int y = 0; y < kBoardSide; ++y)
            for (int x = 0; x < kBoardSide; ++x)
                k[cellIndex(x, y)] =
                    WhyClass::pointToStringFunc({static_cast<float>(x), static_cast<float>(y)});
        return k;
    }();
    return keys[cellIndex(x, y)];
}

/// The store keys of one map that every save writes, made once.
struct MapKeys {
    std::string scalar[7];  ///< in `kScalars` order
    std::string storeLeft[kStockSlots];
    std::string chessboard[kBoardSide * kBoardSide];
    std::string queueLength, depotLength;
};

constexpr const char* kScalars[] = {"passedMoves", "unlock",    "isEnd",      "isNew",
                                    "score",       "highScore", "stonesCount"};

const MapKeys& keysOf(int map) {
    static const std::vector<MapKeys> keys = [] {
        std::vector<MapKeys> all(kMapCount + 1);
        for (int m = 1; m <= kMapCount; ++m) {
            for (int i = 0; i < 7; ++i) all[m].scalar[i] = mapKey(m, kScalars[i]);
            for (int i = 0; i < kStockSlots; ++i) all[m].storeLeft[i] = mapIndexKey(m, "storeLeft", i);
            all[m].queueLength = mapKey(m, "storeCacheLength");
            all[m].depotLength = mapKey(m, "depotArrayLength");
            for (int y = 0; y < kBoardSide; ++y)
                for (int x = 0; x < kBoardSide; ++x) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "map_%i_chessboard_%i_%i", m, x, y);
                    all[m].chessboard[cellIndex(x, y)] = buf;
                }
        }
        return all;
    }();
    return keys[map];
}

const std::string& chessboardKey(int map, int x, int y) { return keysOf(map).chessboard[cellIndex(x, y)]; }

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

/// Sets a text unless the store already holds it. Every save walks all ~560 keys of the
/// profile and its maps while a turn changes only a handful; the store's own buffer is the
/// dearer place to find that out.
void putString(SettingsStore& store, const std::string& key, const std::string& value) {
    static const std::string kAbsent(
        "\x01"
        "absent");
    if (store.getStringForKey(key, kAbsent) != value) store.setStringForKey(key, value);
}

/// Where each fixed key of a save keeps its last written text: the profile's own keys, then
/// per map its scalars, stock, list lengths and cells, then the flags.
constexpr size_t kProfileSlots = 24;
constexpr size_t kMapSlots = 7 + kStockSlots + 2 + kBoardSide * kBoardSide;
constexpr size_t mapSlot(int map, size_t i) {
    return kProfileSlots + static_cast<size_t>(map - 1) * kMapSlots + i;
}
constexpr size_t kFlagSlots = mapSlot(kMapCount + 1, 0);
constexpr size_t kAllSlots = kFlagSlots + 4 + 6;
/// The lists of a map saved entry by entry: stock beyond its slots, queue, depot.
constexpr int kListsPerMap = 3;

}  // namespace

/// Hands a save's keys to the store, skipping every fixed key whose text is what this profile
/// last gave the same store: a save walks all ~560 keys while a turn changes a handful, and
/// the store's buffer is a dear place to find that out. Keys of variable number (queue, depot,
/// counters) are compared against the store itself.
class PlayerClass::Writer {
public:
    explicit Writer(PlayerClass& p)
        : _store(SettingsStore::shared()),
          _last(p._lastSaved),
          _listed(p._lastListed),
          _usage(p._lastUsage),
          _seen(p._lastMapSeen),
          _usageSeen(p._lastUsageSeen) {
        if (p._lastSavedTo != &_store || _last.size() != kAllSlots) {
            _last.assign(kAllSlots, std::nullopt);
            _listed.assign(kMapCount * kListsPerMap, {});
            _usage.clear();
            _seen.assign(kMapCount + 1, {});
            _usageSeen = {};
            p._lastSavedTo = &_store;
        }
    }
    SettingsStore& store() { return _store; }

    void text(size_t slot, const std::string& key, std::string_view value) {
        if (fresh(_last[slot], value)) _store.setStringForKey(key, std::string(value));
    }
    /// A value of a map's dictionary, compared as it stands (no copy when it is a text).
    void value(size_t slot, const std::string& key, const engine::Value* v) {
        static const std::string kEmpty;
        if (!v) return text(slot, key, kEmpty);
        if (const std::string* t = v->stringIf()) return text(slot, key, *t);
        text(slot, key, v->asString());
    }
    void integer(size_t slot, const std::string& key, int value) {
        char buf[16];
        if (fresh(_last[slot], decimal(value, buf))) _store.setIntegerForKey(key, value);
    }
    void boolean(size_t slot, const std::string& key, bool value) {
        if (fresh(_last[slot], value ? "true" : "false")) _store.setBoolForKey(key, value);
    }
    /// Entry `index` of list `list` (0 stock beyond its slots, 1 queue, 2 depot) of map `map`;
    /// its key is made only when the entry changed since the last save.
    void listed(int map, int list, int index, const char* entryName, const engine::Value& v) {
        auto& texts = _listed[static_cast<size_t>((map - 1) * kListsPerMap + list)];
        if (texts.size() <= static_cast<size_t>(index)) texts.resize(static_cast<size_t>(index) + 1);
        const std::string* t = v.stringIf();
        std::string other = t ? std::string() : v.asString();
        std::string_view value = t ? std::string_view(*t) : std::string_view(other);
        if (fresh(texts[static_cast<size_t>(index)], value))
            _store.setStringForKey(mapIndexKey(map, entryName, index), std::string(value));
    }
    /// A usage counter; true when its name had not been saved before.
    bool usage(const std::string& name, const engine::Value& count) {
        const std::string* t = count.stringIf();
        std::string text = t ? *t : count.asString();
        auto it = _usage.find(name);
        bool isNew = it == _usage.end();
        if (!isNew && it->second == text) return false;
        _store.setStringForKey("usageDict_" + name, text);
        if (isNew)
            _usage.emplace(name, std::move(text));
        else
            it->second = std::move(text);
        return isNew;
    }
    void untracked(const std::string& key, const std::string& value) { putString(_store, key, value); }

private:
    static std::string_view decimal(int n, char (&buf)[16]) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
        return ec == std::errc() ? std::string_view(buf, static_cast<size_t>(end - buf)) : std::string_view();
    }
    static bool fresh(std::optional<std::string>& last, std::string_view value) {
        if (last && *last == value) return false;
        last.emplace(value);
        return true;
    }

    SettingsStore& _store;
    std::vector<std::optional<std::string>>& _last;
    std::vector<std::vector<std::optional<std::string>>>& _listed;
    std::unordered_map<std::string, std::string>& _usage;

public:
    /// False when the usage counters are as they were at the last save.
    bool usageChanged(const Dict* usage) {
        if (usage == _usageSeen.first && usage && usage->revision() == _usageSeen.second) return false;
        _usageSeen = {usage, usage ? usage->revision() : 0};
        return true;
    }
    /// True when map `map` is as it was at its last save; else remembers it as it is now.
    bool unchanged(int map, const PlayerClass::MapSeen& now) {
        PlayerClass::MapSeen& last = _seen[static_cast<size_t>(map)];
        if (last == now) return true;
        last = now;
        return false;
    }

private:
    std::vector<PlayerClass::MapSeen>& _seen;
    std::pair<const void*, uint64_t>& _usageSeen;
};

namespace {

RefPtr<Array> readList(SettingsStore& store, int map, const char* lengthName, const char* entryName,
                       int cap) {
    auto list = Array::create();
    int n = boundedLength(store.getIntegerForKey(mapKey(map, lengthName), 0), cap);
    for (int i = 0; i < n; ++i) list->push(store.getStringForKey(mapIndexKey(map, entryName, i), ""));
    return list;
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
    loadProfile();
    // The counts of earlier runs are read back once, so that every save adds to them instead
    // of replacing them with this run's counts.
    loadUsage();
}

engine::Dict* PlayerClass::mapState(int map) const {
    if (map < 1 || map > kMapCount) return nullptr;
    static const std::vector<std::string> kNames = {"", "1", "2", "3", "4", "5", "6", "7", "8"};
    return mapDict->dictFor(kNames[static_cast<size_t>(map)]);
}

RefPtr<Array> PlayerClass::freshStoreStock(int map) {
    auto stock = Array::create();
    for (int slot = 0; slot < kStockSlots; ++slot) stock->push(stockDefault(map, slot));
    return stock;
}

void PlayerClass::loadProfile() {
    logEntry("loadProfile");
    // What the store holds is read afresh; the next save writes everything again.
    _lastSaved.clear();
    SettingsStore& store = SettingsStore::shared();
    // Balances and counts have no meaning below 0; time stamps are kept as stored.
    auto count = [&store](const char* key, int fallback) {
        return std::max(0, store.getIntegerForKey(key, fallback));
    };
    gold = count("gold", 350);
    ownGold.reset();
    move = count("move", 1500);
    moveTotal = count("moveTotal", 0);
    played = count("played", 0);
    loginGiftStamp = store.getIntegerForKey("loginGiftStamp", 0);
    loginGiftCount = count("loginGiftCount", 0);
    godnessPoint = count("godnessPoint", 100);
    isRookie = store.getBoolForKey("isRookie", true);
    isComment = store.getBoolForKey("isComment", false);
    isCashed = store.getBoolForKey("isCashed", false);
    raffleTS = store.getIntegerForKey("raffleTS", 0);
    raffleTimes = count("raffleTimes", 0);
    cjTS = store.getIntegerForKey("cjTS", 0);
    cjTimes = count("cjTimes", 0);
    spRewords = count("spRewords", 10);
    videoADCDTS = store.getIntegerForKey("videoADCDTS", 0);
    version = store.getStringForKey("version", "1.7.0.5");

    for (int m = 1; m <= kMapCount; ++m) mapDict->set(text(m), loadMap(m));

    for (int j = 1; j <= 4; ++j)
        buyachsDict->set(text(j), store.getStringForKey(numberedKey("buyachsDict_", j), "0"));

    // Wallpaper 1 is always owned, whatever the store says.
    wallDict->set("1", "1");
    for (int k = 2; k <= 6; ++k)
        wallDict->set(text(k), store.getStringForKey(numberedKey("wallDict_", k), "0"));

    if (!store.getBoolForKey("isInited", false)) saveProfile();
}

RefPtr<Dict> PlayerClass::loadMap(int m) const {
    SettingsStore& store = SettingsStore::shared();
    auto state = Dict::create();
    state->set("unlock", store.getStringForKey(mapKey(m, "unlock"), m == 1 ? "1" : "0"));
    // Scores and counts are held at 0 and up, in the form the game writes them.
    auto count = [&](const char* name) {
        return text(std::max(0, WhyClass::intFromStringFunc(store.getStringForKey(mapKey(m, name), "0"))));
    };
    state->set("passedMoves", count("passedMoves"));
    state->set("isEnd", store.getStringForKey(mapKey(m, "isEnd"), "0"));
    state->set("isNew", store.getStringForKey(mapKey(m, "isNew"), "1"));
    state->set("score", count("score"));
    state->set("highScore", count("highScore"));
    state->set("stonesCount", count("stonesCount"));

    auto stock = Array::create();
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

void PlayerClass::saveProfile() {
    logEntry("saveProfile");
    Writer w(*this);
    size_t slot = 0;
    w.boolean(slot++, "isInited", true);
    const std::pair<const char*, int> counters[] = {{"gold", ownCoins()},
                                                    {"move", move},
                                                    {"moveTotal", moveTotal},
                                                    {"played", played},
                                                    {"loginGiftStamp", loginGiftStamp},
                                                    {"loginGiftCount", loginGiftCount},
                                                    {"godnessPoint", godnessPoint}};
    for (const auto& [key, value] : counters) w.integer(slot++, key, value);
    w.boolean(slot++, "isRookie", isRookie);
    w.boolean(slot++, "isComment", isComment);
    w.boolean(slot++, "isCashed", isCashed);
    w.text(slot++, "version", version);
    const std::pair<const char*, int> stamps[] = {{"raffleTS", raffleTS},   {"raffleTimes", raffleTimes},
                                                  {"cjTS", cjTS},           {"cjTimes", cjTimes},
                                                  {"spRewords", spRewords}, {"videoADCDTS", videoADCDTS}};
    for (const auto& [key, value] : stamps) w.integer(slot++, key, value);

    for (int m = 1; m <= kMapCount; ++m) {
        // Loading makes all eight; a missing one (a caller replaced `mapDict`) saves as begun.
        Dict* state = mapState(m);
        if (!state) {
            mapDict->set(text(m), loadMap(m));
            state = mapState(m);
        }
        saveMap(w, m, *state);
    }

    // The flags' keys and the numbers they are filed under, made once.
    static const std::vector<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6"};
    static const std::vector<std::string> kBuyKeys = {
        "", numberedKey("buyachsDict_", 1), numberedKey("buyachsDict_", 2), numberedKey("buyachsDict_", 3),
        numberedKey("buyachsDict_", 4)};
    static const std::vector<std::string> kWallKeys = {"",
                                                       numberedKey("wallDict_", 1),
                                                       numberedKey("wallDict_", 2),
                                                       numberedKey("wallDict_", 3),
                                                       numberedKey("wallDict_", 4),
                                                       numberedKey("wallDict_", 5),
                                                       numberedKey("wallDict_", 6)};
    for (int j = 1; j <= 4; ++j)
        w.value(kFlagSlots + static_cast<size_t>(j - 1), kBuyKeys[static_cast<size_t>(j)],
                buyachsDict->find(kDigits[static_cast<size_t>(j)]));

    // The counters are walked only when one changed; the list of names changes only when a
    // counter is saved for the first time.
    bool newName = false;
    if (w.usageChanged(usageDict.get()))
        for (const auto& [name, count] : *usageDict) newName = w.usage(name, count) || newName;
    if (newName) {
        std::string names;
        for (const auto& [name, count] : *usageDict) {
            if (!names.empty()) names += ',';
            names += name;
        }
        w.untracked(kUsageNamesKey, names);
    }

    for (int k = 1; k <= 6; ++k)
        w.value(kFlagSlots + 4 + static_cast<size_t>(k - 1), kWallKeys[static_cast<size_t>(k)],
                wallDict->find(kDigits[static_cast<size_t>(k)]));

    engine::log("saveProfile - flush");
    w.store().flush();
}

void PlayerClass::saveMap(Writer& w, int m, const Dict& state) const {
    // A map that is not being played keeps its objects unchanged from save to save.
    MapSeen now;
    const engine::Ref* containers[5] = {&state, state.arrayFor("storeLeftArray"),
                                        state.arrayFor("storeCacheArray"), state.arrayFor("depotArray"),
                                        state.dictFor("chessboardDict")};
    for (size_t i = 0; i < 5; ++i) {
        now.containers[i] = containers[i];
        if (i == 0)
            now.revisions[i] = state.revision();
        else if (i < 4)
            now.revisions[i] = containers[i] ? static_cast<const Array*>(containers[i])->revision() : 0;
        else
            now.revisions[i] = containers[i] ? static_cast<const Dict*>(containers[i])->revision() : 0;
    }
    if (w.unchanged(m, now)) return;

    const MapKeys& keys = keysOf(m);
    size_t slot = 0;
    static const std::vector<std::string> kScalarNames(std::begin(kScalars), std::end(kScalars));
    for (int i = 0; i < 7; ++i) w.value(mapSlot(m, slot++), keys.scalar[i], state.find(kScalarNames[i]));

    static const std::string kStock = "storeLeftArray", kQueue = "storeCacheArray", kDepot = "depotArray";
    const Array* stock = state.arrayFor(kStock);
    for (int i = 0; i < kStockSlots; ++i, ++slot)
        if (stock && static_cast<size_t>(i) < stock->size())
            w.value(mapSlot(m, slot), keys.storeLeft[i], &stock->at(static_cast<size_t>(i)));
    if (stock)
        for (size_t i = kStockSlots; i < stock->size(); ++i)
            w.listed(m, 0, static_cast<int>(i), "storeLeft", stock->at(i));

    auto writeList = [&](const Array* list, int which, const std::string& lengthKey, const char* entryName) {
        int n = 0;
        if (list)
            for (const auto& v : *list) w.listed(m, which, n++, entryName, v);
        w.integer(mapSlot(m, slot++), lengthKey, n);
    };
    writeList(state.arrayFor(kQueue), 1, keys.queueLength, "storeCache");
    writeList(state.arrayFor(kDepot), 2, keys.depotLength, "depotArray");

    const Dict* board = state.dictFor("chessboardDict");
    static const std::string kEmpty = "0";
    // Boards are built in row order, so the entries are usually met in the order walked here;
    // only a board in another order is looked up key by key.
    std::vector<Dict::Item>::const_iterator next, last;
    if (board) {
        next = board->begin();
        last = board->end();
    }
    for (int y = 0; y < kBoardSide; ++y) {
        for (int x = 0; x < kBoardSide; ++x) {
            const std::string& key = cellKey(x, y);
            const engine::Value* v = nullptr;
            if (board && next != last && next->first == key)
                v = &(next++)->second;
            else if (board)
                v = board->find(key);
            if (v)
                w.value(mapSlot(m, slot++), chessboardKey(m, x, y), v);
            else
                w.text(mapSlot(m, slot++), chessboardKey(m, x, y), kEmpty);
        }
    }
}

void PlayerClass::loadUsage() {
    SettingsStore& store = SettingsStore::shared();
    std::string names = store.getStringForKey(kUsageNamesKey, "");
    size_t start = 0;
    size_t read = 0;
    while (start <= names.size() && read < kMaxUsageNames) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        std::string name = names.substr(start, comma - start);
        start = comma + 1;
        if (name.empty() || name.size() > kMaxUsageNameLength) continue;
        ++read;
        std::string key = "usageDict_" + name;
        std::string stored = store.getStringForKey(key, "");
        if (stored.empty()) continue;
        // Counts of this run made before the load (none in practice) are added on top.
        int now = usageDict->intFor(name);
        usageDict->set(name,
                       text(WhyClass::addClampedFunc(std::max(0, WhyClass::intFromStringFunc(stored)), now)));
    }
}

void PlayerClass::addUsage(const std::string& name, int n) {
    int count = usageDict->intFor(name);
    usageDict->set(name, text(WhyClass::addClampedFunc(count, n)));
}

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

void PlayerClass::saveUndo() {
    auto snapshot = Dict::create();
    snapshot->set("score", text(score));
    snapshot->set("depot", depotArray);
    snapshot->set("storeCache", storeCacheArray);
    snapshot->set("chessboard", chessboardDict);
    undoDict = snapshot;
}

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
