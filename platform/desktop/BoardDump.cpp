#include "BoardDump.h"

#include <cmath>
#include <string>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/runtime/Director.h"

namespace desktop {
namespace {

GameScene* runningBoard() {
    engine::Scene* s = engine::Director::shared().runningScene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
        if (auto g = dynamic_cast<GameScene*>(c.get())) return g;
    return nullptr;
}

// The hooks ignore what they cannot do; a QA script is told instead.
bool knownItem(int id, const char* command, std::string& error) {
    engine::Dict* items = GameManager::shared()->itemsDict();
    if (items && items->has(std::to_string(id))) return true;
    error = std::string(command) + ": items.plist has no item " + std::to_string(id);
    return false;
}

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

Json record(const Grid* g) {
    Json o = Json::object();
    o.set("ID", g ? g->ID : 0).set("DisplayID", g ? g->DisplayID : 0).set("OrgID", g ? g->OrgID : 0);
    o.set("type", g ? g->type : 0);
    return o;
}

}  // namespace

void addBoardState(Json& out, engine::Node* mainLayer) {
    auto* g = dynamic_cast<GameScene*>(mainLayer);
    if (!g) return;
    out.set("map", g->_mapNumber);
    out.set("tutorialStep", g->_trainFlag);
    out.set("hand", g->_unitGrid ? record(g->_unitGrid.get()) : Json());
    Json queue = Json::array();
    for (const auto& q : g->_storeCacheArray) queue.push(record(q.get()));
    out.set("queue", queue);
    Json board = Json::object();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            Grid* cell = g->gridAt(x, y);
            Json c = record(cell);
            c.set("tag", cell ? cell->tag() : -1);
            if (auto depot = dynamic_cast<DepotGrid*>(cell)) c.set("held", record(depot->held()));
            board.set(WhyClass::pointToStringFunc({static_cast<float>(x), static_cast<float>(y)}), c);
        }
    out.set("board", board);
    // Each villager with the lattice point it stands on (mid-jump: between points).
    Json villagers = Json::array();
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
    if (c < 0 || c > 5 || r < 0 || r > 5) {
        error = "put: cell (" + std::to_string(c) + "," + std::to_string(r) + ") is not on the 6 x 6 board";
        return false;
    }
    GameScene* g = runningBoard();
    if (!g) {
        error = "put: the running screen is not the board";
        return false;
    }
    if (!knownItem(itemID, "put", error)) return false;
    if (Grid* cell = g->gridAt(c, r); cell && (cell->type == 99 || cell->type == 8 || cell->type == 9)) {
        error = "put: cell (" + std::to_string(c) + "," + std::to_string(r) + ") is " +
                (cell->type == 99  ? "the depot"
                 : cell->type == 8 ? "blocked"
                                   : "the lake") +
                " and takes no item";
        return false;
    }
    return callPut(g, c, r, itemID, error);
}

bool setItemInHand(int itemID, std::string& error) {
    GameScene* g = runningBoard();
    if (!g) {
        error = "hand: the running screen is not the board";
        return false;
    }
    if (!knownItem(itemID, "hand", error)) return false;
    return callHand(g, itemID, error);
}

}  // namespace desktop
