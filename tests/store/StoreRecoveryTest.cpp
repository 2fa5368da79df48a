// A store file that cannot be used is moved aside and kept, and a fresh store takes its place;
// a write that fails is reported and can be retried. Nothing here may crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/StoreTestSupport.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kNow = 1700000000;

/// Fills a real store file with enough keys to span many pages.
void makeStore(const std::string& path) {
    auto s = SettingsStore::open(path);
    for (int i = 0; i < 400; ++i)
        s->setStringForKey("key_" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    s->flush();
}

std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "not a store, only bytes " + std::to_string(i) + "\n";
    return bytes;
}

/// Runs the body in a child without root's power over permissions, so that a file the game
/// may not read really cannot be read.
std::string withoutRoot(const std::function<std::string()>& body) {
    return storetest::runInChild([&]() -> std::string {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "cannot drop root";
        return body();
    });
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedClock = engine::Clock::setSource(std::make_unique<engine::ManualClock>(kNow));
    }
    void TearDown() override { engine::Clock::setSource(std::move(_savedClock)); }

    /// Opens the store at `_path` and checks that the unusable file went to `aside` with the
    /// bytes it had (or, for a folder, its contents), that the player is told why, and that
    /// the fresh store saves. Returns what went wrong, empty when all is well.
    std::string expectMovedAside(const std::string& aside, const std::string& reason) {
        bool folder = fs::is_directory(_path);
        std::string before = folder ? std::string() : storetest::readText(_path);
        std::string failures;
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) failures += what + "\n";
        };
        {
            engine::LogCapture log;
            auto s = SettingsStore::open(_path);
            const engine::StoreOpenReport& r = s->report();
            expect(r.recovered, "not reported as recovered");
            expect(!r.inMemory, "fell back to memory: " + r.message);
            expect(r.movedTo == aside, "moved to '" + r.movedTo + "', not '" + aside + "'");
            expect(r.message.find(aside) != std::string::npos, "message lacks the new name: " + r.message);
            expect(r.message.find(reason) != std::string::npos,
                   "message lacks '" + reason + "': " + r.message);
            expect(log.contains(r.message), "the reason was not logged");
            if (folder)
                expect(fs::exists(aside + "/inside.txt"), "the folder's contents were not kept");
            else
                expect(storetest::readText(aside) == before, "the kept file differs from the original");
            expect(s->getIntegerForKey("key_1", -1) == -1, "the fresh store is not empty");
            s->setIntegerForKey("gold", 5);
            expect(s->flush(), "the fresh store cannot flush: " + s->lastError());
        }
        auto again = SettingsStore::open(_path);
        expect(!again->report().recovered, "the fresh store is not sound: " + again->report().message);
        expect(again->getIntegerForKey("gold") == 5, "the fresh store lost its value");
        return failures;
    }

    storetest::TempDir _dir;
    std::string _path = _dir.file("settings.db");
    std::string _aside = _path + ".corrupt-" + std::to_string(kNow);
    std::unique_ptr<engine::ClockSource> _savedClock;
};

TEST_F(StoreRecoveryTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { storetest::writeText(p, garbage()); }, "not a database"},
        {"truncated",
         [](const std::string& p) {
             makeStore(p);
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         },
         "malformed"},
        {"header only",
         [](const std::string& p) {
             makeStore(p);
             fs::resize_file(p, 60);
         },
         "malformed"},
        {"newer format",
         [](const std::string& p) {
             makeStore(p);
             std::string bytes = storetest::readText(p);
             bytes[63] = 9;  // the header's user_version, big-endian at offset 60
             storetest::writeText(p, bytes);
         },
         "format 9"},
        {"folder",
         [](const std::string& p) {
             fs::create_directory(p);
             storetest::writeText(p + "/inside.txt", "kept");
         },
         "could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(_path);
        EXPECT_EQ(expectMovedAside(_aside, c.reason), "");
        for (const auto& entry : fs::directory_iterator(_dir.path())) fs::remove_all(entry.path());
    }
}

TEST_F(StoreRecoveryTest, FilesTheGameMayNotUseAreMovedAside) {
    fs::permissions(_dir.path(), fs::perms::all);  // the unprivileged child must work here
    struct Case {
        const char* name;
        fs::perms perms;
        const char* reason;
    };
    const Case cases[] = {
        {"no permissions", fs::perms::none, "unable to open"},
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore(_path);
        fs::permissions(_path, c.perms);
        EXPECT_EQ(withoutRoot([&] { return expectMovedAside(_aside, c.reason); }), "");
        for (const auto& entry : fs::directory_iterator(_dir.path())) fs::remove_all(entry.path());
    }
}

TEST_F(StoreRecoveryTest, EveryDamagedFileIsKeptUnderItsOwnName) {
    storetest::writeText(_path, "first");
    storetest::writeText(_path + "-wal", "first log");
    storetest::writeText(_path + "-shm", "first index");
    EXPECT_EQ(expectMovedAside(_aside, "not a database"), "");
    // The log holds data and goes along untouched; the index beside it is rebuilt from the
    // log whenever it is opened, so only its going along matters.
    EXPECT_EQ(storetest::readText(_aside + "-wal"), "first log");
    EXPECT_TRUE(fs::exists(_aside + "-shm"));

    storetest::writeText(_path, "second");  // again within the same second
    EXPECT_EQ(expectMovedAside(_aside + "-1", "not a database"), "");
    EXPECT_EQ(storetest::readText(_aside), "first");
    EXPECT_EQ(storetest::readText(_aside + "-1"), "second");
}

