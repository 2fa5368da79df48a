// The SDL backend against bare SDL, in one run:
//  - a frame of 300 sprites drawn through the engine (node tree, transforms, the renderer's
//    vertex conversion) against the same 300 quads handed to SDL_RenderGeometry directly;
//  - start-up to the first drawn frame: the meowtown binary headless, writing that frame as a
//    PNG, against a bare SDL program (this program with --bare) doing the same.
// Both sides draw into the same kind of output: the offscreen software renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/MaskLayer.h"
#include "DataPaths.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/SettingsStore.h"

// Five benchmarks draw in this process and time only their loops, while the two start-up ones
// spawn a child process per iteration and time its whole life. main sets up the two globals they
// share, the path of this program and a scratch directory, before any benchmark runs. As results
// come in, the reporter keeps one time per benchmark name, and main divides those times in pairs
// once all have finished. Run with --bare, the same program skips all of this and becomes the
// child that BM_BareSdlStartup measures.
extern char** environ;

namespace {
constexpr int kSprites = 300;
constexpr int kWidth = 480, kHeight = 720;
std::string gSelf;
std::string gTemp;

// Written on the first call and reused by later ones, so the 300 calls in BM_EngineSprites save
// one PNG. Needs gTemp to be set.
std::string picture() {
    std::string path = gTemp + "/sprite.png";
    if (!std::filesystem::exists(path)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    return path;
}

// Lit pixels of the last frame: both sides must draw the same picture for the ratio to mean
// anything.
int64_t litPixels(SDL_Renderer* r) {
    std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
    // The pitch is in bytes: 480 pixels of 4 bytes make 1920 a row. A failed read shows up as -1
    // in the counter.
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA8888, px.data(), kWidth * 4) != 0) return -1;
    int64_t n = 0;
    // RGBA8888 keeps alpha in the low byte, so the shift leaves only colour: opaque black,
    // 0x000000FF, counts as unlit.
    for (uint32_t p : px) n += (p >> 8) != 0;
    return n;
}

// Where sprite i goes: a grid over the design area, each a little turned.
engine::Vec2 placeOf(int i) {
    // 15 columns by 20 rows. The last sprite, 299, has column 14 and row 19 (integer division), so
    // it lands at (440, 666), still inside 480 x 720.
    return {20.0f + static_cast<float>(i % 15) * 30, 20.0f + static_cast<float>(i / 15) * 34};
}

void BM_EngineSprites(benchmark::State& state) {
    engine::HostOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.audio = false;
    std::string error;
    auto host = engine::SdlHost::create(o, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& d = engine::Director::shared();
    d.setVisibleSize({kWidth, kHeight});
    auto scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        auto s = engine::Sprite::create(picture());
        s->setPosition(placeOf(i));
        // Turns run from 0 to 60 degrees in steps of ten and repeat every seven sprites;
        // BM_RawGeometry must use the same rule.
        s->setRotation(static_cast<float>(i % 7) * 10);
        scene->addChild(s.get());
    }
    d.runWithScene(scene);
    for (auto _ : state) {
        host->renderer().beginFrame(d.visibleSize());
        d.drawScene();
        // SDL queues draw commands. The flush makes the rasterising happen inside the iteration
        // that asked for it.
        SDL_RenderFlush(host->renderer().sdlRenderer());
    }
    state.counters["lit_pixels"] = static_cast<double>(litPixels(host->renderer().sdlRenderer()));
    d.end();
    // The cache is shared by the whole process, while the host and its renderer go away on return,
    // so the pictures loaded under this host are dropped here.
    engine::TextureCache::shared().removeAll();
}

