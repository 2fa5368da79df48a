#pragma once
/// The desktop host on SDL: a window with a GPU renderer (vsync), or headless an offscreen
/// surface with the software renderer; the audio device; and input. SDL events are converted
/// here, once, into engine touches (mouse = touch 0, in design points) and the back and menu
/// keys, and delivered through the director's dispatchers. Nothing outside this folder sees SDL.
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class DeferredAudio;

struct HostOptions {
    bool headless = false;
    int width = 0, height = 0;  ///< window (or offscreen surface) size in pixels; 0: default
    std::string title = "meowtown";
    std::string fontFile;  ///< the bundled font
    bool audio = true;     ///< open an audio device (the dummy driver headless)
};

/// An input event as the engine received it (for session recording and logs).
struct InputEvent {
    enum class Kind { kTouchBegan, kTouchMoved, kTouchEnded, kBack, kMenu };
    Kind kind;
    Vec2 location;  ///< design points (touches only)
};

class SdlHost {
public:
    /// Starts SDL, the window or offscreen surface, the renderer (installed in the director)
    /// and the audio player (installed as the engine's; its device opens after the first frame).
    /// Null with `error` set on failure; with no display the message says to use --headless.
    static std::unique_ptr<SdlHost> create(const HostOptions& options, std::string& error);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    /// Starts what the first frame does not need, once it is out: the audio device, and the
    /// effects preloaded so far begin to decode. Call it before the second frame's update.
    void afterFirstFrame();

    /// The drawable size in pixels (the frame size the game lays itself out for).
    Size framePixelSize() const;
    bool isHeadless() const { return _headless; }

    /// Converts and dispatches pending events. Returns false once the user asked to quit.
    bool pollEvents();
    /// Blocks until an event arrives or `seconds` pass (used while minimised).
    void waitForEvent(double seconds);
    /// Draws the running scene and presents it.
    void drawFrame();
    /// Draws the running scene and reads the output's pixels (RGBA, top row first).
    Image captureFrame();
    /// Draws the running scene and writes it as PNG; false with `error` set on failure.
    bool saveScreenshot(const std::string& path, std::string& error);

    /// Sees every input event after it was dispatched.
    void setInputObserver(std::function<void(const InputEvent&)> observer) {
        _observer = std::move(observer);
    }
    /// Called with true when the window is minimised (the game goes to the background) and with
    /// false when it is back. Without a handler the host pauses and resumes the director itself.
    void setBackgroundHandler(std::function<void(bool background)> handler) {
        _background = std::move(handler);
    }
    bool isMinimized() const { return _minimized; }
    /// Seconds since an arbitrary start (monotonic).
    static double now();
    static void sleep(double seconds);

    /// Where saves go for this maker and game (created), or empty when unavailable.
    static std::string prefPath(const std::string& org, const std::string& app);
    /// Tells the player something: on stderr, and in a window also in a message box (an error
    /// or a warning), which waits for the player to close it. May be called before `create`.
    static void showMessage(bool headless, const std::string& title, bool error, const std::string& text);

    SdlRenderer& renderer() const { return *_renderer; }

private:
    SdlHost() = default;
    void handleMouse(InputEvent::Kind kind, int windowX, int windowY);
    void dispatchKey(InputEvent::Kind kind);
    void toggleFullscreen();
    Vec2 windowToDesign(int x, int y) const;

    bool _headless = false;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  ///< headless output
    SDL_Renderer* _sdlRenderer = nullptr;
    SdlRenderer* _renderer = nullptr;  ///< owned by the director
    DeferredAudio* _audio = nullptr;   ///< owned by the audio service
    bool _touching = false;
    Vec2 _touchStart, _touchLast;
    bool _minimized = false;
    std::function<void(const InputEvent&)> _observer;
    std::function<void(bool)> _background;
};

}  // namespace engine
