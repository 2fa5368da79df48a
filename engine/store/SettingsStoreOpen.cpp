// Opening the store file, and what happens when the file cannot be used: it is moved aside
// (never deleted) so that the player's data survives for a later look, and a fresh store
// starts in its place.
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite keeps uncommitted or not yet checkpointed pages beside the file; they belong to the
// moved file, and a stale log left behind would be replayed into (or deleted by) a fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideTries = 1000;

/// False when files cannot be made or renamed in the folder that holds `path`.
bool folderWritable(const std::string& path) {
    std::error_code ec;
    fs::path folder = fs::absolute(path, ec).parent_path();
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool present(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

/// Renames the file (or whatever is there) and its companions to a free "<path>.corrupt-<t>"
/// name; returns that name, or empty with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
    std::string base = path + ".corrupt-" + std::to_string(Clock::now());
    std::string target = base;
    for (int n = 1; n <= kMaxAsideTries && (present(target) || present(target + "-wal")); ++n)
        target = base + "-" + std::to_string(n);
    if (present(target)) {
        error = "no free name beside it";
        return {};
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = "it could not be moved aside (" + ec.message() + ")";
        return {};
    }
    for (const char* suffix : kCompanions) {
        if (!present(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            error = std::string("its ") + suffix + " file could not be moved aside (" + ec.message() + ")";
            return {};
        }
    }
    return target;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path) {
    StoreDatabase::OpenResult opened = StoreDatabase::open(path);
    if (opened.db)
        return std::unique_ptr<SettingsStore>(
            new SettingsStore(std::move(opened.db), std::move(opened.rows), path, {}));

    StoreOpenReport report;
    const std::string reason = opened.error;
    if (opened.busy) {
        // A lock says nothing about the file's health: leave it where it is.
        report.message = "The settings store " + path + " is in use by another program (" + reason +
                         "); settings of this session will not be saved.";
        return inMemoryFallback(path, std::move(report));
    }
    if (opened.noRoom || (present(path) && !folderWritable(path))) {
        // Moving a sound save aside because the disk is full or its folder read-only would
        // start the next run afresh.
        report.message = "The settings store " + path + " cannot be written (" + reason +
                         "); it is kept as it is, and settings of this session will not be saved.";
        return inMemoryFallback(path, std::move(report));
    }
    if (!present(path)) {
        report.message = "The settings store " + path + " could not be created (" + reason +
                         "); settings of this session will not be saved.";
        return inMemoryFallback(path, std::move(report));
    }

    std::string moveError;
    std::string aside = moveAside(path, moveError);
    if (aside.empty()) {
        report.message = "The settings store " + path + " could not be read (" + reason + ") and " +
                         moveError + "; settings of this session will not be saved.";
        return inMemoryFallback(path, std::move(report));
    }
    report.movedTo = aside;

    StoreDatabase::OpenResult fresh = StoreDatabase::open(path);
    if (!fresh.db) {
        report.message = "The settings store " + path + " could not be read (" + reason +
                         "); it was kept as " + aside + ", but a fresh store could not be made (" +
                         fresh.error + "); settings of this session will not be saved.";
        return inMemoryFallback(path, std::move(report));
    }
    report.recovered = true;
    report.message = "The settings store " + path + " could not be read (" + reason + "); it was kept as " +
                     aside + " and a fresh store was started.";
    log("settings store: %s", report.message.c_str());
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(std::move(fresh.db), std::move(fresh.rows), path, std::move(report)));
}

}  // namespace engine
