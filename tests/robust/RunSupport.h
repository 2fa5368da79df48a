#pragma once
// Running the real game binary from the reliability tests: temporary folders, scripts of random
// play, a child that can be killed at any moment, and reading what it logged and saved.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFiles.h"

extern char** environ;

namespace robust {

using testfiles::readText;
using testfiles::TempDir;
using testfiles::writeText;

inline std::string binary() { return std::string(MEOWTOWN_BINARY_DIR) + "/meowtown"; }
inline std::string realData() { return std::string(MEOWTOWN_SOURCE_DIR) + "/data"; }

/// A whole number from the environment (the make targets choose the large sizes), or `fallback`.
inline int sizeFromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    int n = std::atoi(v);
    return n > 0 ? n : fallback;
}

/// The game binary running in the background, its output going to a file.
class Child {
public:
    /// Runs the binary with `args`; `launcher` (a program and its arguments, found on PATH)
    /// goes before it when given.
    Child(const std::vector<std::string>& args, const std::string& outputFile,
          const std::vector<std::string>& launcher = {}) {
        std::vector<std::string> all = launcher;
        all.push_back(binary());
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawnp(&_pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Child() {
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return _pid; }
    /// True while the program runs; once it has ended, `exitStatus()` says how.
    bool running() {
        if (_reaped) return false;
        int st = 0;
        if (waitpid(_pid, &st, WNOHANG) == _pid) {
            _reaped = true;
            _status = st;
            return false;
        }
        return true;
    }
    /// Kills the program at once (if it still runs); true when the kill landed.
    bool killNow() {
        if (!running()) return false;
        kill(_pid, SIGKILL);
        waitpid(_pid, &_status, 0);
        _reaped = true;
        return true;
    }
    /// Waits for the end; the exit status, or -1 when it died by a signal.
    int wait() {
        if (!_reaped) {
            waitpid(_pid, &_status, 0);
            _reaped = true;
        }
        return WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
    }
    int exitStatus() const { return WIFEXITED(_status) ? WEXITSTATUS(_status) : -1; }
    /// Resident memory in KiB (VmRSS), 0 once it has ended.
    long residentKiB() const {
        std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }

private:
    pid_t _pid = -1;
    bool _reaped = false;
    int _status = 0;
};

/// Runs the binary to its end; the exit status and everything it printed.
struct Finished {
    int status = -1;
    std::string output;
};
inline Finished runToEnd(const std::vector<std::string>& args, const std::string& outputFile,
                         const std::vector<std::string>& launcher = {}) {
    Child c(args, outputFile, launcher);
    Finished f;
    f.status = c.wait();
    f.output = readText(outputFile);
    return f;
}

/// Random play in the script language: taps on board cells (twice, to place), taps anywhere
/// on the screen (buttons of whatever screen is up, and of overlays yet to come), drags, the
/// back and menu keys, and waits, so that a run wanders across the title, the world map, the
/// maps and their overlays. Design points: 480 wide, `height` high.
inline std::string randomPlay(std::mt19937& rng, int turns, float height = 800) {
    std::ostringstream s;
    std::uniform_int_distribution<int> cell(0, 5), pick(0, 99);
    std::uniform_real_distribution<float> x(0, 480), y(0, height), pause(0.05f, 0.8f);
    for (int t = 0; t < turns; ++t) {
        int p = pick(rng);
        if (p < 55) {
            int c = cell(rng), r = cell(rng);
            s << "cell " << c << ' ' << r << "\ncell " << c << ' ' << r << '\n';
        } else if (p < 85) {
            s << "tap " << x(rng) << ' ' << y(rng) << '\n';
        } else if (p < 90) {
            s << "drag " << x(rng) << ' ' << y(rng) << ' ' << x(rng) << ' ' << y(rng) << '\n';
        } else if (p < 93) {
            s << "key back\n";
        } else {
            s << "key menu\n";
        }
        s << "wait " << pause(rng) << '\n';
    }
    return s.str();
}

/// The lines of a log that hold `marker`.
inline std::vector<std::string> linesWith(const std::string& text, const std::string& marker) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(marker) != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace robust
