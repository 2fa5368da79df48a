// Worker processes over pipes: each worker plays every jobs-th game and writes one fixed-size
// record per game, which a pipe delivers whole.
#include "Pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// Sent through the pipe as raw bytes, so GameResult must hold plain data: a pointer or string
// would mean nothing in the parent. Both ends are the same forked program and agree on the layout.
struct Record {
    int index;
    GameResult result;
};
static_assert(sizeof(Record) <= PIPE_BUF, "a record must reach the parent in one piece");

// Carries on after partial writes and interrupted calls until all bytes are out.
bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Plays the worker's share by stepping over the others: with 3 jobs and 8 games, worker 1 plays 1,
// 4 and 7. It leaves through _exit so that exit handlers and stdio buffers inherited from the
// parent are not run or flushed a second time.
[[noreturn]] void workerMain(int worker, int jobs, int games, const std::function<GameSetup(int)>& specOf,
                             int fd) {
    for (int i = worker; i < games; i += jobs) {
        Record r{i, playGame(specOf(i))};
        if (!writeAll(fd, &r, sizeof r)) _exit(2);
    }
    close(fd);
    _exit(0);
}

}  // namespace

bool runGames(int games, int jobs, const std::function<GameSetup(int)>& specOf,
              const std::function<void(int)>& progress, std::vector<GameResult>& results) {
    // Games that deliver no record keep this default result.
    results.assign(static_cast<size_t>(games), GameResult{});
    if (jobs < 1) jobs = 1;
    if (jobs > games) jobs = games;
    // Output still buffered at the fork would be copied into each child and could be printed
    // twice.
    std::fflush(nullptr);
    struct Worker {
        pid_t pid = 0;
        int fd = -1;
        size_t pending = 0;
        char buffer[sizeof(Record)] = {};
    };
    std::vector<Worker> workers;
    bool ok = true;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            ok = false;
            break;
        }
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            ok = false;
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            // Drops the read ends inherited from earlier workers. If a sibling held one open, a
            // worker would not notice that the parent had gone.
            for (const Worker& other : workers) close(other.fd);
            workerMain(w, jobs, games, specOf, fds[1]);
        }
        // The parent must give up its write end, or read would not report end of file when the
        // worker exits. Doing it before the next fork also keeps later workers from inheriting it.
        close(fds[1]);
        Worker fresh;
        fresh.pid = pid;
        fresh.fd = fds[0];
        workers.push_back(fresh);
    }
    // With fewer workers than asked for, the games of the missing ones are not played.
    int expected = 0;
    for (int w = 0; w < static_cast<int>(workers.size()); ++w)
        for (int i = w; i < games; i += jobs) ++expected;

    int done = 0;
    std::vector<pollfd> fds;
    while (true) {
        fds.clear();
        for (const Worker& w : workers)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            // Any event counts, not just POLLIN, since a hang-up must lead to the read that finds
            // the end of file.
            bool ready = false;
            for (const pollfd& p : fds)
                if (p.fd == w.fd && p.revents) ready = true;
            if (!ready) continue;
            // Asks only for the rest of the current record, so a read cannot run into the next
            // one.
            ssize_t n = read(w.fd, w.buffer + w.pending, sizeof(Record) - w.pending);
            if (n < 0 && errno == EINTR) continue;
            // End of file or an error retires the worker; an unfinished record is dropped and not
            // counted.
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                continue;
            }
            w.pending += static_cast<size_t>(n);
            if (w.pending < sizeof(Record)) continue;
            w.pending = 0;
            Record r;
            // Copied bytewise because the char buffer need not be aligned for a Record.
            std::copy(w.buffer, w.buffer + sizeof r, reinterpret_cast<char*>(&r));
            if (r.index >= 0 && r.index < games) results[static_cast<size_t>(r.index)] = r.result;
            ++done;
            if (progress) progress(done);
        }
    }
    // Each worker is waited for, even after a failure, so none is left as a zombie and a crash or
    // non-zero exit is noticed.
    for (const Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    return ok && done == expected && expected == games;
}
