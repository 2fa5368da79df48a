#pragma once
/// A board cell: a fixed sprite on the board that also carries the record of the item it holds.
/// Items never move as objects: a record is copied into a cell (`copyWithGrid`) and a cell is
/// emptied (`clean`). The depot cell (`DepotGrid`) holds one further item aside.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "engine/scene/Sprite.h"

class Grid : public engine::Sprite {
public:
    /// A record from the items dictionary: frame "%i.png" of DisplayID, or "null.png" for type 0.
    static engine::RefPtr<Grid> create(int ID, int DisplayID, int type);
    /// A record shown with the named frame; OrgID = ID, item entry = the entry under ID.
    static engine::RefPtr<Grid> create(const char* frameName, int ID, int DisplayID, int type);
    /// A record made from the items-dictionary entry of `displayId` (its "ID" and "type"); an
    /// empty record when the dictionary has no such entry.
    static engine::RefPtr<Grid> createFromItem(int displayId);

    Grid();

    /// Puts the record (ID, DisplayID, type) into this cell as `copyWithGrid` of
    /// `Grid::create(ID, DisplayID, type)` would, without making a sprite for it.
    void setItem(int ID, int DisplayID, int type);
    /// Puts the record made from the entry of `displayId` (its "ID" and "type"); false, and
    /// the cell unchanged, when the dictionary has no such entry.
    bool setItemFromNumber(int displayId);
    /// Copies the item (ID, DisplayID, OrgID, type, entry, frame name) and shows its picture.
    /// Position, tag and sprite state stay as they are.
    void copyWithGrid(const Grid* source);
    /// Empties the cell: all numbers 0, no entry, "null.png", tag -1.
    void clean();
    /// The items-dictionary entry of an item number; null when there is none.
    static engine::Dict* entryFor(int number);
    /// Shows "%i.png" with DisplayID, or "null.png" when empty.
    void showItemFrame();
    /// Shows a named frame. Only atlas frames are looked up (a missing one draws nothing).
    void showFrame(const std::string& name);
    /// The frame name last asked for through `showFrame` (also when the atlas lacks it).
    const std::string& shownFrame() const { return _shownFrame; }

    /// The kinds of cell that are part of a map's shape rather than items on it.
    static constexpr int kBlockedType = 8;
    static constexpr int kLakeType = 9;
    static constexpr int kDepotType = 99;

    bool isEmpty() const { return type == 0; }
    bool isDepot() const { return type == kDepotType; }
    bool isBlocked() const { return type == kBlockedType; }
    bool isLake() const { return type == kLakeType; }
    /// A depot, a blocked cell or the lake: fixed by the map, never emptied, dealt onto or
    /// replaced by a saved value.
    bool isFixed() const { return isDepot() || isBlocked() || isLake(); }
    /// An integer of the item entry (0 without an entry or key).
    int entryInt(const char* key) const;

    int ID = 0;
    int DisplayID = 0;
    int OrgID = 0;
    int type = 0;
    /// The items-dictionary entry under ID; null when empty or unknown.
    engine::RefPtr<engine::Dict> item;
    /// The cell's board coordinate (integral), set when the board is built.
    engine::Point cellPoint{-1, -1};
    /// The frame the record was created with.
    std::string frameName;
    /// The ground tile drawn under a board cell (scale 1.03); made with the board's cells and
    /// added to the board by its owner. Null for records that are not board cells.
    engine::RefPtr<engine::Sprite> groundTile;
    /// The outline whose pieces the ground tile carries (`GameScene::edgeShape`; 0: none).
    int groundShape = 0;

protected:
    void initRecord(const char* frame, int id, int displayId, int itemType);

private:
    std::string _shownFrame;
};

/// The depot cell (ID, DisplayID and type 99) with the item it holds aside as a child sprite.
class DepotGrid : public Grid {
public:
    /// A depot holding `held` (an empty record when null).
    static engine::RefPtr<DepotGrid> create(Grid* held = nullptr);
    /// The held item; never null. The depot is empty when its type is 0.
    Grid* held() const { return _held.get(); }

private:
    engine::RefPtr<Grid> _held;
};

/// The board dictionary: cell key "{x,y}" to cell, walked in the order in which the keys were
/// last set. Lookup by coordinate is direct.
class BoardDict {
public:
    using Entry = std::pair<std::string, engine::RefPtr<Grid>>;

    /// Sets or replaces the cell of (x, y); a replaced key moves to the end of the order.
    void set(int x, int y, engine::RefPtr<Grid> cell);
    /// The cell of (x, y), or null outside 0..5.
    Grid* at(int x, int y) const {
        return (x >= 0 && x < 6 && y >= 0 && y < 6) ? _cells[y * 6 + x] : nullptr;
    }
    /// The cell of an integral coordinate, or null (off the board, fractional, NaN).
    Grid* at(engine::Point p) const {
        if (!(p.x >= 0 && p.x < 6 && p.y >= 0 && p.y < 6)) return nullptr;
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (static_cast<float>(x) != p.x || static_cast<float>(y) != p.y) return nullptr;
        return _cells[y * 6 + x];
    }
    /// The cell under a key "{x,y}", or null.
    Grid* find(const std::string& key) const;
    /// The coordinate (x, y) the cell was set at, or (-1, -1) when it is not on the board.
    engine::Point pointOf(const Grid* cell) const;
    void clear();
    size_t size() const { return _order.size(); }
    std::vector<Entry>::const_iterator begin() const { return _order.begin(); }
    std::vector<Entry>::const_iterator end() const { return _order.end(); }

private:
    std::vector<Entry> _order;
    std::array<Grid*, 36> _cells{};
};
