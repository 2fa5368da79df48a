// Long random play on the real binary across the title, the world map, every map and whatever
// overlays their buttons open, on one save, then on every overlay (store, tip, wheel, goddess,
// results, dial, settings) brought up as a player would: no run may fail (under the sanitizers
// an error ends the run with a report), and resident memory stays flat after warm-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/robust/RunSupport.h"

namespace {

/// The pictures of the buttons the state dump lists, without file paths and blanks that a
/// script word cannot hold.
std::vector<std::string> buttonsIn(const std::string& dump) {
    std::vector<std::string> out;
    auto at = dump.find("\"buttons\"");
    if (at == std::string::npos) return out;
    auto end = dump.find(']', at);
    for (size_t q = dump.find('"', dump.find('[', at)); q != std::string::npos && q < end;) {
        size_t close = dump.find('"', q + 1);
        std::string name = dump.substr(q + 1, close - q - 1);
        if (name.find_first_of("/ \\") == std::string::npos) out.push_back(name);
        q = dump.find('"', close + 1);
    }
    return out;
}

struct Memory {
    long warm = 0, end = 0;  ///< KiB: the peaks of the first and second halves of play
};

/// Samples the running binary's resident memory until it ends. Warm-up lasts until the log
/// shows the 20th script command (the start-up's loading is done and play is under way); the
/// rest is split in halves, and each half's peak is kept, since what a moment holds depends on
/// the screen then up.
Memory runSampled(robust::Child& child, const std::string& logPath) {
    std::vector<long> samples;
    bool warm = false;
    while (child.running()) {
        if (!warm) warm = robust::readText(logPath).find("script 20:") != std::string::npos;
        long kib = child.residentKiB();
        if (warm && kib > 0) samples.push_back(kib);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Memory m;
    size_t half = samples.size() / 2;
    for (size_t i = 0; i < samples.size(); ++i)
        (i < half ? m.warm : m.end) = std::max(i < half ? m.warm : m.end, samples[i]);
    return m;
}

TEST(SoakTest, LongRandomPlayOnEveryScreenStaysCleanAndFlat) {
    const int turns = robust::sizeFromEnvironment("MEOWTOWN_SOAK_TURNS", 1100);
    const std::vector<std::string> starts = {"title",   "world",   "board:0", "board:1", "board:2", "board:3",
                                             "board:4", "board:5", "board:6", "board:7", "board:8"};
    const int perRun = std::max(20, turns / static_cast<int>(starts.size()));
    robust::TempDir dir;
    const std::string store = dir.file("settings.db"), out = dir.file("out.txt");
    std::mt19937 rng(std::random_device{}());
    const unsigned seed = rng();
    SCOPED_TRACE("soak seed " + std::to_string(seed));
    rng.seed(seed);

    int commands = 0, pressed = 0, runs = 0;
    long firstWarm = 0, lastEnd = 0, worstGrowth = 0;
    std::string worst;
    // One run of random play on `save` from `start`, after `opening` (script lines that bring
    // up what the run is about; `overlay`: the class the dump must then show).
    auto soak = [&](const std::string& name, const std::string& start, const std::string& save,
                    const std::string& opening, const std::string& overlay, int index, unsigned runSeed) {
        SCOPED_TRACE(name);
        std::vector<std::string> common = {"--headless",
                                           "--start",
                                           start,
                                           "--seed",
                                           std::to_string(runSeed),
                                           "--clock",
                                           std::to_string(1700000000 + 7200 * index),
                                           "--store",
                                           save};
        std::string play = opening;
        if (overlay.empty()) {
            // A look at the screen one second in, on a copy of the save, so that the run proper
            // (the same seed, clock and save) meets the same screen and its buttons.
            std::string probe = dir.file("probe.txt"), look = dir.file("look.json");
            bool hadStore = std::filesystem::exists(save);
            if (hadStore)
                std::filesystem::copy_file(save, dir.file("saved.db"),
                                           std::filesystem::copy_options::overwrite_existing);
            robust::writeText(probe, "wait 1\ndump " + look + "\n");
            auto args = common;
            args.insert(args.end(), {"--script", probe});
            auto looked = robust::runToEnd(args, out);
            ASSERT_EQ(looked.status, 0) << looked.output;
            if (hadStore)
                std::filesystem::copy_file(dir.file("saved.db"), save,
                                           std::filesystem::copy_options::overwrite_existing);
            else
                std::filesystem::remove(save);
            std::vector<std::string> buttons = buttonsIn(robust::readText(look));
            play += "wait 1\n";
            if (!buttons.empty()) {
                play += "button " + buttons[rng() % buttons.size()] + "\n";
                ++pressed;
            }
        }
        std::string opened = dir.file("opened.json");
        std::filesystem::remove(opened);
        if (!overlay.empty()) play += "dump " + opened + "\n";
        play += robust::randomPlay(rng, perRun);
        std::string script = dir.file("play.txt");
        robust::writeText(script, play);
        auto args = common;
        args.insert(args.end(), {"--script", script});
        robust::Child child(args, out);
        ASSERT_GT(child.pid(), 0);
        Memory m = runSampled(child, dir.file("meowtown.log"));
        std::string said = robust::readText(out);
        ASSERT_EQ(child.exitStatus(), 0) << said;
        EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
        EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
        if (!overlay.empty()) {
            EXPECT_NE(robust::readText(opened).find("\"" + overlay + "\""), std::string::npos)
                << "the opening did not bring up " << overlay;
        }
        ++runs;
        commands +=
            static_cast<int>(robust::linesWith(robust::readText(dir.file("meowtown.log")), "script ").size());
        if (!firstWarm) firstWarm = m.warm;
        lastEnd = m.end;
        if (m.end - m.warm > worstGrowth) {
            worstGrowth = m.end - m.warm;
            worst = name;
        }
        std::printf(
            "soak %s: %d turns, resident peak %ld KiB in the first half of play, %ld KiB in the second\n",
            name.c_str(), perRun, m.warm, m.end);
        // Flat: the second half of a long run peaks where the first did, give or take the
        // allocator's slack.
        if (perRun >= 500) {
            EXPECT_LE(m.end, m.warm + std::max(16L * 1024, m.warm / 10)) << name;
        }
    };

    // Every screen on one save, each run pressing one of the buttons it finds.
    for (size_t s = 0; s < starts.size(); ++s)
        soak(starts[s], starts[s], store, "", "", static_cast<int>(s), static_cast<unsigned>(rng()));

    // Then every overlay, each brought up as a player would on a save of its own, and played on
    // at random. The game's seed is fixed here so that the first board the opening meets is
    // known; the play that follows is as random as the rest.
    const std::string pastNotice = "wait 0.5\nbutton notice_later.png\nbutton notice_ok.png\nwait 0.2\n";
    std::string fullBoard = "wait 1\n";
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (!(x == 0 && y == 0) && !(x == 5 && y == 5))
                fullBoard += "put " + std::to_string(x) + " " + std::to_string(y) + " 3002\n";
    struct Opening {
        const char *name, *start;
        std::string lines;
        const char* overlay;
    };
    const Opening openings[] = {
        {"store", "board:2", "wait 1\nbutton button_store.png\nwait 0.5\n", "StoreLayer"},
        {"tip", "board:1", "wait 1\nput 2 2 7001\nwait 0.5\n", "TipsLayer"},
        {"wheel", "board:1",
         "wait 1\nput 2 2 7001\nwait 0.5\nbutton button_getit.png\nwait 0.3\ncell 2 2\nwait 0.6\n"
         "button icon_rolling.png\nwait 0.5\n",
         "RollingWheel"},
        {"goddess", "board:5", "wait 1\nhand 1001\ncell 3 3\ncell 3 3\nwait 1.5\n", "GodnessDialog"},
        {"results", "board:1", fullBoard + "hand 1004\ncell 5 5\ncell 5 5\nwait 4\n", "GameOverScene"},
        {"dial", "world", pastNotice + "button button_j.png\nwait 1\n", "DialLayer"},
        {"settings", "world", pastNotice + "button setup.png\nwait 0.5\n", "SetupLayer"},
    };
    int index = static_cast<int>(starts.size());
    for (const Opening& o : openings)
        soak(o.name, o.start, dir.file("overlay-" + std::string(o.name) + ".db"), o.lines, o.overlay, index++,
             7u);
    std::printf(
        "soak: %d runs, %d turns each, %d script commands run, %d buttons pressed by picture; "
        "memory %ld KiB first warm, %ld KiB last end, most growth %ld KiB (%s)\n",
        runs, perRun, commands, pressed, firstWarm, lastEnd, worstGrowth, worst.c_str());
}

}  // namespace
