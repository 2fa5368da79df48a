// meowtown-sim: plays many games of one map on the game's rules and reports how they went.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "Options.h"
#include "Pool.h"
#include "Summary.h"

namespace {

// Redraws one line in place: \r returns to its start, and a newline follows only when the last
// game is done. With 50 of 200 games done, 50 * 40 / 200 = 10 marks and 30 spaces are drawn. The
// literal must hold at least kWidth marks.
void drawProgress(int done, int total) {
    constexpr int kWidth = 40;
    int filled = total ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d games", filled, "########################################",
                 kWidth - filled, "", done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

/// Runs the chart tool on the CSV; its arguments go straight to the program, never a shell.
bool drawChart(const std::string& csv, const std::string& svg, const SimSummary& s) {
    // The macro is joined to the path by the compiler, so it must be defined as a string literal.
    std::string script = MEOWTOWN_SOURCE_DIR "/tools/sim/chart.py";
    // Built before the fork, so the child only has to read finished strings.
    std::string title = "map " + std::to_string(s.map) + ", " + strategyName(s.strategy) + ", " +
                        std::to_string(s.games) + " games";
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Debian's own interpreter, where python3-matplotlib installs.
        execl("/usr/bin/python3", "python3", script.c_str(), "--out", svg.c_str(), "--title", title.c_str(),
              csv.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed, since a successful call does not return.
        std::perror("meowtown-sim: /usr/bin/python3");
        // _exit skips the exit handlers and stdio flushing, so output still buffered from the
        // parent is not printed a second time.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is tried again.
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Replaces an existing file. False means that it could not be opened or that the stream had failed
// by the end of `body`.
bool writeFile(const std::string& path, const std::function<void(std::ostream&)>& body) {
    std::ofstream out(path);
    if (!out) return false;
    body(out);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = parseSimOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "meowtown-sim: %s\n(meowtown-sim --help lists the options)\n", error.c_str());
        // Bad options or missing data exit with 2; a failed worker or output exits with 1.
        return 2;
    }
    SimOptions o = *parsed;
    if (o.help) {
        std::fputs(simUsage(), stdout);
        return 0;
    }
    if (o.data.empty()) o.data = MEOWTOWN_SOURCE_DIR "/data";
    if (!std::filesystem::exists(o.data + "/items.plist")) {
        std::fprintf(stderr, "meowtown-sim: no items.plist in the data folder %s\n", o.data.c_str());
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Five games on 16 cores use 5 jobs; the per-core speed is divided by this reduced number.
    jobs = std::min(jobs, o.games);

    initSimulation(o.data);
    std::vector<uint64_t> seeds;
    // Each seed depends on the run's seed and the game's index, not on the number of jobs. The
    // same list later fills the CSV.
    for (int i = 0; i < o.games; ++i) seeds.push_back(gameSeed(o.seed, static_cast<uint64_t>(i)));
    auto specOf = [&](int i) {
        GameSetup setup;
        setup.map = o.map;
        setup.strategy = o.strategy;
        setup.seed = seeds[static_cast<size_t>(i)];
        setup.turnLimit = o.turns;
        return setup;
    };
    // The bar relies on \r, so it is drawn only on a terminal; otherwise an empty callback is
    // passed.
    const bool bar = isatty(STDERR_FILENO);
    std::vector<GameResult> results;
    // Started after the set-up, so the speed covers the games alone; steady_clock is unaffected by
    // changes to the system time.
    auto start = std::chrono::steady_clock::now();
    bool ok =
        runGames(o.games, jobs, specOf,
                 bar ? [&](int done) { drawProgress(done, o.games); } : std::function<void(int)>(), results);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "meowtown-sim: a worker failed; the figures would be incomplete\n");
        return 1;
    }
    SimSummary summary = summarize(o.map, o.strategy, jobs, seconds, results);
    writeTable(std::cout, summary);

    int status = 0;
    // A file that cannot be written sets the exit status but does not stop the remaining outputs.
    if (!o.csv.empty() &&
        !writeFile(o.csv, [&](std::ostream& out) { writeCsv(out, summary, results, seeds); })) {
        std::fprintf(stderr, "meowtown-sim: cannot write %s\n", o.csv.c_str());
        status = 1;
    }
    if (!o.json.empty() && !writeFile(o.json, [&](std::ostream& out) { writeJson(out, summary); })) {
        std::fprintf(stderr, "meowtown-sim: cannot write %s\n", o.json.c_str());
        status = 1;
    }
    // The chart is drawn from a CSV: the one the user asked for, or a temporary one.
    if (!o.chart.empty()) {
        std::string csv = o.csv;
        std::string temp;
        if (csv.empty()) {
            char tmpl[] = "/tmp/meowtown-sim-XXXXXX";
            int fd = mkstemp(tmpl);
            if (fd >= 0) close(fd);
            // mkstemp has replaced the X's in `tmpl` with the real name, so it is copied only now.
            temp = csv = tmpl;
            writeFile(csv, [&](std::ostream& out) { writeCsv(out, summary, results, seeds); });
        }
        if (!drawChart(csv, o.chart, summary)) {
            std::fprintf(stderr,
                         "meowtown-sim: the chart was not drawn (it needs python3 with matplotlib: "
                         "scripts/deps.sh --sim)\n");
            status = 1;
        }
        // `temp` is set only for the temporary file, so the user's own CSV is kept. drawChart has
        // waited for the child, which no longer needs the file.
        if (!temp.empty()) std::filesystem::remove(temp);
    }
    return status;
}
