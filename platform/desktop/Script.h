#pragma once
/// Scripts: one command a line, `#` starts a comment.
///   wait S | tap X Y | cell C R | drag X1 Y1 X2 Y2 | key back|menu | button FRAME | item TAG
///   screenshot FILE | dump FILE | put C R ID | hand ID
/// Points are design points; S is game seconds. A script is checked whole before it runs, so an
/// unknown command stops the run before anything happens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace desktop {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::vector<double> numbers;  ///< the numeric arguments, parsed
};

/// Parses a script; on a bad line returns nothing and sets `error` ("script line N: ...").
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error);

/// The centre of board cell (column c, row r) in design points for a design height.
engine::Vec2 cellCentre(int c, int r, float designHeight);

/// What commands reach beyond the touch and key dispatchers. Each returns false with a reason.
struct ScriptServices {
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    std::function<bool(const std::string& path, std::string& error)> dump;
    std::function<bool(int c, int r, int itemID, std::string& error)> put;
    std::function<bool(int itemID, std::string& error)> hand;
};

/// Runs a parsed script against the director: call `runDue()` at the input step of each frame
/// and `elapse(dt)` after the frame's game time has passed.
class ScriptRunner {
public:
    enum class Status { kRunning, kDone, kFailed };
    ScriptRunner(std::vector<ScriptCommand> commands, ScriptServices services);

    /// Runs every command due now, up to the next unfinished wait.
    Status runDue();
    /// Counts down the current wait by dt game seconds.
    void elapse(double dt);
    Status status() const { return _status; }
    /// Why the run failed ("script line N: ...").
    const std::string& error() const { return _error; }

private:
    bool run(const ScriptCommand& c, std::string& error);

    std::vector<ScriptCommand> _commands;
    ScriptServices _services;
    size_t _next = 0;
    double _wait = 0;
    Status _status = Status::kRunning;
    std::string _error;
};

}  // namespace desktop
