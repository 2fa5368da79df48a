/*
 * Checks script text into a list of commands, then plays that list against the running game, a
 * frame at a time. The parser tests names, argument counts and number ranges up front, so the
 * runner can index and cast arguments without testing them again. The runner keeps one position
 * and one outstanding wait: runDue() executes commands until a wait holds it back, and elapse()
 * pays that wait off. Presses go through the director's dispatchers, as a player's would, while
 * screenshots, dumps and board changes are handed to the supplied services.
 */
#include "Script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "MenuFinder.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

namespace desktop {
namespace {
using engine::Director;
using engine::Touch;
using engine::Vec2;

enum class Arg { kNumber, kInteger, kWord };

// Each command's arguments.
const std::map<std::string, std::vector<Arg>>& grammar() {
    // Within a row the arguments are either all numeric or all words. The range check for touches
    // relies on this when it uses one index for both `numbers` and `args`.
    static const std::map<std::string, std::vector<Arg>> g = {
        {"wait", {Arg::kNumber}},
        {"tap", {Arg::kNumber, Arg::kNumber}},
        {"cell", {Arg::kInteger, Arg::kInteger}},
        {"drag", {Arg::kNumber, Arg::kNumber, Arg::kNumber, Arg::kNumber}},
        {"key", {Arg::kWord}},
        {"button", {Arg::kWord}},
        {"item", {Arg::kInteger}},
        {"screenshot", {Arg::kWord}},
        {"dump", {Arg::kWord}},
        {"put", {Arg::kInteger, Arg::kInteger, Arg::kInteger}},
        {"hand", {Arg::kInteger}},
    };
    return g;
}

bool parseNumber(const std::string& s, bool integer, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be consumed, so "12x" is refused. strtod also accepts "inf" and "nan"
    // and overflows on "1e999"; the finiteness test refuses those.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(out)) return false;
    // The limit is the largest 32-bit int, so the runner's later casts to int cannot overflow.
    // "3.0" passes as whole, "3.5" does not.
    if (integer && (out != std::floor(out) || std::fabs(out) > 2147483647.0)) return false;
    return true;
}

/// The longest wait a script may ask for: a day of game time. Beyond it a run would only look
/// hung, and a wait long enough would never come down in 1/60 s steps at all.
constexpr double kLongestWait = 24 * 60 * 60;
/// How far off the screen a touch may be given, in design points.
constexpr double kFarthestTouch = 100000;

std::string lineError(int line, const std::string& what) {
    return "script line " + std::to_string(line) + ": " + what;
}

// Press and release are sent in the same call, with no frame between them.
void tapAt(Vec2 p) {
    auto& t = Director::shared().touchDispatcher();
    t.touchBegan(Touch{0, p, p, p});
    t.touchEnded(Touch{0, p, p, p});
}

void dragBetween(Vec2 a, Vec2 b) {
    // The finger passes through a few points on the way, as a real drag does.
    constexpr int kSteps = 8;
    auto& t = Director::shared().touchDispatcher();
    t.touchBegan(Touch{0, a, a, a});
    Vec2 prev = a;
    for (int i = 1; i <= kSteps; ++i) {
        // k runs from 1/8 to 1, so the last move already lands on b. A drag from x 0 to x 80 moves
        // through 10, 20 and so on up to 80, and the release adds no further travel.
        float k = static_cast<float>(i) / kSteps;
        Vec2 p = a + (b - a) * k;
        t.touchMoved(Touch{0, p, prev, a});
        prev = p;
    }
    t.touchEnded(Touch{0, b, prev, a});
}
}  // namespace

// Cells are 75 points apart and rows count towards smaller y. Height beyond 720 is split evenly,
// so half of it shifts the board: cell (2, 1) at height 800 is x 52.5 + 150 = 202.5 and y 502.5 -
// 75 + 40 = 467.5.
engine::Vec2 cellCentre(int c, int r, float designHeight) {
    return {52.5f + 75.0f * static_cast<float>(c),
            502.5f - 75.0f * static_cast<float>(r) + (designHeight - 720.0f) / 2};
}

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        ScriptCommand c;
        c.line = lineNo;
        // Blank and comment-only lines give no command but have been counted, so error messages
        // keep the line numbers of the text.
        if (!(words >> c.name)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        auto g = grammar().find(c.name);
        if (g == grammar().end()) {
            error = lineError(lineNo, "unknown command \"" + c.name + "\"");
            return std::nullopt;
        }
        // This must come before the checks below, which read `numbers[0]` and `args[0]` without
        // looking at the size.
        if (c.args.size() != g->second.size()) {
            error = lineError(lineNo, c.name + " takes " + std::to_string(g->second.size()) +
                                          " argument(s), got " + std::to_string(c.args.size()));
            return std::nullopt;
        }
        for (size_t i = 0; i < c.args.size(); ++i) {
            if (g->second[i] == Arg::kWord) continue;
            double v = 0;
            if (!parseNumber(c.args[i], g->second[i] == Arg::kInteger, v)) {
                error =
                    lineError(lineNo, c.name + ": \"" + c.args[i] + "\" is not " +
                                          (g->second[i] == Arg::kInteger ? "a whole number" : "a number"));
                return std::nullopt;
            }
            c.numbers.push_back(v);
        }
        if (c.name == "wait" && (c.numbers[0] < 0 || c.numbers[0] > kLongestWait)) {
            error = lineError(lineNo, "wait needs a time from 0 to 86400 seconds (a day), not " + c.args[0]);
            return std::nullopt;
        }
        if (c.name == "tap" || c.name == "drag")
            for (size_t i = 0; i < c.numbers.size(); ++i)
                if (std::fabs(c.numbers[i]) > kFarthestTouch) {
                    error = lineError(lineNo,
                                      c.name + ": " + c.args[i] + " is too far off the screen for a touch");
                    return std::nullopt;
                }
        if (c.name == "key" && c.args[0] != "back" && c.args[0] != "menu") {
            error = lineError(lineNo, "key takes back or menu, not \"" + c.args[0] + "\"");
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptServices services)
    : _commands(std::move(commands)), _services(std::move(services)) {}

void ScriptRunner::elapse(double dt) {
    // The wait may end slightly below zero; that remainder is kept for the next wait.
    if (_wait > 0) _wait -= dt;
}

ScriptRunner::Status ScriptRunner::runDue() {
    // Half a frame of slack so that "wait 1" is exactly 60 frames despite rounding.
    constexpr double kSlack = 0.5 / 60.0;
    // After 59 of the 60 frames of "wait 1" a full 1/60 s is left, which is above the slack, so
    // the loop holds; after the 60th about zero is left and it goes on. Once the status is done or
    // failed, further calls run nothing.
    while (_status == Status::kRunning && _wait <= kSlack) {
        if (_next >= _commands.size()) {
            _status = Status::kDone;
            break;
        }
        const ScriptCommand& c = _commands[_next++];
        std::string why;
        if (!run(c, why)) {
            _error = lineError(c.line, why);
            _status = Status::kFailed;
        }
    }
    return _status;
}

bool ScriptRunner::run(const ScriptCommand& c, std::string& error) {
    const auto& n = c.numbers;
    auto& d = Director::shared();
    engine::log("script %d: %s", c.line, c.name.c_str());
    if (c.name == "wait") {
        // Added, not assigned: what the previous wait left over or overshot carries on, so
        // rounding does not build up over a long script. Waits shorter than the slack add up too:
        // two of 0.005 s make 0.01 s, which does hold the runner.
        _wait += n[0];
    } else if (c.name == "tap") {
        tapAt({static_cast<float>(n[0]), static_cast<float>(n[1])});
    } else if (c.name == "cell") {
        tapAt(cellCentre(static_cast<int>(n[0]), static_cast<int>(n[1]), d.visibleSize().height));
    } else if (c.name == "drag") {
        dragBetween({static_cast<float>(n[0]), static_cast<float>(n[1])},
                    {static_cast<float>(n[2]), static_cast<float>(n[3])});
    } else if (c.name == "key") {
        if (c.args[0] == "back")
            d.keyDispatcher().backClicked();
        else
            d.keyDispatcher().menuClicked();
    } else if ((c.name == "button" || c.name == "item") && d.isInTransition()) {
        // Touches are dropped while screens fade; a press now would silently do nothing.
        error = c.name + ": the screen is changing (a fade is running); wait before pressing";
        return false;
    } else if (c.name == "button" || c.name == "item") {
        // The search starts afresh from the running scene at each command, so no item pointer is
        // kept across frames.
        engine::MenuItem* item = c.name == "button"
                                     ? findItemShowingFrame(d.runningScene(), c.args[0])
                                     : findItemWithTag(d.runningScene(), static_cast<int>(n[0]));
        // The second search only chooses the wording of the error; a disabled item fails the
        // script just as a missing one does.
        if (!item) {
            bool disabled = c.name == "button"
                                ? hasDisabledItemShowingFrame(d.runningScene(), c.args[0])
                                : hasDisabledItemWithTag(d.runningScene(), static_cast<int>(n[0]));
            error = c.name == "button" ? "no visible, enabled button shows frame \"" + c.args[0] + "\""
                                       : "no visible, enabled menu item has tag " + c.args[0];
            if (disabled) error += " (it is there but disabled: refused)";
            return false;
        }
        // The item is pressed by a touch at its centre, not called directly, so the press takes
        // the normal route through the touch dispatcher.
        tapAt(itemCentre(item));
    } else if (c.name == "screenshot") {
        if (!_services.screenshot || !_services.screenshot(c.args[0], error)) return false;
    } else if (c.name == "dump") {
        if (!_services.dump || !_services.dump(c.args[0], error)) return false;
    } else if (c.name == "put") {
        // Calling an empty std::function would throw, so a service that was not supplied becomes a
        // script error instead.
        if (!_services.put) {
            error = "put is not available";
            return false;
        }
        return _services.put(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]), error);
    } else if (c.name == "hand") {
        if (!_services.hand) {
            error = "hand is not available";
            return false;
        }
        return _services.hand(static_cast<int>(n[0]), error);
    }
    return true;
}

}  // namespace desktop