void BM_RawGeometry(benchmark::State& state) {
    // The driver is picked during SDL_Init, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Surface* img = IMG_Load(picture().c_str());
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, img);
    SDL_FreeSurface(img);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The same quads: 16 x 16 points turned like the sprites, one point a pixel.
    std::vector<std::vector<SDL_Vertex>> quads;
    for (int i = 0; i < kSprites; ++i) {
        engine::Vec2 p = placeOf(i);
        // Negative because the engine turns sprites clockwise for positive degrees, while the
        // formula below turns anticlockwise with y pointing up. Sprite 1 gets -10 degrees, about
        // -0.175 radians.
        double a = -static_cast<double>(i % 7) * 10 * M_PI / 180;
        float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        std::vector<SDL_Vertex> q;
        const float corners[4][2] = {{-8, -8}, {8, -8}, {8, 8}, {-8, 8}};
        // Corners start at the bottom left with y up, but v runs down the picture, so the two
        // bottom corners take v = 1.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            float x = p.x + c * corners[k][0] - s * corners[k][1];
            float y = p.y + s * corners[k][0] + c * corners[k][1];
            // SDL's y runs down from the top: a point at y = 20 in engine terms becomes 700.
            q.push_back({{x, kHeight - y}, {255, 255, 255, 255}, {uv[k][0], uv[k][1]}});
        }
        quads.push_back(q);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The vertices were worked out before the loop, so only SDL's own work is timed, one call
        // a quad.
        for (const auto& q : quads) SDL_RenderGeometry(r, tex, q.data(), 4, idx, 6);
        SDL_RenderFlush(r);
    }
    state.counters["lit_pixels"] = static_cast<double>(litPixels(r));
    // The texture belongs to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    SDL_Quit();
}

// The busiest board: map 3 with its rain, every free cell holding an item, villagers about,
// and a dialog over it all.
void BM_BusiestBoardFrame(benchmark::State& state) {
    engine::HostOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.audio = false;
    o.fontFile = desktop::findFont(std::string(MEOWTOWN_SOURCE_DIR) + "/data");
    std::string error;
    auto host = engine::SdlHost::create(o, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::FileUtils::setSearchPaths(desktop::searchPathsFor(std::string(MEOWTOWN_SOURCE_DIR) + "/data"));
    // A fixed seed gives the random choices the same sequence on each run, which keeps frames
    // comparable between runs.
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(3));
    engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
    auto& d = engine::Director::shared();
    d.setVisibleSize({kWidth, kHeight});
    auto scene = engine::Scene::create();
    d.runWithScene(scene);
    GameManager::shared()->setMapNumber(3);
    auto board = GameScene::create();
    scene->addChild(board.get());
    const int chain[] = {1001, 1002, 1004, 1006, 1008, 1010, 1012, 1014, 1016, 1018, 4001, 3001, 7001, 2001};
    // Advances only when a free cell is filled, so occupied cells use up no item. After 14
    // placements the list starts again: the 15th free cell gets 1001.
    int n = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (board->gridAt(x, y)->type == 0) board->qaPutItem(x, y, chain[n++ % std::size(chain)]);
    board->drawGround();
    auto mask = MaskLayer::create();
    auto panel = engine::Sprite::createWithSpriteFrameName("bg_shop.png");
    panel->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    mask->addChild(panel.get());
    board->addChild(mask.get(), 1000, 10);
    for (int i = 0; i < 180; ++i) d.mainLoop(1.0 / 60);  // the rain fills the sky
    // One frame untimed: pictures are decoded when first drawn.
    host->renderer().beginFrame(d.visibleSize());
    d.drawScene();
    for (auto _ : state) {
        // Unlike BM_EngineSprites, a frame here includes the logic step, so the rain and villagers
        // keep moving while measured.
        d.mainLoop(1.0 / 60);
        host->renderer().beginFrame(d.visibleSize());
        d.drawScene();
        SDL_RenderFlush(host->renderer().sdlRenderer());
    }
    state.counters["lit_pixels"] = static_cast<double>(litPixels(host->renderer().sdlRenderer()));
    // The director, game manager, settings store and caches outlive this function, so what the
    // benchmark put into them is taken out again.
    board = nullptr;
    d.end();
    GameManager::resetForTests();
    engine::SettingsStore::setShared(nullptr);
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
}

// Its baseline: the same output filled by the board's background picture alone, copied
// through SDL: the least any frame of the board costs.
void BM_BackgroundOnlyFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Surface* img = IMG_Load((std::string(MEOWTOWN_SOURCE_DIR) + "/data/images/bg_main.png").c_str());
    SDL_Texture* tex = img ? SDL_CreateTextureFromSurface(r, img) : nullptr;
    if (img) SDL_FreeSurface(img);
    if (!tex) {
        state.SkipWithError("no bg_main.png");
        return;
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Null rectangles stretch the whole picture over the whole output.
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    SDL_Quit();
}

