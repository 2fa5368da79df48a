#pragma once
// Small helpers for the store tests: the shared temporary folder and file helpers, and a
// forked child for steps that must not run in the test process itself.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/support/TempFiles.h"

namespace storetest {

using testfiles::readText;
using testfiles::TempDir;
using testfiles::writeText;

/// Runs `body` in a forked child and returns what it returned: empty for success, otherwise
/// a description of what went wrong. The child never returns into the test framework.
inline std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string out = body();
        size_t done = 0;
        while (done < out.size()) {
            ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(out.empty() ? 0 : 1);
    }
    close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child died: " + out;
    if (WEXITSTATUS(status) != 0 && out.empty()) return "child failed";
    return out;
}

}  // namespace storetest