TEST_F(StoreRecoveryTest, NoUsableFileMeansAStoreInMemory) {
    std::string nowhere = _dir.file("missing-folder/settings.db");
    engine::LogCapture log;
    auto s = SettingsStore::open(nowhere);
    EXPECT_TRUE(s->report().recovered);
    EXPECT_TRUE(s->report().inMemory);
    EXPECT_TRUE(s->report().movedTo.empty());
    EXPECT_NE(s->report().message.find("could not be created"), std::string::npos) << s->report().message;
    EXPECT_TRUE(log.contains(s->report().message));
    s->setIntegerForKey("gold", 7);
    EXPECT_TRUE(s->flush()) << s->lastError();
    EXPECT_EQ(s->getIntegerForKey("gold"), 7);
    EXPECT_FALSE(fs::exists(_dir.file("missing-folder")));
}

TEST_F(StoreRecoveryTest, AFileLockedByAnotherProgramIsLeftAlone) {
    makeStore(_path);
    std::string before = storetest::readText(_path);
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Holds the byte a writer takes on its way to an exclusive lock, as another program
        // using the same file would; readers cannot start until it lets go.
        int fd = ::open(_path.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000000;
        lock.l_len = 1;
        char c = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        auto s = SettingsStore::open(_path);
        EXPECT_TRUE(s->report().inMemory);
        EXPECT_TRUE(s->report().movedTo.empty());
        EXPECT_NE(s->report().message.find("in use"), std::string::npos) << s->report().message;
    }
    (void)!write(done[1], "x", 1);
    waitpid(pid, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    EXPECT_FALSE(fs::exists(_aside));
    EXPECT_EQ(storetest::readText(_path), before);
    auto s = SettingsStore::open(_path);
    EXPECT_FALSE(s->report().recovered) << s->report().message;
    EXPECT_EQ(s->getStringForKey("key_1"), std::string(100, 'b'));
}

/// Makes every write to a file fail (as a full disk would) while it lives; works for root too.
class NoFileGrowth {
public:
    NoFileGrowth() {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _savedSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit none = _saved;
        none.rlim_cur = 0;
        _active = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _savedSignal);
    }
    bool active() const { return _active; }

private:
    rlimit _saved{};
    sighandler_t _savedSignal;
    bool _active = false;
};

TEST_F(StoreRecoveryTest, AFailedWriteIsReportedAndKeptForARetry) {
    auto s = SettingsStore::open(_path);
    std::vector<std::string> told;
    s->setTroubleHandler([&told](const std::string& message) { told.push_back(message); });
    s->setIntegerForKey("gold", 350);
    ASSERT_TRUE(s->flush());
    s->setIntegerForKey("gold", 400);
    s->setStringForKey("map_1_unlock", "1");
    {
        engine::LogCapture log;
        bool flushed = true;
        std::string firstError;
        {
            NoFileGrowth full;
            ASSERT_TRUE(full.active());
            flushed = s->flush();
            firstError = s->lastError();
            s->setIntegerForKey("moveTotal", 3);  // more turns on a disk that stays full
            EXPECT_FALSE(s->flush());
        }
        EXPECT_FALSE(flushed);
        ASSERT_EQ(told.size(), 1u) << "the player is told once while the disk stays full";
        EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
        EXPECT_NE(firstError.find(_path), std::string::npos) << firstError;
        EXPECT_NE(firstError.find("2 changed keys"), std::string::npos) << firstError;
        EXPECT_TRUE(log.contains(firstError));
        EXPECT_EQ(s->getIntegerForKey("gold"), 400);  // still buffered
    }
    {
        auto reader = SettingsStore::open(_path);  // the file holds the last good flush
        EXPECT_EQ(reader->getIntegerForKey("gold"), 350);
        EXPECT_EQ(reader->getStringForKey("map_1_unlock", "none"), "none");
    }
    EXPECT_TRUE(s->flush()) << s->lastError();
    EXPECT_EQ(s->lastError(), "");
    uint64_t flushed = s->digest();
    {
        NoFileGrowth full;  // trouble after a good save is news again
        s->setIntegerForKey("gold", 401);
        EXPECT_FALSE(s->flush());
    }
    EXPECT_EQ(told.size(), 2u);
    s.reset();
    auto reopened = SettingsStore::open(_path);
    EXPECT_EQ(reopened->getIntegerForKey("gold"), 400);
    EXPECT_EQ(reopened->getStringForKey("map_1_unlock"), "1");
    EXPECT_EQ(reopened->getIntegerForKey("moveTotal"), 3);
    EXPECT_EQ(reopened->digest(), flushed) << "the file's fingerprint is the one of the last good flush";
}

}  // namespace

namespace {

TEST_F(StoreRecoveryTest, AStoreOpenedOnAFullDiskStaysWhereItIs) {
    makeStore(_path);
    std::string before = storetest::readText(_path);
    {
        NoFileGrowth full;
        ASSERT_TRUE(full.active());
        auto s = SettingsStore::open(_path);
        EXPECT_TRUE(s->report().inMemory);
        EXPECT_EQ(s->report().movedTo, "");
        EXPECT_NE(s->report().message.find("kept as it is"), std::string::npos) << s->report().message;
    }
    EXPECT_FALSE(fs::exists(_aside));
    EXPECT_EQ(storetest::readText(_path), before);
    auto s = SettingsStore::open(_path);
    EXPECT_FALSE(s->report().recovered) << s->report().message;
    EXPECT_EQ(s->getStringForKey("key_1"), std::string(100, 'b'));
}

}  // namespace
