/*
 * Writes the board screen's state as JSON and carries out the QA commands that change a cell or
 * the hand. The dump works on the node it is given, while the commands find the running board
 * through the Director. Each command makes its checks before it calls the scene's hook, because
 * the hook gives no answer back; a refusal returns false with the reason in the error text.
 */
#include "BoardDump.h"

#include <cmath>
#include <string>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/runtime/Director.h"

namespace desktop {
namespace {

// Looks only at the direct children of the running scene and takes the first GameScene. Null means
// either that no scene runs or that it holds no board. The pointer is borrowed from the scene, so
// use it at once and do not keep it.
GameScene* runningBoard() {
    engine::Scene* s = engine::Director::shared().runningScene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
        if (auto g = dynamic_cast<GameScene*>(c.get())) return g;
    return nullptr;
}

// The hooks ignore what they cannot do; a QA script is told instead. Only what a player can
// hold or meet on a free cell may be set up: buildings, graves, stones, cats, tools, the star
// and chests (types 1 to 7). Depots, blocked cells and the lake are the map's own shape.
bool holdableItem(int id, const char* command, std::string& error) {
    engine::Dict* items = GameManager::shared()->itemsDict();
    // Items are keyed by their decimal id, so 12 is looked up as "12". A missing table and a
    // missing entry end in the same message.
    engine::Dict* entry = items ? items->dictFor(std::to_string(id)) : nullptr;
    if (!entry) {
        error = std::string(command) + ": items.plist has no item " + std::to_string(id);
        return false;
    }
    int type = entry->intFor("type");
    if (type >= 1 && type <= 7) return true;
    const char* what = type == 99  ? "a depot"
                       : type == 8 ? "a blocked cell"
                       : type == 9 ? "the lake"
                                   : "not an item";
    error = std::string(command) + ": item " + std::to_string(id) + " is " + what +
            ", which no player holds or finds on a free cell";
    return false;
}

// This has to be a template: only with a dependent type does a missing hook make the requires test
// false and drop that branch, where a plain function would fail to compile. True means that the
// hook was called, not that it changed anything.
template <class G>
bool callPut(G* g, int c, int r, int id, std::string& error) {
    if constexpr (requires { g->qaPutItem(c, r, id); }) {
        g->qaPutItem(c, r, id);
        return true;
    } else {
        error = "put: the board screen has no QA hook for it yet";
        return false;
    }
}

template <class G>
bool callHand(G* g, int id, std::string& error) {
    if constexpr (requires { g->qaSetHand(id); }) {
        g->qaSetHand(id);
        return true;
    } else {
        error = "hand: the board screen has no QA hook for it yet";
        return false;
    }
}

// A null grid gives the same four fields, all 0, so readers of the dump find one shape everywhere.
Json record(const Grid* g) {
    Json o = Json::object();
    o.set("ID", g ? g->ID : 0).set("DisplayID", g ? g->DisplayID : 0).set("OrgID", g ? g->OrgID : 0);
    o.set("type", g ? g->type : 0);
    return o;
}

}  // namespace

// Any other node, or null, leaves the output untouched, so the caller need not know which screen
// is up.
void addBoardState(Json& out, engine::Node* mainLayer) {
    auto* g = dynamic_cast<GameScene*>(mainLayer);
    if (!g) return;
    out.set("map", g->_mapNumber);
    out.set("tutorialStep", g->_trainFlag);
    // An empty hand is written as a default Json, unlike a null queue entry or cell, which becomes
    // a record of zeros.
    out.set("hand", g->_unitGrid ? record(g->_unitGrid.get()) : Json());
    Json queue = Json::array();
    for (const auto& q : g->_storeCacheArray) queue.push(record(q.get()));
    out.set("queue", queue);
    Json board = Json::object();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            Grid* cell = g->gridAt(x, y);
            Json c = record(cell);
            // The tag -1 stands for a cell that gridAt did not return, which the zeros of its
            // record alone would not show.
            c.set("tag", cell ? cell->tag() : -1);
            if (auto depot = dynamic_cast<DepotGrid*>(cell)) c.set("held", record(depot->held()));
            board.set(WhyClass::pointToStringFunc({static_cast<float>(x), static_cast<float>(y)}), c);
        }
    out.set("board", board);
    // Each villager with the lattice point it stands on (mid-jump: between points).
    Json villagers = Json::array();
    // Keeps three decimals, so 1.23456 becomes 1.235. Widening to double comes first; rounding in
    // float would bring back stray digits once the value is written as a double.
    auto lattice = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000; };
    for (const auto& [home, v] : g->_characters) {
        engine::Point p = GameScene::convertToCharacterGrid(v->position());
        Json o = Json::object();
        o.set("home", home).set("spriteNo", v->spriteNo).set("actionStat", v->actionStat);
        o.set("x", lattice(p.x)).set("y", lattice(p.y));
        villagers.push(o);
    }
    out.set("villagers", villagers);
}

bool putItemOnBoard(int c, int r, int itemID, std::string& error) {
    // Needs no scene, so a bad cell is reported even when the board is not running.
    if (c < 0 || c > 5 || r < 0 || r > 5) {
        error = "put: cell (" + std::to_string(c) + "," + std::to_string(r) + ") is not on the 6 x 6 board";
        return false;
    }
    GameScene* g = runningBoard();
    if (!g) {
        error = "put: the running screen is not the board";
        return false;
    }
    if (!holdableItem(itemID, "put", error)) return false;
    // The wording relies on isFixed having been true: whatever is neither 99 nor 8 is called the
    // lake. The type codes must agree with those in holdableItem.
    if (Grid* cell = g->gridAt(c, r); cell && cell->isFixed()) {
        error = "put: cell (" + std::to_string(c) + "," + std::to_string(r) + ") is " +
                (cell->type == 99  ? "the depot"
                 : cell->type == 8 ? "blocked"
                                   : "the lake") +
                " and takes no item";
        return false;
    }
    if (!callPut(g, c, r, itemID, error)) return false;
    // The ground under the cell shows what stands on it now, as after a turn.
    g->drawGround();
    return true;
}

// Shares the item check with putItemOnBoard, but has no cell to test and does not redraw the
// ground.
bool setItemInHand(int itemID, std::string& error) {
    GameScene* g = runningBoard();
    if (!g) {
        error = "hand: the running screen is not the board";
        return false;
    }
    if (!holdableItem(itemID, "hand", error)) return false;
    return callHand(g, itemID, error);
}

}  // namespace desktop
