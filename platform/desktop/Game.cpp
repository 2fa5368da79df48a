#include "Game.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "BoardDump.h"
#include "Classes/shell/GameManager.h"
#include "Classes/shell/Services.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/world/AppDelegate.h"
#include "DataPaths.h"
#include "DesktopHost.h"
#include "FirstScene.h"
#include "Recorder.h"
#include "Script.h"
#include "StateDump.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/SettingsStore.h"

namespace desktop {
namespace {
using engine::SdlHost;

constexpr double kStep = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // a stall is not allowed to jump the game ahead

// The log goes to a file beside the saves, and to stderr with --verbose.
class LogFile {
public:
    // Each run starts a fresh file; the previous run's log is kept beside it. The file
    // receives the game's lines once its `sink()` is installed with the other services.
    LogFile(const std::string& path, bool mirror) : _mirror(mirror) {
        if (!path.empty()) {
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
            _file = std::fopen(path.c_str(), "w");
        }
    }
    engine::LogSink sink() {
        return [this](std::string_view line) { write(line); };
    }
    ~LogFile() {
        engine::setLogSink(nullptr);
        if (_file) std::fclose(_file);
    }
    void write(std::string_view line) {
        if (_file) {
            std::fprintf(_file, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::fflush(_file);
        }
        if (_mirror) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }

private:
    std::FILE* _file = nullptr;
    bool _mirror;
};

int fail(bool headless, const std::string& message) {
    engine::log("start-up failed: %s", message.c_str());
    SdlHost::showMessage(headless, "meowtown", true, message);
    return 1;
}

// A failure before the services are installed: the log file takes the line directly.
int failEarly(LogFile& log, bool headless, const std::string& message) {
    log.write("start-up failed: " + message);
    SdlHost::showMessage(headless, "meowtown", true, message);
    return 1;
}

// The folder of the --store file, made when missing.
std::string parentFolder(const std::string& file) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(file, ec).parent_path();
    std::filesystem::create_directories(p, ec);
    return p.string() + "/";
}
}  // namespace

int runGame(const Options& o) {
    // Saves and the log.
    std::string saveDir =
        o.storeFile.empty() ? SdlHost::prefPath("tovira", "meowtown") : parentFolder(o.storeFile);
    LogFile logFile(saveDir.empty() ? std::string() : saveDir + "meowtown.log", o.verbose);
    logFile.write(std::string("meowtown ") + MEOWTOWN_VERSION + " starting");

    // Data.
    std::string root = findDataRoot(dataRootCandidates(o.dataDir));
    if (root.empty())
        return failEarly(logFile, o.headless,
                         o.dataDir.empty() ? "cannot find the game's data folder \"data\""
                                           : "cannot find the data folder " + o.dataDir);
    std::string font = findFont(root);
    if (font.empty())
        return failEarly(logFile, o.headless,
                         "missing data file: no font (*.ttf or *.otf) in " + root + "/fonts");

    // The script is checked before anything starts.
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        auto text = engine::FileUtils::readFile(o.script);
        if (!text) return failEarly(logFile, o.headless, "cannot read the script " + o.script);
        std::string error;
        auto parsed = parseScript(*text, error);
        if (!parsed) return failEarly(logFile, o.headless, o.script + ": " + error);
        script = std::move(*parsed);
    }

    // The save file.
    std::string storePath = o.storeFile.empty() ? saveDir + "settings.db" : o.storeFile;
    std::unique_ptr<engine::SettingsStore> store;
    if (saveDir.empty() && o.storeFile.empty()) {
        store = engine::SettingsStore::openInMemory();
        SdlHost::showMessage(o.headless, "meowtown", false,
                             "No save folder is available: this session will not be saved.");
    } else {
        store = engine::SettingsStore::open(storePath);
        if (store->report().recovered || store->report().inMemory)
            SdlHost::showMessage(o.headless, "meowtown", false, store->report().message);
        // A full disk or a folder gone read-only is told the same way, once until a save works.
        bool headless = o.headless;
        store->setTroubleHandler([headless](const std::string& message) {
            SdlHost::showMessage(headless, "meowtown", false, message);
        });
    }

    // Every service in one place, in their order; the game manager comes from them below.
    ServiceSetup setup;
    setup.log = logFile.sink();
    setup.searchPaths = searchPathsFor(root);
    if (o.seed) {
        // Two streams from one seed: what is shown never moves what happens.
        setup.rules = std::make_unique<engine::SeededRandom>(*o.seed);
        setup.look = std::make_unique<engine::SeededRandom>(*o.seed ^ 0x9e3779b97f4a7c15ULL);
    }
    if (o.clock) setup.clock = std::make_unique<engine::ManualClock>(*o.clock);
    setup.store = std::move(store);
    Services::install(std::move(setup));
    engine::log("saves: %s", storePath.c_str());
    engine::log("data: %s", root.c_str());