// Runs a program to its end and returns its exit code, or -1 if it could not be spawned or did not
// exit normally. argv[0] must be a path, since posix_spawn does not search PATH.
int runProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null. The other pointers refer to the
    // strings in argv, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_GameStartup(benchmark::State& state) {
    std::string bin = std::string(MEOWTOWN_BINARY_DIR) + "/meowtown";
    for (auto _ : state) {
        // Removes the store left by the previous iteration, so each start begins without a saved
        // one.
        std::filesystem::remove_all(gTemp + "/saves");
        if (runProcess({bin, "--headless", "--store", gTemp + "/saves/settings.db", "--screenshot",
                        gTemp + "/game.png"}) != 0) {
            state.SkipWithError("meowtown did not start");
            return;
        }
    }
}

void BM_BareSdlStartup(benchmark::State& state) {
    for (auto _ : state) {
        if (runProcess({gSelf, "--bare", gTemp + "/bare.png"}) != 0) {
            state.SkipWithError("the bare program failed");
            return;
        }
    }
}

// The bare program: SDL up, one frame drawn and written, SDL down.
int bareStartup(const char* png) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_SetRenderDrawColor(r, 40, 80, 120, 255);
    SDL_RenderClear(r);
    // Presenting also carries out the queued clear, so the surface holds the frame before it is
    // saved.
    SDL_RenderPresent(r);
    int ok = IMG_SavePNG(out, png);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    SDL_Quit();
    // Becomes the child's exit code, which BM_BareSdlStartup checks for 0.
    return ok == 0 ? 0 : 1;
}

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // A failed benchmark leaves no entry, and main then prints no ratio for it.
        for (const auto& r : runs)
            if (!r.error_occurred && r.iterations > 0) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Despite the name, values are in each benchmark's own unit, so both sides of a ratio must be
    // registered with the same one.
    std::map<std::string, double> seconds;
};

}  // namespace

BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundOnlyFrame)->Unit(benchmark::kMillisecond);
// Wall-clock time is used because the work happens in a child process, outside this one's CPU
// time. Iterations and UseRealTime also extend the reported name, which main has to spell out in
// full.
BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_BareSdlStartup)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

int main(int argc, char** argv) {
    // Checked before anything else, so the child pays for no benchmark set-up.
    if (argc == 3 && std::string(argv[1]) == "--bare") return bareStartup(argv[2]);
    std::error_code ec;
    gSelf = std::filesystem::canonical("/proc/self/exe", ec).string();
    std::string tmpl = (std::filesystem::temp_directory_path() / "meowtown-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, hence the writable buffer and the copy to
    // gTemp afterwards.
    if (!mkdtemp(tmpl.data())) return 1;
    gTemp = tmpl;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints a / b, so 13 us against 10 us gives 1.30x. A goal of 0 means none is shown. Goals are
    // only printed: missing one does not change the exit code.
    auto ratio = [&](const char* a, const char* b, const char* what, double goal) {
        auto x = reporter.seconds.find(a), y = reporter.seconds.find(b);
        if (x == reporter.seconds.end() || y == reporter.seconds.end() || y->second <= 0) return;
        if (goal > 0)
            std::printf("%s: %.2fx (goal <= %.1fx)\n", what, x->second / y->second, goal);
        else
            std::printf("%s: %.2fx\n", what, x->second / y->second);
    };
    ratio("BM_EngineSprites", "BM_RawGeometry", "300 sprites, engine / raw SDL_RenderGeometry", 1.3);
    ratio("BM_BusiestBoardFrame", "BM_BackgroundOnlyFrame",
          "busiest board frame (full board, rain, a dialog) / background picture alone", 0);
    auto busiest = reporter.seconds.find("BM_BusiestBoardFrame");
    // The value is printed as it is because this benchmark is registered in milliseconds.
    if (busiest != reporter.seconds.end())
        std::printf("busiest board frame: %.2f ms (a frame at 60 Hz has 16.7 ms)\n", busiest->second);
    ratio("BM_GameStartup/iterations:10/real_time", "BM_BareSdlStartup/iterations:10/real_time",
          "start-up to first frame, meowtown / bare SDL", 3.0);
    benchmark::Shutdown();
    std::filesystem::remove_all(gTemp, ec);
    return 0;
}
