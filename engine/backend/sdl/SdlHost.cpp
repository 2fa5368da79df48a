/*
 * Runs the desktop side of the game: starts SDL, installs the engine's renderer and audio player,
 * turns SDL events into touches and keys, and draws, captures and saves frames. `create` builds
 * either a window or an offscreen surface, and the director and audio service then own what it
 * installs, while the host keeps plain pointers to it. Input flows from `pollEvents` through
 * `handleMouse` or `dispatchKey` to the director's dispatchers, and then to the observer. Both
 * drawing paths call `beginFrame` before the scene is drawn, since that sets the viewport which
 * maps design points to pixels. The audio device stays closed until `afterFirstFrame` or an
 * earlier effect opens it.
 */
#include "engine/backend/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/DeferredAudio.h"
#include "engine/backend/sdl/PngCodec.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlCpuDrawing.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {
constexpr int kDefaultHeadlessW = 480, kDefaultHeadlessH = 720;
constexpr int kDefaultWindowW = 540, kDefaultWindowH = 960;

// A default window fits the screen's usable area, keeping the phone's shape.
void fitDefaultWindow(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // With 800 usable rows `maxH` is 736, so 540x960 becomes 414x736; with 1040 rows it is 976 and
    // the default stays as it is.
    int maxH = usable.h - 64;  // leave room for the title bar
    if (maxH > 0 && h > maxH) {
        // The width is worked out first because it needs the old height.
        w = w * maxH / h;
        h = maxH;
    }
}
}  // namespace

