/*
 * Fills, copies and empties the item record a cell carries, and keeps the cells of a 6 x 6 board.
 * New records go through initRecord, later changes through setItem, copyWithGrid or clean, and all
 * of them end in showFrame, which fetches the picture from the shared atlas cache. BoardDict holds
 * its cells twice, in an ordered list that owns them and in a plain pointer array for direct
 * access, so both must change together.
 */
#include "Classes/board/Grid.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/shell/GameManager.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const std::string kNullFrame = "null.png";

std::string itemFrame(int displayId, int type) {
    if (type == 0) return kNullFrame;
    return std::to_string(displayId) + ".png";
}

}  // namespace

engine::Dict* Grid::entryFor(int number) {
    engine::Dict* items = GameManager::shared()->itemsDict();
    return items ? items->dictFor(std::to_string(number)) : nullptr;
}

Grid::Grid() { setAnchorPoint({0.5f, 0.25f}); }

engine::RefPtr<Grid> Grid::create(int ID, int DisplayID, int type) {
    return create(itemFrame(DisplayID, type).c_str(), ID, DisplayID, type);
}

engine::RefPtr<Grid> Grid::create(const char* frameName, int ID, int DisplayID, int type) {
    auto g = engine::makeRef<Grid>();
    g->initRecord(frameName, ID, DisplayID, type);
    return g;
}

engine::RefPtr<Grid> Grid::createFromItem(int displayId) {
    engine::Dict* entry = entryFor(displayId);
    if (!entry) return create(0, 0, 0);
    return create(entry->intFor("ID"), displayId, entry->intFor("type"));
}

// Takes the frame name as given, where setItem derives it from DisplayID and type. The entry is
// looked up under id, even when displayId differs.
void Grid::initRecord(const char* frame, int id, int displayId, int itemType) {
    ID = id;
    DisplayID = displayId;
    OrgID = id;
    type = itemType;
    item = engine::RefPtr<engine::Dict>(entryFor(id));
    frameName = frame;
    showFrame(frameName);
}

void Grid::setItem(int id, int displayId, int itemType) {
    ID = id;
    DisplayID = displayId;
    OrgID = id;
    type = itemType;
    item = engine::RefPtr<engine::Dict>(entryFor(id));
    frameName = itemFrame(displayId, itemType);
    showFrame(frameName);
}

bool Grid::setItemFromNumber(int displayId) {
    engine::Dict* entry = entryFor(displayId);
    if (!entry) return false;
    setItem(entry->intFor("ID"), displayId, entry->intFor("type"));
    return true;
}

void Grid::copyWithGrid(const Grid* source) {
    if (!source || source == this) return;
    ID = source->ID;
    DisplayID = source->DisplayID;
    OrgID = source->OrgID;
    type = source->type;
    item = source->item;
    frameName = source->frameName;
    // The picture is derived from DisplayID and type, so a special frame name is copied but not
    // shown.
    showItemFrame();
}

void Grid::clean() {
    ID = DisplayID = OrgID = type = 0;
    item = nullptr;
    frameName.clear();
    showFrame(kNullFrame);
    setTag(-1);
}

void Grid::showItemFrame() { showFrame(itemFrame(DisplayID, type)); }

void Grid::showFrame(const std::string& name) {
    // An unchanged name is skipped only while a frame is actually set; a name the atlas lacked
    // before is looked up again.
    if (name == _shownFrame && displayFrame()) return;
    _shownFrame = name;
    // Board pictures live in the atlases; a missing frame simply draws nothing.
    setDisplayFrame(engine::SpriteFrameCache::shared().findFrame(name));
}

int Grid::entryInt(const char* key) const { return item ? item->intFor(key) : 0; }

engine::RefPtr<DepotGrid> DepotGrid::create(Grid* held) {
    auto d = engine::makeRef<DepotGrid>();
    d->initRecord("depot.png", 99, 99, 99);
    // initRecord has just set OrgID to 99 along with ID.
    d->OrgID = 0;
    // Starting from an empty record keeps held() non-null even when nothing is passed in.
    d->_held = Grid::create("null.png", 0, 0, 0);
    if (held) d->_held->copyWithGrid(held);
    d->_held->setScale(0.8f);
    d->_held->setAnchorPoint({0.5f, 0.0f});
    d->_held->setPosition(37.5f, 15.0f);
    d->addChild(d->_held.get());
    return d;
}

// Coordinates outside 0 to 5 and null cells are ignored. For (5,2) the key is "{5,2}" and the
// array index 2 * 6 + 5 = 17.
void BoardDict::set(int x, int y, engine::RefPtr<Grid> cell) {
    if (x < 0 || x > 5 || y < 0 || y > 5 || !cell) return;
    char key[16];
    std::snprintf(key, sizeof key, "{%i,%i}", x, y);
    for (auto it = _order.begin(); it != _order.end(); ++it) {
        if (it->first == key) {
            _order.erase(it);
            break;
        }
    }
    // The raw pointer is taken before the list takes over the reference in the next line.
    _cells[y * 6 + x] = cell.get();
    _order.emplace_back(key, std::move(cell));
}

Grid* BoardDict::find(const std::string& key) const {
    for (const auto& [k, g] : _order)
        if (k == key) return g.get();
    return nullptr;
}

engine::Point BoardDict::pointOf(const Grid* cell) const {
    // Reverses the index made in set: 17 gives x = 17 % 6 = 5 and y = 17 / 6 = 2.
    for (size_t i = 0; i < _cells.size(); ++i)
        if (cell && _cells[i] == cell) return {static_cast<float>(i % 6), static_cast<float>(i / 6)};
    return {-1, -1};
}

void BoardDict::clear() {
    _order.clear();
    // The array owns nothing, so its pointers must not outlive the list's references.
    _cells.fill(nullptr);
}
