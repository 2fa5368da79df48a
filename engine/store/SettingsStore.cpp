/*
 * Keeps settings in two layers, the committed rows and the sets made since, with a running
 * fingerprint of the first. Gets look in the buffer and then in the committed rows; sets touch
 * only the buffer. flush() compares the layers, writes the differing rows through StoreDatabase
 * and only then takes them into the committed layer, so a failed write changes neither layer nor
 * fingerprint. A store without a database runs the same code: a scratch store counts the write as
 * done, another one fails it and goes on from memory.
 */
#include "engine/store/SettingsStore.h"

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {
// FNV-1a over one row; rows are summed so that the order of the keys does not matter.
uint64_t rowDigest(const std::string& key, const StoredValue& value) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](std::string_view bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
        // Without it the texts "ab", "c" and "a", "bc" would feed the same bytes to the hash.
        h = (h ^ 0xffu) * 1099511628211ull;  // a separator no text can fake by itself
    };
    add(key);
    add(storedKindName(value.kind));
    add(value.text);
    return h;
}
}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<StoreDatabase> db,
                             std::unordered_map<std::string, StoredValue> rows, std::string path,
                             StoreOpenReport report)
    : _db(std::move(db)), _committed(std::move(rows)), _path(std::move(path)), _report(std::move(report)) {
    static uint64_t made = 0;
    _serial = ++made;
    // Reads the member because the rows parameter has been moved from by now.
    for (const auto& [key, value] : _committed) _digest += rowDigest(key, value);
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    StoreDatabase::OpenResult opened = StoreDatabase::openInMemory();
    StoreOpenReport report;
    if (!opened.db) {
        // Only an exhausted process gets here; the store still answers gets from its buffer.
        report.recovered = true;
        report.inMemory = true;
        report.message = "The settings store could not be made in memory (" + opened.error +
                         "); settings will not be kept.";
        log("settings store: %s", report.message.c_str());
    }
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(std::move(opened.db), std::move(opened.rows), ":memory:", std::move(report)));
}

std::unique_ptr<SettingsStore> SettingsStore::openScratch() {
    std::unique_ptr<SettingsStore> store(new SettingsStore(nullptr, {}, ":scratch:", {}));
    // This flag lets flush() succeed without a database; if it were unset, the null pointer would
    // make each write fail.
    store->_scratch = true;
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemoryFallback(const std::string& path,
                                                               StoreOpenReport report) {
    report.recovered = true;
    report.inMemory = true;
    log("settings store: %s", report.message.c_str());
    std::unique_ptr<SettingsStore> store = openInMemory();
    store->_path = path + " (in memory)";
    store->_report = std::move(report);
    return store;
}

const StoredValue* SettingsStore::find(const std::string& key) const {
    // The buffer comes first so that a get sees the newest set. The pointer reaches into the map
    // itself and, for a buffered key, dies when a successful flush() clears the buffer.
    if (auto it = _pending.find(key); it != _pending.end()) return &it->second;
    if (auto it = _committed.find(key); it != _committed.end()) return &it->second;
    return nullptr;
}

void SettingsStore::set(const std::string& key, StoredValue value) {
    // The last set of a key wins, and nothing is compared here: with 5 committed, setting 7 and
    // then 5 leaves an entry that flush() finds unchanged.
    _pending.insert_or_assign(key, std::move(value));
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const StoredValue* v = find(key);
    return v ? v->asInteger() : defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const StoredValue* v = find(key);
    return v ? v->asBool() : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const StoredValue* v = find(key);
    return v ? v->text : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const StoredValue* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const StoredValue* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, StoredValue::ofInteger(value));
}
void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, StoredValue::ofBool(value));
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, StoredValue::ofString(value));
}
void SettingsStore::setFloatForKey(const std::string& key, float value) {
    set(key, StoredValue::ofFloat(value));
}
void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    set(key, StoredValue::ofDouble(value));
}

bool SettingsStore::flush() {
    // The game saves every key of the profile after each turn; only the few that changed are
    // worth a write.
    std::vector<const StoreDatabase::Row*> changed;
    for (const auto& row : _pending) {
        auto it = _committed.find(row.first);
        if (it == _committed.end() || !(it->second == row.second)) changed.push_back(&row);
    }
    if (!changed.empty()) {
        // Worked out on a copy so that a failed write leaves _digest alone. Unsigned arithmetic
        // wraps, so subtracting a row's old hash undoes exactly what adding it did, even past
        // overflow.
        uint64_t next = _digest;
        for (const StoreDatabase::Row* row : changed) {
            if (auto it = _committed.find(row->first); it != _committed.end())
                next -= rowDigest(it->first, it->second);
            next += rowDigest(row->first, row->second);
        }
        log("settings store: writing %zu keys, state %016llx", changed.size(),
            static_cast<unsigned long long>(next));
        std::string error = "the store could not be made";
        if (!_scratch && (!_db || !_db->write(changed, error))) {
            _lastError = "flush of " + std::to_string(changed.size()) + " changed keys to " + _path +
                         " failed: " + error;
            log("settings store: %s", _lastError.c_str());
            // With no handler the flag stays false, so one installed later still hears of the next
            // failure. Being set before the call, it also keeps a flush made inside the handler
            // from telling again.
            if (!_troubleTold && _troubleHandler) {
                _troubleTold = true;
                _troubleHandler("The game could not be saved (" + error +
                                "). Play goes on, and the game is saved again at the next turn.");
            }
            return false;
        }
        // Must come before the buffer is cleared, because changed holds pointers into _pending.
        for (const StoreDatabase::Row* row : changed) _committed.insert_or_assign(row->first, row->second);
        _digest = next;
    }
    // Also reached when nothing changed: that counts as success, drops entries equal to their
    // committed rows and re-arms the trouble message.
    _pending.clear();
    _lastError.clear();
    _troubleTold = false;
    return true;
}

void SettingsStore::setTroubleHandler(std::function<void(const std::string& message)> handler) {
    _troubleHandler = std::move(handler);
}

int64_t SettingsStore::rowsWritten() const { return _db ? _db->totalChanges() : 0; }

namespace {
std::unique_ptr<SettingsStore>& sharedSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& SettingsStore::shared() {
    std::unique_ptr<SettingsStore>& slot = sharedSlot();
    if (!slot) slot = openInMemory();
    return *slot;
}

// Destroys the store held before, so references got earlier from shared() must not be used
// afterwards.
void SettingsStore::setShared(std::unique_ptr<SettingsStore> store) { sharedSlot() = std::move(store); }

}  // namespace engine
