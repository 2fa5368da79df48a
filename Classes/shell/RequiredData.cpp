#include "Classes/shell/RequiredData.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

using engine::Dict;
using engine::RefPtr;

engine::RefPtr<engine::Dict> readRequiredDict(const std::string& name, std::string& error) {
    std::string path = engine::FileUtils::fullPath(name);
    if (path.empty()) {
        error = name + ": not found in the data folders";
        return nullptr;
    }
    engine::PlistResult r = engine::readPlistFile(path);
    if (!r.ok()) {
        error = r.error;
        return nullptr;
    }
    if (!r.root.isDict()) {
        error = name + ": the top level is not a dictionary";
        return nullptr;
    }
    return r.root.dictRef();
}

namespace {

/// What is wrong with an odds file, or empty: the board reads entries "0" to "n-1", each
/// with the bound of its share of 0 to 999 and the item it deals. (An entry naming an item the
/// items file lacks is not fatal: the board keeps the hand when it draws one.)
std::string checkOdds(const Dict& odds) {
    if (odds.empty()) return "no entries: nothing could ever be dealt";
    for (size_t i = 0; i < odds.size(); ++i) {
        std::string key = std::to_string(i);
        Dict* entry = odds.dictFor(key);
        if (!entry) return "entry " + key + " is missing or not a dictionary";
        if (!entry->has("range") || !entry->has("ID")) return "entry " + key + " lacks \"range\" or \"ID\"";
    }
    return {};
}

/// What is wrong with the map list, or empty: the world map reads four texts for each map.
std::string checkModes(const Dict& modes) {
    if (modes.empty()) return "no maps";
    for (const auto& [key, value] : modes) {
        engine::Array* texts = value.asArray();
        if (!texts || texts->size() < 4) return "map " + key + " does not have its four texts";
    }
    return {};
}

}  // namespace

bool RequiredData::fail(std::string message) {
    _error = std::move(message);
    engine::log("%s", _error.c_str());
    return false;
}

bool RequiredData::load() {
    _error.clear();
    std::string error;

    RefPtr<Dict> items = readRequiredDict("items.plist", error);
    if (!items) return fail(error);
    if (items->empty()) return fail("items.plist: no items");
    _items = items;
    engine::log("itemsDict ok");

    for (const char* name : kOddsFiles) {
        RefPtr<Dict> odds = readRequiredDict(name, error);
        if (!odds) return fail(error);
        if (std::string bad = checkOdds(*odds); !bad.empty()) return fail(std::string(name) + ": " + bad);
        _odds.emplace_back(name, odds);
    }

    RefPtr<Dict> modes = readRequiredDict("modes.plist", error);
    if (!modes) return fail(error);
    if (std::string bad = checkModes(*modes); !bad.empty()) return fail("modes.plist: " + bad);
    _modes = modes;

    RefPtr<Dict> tips = readRequiredDict("stringtips.plist", error);
    if (!tips) return fail(error);
    engine::Array* lines = tips->arrayFor("tips");
    if (!lines || lines->size() == 0) return fail("stringtips.plist: no \"tips\" array of texts");
    _tips.clear();
    for (size_t i = 0; i < lines->size(); ++i) _tips.push_back(lines->at(i).asString());

    RefPtr<Dict> startBoard = readRequiredDict("randomChessboard.plist", error);
    if (!startBoard) return fail(error);
    _startBoard = startBoard;
    return true;
}

engine::Dict* RequiredData::odds(const std::string& file) const {
    for (const auto& [name, dict] : _odds)
        if (name == file) return dict.get();
    return nullptr;
}
