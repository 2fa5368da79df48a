#pragma once
/// The data files the game cannot be played without: the items, the three next-item odds, the
/// start board, the map list and the hint texts. They are read once when the game manager is
/// made; a broken one stops start-up with a message naming it, rather than leaving a screen
/// with nothing to deal or nothing to show.
#include <string>
#include <vector>

#include "engine/core/Value.h"

/// Reads the dictionary file `name` from the data folders. Null when the file is missing,
/// malformed or not a dictionary; `error` then names the file and what is wrong with it.
engine::RefPtr<engine::Dict> readRequiredDict(const std::string& name, std::string& error);

class RequiredData {
public:
    /// The odds files the maps deal from.
    static constexpr const char* kOddsFiles[] = {"refreshUnit.plist", "refreshUnit_cat.plist",
                                                 "refreshUnit_nocat.plist"};

    /// Reads and checks every file. False at the first broken one, with `error()` naming it;
    /// what was read until then stays readable, the rest is empty.
    bool load();
    /// Empty once `load` succeeded; otherwise the message start-up stops with.
    const std::string& error() const { return _error; }

    /// "items.plist" keyed by item number as decimal text; never null.
    engine::Dict* items() const { return _items.get(); }
    /// One of `kOddsFiles` by name: entries "0", "1", ... each with its "range" and "ID";
    /// null for any other name or when it has not been read.
    engine::Dict* odds(const std::string& file) const;
    /// "modes.plist": each map number with its four texts; never null.
    engine::Dict* modes() const { return _modes.get(); }
    /// The hint line's texts of "stringtips.plist".
    const std::vector<std::string>& tips() const { return _tips; }
    /// "randomChessboard.plist": item number to a count or a range of counts; never null.
    engine::Dict* startBoard() const { return _startBoard.get(); }

private:
    bool fail(std::string message);

    engine::RefPtr<engine::Dict> _items = engine::Dict::create();
    std::vector<std::pair<std::string, engine::RefPtr<engine::Dict>>> _odds;
    engine::RefPtr<engine::Dict> _modes = engine::Dict::create();
    std::vector<std::string> _tips;
    engine::RefPtr<engine::Dict> _startBoard = engine::Dict::create();
    std::string _error;
};
