/*
 * Turns live input events into lines of a replayable script. A press is held back until its
 * release, since only the distance between the two ends tells a tap from a drag; the finished
 * command is then stamped with the time the press began. Moves in between leave no trace in the
 * script.
 */
#include "Recorder.h"

#include <cmath>

namespace desktop {
namespace {
constexpr float kTapSlop = 6;  // points a finger may wander and still tap

std::string num(double v) {
    char buf[32];
    // Rounds to a tenth of a point, so 12.34 is written as 12.3 and 40.0 as plain 40.
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
    return buf;
}
}  // namespace

Recorder::Recorder(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {
    if (_file) std::fputs("# meowtown session\n", _file);
}

Recorder::~Recorder() {
    if (_file) std::fclose(_file);
}

void Recorder::line(double now, const std::string& command) {
    if (!_file) return;
    double gap = now - _last;
    // Waits are relative to the previous command: ones at 1.5 and 4.0 seconds give "wait 1.500"
    // and "wait 2.500".
    if (gap >= 0.005) std::fprintf(_file, "wait %.3f\n", gap);
    _last = now;
    std::fprintf(_file, "%s\n", command.c_str());
    std::fflush(_file);
}

void Recorder::record(const engine::InputEvent& e, double now) {
    using Kind = engine::InputEvent::Kind;
    switch (e.kind) {
        case Kind::kTouchBegan:
            _pressed = true;
            _pressTime = now;
            _pressAt = e.location;
            break;
        case Kind::kTouchMoved:
            break;
        case Kind::kTouchEnded:
            if (!_pressed) break;
            _pressed = false;
            if ((e.location - _pressAt).length() <= kTapSlop)
                line(_pressTime, "tap " + num(_pressAt.x) + " " + num(_pressAt.y));
            else
                line(_pressTime, "drag " + num(_pressAt.x) + " " + num(_pressAt.y) + " " + num(e.location.x) +
                                     " " + num(e.location.y));
            break;
        case Kind::kBack:
            line(now, "key back");
            break;
        case Kind::kMenu:
            line(now, "key menu");
            break;
    }
}

}  // namespace desktop
