// A full disk and a disk gone read-only under the save, with a small file system of its own:
// the player is told once, play goes on, the save already on the disk is never lost or moved
// aside, and once there is room again the game saves as before.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include "engine/store/SettingsStore.h"
#include "tests/robust/RunSupport.h"

namespace {

constexpr const char* kToldFull = "could not be saved";
constexpr const char* kToldUnwritable = "cannot be written";

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path);
    return static_cast<bool>(f << text);
}

/// Enters a mount namespace of this process's own (as root, or as root of a new user
/// namespace where that is allowed) and mounts a tmpfs of `kib` KiB on `folder`. Empty on
/// success, else why not.
std::string mountSmallDisk(const std::string& folder, int kib) {
    if (unshare(CLONE_NEWNS) != 0) {
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "no mount namespace";
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "no user namespace mapping";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "no private mounts";
    std::string size = "size=" + std::to_string(kib) + "k";
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return "no tmpfs";
    return "";
}

/// Takes every free byte of the file system of `path`.
void fill(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    std::string block(4096, 'x');
    while (f.write(block.data(), block.size()) && f.flush()) {
    }
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool anythingMovedAside(const std::string& folder) {
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

/// The whole story, in a child process that owns the mount. Empty when all went well,
/// "skip: ..." when no file system could be mounted here.
std::string playOnASmallDisk(const robust::TempDir& dir) {
    const std::string disk = dir.file("disk"), store = disk + "/settings.db";
    std::filesystem::create_directory(disk);
    if (std::string why = mountSmallDisk(disk, 1024); !why.empty()) return "skip: " + why;
    std::mt19937 rng(7);
    std::string script = dir.file("play.txt"), out = dir.file("out.txt");
    auto play = [&](int turns, const std::string& dump) {
        robust::writeText(script, robust::randomPlay(rng, turns));
        return robust::runToEnd({"--headless", "--start", "board:1", "--seed", "3", "--store", store,
                                 "--script", script, "--dump-state", dump},
                                out);
    };
    auto digestOfSave = [&] { return engine::SettingsStore::open(store)->digest(); };

    auto first = play(20, dir.file("a.json"));
    if (first.status != 0) return "the first run failed: " + first.output;
    const uint64_t saved = digestOfSave();

    // The disk fills up between runs: the save on it must stay where it is, untouched.
    fill(disk + "/filler");
    auto full = play(20, dir.file("b.json"));
    if (full.status != 0) return "play stopped on a full disk: " + full.output;
    if (count(full.output, kToldUnwritable) != 1) return "not told once of the full disk:\n" + full.output;
    if (robust::readText(dir.file("b.json")).find("\"GameScene\"") == std::string::npos)
        return "no board after starting on a full disk";
    if (anythingMovedAside(disk)) return "a full disk moved the save aside";

    // The disk fills up during play: told once however many turns fail, play goes on.
    std::filesystem::remove(disk + "/filler");
    {
        robust::writeText(script, robust::randomPlay(rng, 200));
        robust::Child child(
            {"--headless", "--start", "board:2", "--seed", "4", "--store", store, "--script", script}, out);
        // Fill once the run has its files open and has saved at least once.
        for (int i = 0; i < 4000 && child.running(); ++i) {
            std::string log = robust::readText(disk + "/meowtown.log");
            if (log.find("settings store: writing") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        fill(disk + "/filler");
        bool filledInPlay = child.running();
        if (child.wait() != 0) return "play stopped when the disk filled: " + robust::readText(out);
        std::string said = robust::readText(out);
        if (filledInPlay && count(said, kToldFull) != 1)
            return "told " + std::to_string(count(said, kToldFull)) + " times of a disk full in play:\n" +
                   said;
        std::printf("disk filled %s play; the player was told %d time(s)\n",
                    filledInPlay ? "during" : "after", count(said, kToldFull));
        std::fflush(stdout);
    }
    if (anythingMovedAside(disk)) return "a full disk during play moved the save aside";

    // Room again: the last save that worked is there whole, and saving works again.
    std::filesystem::remove(disk + "/filler");
    {
        auto reopened = engine::SettingsStore::open(store);
        if (reopened->report().recovered) return "the save was damaged: " + reopened->report().message;
        if (!reopened->getBoolForKey("isInited")) return "the profile is gone";
    }
    const uint64_t beforeRoom = digestOfSave();
    auto again = play(20, dir.file("c.json"));
    if (again.status != 0) return "no play once there was room: " + again.output;
    if (again.output.find(kToldFull) != std::string::npos ||
        again.output.find(kToldUnwritable) != std::string::npos)
        return "told of trouble with room on the disk: " + again.output;
    if (digestOfSave() == beforeRoom || digestOfSave() == saved)
        return "play with room on the disk was not saved";
    umount(disk.c_str());
    return "";
}

TEST(DiskTest, AFullDiskIsToldOnceAndLosesNothing) {
    robust::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        std::string r = playOnASmallDisk(dir);
        (void)!write(fds[1], r.data(), r.size());
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buf[1024];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the disk story died: " << result;
    if (result.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << "no small file system here (" << result.substr(6) << ")";
    EXPECT_EQ(result, "");
}

TEST(DiskTest, AReadOnlySaveFolderKeepsTheSaveAndPlayGoesOn) {
    robust::TempDir dir;
    const std::string saves = dir.file("saves"), store = saves + "/settings.db", out = dir.file("out.txt");
    std::filesystem::create_directory(saves);
    // Root may write anywhere: the game runs as nobody, for whom the folder's mode counts.
    std::vector<std::string> asNobody;
    if (geteuid() == 0) asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    using std::filesystem::perms;
    std::filesystem::permissions(dir.path(), perms::all);
    std::filesystem::permissions(saves, perms::all);
    std::mt19937 rng(11);
    auto play = [&](int seed) {
        robust::writeText(dir.file("play.txt"), robust::randomPlay(rng, 20));
        std::filesystem::permissions(dir.file("play.txt"), perms::all);
        return robust::runToEnd(
            {"--headless", "--start", "board:1", "--seed", std::to_string(seed), "--store", store, "--script",
             dir.file("play.txt"), "--dump-state", dir.file("end.json")},
            out, asNobody);
    };
    auto first = play(1);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string saved = robust::readText(store);
    const uint64_t digest = engine::SettingsStore::open(store)->digest();
    ASSERT_FALSE(saved.empty());

    std::filesystem::permissions(saves, perms::owner_read | perms::owner_exec | perms::group_read |
                                            perms::group_exec | perms::others_read | perms::others_exec);
    auto readOnly = play(2);
    std::filesystem::permissions(saves, perms::all);
    ASSERT_EQ(readOnly.status, 0) << readOnly.output;
    EXPECT_EQ(count(readOnly.output, kToldUnwritable), 1) << readOnly.output;
    EXPECT_NE(robust::readText(dir.file("end.json")).find("\"GameScene\""), std::string::npos);
    EXPECT_FALSE(anythingMovedAside(saves));
    EXPECT_EQ(robust::readText(store), saved) << "the save changed in a read-only folder";

    auto again = play(3);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find(kToldUnwritable), std::string::npos) << again.output;
    EXPECT_NE(engine::SettingsStore::open(store)->digest(), digest)
        << "play in a writable folder was not saved";
}

}  // namespace
