/*
 * Gathers the state of the running game into one JSON object and writes it to a file. The screen
 * is taken to be the first child of the running scene, and overlays are picked from that screen's
 * own children; usable buttons are searched for under the whole scene. Board, profile, stored
 * settings and requested effects follow. Building the dump is not a pure read, because it takes
 * the pending effects from the game manager.
 */
#include "StateDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>
#include <vector>

#include "BoardDump.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/Overlay.h"
#include "MenuFinder.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/store/SettingsStore.h"

namespace desktop {
namespace {
using engine::Node;

std::string qualifiedName(const Node& node) {
    // typeid on a reference to a polymorphic object gives its actual class, not Node.
    const char* raw = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the deleter is free. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(raw);
}

// Declared ahead because dictionaries and values convert each other, to whatever depth they are
// nested.
Json fromValue(const engine::Value& v);

Json fromDict(const engine::Dict& d) {
    Json o = Json::object();
    for (const auto& [k, v] : d) o.set(k, fromValue(v));
    return o;
}

Json fromValue(const engine::Value& v) {
    using T = engine::Value::Type;
    switch (v.type()) {
        case T::kNull:
            return Json();
        case T::kString:
            return Json(v.asString());
        case T::kInteger:
            return Json(v.asInt64());
        case T::kReal:
            return Json(v.asDouble());
        case T::kBool:
            return Json(v.asBool());
        case T::kDict:
            return fromDict(*v.asDict());
        case T::kArray: {
            Json a = Json::array();
            for (const auto& e : *v.asArray()) a.push(fromValue(e));
            return a;
        }
    }
    return Json();
}

Json dictOrNull(const engine::RefPtr<engine::Dict>& d) { return d ? fromDict(*d) : Json(); }

// A stored setting as JSON: booleans and whole numbers as such, other texts as text, an absent
// key as null.
Json storedSetting(const std::string& key) {
    // A default no real setting is expected to hold, which tells an absent key from a stored text.
    // The literal is in two pieces because "a" is a hex digit and would otherwise be read as part
    // of the \x escape.
    const std::string kAbsent =
        "\x01"
        "absent";
    std::string s = engine::SettingsStore::shared().getStringForKey(key, kAbsent);
    if (s == kAbsent) return Json();
    if (s == "true") return Json(true);
    if (s == "false") return Json(false);
    int64_t n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The number must fill the whole text: "12" becomes 12, while "12.5" stops at the point and
    // stays text. Digits too large for 64 bits also stay text.
    if (ec == std::errc() && p == s.data() + s.size()) return Json(n);
    return Json(s);
}

Json profileJson(const PlayerClass& p) {
    Json o = Json::object();
    o.set("gold", p.gold).set("move", p.move).set("moveTotal", p.moveTotal).set("played", p.played);
    o.set("score", p.score).set("passedMoves", p.passedMoves).set("highScore", p.highScore);
    o.set("stonesCount", p.stonesCount);
    o.set("loginGiftStamp", p.loginGiftStamp).set("loginGiftCount", p.loginGiftCount);
    o.set("godnessPoint", p.godnessPoint).set("isComment", p.isComment).set("isRookie", p.isRookie);
    o.set("isCashed", p.isCashed).set("raffleTS", p.raffleTS).set("raffleTimes", p.raffleTimes);
    o.set("cjTS", p.cjTS).set("cjTimes", p.cjTimes).set("spRewords", p.spRewords);
    o.set("videoADCDTS", p.videoADCDTS).set("version", p.version);
    // A dictionary that is not set appears as null, so its key is present in every profile.
    o.set("mapDict", dictOrNull(p.mapDict));
    o.set("buyachsDict", dictOrNull(p.buyachsDict));
    o.set("usageDict", dictOrNull(p.usageDict));
    o.set("wallDict", dictOrNull(p.wallDict));
    return o;
}

}  // namespace

std::string className(const Node& node) {
    std::string name = qualifiedName(node);
    // Cuts after the last "::", so "desktop::DesktopTitleLayer" becomes "DesktopTitleLayer".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

Json buildStateDump() {
    Json out = Json::object();
    engine::Scene* scene = engine::Director::shared().runningScene();
    // Stays null when there is no scene or it is empty. The "scene" key then falls back to the
    // scene's own class, or to null without a scene.
    Node* main = scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
    out.set("scene", main ? Json(className(*main)) : scene ? Json(className(*scene)) : Json());

    Json overlays = Json::array();
    if (main) {
        std::vector<Node*> kids;
        for (const auto& c : main->children()) kids.push_back(c.get());
        // A stable sort keeps children of equal z in the order they were added, so overlays are
        // listed from bottom to top.
        std::stable_sort(kids.begin(), kids.end(),
                         [](Node* a, Node* b) { return a->zOrder() < b->zOrder(); });
        for (Node* k : kids) {
            // Overlays name themselves. The game's other layers (masks built in place) are
            // listed by their class; the engine's (menus, colour fills) are parts of a screen.
            if (auto* o = dynamic_cast<Overlay*>(k)) {
                overlays.push(Json::object().set("class", o->overlayClass()).set("tag", o->tag()));
                continue;
            }
            // The prefix test needs the qualified name, since className() has already dropped the
            // namespace. rfind from position 0 matches at the very start only.
            if (!dynamic_cast<engine::Layer*>(k) || qualifiedName(*k).rfind("engine::", 0) == 0) continue;
            overlays.push(Json::object().set("class", className(*k)).set("tag", k->tag()));
        }
    }
    out.set("overlays", overlays);
    // What the script's `button` command can press right now.
    Json buttons = Json::array();
    for (const std::string& frame : framesOfUsableItems(scene)) buttons.push(frame);
    out.set("buttons", buttons);

    addBoardState(out, main);

    GameManager* gm = GameManager::shared();
    // The player is dereferenced unchecked, so the game manager must already have one when a dump
    // is built.
    out.set("profile", profileJson(*gm->player()));
    Json store = Json::object();
    for (const char* key :
         {"ran", "isFxON", "isLocalNotificationON", "lastGame", "isRainbow", "isSupercat", "isChest"})
        store.set(key, storedSetting(key));
    out.set("store", store);
    Json effects = Json::array();
    for (int n : gm->takeRequestedEffects()) effects.push(n);
    out.set("effects", effects);
    return out;
}

bool writeStateDump(const std::string& path, std::string& error) {
    std::string text = buildStateDump().dump();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // The flush forces buffered text out here, so a full disk is reported; left to the destructor,
    // the failure would go unnoticed.
    if (!f || !(f << text) || !f.flush()) {
        error = "cannot write the state dump to " + path;
        return false;
    }
    return true;
}

}  // namespace desktop
