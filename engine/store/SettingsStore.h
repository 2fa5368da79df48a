#pragma once
/// The settings store: the game's save file of flat keys, each holding an integer, a boolean,
/// a real or a text. Sets are buffered in memory (gets see them at once) and reach the file
/// only on `flush()`, which commits all of them in one SQLite transaction. A killed process
/// therefore loses at most what was set since the last flush, and the file always holds the
/// state of one flush or another, never a mix.
///
/// Reading a key written by a setter of another kind converts the stored text the way the
/// game's decimal texts convert: an absent key gives the default; a present key that holds a
/// non-numeric text reads as 0 (0.0, false), not as the default. A boolean reads as 1 or 0, a
/// real is cut toward zero as an integer, and texts read as booleans are true for "true",
/// "yes" (any case) and non-zero numbers. `getStringForKey` gives the stored text: integers in
/// decimal, booleans as "true"/"false", reals in their shortest exact text.
///
/// All calls belong to the main loop thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/store/StoredValue.h"

namespace engine {

class StoreDatabase;

/// What happened when the store file was opened; `recovered` is false for a plain open.
struct StoreOpenReport {
    bool recovered = false;  ///< the file could not be used as it was
    std::string message;     ///< for the player and the log; empty when nothing went wrong
    std::string movedTo;     ///< where the unusable file was kept; empty when nothing moved
    bool inMemory = false;   ///< no file could be used: this session's settings are not saved
};

class SettingsStore {
public:
    /// Opens (creating) the store file. A corrupt or unopenable file is moved aside to
    /// "<file>.corrupt-<unix time>[-n]" (kept, never deleted; its "-wal"/"-shm"/"-journal"
    /// companions go with it), a fresh store starts, and the reason is logged and put in
    /// report() so the game can tell the player. When not even a fresh file can be made,
    /// another program holds the file locked, or the disk is full or read-only (the file is
    /// then left as it is), the store lives in memory (report().inMemory).
    /// The folder must exist; it is not created.
    static std::unique_ptr<SettingsStore> open(const std::string& path);
    /// An in-memory store (tests, or the fallback when even a fresh file cannot be made).
    static std::unique_ptr<SettingsStore> openInMemory();
    /// A store with no database at all: a flush only takes the buffered sets as committed.
    /// For runs that save after every turn and keep nothing (the balance simulator).
    static std::unique_ptr<SettingsStore> openScratch();

    /// Closing discards unflushed sets, exactly as a killed process would.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const StoreOpenReport& report() const { return _report; }
    /// A number no other store of this process has had: tells a store from a later one made
    /// at the same address.
    uint64_t serial() const { return _serial; }

    /// Typed gets: the buffered or stored value converted as described above, or the default
    /// when the key was never set.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;

    /// Typed sets: buffered in memory until the next flush. Keys and texts may hold any bytes.
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);

    /// Commits buffered sets in one transaction writing only keys whose value changed.
    /// Returns false (and logs, and keeps the buffered values for a retry) when the write fails.
    bool flush();
    /// Why the last flush failed; empty after a successful flush.
    const std::string& lastError() const { return _lastError; }

    /// Called with a message for the player when a flush fails after the last one that
    /// succeeded (or after opening): a disk that stays full is told once, not at every turn.
    /// Every failure is still logged.
    void setTroubleHandler(std::function<void(const std::string& message)> handler);

    /// A fingerprint of everything the file holds (keys, kinds and texts, in any order). Each
    /// flush logs the fingerprint of the state it writes before writing it, so the log of a
    /// killed run says which states the file may hold.
    uint64_t digest() const { return _digest; }

    /// Rows the database inserted or changed for this store's flushes since it was opened
    /// (tests and benchmarks check that unchanged keys are not written).
    int64_t rowsWritten() const;

    /// The process-wide store the game uses; set once at start-up (desktop: the save folder;
    /// tests: a temporary or in-memory store). shared() never returns null: before
    /// setShared it is an in-memory store.
    static SettingsStore& shared();
    /// Replaces the shared store (null goes back to a fresh in-memory one on the next use).
    /// Unflushed sets of the store it replaces are discarded.
    static void setShared(std::unique_ptr<SettingsStore> store);

private:
    SettingsStore(std::unique_ptr<StoreDatabase> db, std::unordered_map<std::string, StoredValue> rows,
                  std::string path, StoreOpenReport report);
    /// A memory-only store for when no file can be used; `report` says why.
    static std::unique_ptr<SettingsStore> inMemoryFallback(const std::string& path, StoreOpenReport report);
    const StoredValue* find(const std::string& key) const;
    void set(const std::string& key, StoredValue value);

    std::unique_ptr<StoreDatabase> _db;
    std::unordered_map<std::string, StoredValue> _committed;  ///< what the file holds
    std::map<std::string, StoredValue> _pending;              ///< sets since the last flush
    std::string _path;
    StoreOpenReport _report;
    std::string _lastError;
    uint64_t _serial;
    bool _scratch = false;
    uint64_t _digest = 0;
    std::function<void(const std::string&)> _troubleHandler;
    bool _troubleTold = false;
};

}  // namespace engine
