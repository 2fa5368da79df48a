#pragma once
/// Writes the player's session as a script: waits (game seconds), taps, drags and keys. A press
/// that ends within a few points of where it began is a tap; otherwise a drag. Each line is
/// written as it happens, so a session that ends abruptly keeps what came before.
#include <cstdio>
#include <string>

#include "engine/backend/sdl/SdlHost.h"

namespace desktop {

class Recorder {
public:
    /// Opens `path` for writing; check `isOpen()`.
    explicit Recorder(const std::string& path);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    bool isOpen() const { return _file != nullptr; }

    /// Takes one input event at game time `now` (seconds).
    void record(const engine::InputEvent& e, double now);

private:
    void line(double now, const std::string& command);

    std::FILE* _file = nullptr;
    double _last = 0;
    bool _pressed = false;
    double _pressTime = 0;
    engine::Vec2 _pressAt;
};

}  // namespace desktop