// Each failure after this point returns null and drops `host`, so the destructor frees whichever
// handles were already set and shuts SDL down. New handles should therefore be stored in the host
// as soon as they are made.
std::unique_ptr<SdlHost> SdlHost::create(const HostOptions& o, std::string& error) {
    std::unique_ptr<SdlHost> host(new SdlHost());
    host->_headless = o.headless;
    if (o.headless) {
        // The video driver is chosen inside `SDL_Init`, so the hint has to be set before it. The
        // audio variable replaces a value the user may have set, which keeps headless runs off the
        // real sound device.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // SDL makes the slot of its per-thread error text the first time any thread fails; two
    // decoder threads failing at once could both fall back to one shared text and free it
    // twice. Asking for the text here makes the slot before any worker thread starts.
    SDL_ClearError();
    // Audio is left out here; the deferred player below starts that subsystem when it opens.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = o.headless ? std::string("cannot start SDL: ") + SDL_GetError()
                           : std::string("no display available (") + SDL_GetError() +
                                 "); run with --headless to play without a window";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!o.headless && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL falls back to a driver without a screen; a window there would never be seen.
        SDL_Quit();
        error = "no display available (SDL found only its \"" + std::string(driver) +
                "\" video driver); run with --headless to play without a window";
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    // A failure is only logged, so the host still starts; the `SdlRenderer` constructor tries once
    // more if the library is not initialised.
    if (TTF_Init() != 0) log("TTF_Init failed: %s", TTF_GetError());

    int w = o.width, h = o.height;
    if (o.headless) {
        // One missing dimension replaces both: 800x0 gives 480x720, not 800x720.
        if (w <= 0 || h <= 0) w = kDefaultHeadlessW, h = kDefaultHeadlessH;
        host->_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer draws straight into `_surface`, so the surface must outlive it.
        if (host->_surface) host->_sdlRenderer = SDL_CreateSoftwareRenderer(host->_surface);
        if (!host->_sdlRenderer) {
            error = std::string("cannot make the offscreen renderer: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        if (w <= 0 || h <= 0) {
            w = kDefaultWindowW, h = kDefaultWindowH;
            fitDefaultWindow(w, h);
        }
        host->_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!host->_window) {
            error = std::string("no display available (") + SDL_GetError() +
                    "); run with --headless to play without a window";
            return nullptr;
        }
        // A renderer on OpenGL that a processor rasterizes costs its compiler and a copy of
        // every texture; SDL's software renderer is the lighter of the two there.
        if (!displayMayDrawOnGpu(host->_window)) {
            log("the display has no direct rendering; drawing in software");
        } else {
            host->_sdlRenderer =
                SDL_CreateRenderer(host->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!host->_sdlRenderer) {
                log("no GPU renderer (%s); drawing in software", SDL_GetError());
            } else if (drawsOnCpu(host->_sdlRenderer)) {
                log("OpenGL draws on the processor here; drawing in software");
                // SDL allows one renderer per window, so this one must go before the software
                // renderer can be made.
                SDL_DestroyRenderer(host->_sdlRenderer);
                host->_sdlRenderer = nullptr;
            }
        }
        // Reached with no renderer in three cases: the display was ruled out, the accelerated
        // renderer could not be made, or it turned out to draw on the processor.
        if (!host->_sdlRenderer) {
            // The frame goes to the window as it is, not through a texture of another renderer.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            host->_sdlRenderer = SDL_CreateRenderer(host->_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!host->_sdlRenderer) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return nullptr;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(host->_sdlRenderer, &info) == 0) log("renderer: %s", info.name);
    }
    auto renderer = std::make_unique<SdlRenderer>(host->_sdlRenderer, o.fontFile);
    // The plain pointer is taken before the move, which leaves `renderer` empty.
    host->_renderer = renderer.get();
    Director::shared().setRenderer(std::move(renderer));

    if (o.audio) {
        // The device opens once the first frame is out (`afterFirstFrame`), or at the first
        // effect played before that.
        auto audio = std::make_unique<DeferredAudio>([]() -> std::unique_ptr<AudioPlayer> {
            // The lambda captures nothing, so it can run long after `create` has returned.
            // Returning null means there is no device, and the game goes on without sound.
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                log("no audio (%s); effects are silent", SDL_GetError());
                return nullptr;
            }
            return std::make_unique<SdlAudio>();
        });
        host->_audio = audio.get();
        Audio::setPlayer(std::move(audio));
    }
    return host;
}

// The engine's renderer goes first: its destructor closes fonts, which must happen before
// `TTF_Quit`, and marks its textures so that those released later do not touch the destroyed SDL
// renderer. The comparisons leave alone a renderer or player that someone else has installed
// since. The SDL renderer is destroyed before the surface or window it draws to.
SdlHost::~SdlHost() {
    auto& d = Director::shared();
    if (_renderer && d.renderer() == _renderer) d.setRenderer(nullptr);
    if (_audio && &Audio::shared() == _audio) Audio::setPlayer(nullptr);
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void SdlHost::afterFirstFrame() {
    // If another player has replaced ours, `_audio` may point to a destroyed object, so it is
    // compared before it is used.
    if (_audio && &Audio::shared() == _audio) _audio->open();
}

Size SdlHost::framePixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlHost::windowToDesign(int x, int y) const {
    float px = static_cast<float>(x), py = static_cast<float>(y);
    if (_window) {
        // Mouse positions are in window units; the drawable may have more pixels (high DPI).
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        SDL_GetRendererOutputSize(_sdlRenderer, &ow, &oh);
        if (ww > 0 && wh > 0) {
            // In a 540x960 window with a 1080x1920 output, a click at (270, 480) becomes pixel
            // (540, 960).
            px = px * static_cast<float>(ow) / static_cast<float>(ww);
            py = py * static_cast<float>(oh) / static_cast<float>(wh);
        }
    }
    Size out = framePixelSize();
    // This is the same fit `beginFrame` uses, so clicks and drawing agree on where the bars are. A
    // 480x720 design on 1080x1920 pixels gets scale 2.25 and bars of 150 pixels above and below.
    Viewport v = Viewport::fit(Director::shared().visibleSize(), static_cast<int>(out.width),
                               static_cast<int>(out.height));
    return v.toDesign({px, py});
}

// `_touching` ties a press, its moves and its release together. A press on the bars leaves it
// false, so the drag and release that follow are dropped too; a touch that began inside goes on
// being delivered even when the pointer leaves the design area.
void SdlHost::handleMouse(InputEvent::Kind kind, int x, int y) {
    Vec2 p = windowToDesign(x, y);
    auto& touches = Director::shared().touchDispatcher();
    Size design = Director::shared().visibleSize();
    switch (kind) {
        case InputEvent::Kind::kTouchBegan: {
            // A press on the bars around the design area is not a touch of the game.
            if (p.x < 0 || p.y < 0 || p.x > design.width || p.y > design.height) return;
            _touching = true;
            _touchStart = _touchLast = p;
            touches.touchBegan(Touch{0, p, p, p});
            break;
        }
        case InputEvent::Kind::kTouchMoved:
            if (!_touching) return;
            touches.touchMoved(Touch{0, p, _touchLast, _touchStart});
            // Updated after the dispatch, so that the touch carries the position before this move.
            _touchLast = p;
            break;
        case InputEvent::Kind::kTouchEnded:
            if (!_touching) return;
            _touching = false;
            touches.touchEnded(Touch{0, p, _touchLast, _touchStart});
            break;
        default:
            return;
    }
    // Ignored events have returned by now, so the observer sees only what the dispatcher was
    // given.
    if (_observer) _observer(InputEvent{kind, p});
}

void SdlHost::dispatchKey(InputEvent::Kind kind) {
    auto& keys = Director::shared().keyDispatcher();
    // Any kind other than `kBack` counts as the menu key; callers pass only those two.
    if (kind == InputEvent::Kind::kBack)
        keys.backClicked();
    else
        keys.menuClicked();
    if (_observer) _observer(InputEvent{kind, {}});
}

void SdlHost::toggleFullscreen() {
    if (!_window) return;
    bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A quit request does not stop the loop: the rest of the queue is still dispatched, and false is
// returned at the end.
bool SdlHost::pollEvents() {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Like going to the background on a phone: the game stops until it is back.
                    _minimized = true;
                    log("window minimised: paused");
                    if (_background)
                        _background(true);
                    else
                        Director::shared().pause();
                } else if (_minimized && (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                          e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                                          e.window.event == SDL_WINDOWEVENT_SHOWN)) {
                    // Restoring can send several of these events; clearing the flag at the first
                    // makes the game resume once.
                    _minimized = false;
                    log("window restored: resumed");
                    if (_background)
                        _background(false);
                    else
                        Director::shared().resume();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    handleMouse(InputEvent::Kind::kTouchBegan, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button held is plain hovering, which has no counterpart
                // in touches.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    handleMouse(InputEvent::Kind::kTouchMoved, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    handleMouse(InputEvent::Kind::kTouchEnded, e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
                // A held key counts as one press.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_F11:
                        toggleFullscreen();
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_BACKSPACE:
                    case SDLK_AC_BACK:
                        dispatchKey(InputEvent::Kind::kBack);
                        break;
                    case SDLK_F1:
                    case SDLK_m:
                    case SDLK_MENU:
                        dispatchKey(InputEvent::Kind::kMenu);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return keepGoing;
}

void SdlHost::waitForEvent(double seconds) {
    // With a null event SDL leaves what arrived in the queue, for `pollEvents` to handle. The time
    // is cut to whole milliseconds, so anything under 0.001 does not wait.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

void SdlHost::drawFrame() {
    _renderer->beginFrame(Director::shared().visibleSize());
    Director::shared().drawScene();
    SDL_RenderPresent(_sdlRenderer);
}

// The pixels are read before presenting, because the back buffer's content is undefined
// afterwards.
Image SdlHost::captureFrame() {
    _renderer->beginFrame(Director::shared().visibleSize());
    Director::shared().drawScene();
    SDL_RenderFlush(_sdlRenderer);
    Image img;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    SDL_RenderSetClipRect(_sdlRenderer, nullptr);
    img.width = w;
    img.height = h;
    // One 32-bit element per pixel, hence the row pitch of `w * 4` bytes below. The cast comes
    // first so that the product is computed in `size_t`.
    img.pixels.assign(static_cast<size_t>(w) * h, 0);
    if (SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA8888, img.pixels.data(), w * 4) !=
        0) {
        log("cannot read the frame: %s", SDL_GetError());
        // An empty image is the failure signal `saveScreenshot` checks for.
        img = Image{};
    }
    if (_window) SDL_RenderPresent(_sdlRenderer);
    return img;
}

bool SdlHost::saveScreenshot(const std::string& path, std::string& error) {
    Image img = captureFrame();
    if (img.pixels.empty()) {
        error = "cannot read the frame";
        return false;
    }
    std::vector<uint8_t> file = png::encode(img);
    if (file.empty()) {
        error = "cannot write " + path + ": the frame could not be compressed";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Saved at once, since `fclose` may change `errno`.
    int why = errno;
    // Buffered bytes may reach the disk only here, so a full disk can show up after `fwrite`
    // succeeded. The file is closed even after a failed write, but the first error is the one
    // reported.
    if (f && std::fclose(f) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) error = "cannot write " + path + ": " + std::strerror(why);
    return ok;
}

double SdlHost::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlHost::sleep(double seconds) {
    // The check also keeps a negative time from being converted to an unsigned one. Fractions of a
    // millisecond are dropped: 0.0167 asks for 16 ms.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

std::string SdlHost::prefPath(const std::string& org, const std::string& app) {
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) return {};
    std::string s = p;
    // SDL allocated the path, so it is copied and then released with SDL's own function.
    SDL_free(p);
    return s;
}

void SdlHost::showMessage(bool headless, const std::string& title, bool error, const std::string& text) {
    // Printed first because the message box blocks until it is closed.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (!headless)
        SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, title.c_str(),
                                 text.c_str(), nullptr);
}

}  // namespace engine
