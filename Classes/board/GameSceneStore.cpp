// The board screen's side of the saved map: the map save after every turn, beginning a map
// anew, the one-step undo with its turn bookkeeping, and putting a saved board back.
#include <charconv>
#include <string>
#include <vector>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "Classes/world/TranScene.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

using engine::RefPtr;

namespace {

std::string text(int n) { return WhyClass::stringWithIntFunc(n); }

/// The decimal text of an item number, as "%i" makes it, without going through printf: the
/// map save makes one for every cell after every turn.
std::string decimal(int n) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    return ec == std::errc() ? std::string(buf, end) : text(n);
}

/// The cell keys "{x,y}" of the board, made once.
const std::string& cellKey(int x, int y) {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int cy = 0; cy < 6; ++cy)
            for (int cx = 0; cx < 6; ++cx)
                k.push_back(WhyClass::pointToStringFunc({static_cast<float>(cx), static_cast<float>(cy)}));
        return k;
    }();
    return keys[static_cast<size_t>(y * 6 + x)];
}

bool carriesIdentity(int displayId) { return displayId == 2001 || displayId == 4001 || displayId == 4002; }

/// The numbers a saved board keeps for the depot and the lake cells.
constexpr int kDepot = 99;
constexpr int kLake = 9001;

}  // namespace

void GameScene::saveProfile() {
    engine::log("[-%s]@[%s]", "saveProfile", "Classes/GameScene");
    if (_mapNumber == 0) return;
    // An ended map keeps the state it ended with until it is begun anew.
    if (_isEnd) {
        _player->saveProfile();
        return;
    }

    auto board = engine::Dict::create();
    board->reserve(36);
    auto depot = engine::Array::create();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            Grid* cell = _board.at(x, y);
            if (!cell) continue;
            board->set(cellKey(x, y), decimal(cell->DisplayID));
            if (cell->isDepot()) {
                auto* d = static_cast<DepotGrid*>(cell);
                std::string held = decimal(d->held()->DisplayID);
                depot->push(held);
                engine::log("depot:%s", held.c_str());
            }
        }
    }
    // The working set and the map's dictionary hold the same new objects; neither is ever
    // changed in place (the next save builds new ones), so an undo snapshot stays as it was.
    _player->depotArray = depot;
    _player->chessboardDict = board;

    auto queue = engine::Array::create();
    for (const auto& item : _storeCacheArray) queue->push(decimal(item->OrgID));
    if (_unitGrid) queue->push(decimal(_unitGrid->OrgID));
    _player->storeCacheArray = queue;

    if (_player->score > _player->highScore) _player->highScore = _player->score;

    auto state = engine::Dict::create();
    state->reserve(12);
    state->set("unlock", "1");
    state->set("isNew", "0");
    state->set("isEnd", _mapEndedHere ? "1" : "0");
    state->set("resultsPaid", _mapEndedHere && _resultsPaid ? "1" : "0");
    state->set("passedMoves", decimal(_player->passedMoves));
    state->set("score", decimal(_player->score));
    state->set("highScore", decimal(_player->highScore));
    state->set("stonesCount", decimal(_player->stonesCount));
    state->set("storeLeftArray", _player->storeLeftArray);
    state->set("storeCacheArray", queue);
    state->set("depotArray", depot);
    state->set("chessboardDict", board);
    _player->mapDict->set(text(_mapNumber), state);
    _mapState = state;
    _player->saveProfile();
}

bool GameScene::lostMoves() {
    if (_mapNumber != 0) {
        _player->saveUndo();
        // Counters stop at the top of int: a wrapped one would never deal a flying cat or wake
        // the goddess again.
        _player->moveTotal = WhyClass::addClampedFunc(_player->moveTotal, 1);
        _player->passedMoves = WhyClass::addClampedFunc(_player->passedMoves, 1);
        _player->godnessPoint = WhyClass::addClampedFunc(_player->godnessPoint, 1);
        addUsage("umove", 1);
    }
    // Placing never costs a move: the action always goes ahead.
    return true;
}

void GameScene::loadUndo() {
    if (_mapNumber == 0 || !_player->hasUndo()) return;
    _player->loadUndo();
    refreshUI();
    restoreBoard(_player->chessboardDict.get(), true);
    _player->undoDict = engine::Dict::create();
    drawGround();
}

void GameScene::showCity(engine::Dict* board) {
    engine::log("[-%s]@[%s]", "showCity", "Classes/GameScene");
    restoreBoard(board, false);
    drawGround();
}

void GameScene::restoreBoard(engine::Dict* board, bool clearEmpty) {
    engine::Array* depot = _player->depotArray.get();
    size_t depotIndex = 0;
    if (board) {
        for (const auto& [key, value] : *board) {
            Grid* cell = _board.find(key);
            if (!cell) continue;  // a key that names no cell of this board
            int v = value.asInt();
            if (v == kLake) continue;
            if (v == kDepot) {
                if (!cell->isDepot()) continue;
                Grid* held = static_cast<DepotGrid*>(cell)->held();
                if (depot && depotIndex < depot->size()) {
                    RefPtr<Grid> record = Grid::createFromItem(depot->at(depotIndex).asInt());
                    if (record->type != 0)
                        held->copyWithGrid(record.get());
                    else if (clearEmpty)
                        held->clean();
                }
                ++depotIndex;
                continue;
            }
            // The map's fixed cells (depots, blocked cells, the lake) are part of its shape,
            // not of the saved play; a saved value never replaces them.
            if (cell->isFixed()) continue;
            // A number that names no item reads as an empty cell.
            RefPtr<Grid> record = v != 0 ? Grid::createFromItem(v) : nullptr;
            if (record && record->type != 0) {
                cell->copyWithGrid(record.get());
                cell->setTag(carriesIdentity(cell->DisplayID) ? _tagCounter++ : -1);
            } else if (clearEmpty) {
                cell->clean();
            }
        }
    }

    _storeCacheArray.clear();
    if (const engine::Array* queue = _player->storeCacheArray.get()) {
        for (const auto& entry : *queue) {
            RefPtr<Grid> record = Grid::createFromItem(entry.asInt());
            // An entry that names no item is left out: an empty record is nothing to hold.
            if (record->type != 0) _storeCacheArray.push_back(record);
        }
    }
    refreshUnit();
}