    engine::HostOptions ho;
    ho.headless = o.headless;
    ho.width = o.windowWidth;
    ho.height = o.windowHeight;
    ho.fontFile = font;
    std::string error;
    auto host = SdlHost::create(ho, error);
    if (!host) {
        engine::log("%s", error.c_str());
        std::fprintf(stderr, "meowtown: %s\n", error.c_str());
        return 1;
    }
    if (!host->renderer().hasFont())
        return fail(o.headless, "missing data file: cannot open the font " + font);
    // The first screen's pictures start decoding now, beside the checks of the game's data.
    for (const std::string& atlas : firstScreenAtlases(o.start))
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);

    // Required game data.
    GameManager* gm = GameManager::shared();
    if (!gm->loadError().empty()) {
        // Nothing is shown: pictures decoding for the first screen are waited for and let go.
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
        return fail(o.headless, gm->loadError());
    }
    // The game's host on the desktop answers the bridge in place of the phone's Java side.
    auto desktopHost = std::make_shared<DesktopHost>();
    gm->setBridge(std::make_unique<Tovira_android>(desktopHost));
    // The manager outlives this function; the host and its overlays must not.
    struct HostRelease {
        ~HostRelease() { GameManager::shared()->setBridge(nullptr); }
    } hostRelease;

    std::string note;
    AppDelegate app(firstSceneFactory(o.start, note));
    if (!note.empty()) engine::log("%s", note.c_str());
    if (!app.applicationDidFinishLaunching(host->framePixelSize()))
        return fail(o.headless, "cannot build the first screen");

    auto& director = engine::Director::shared();
    std::unique_ptr<Recorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<Recorder>(o.record);
        if (!recorder->isOpen()) return fail(o.headless, "cannot write the recording " + o.record);
    }
    host->setInputObserver([&](const engine::InputEvent& e) {
        if (e.kind == engine::InputEvent::Kind::kTouchBegan ||
            e.kind == engine::InputEvent::Kind::kTouchEnded)
            engine::log("touch %s at (%.1f, %.1f)",
                        e.kind == engine::InputEvent::Kind::kTouchBegan ? "began" : "ended",
                        static_cast<double>(e.location.x), static_cast<double>(e.location.y));
        if (recorder) recorder->record(e, director.gameTime());
    });

    host->setBackgroundHandler([&app](bool background) {
        if (background)
            app.applicationDidEnterBackground();
        else
            app.applicationWillEnterForeground();
    });

    ScriptServices services;
    services.screenshot = [&](const std::string& path, std::string& err) {
        return host->saveScreenshot(path, err);
    };
    services.dump = writeStateDump;
    services.put = putItemOnBoard;
    services.hand = setItemInHand;
    std::unique_ptr<ScriptRunner> runner;
    if (!o.script.empty()) runner = std::make_unique<ScriptRunner>(std::move(script), services);

    int status = 0;
    double last = SdlHost::now();
    for (;;) {
        // Input: the player's events, then the script's.
        if (!host->pollEvents()) break;
        if (runner && runner->status() == ScriptRunner::Status::kRunning) {
            if (runner->runDue() == ScriptRunner::Status::kFailed) {
                std::fprintf(stderr, "meowtown: %s: %s\n", o.script.c_str(), runner->error().c_str());
                engine::log("%s", runner->error().c_str());
                status = 1;
                break;
            }
        }
        // Headless runs end with the script, or after one frame without one.
        if (o.headless &&
            (runner ? runner->status() == ScriptRunner::Status::kDone : director.frameCount() > 0))
            break;

        double dt = kStep;
        if (!o.headless) {
            double now = SdlHost::now();
            dt = std::min(now - last, kLongestFrame);
            last = now;
        }
        if (host->isMinimized()) {  // in the background: nothing runs, nothing is drawn
            host->waitForEvent(0.1);
            last = SdlHost::now();
            continue;
        }
        // The first frame is out: what it did not need starts now (the sound device).
        if (director.frameCount() == 1) host->afterFirstFrame();
        // Video rewards the host has paid since the last frame are applied here, on this thread.
        Tovira_android::applyVideoRewards();
        director.mainLoop(dt);
        desktopHost->frame(dt);
        engine::Clock::advance(dt);
        if (runner) runner->elapse(dt);
        if (desktopHost->quitRequested()) {  // the game confirmed quitting: the host ends it
            engine::log("desktop host: quit");
            break;
        }
        if (!o.headless) {
            host->drawFrame();
            // Without vsync (software drawing) keep to the frame interval.
            double spent = SdlHost::now() - last;
            if (spent < app.animationInterval() - 0.002) SdlHost::sleep(app.animationInterval() - spent);
        }
    }

    std::string err;
    if (!o.screenshot.empty() && !host->saveScreenshot(o.screenshot, err)) {
        std::fprintf(stderr, "meowtown: %s\n", err.c_str());
        status = status ? status : 1;
    }
    if (!o.dumpState.empty() && !writeStateDump(o.dumpState, err)) {
        std::fprintf(stderr, "meowtown: %s\n", err.c_str());
        status = status ? status : 1;
    }
    engine::log("meowtown exits with %d", status);
    director.end();
    return status;
}

}  // namespace desktop
