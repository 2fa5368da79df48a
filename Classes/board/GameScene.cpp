/*
 * Sets up the board screen for one map and holds the coordinate and item lookups that the rules
 * use. Set-up picks the map's sprite sheets and odds, takes up its saved state or a fresh one, and
 * puts that state into the player profile as the working set for play. It then lays out 36 cells,
 * swaps in the map's fixed ones, and either restores the saved city or deals a new board before
 * the timers start. The rules read item numbers through a cache filled on first use, while the
 * cell lists are snapshots that have to be rebuilt after the board changes.
 */
#include "Classes/board/GameScene.h"

#include <algorithm>
#include <cmath>

#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Point;
using engine::RefPtr;

namespace {

/// The map's own background over the ground tiles (z 2), under the cells (4y + 11): the tiles
/// are opaque, so it would not show beneath them.
constexpr int kBoardBackgroundZ = 3;

struct MapKind {
    const char* tiles;
    const char* objects;
    const char* odds;
};

// The default serves maps 0, 1 and 7, since init() has refused numbers outside 0 to 8 by then.
// Maps 4 and 5 share their pictures and differ only in the odds.
MapKind kindOfMap(int map) {
    switch (map) {
        case 2:
        case 6:
            return {"tilec.plist", "objectc.plist", "refreshUnit.plist"};
        case 3:
            return {"tilea4x4.plist", "objecta.plist", "refreshUnit.plist"};
        case 4:
            return {"tileb.plist", "objectb.plist", "refreshUnit_cat.plist"};
        case 5:
            return {"tileb.plist", "objectb.plist", "refreshUnit.plist"};
        case 8:
            return {"tiled.plist", "objectd.plist", "refreshUnit_nocat.plist"};
        default:
            return {"tilea.plist", "objecta.plist", "refreshUnit.plist"};
    }
}

// Holds the keys init() reads back, with the figures as text. "isNew" at 1 is what makes init()
// deal a board instead of restoring one.
RefPtr<engine::Dict> freshMapState() {
    auto d = engine::Dict::create();
    d->set("isNew", "1");
    d->set("isEnd", "0");
    d->set("score", "0");
    d->set("highScore", "0");
    d->set("stonesCount", "0");
    d->set("passedMoves", "0");
    d->set("chessboardDict", engine::Dict::create());
    d->set("storeLeftArray", engine::Array::create());
    d->set("storeCacheArray", engine::Array::create());
    d->set("depotArray", engine::Array::create());
    return d;
}

}  // namespace

RefPtr<engine::Scene> GameScene::scene() {
    auto s = engine::Scene::create();
    s->setTag(1);
    auto layer = create();
    // A failed set-up reaches the caller as a null scene, not as an empty one.
    if (!layer) return nullptr;
    s->addChild(layer.get(), 0, 1);
    return s;
}

RefPtr<GameScene> GameScene::create() {
    auto g = engine::makeRef<GameScene>();
    if (!g->init()) return nullptr;
    return g;
}

Point GameScene::convertToPoint(Point cell) { return Models::convertToPoint(cell); }
Point GameScene::convertToGrid(Point p) { return Models::convertToGrid(p); }
// Rows count downwards while y grows upwards: cell (2, 3) gives (15 + 150, 532.5 - 225) = (165,
// 307.5).
Point GameScene::convertToCharacterPoint(Point c) { return {15.0f + 75.0f * c.x, 532.5f - 75.0f * c.y}; }
// Between two corners the result is a fraction: x = 202.5 gives 187.5 / 75 = 2.5.
Point GameScene::convertToCharacterGrid(Point p) { return {(p.x - 15.0f) / 75.0f, (532.5f - p.y) / 75.0f}; }

Point GameScene::cellOfSprite(const engine::Node* sprite) {
    // A cell knows its own coordinate; its sprite may be mid-jump when turns come quickly.
    if (auto* cell = dynamic_cast<const Grid*>(sprite); cell && cell->cellPoint.x >= 0)
        return cell->cellPoint;
    // Other sprites are placed in board space, while convertToGrid expects a window point, so the
    // vertical offset goes on first.
    Point p = sprite->position();
    p.y += Models::getOffset();
    return convertToGrid(p);
}

// Both checks that can fail come before any node is made or the profile is touched, so a refused
// map leaves nothing behind. The sprite sheets must be loaded before buildBoard(), which creates
// backgrounds by frame name, and the cells must exist before anything is dealt or restored onto
// them.
bool GameScene::init() {
    engine::log("[-%s]@[%s]", "init", "Classes/GameScene");
    GameManager* gm = GameManager::shared();
    _player = gm->player();
    _mapNumber = gm->mapNumber();
    // Maps are 0 (the tutorial) to 8; any other number is a caller's mistake, not a map.
    if (_mapNumber < 0 || _mapNumber > 8) {
        engine::log("GameScene: there is no map %i", _mapNumber);
        return false;
    }
    MapKind kind = kindOfMap(_mapNumber);
    // Start-up has checked the odds files; without one there would be nothing to deal.
    engine::Dict* odds = gm->data().odds(kind.odds);
    if (!odds) {
        engine::log("GameScene: %s is not loaded", kind.odds);
        return false;
    }
    setKeypadEnabled(true);
    setTouchEnabled(true);

    engine::Size win = engine::Director::shared().visibleSize();
    // Cells and backgrounds are children placed in this fixed 480 x 720 space, so centring this
    // one node moves the whole board with the window size.
    _boardNode = engine::Sprite::create("blank.png", engine::Rect(0, 0, 480, 720));
    _boardNode->setContentSize({480, 720});
    _boardNode->setPosition(win.width / 2, win.height / 2);
    addChild(_boardNode.get(), 2);

    if (_mapNumber == 0)
        gm->adHidden();
    else
        gm->adShow();

    auto& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("TexturePack.plist");
    frames.addSpriteFramesWithFile("Layout.plist");
    if (_player->isRookie) {
        _player->isRookie = false;
        _player->saveProfile();
    }
    itemsDict = RefPtr<engine::Dict>(gm->itemsDict());
    if (!itemsDict) itemsDict = engine::Dict::create();

    // Saved state is held by reference, not copied, so a change to _mapState is a change to the
    // profile's own object. A fresh state is not entered in the profile here.
    if (engine::Dict* saved = _player->mapState(_mapNumber))
        _mapState = RefPtr<engine::Dict>(saved);
    else
        _mapState = freshMapState();

    _refreshDict = RefPtr<engine::Dict>(odds);
    // Looking keys up by number puts "2" before "10", which an order by text would not. The keys
    // must run from 0 without gaps, because the loop stops at the number of entries.
    for (int i = 0; i < static_cast<int>(_refreshDict->size()); ++i)
        if (engine::Dict* entry = _refreshDict->dictFor(std::to_string(i)))
            _odds.emplace_back(entry->intFor("range"), entry->intFor("ID"));
    frames.addSpriteFramesWithFile(kind.tiles);
    frames.addSpriteFramesWithFile(kind.objects);
    if (_mapNumber == 5) frames.addSpriteFramesWithFile("GameScene_godness.plist");

    // The profile's working set is the map's own saved objects.
    _player->score = std::max(0, _mapState->intFor("score"));
    _player->highScore = std::max(0, _mapState->intFor("highScore"));
    _player->stonesCount = std::max(0, _mapState->intFor("stonesCount"));
    _player->passedMoves = std::max(0, _mapState->intFor("passedMoves"));
    // A missing entry, or one of the wrong kind, becomes a new empty container, so dictRef() and
    // arrayRef() below get the kind they ask for. The new container is not written back to
    // _mapState here.
    auto objectOr = [](engine::Dict* d, const char* key, bool dict) -> engine::Value {
        const engine::Value& v = d->get(key);
        if (dict) return v.isDict() ? v : engine::Value(engine::Dict::create());
        return v.isArray() ? v : engine::Value(engine::Array::create());
    };
    _player->chessboardDict = objectOr(_mapState.get(), "chessboardDict", true).dictRef();
    _player->storeLeftArray = objectOr(_mapState.get(), "storeLeftArray", false).arrayRef();
    _player->storeCacheArray = objectOr(_mapState.get(), "storeCacheArray", false).arrayRef();
    _player->depotArray = objectOr(_mapState.get(), "depotArray", false).arrayRef();
    // Undo starts empty on each opened board, so no snapshot carries over from an earlier screen.
    _player->undoDict = engine::Dict::create();
    _isEnd = _mapState->intFor("isEnd") != 0;
    // An ended map was paid when it ended; saves older than the mark were paid then as well.
    _resultsPaid = _isEnd && _mapState->stringFor("resultsPaid") != "0";

    buildHud();
    loadTips();

    buildBoard();

    bool isNew = _mapState->intFor("isNew") != 0;
    if (_mapNumber == 0) {
        addTutorialGuides();
        setStoreButtonEnabled(false);
        refreshUI();
        prepareData();
        goRound();
    } else if (isNew) {
        // A new map 3 starts with its inner cells empty.
        if (_mapNumber != 3) randomChessboard();
    } else {
        showCity(_player->chessboardDict.get());
    }
    // The lists are rebuilt first because dealing has just filled cells that were empty. From map
    // 1 up, a saved board skips this pass, so reopening it does not run an extra turn.
    if (isNew) {
        prepareData();
        goRound();
    }

    scheduleOnce(
        "isEndByTime", [this](float) { isEndByTime(); }, 1.0f);
    schedule(
        "actionCat", [this](float) { actionCat(); }, 1.5f);
    schedule(
        "videoOffer", [this](float) { tickVideoOffer(); }, 1.0f);
    // The first hint is set directly, so that the line does not wait ten seconds for its timer.
    setStringTip();
    schedule(
        "stringTip", [this](float) { setStringTip(); }, 10.0f);
    schedule(
        "updateCharacter", [this](float) { updateCharacter(); }, 1.0f);
    addHudExtras();
    scheduleUpdate();
    return true;
}

// Works in two passes: all cells start empty and setSpecialCells() replaces some, and only then
// are they positioned and added to the board node. Added earlier, a replaced cell would stay on
// the node as a stray child.
void GameScene::buildBoard() {
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) _board.set(x, y, Grid::create("null.png", 0, 0, 0));
    setSpecialCells();
    for (const auto& [key, cell] : _board) {
        cell->cellPoint = _board.pointOf(cell.get());
        cell->setPosition(convertToPoint(cell->cellPoint));
        _boardNode->addChild(cell.get());
        // The tile is a sibling of the cell, not its child, so it stays put when the cell jumps or
        // turns.
        cell->groundTile = engine::Sprite::create();
        cell->groundTile->setScale(1.03f);
        cell->groundTile->setPosition(cell->position());
        _boardNode->addChild(cell->groundTile.get(), 2);
    }
}

void GameScene::setSpecialCells() {
    auto blocked = [this](int x, int y) { _board.set(x, y, Grid::create(8001, 8001, 8)); };
    auto depot = [this](int x, int y) { _board.set(x, y, DepotGrid::create()); };
    switch (_mapNumber) {
        case 0:
            depot(0, 0);
            dealTutorialBoard();
            break;
        case 2: {
            // The whole bottom row is blocked first and the two depots then overwrite their cells,
            // leaving x = 2 to 5 blocked. In the reverse order the depots would be lost.
            for (int x = 0; x < 6; ++x) blocked(x, 5);
            depot(0, 5);
            depot(1, 5);
            auto bg = engine::Sprite::createWithSpriteFrameName("bg_6x5.png");
            // With the anchor on the top edge, y = 165 is where the picture begins, and it hangs
            // down from there.
            bg->setAnchorPoint({0.5f, 1});
            bg->setPosition(240, 165);
            _boardNode->addChild(bg.get(), kBoardBackgroundZ);
            break;
        }
        case 3:
            // The outer ring is 20 cells; the depot then takes one corner, which leaves 19 blocked
            // around a free 4 x 4 field.
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    if (x == 0 || x == 5 || y == 0 || y == 5) blocked(x, y);
            depot(0, 0);
            break;
        // The four middle cells form one fixed square of depot, two blocked cells and the lake.
        // _lakeGrid keeps a second reference to the lake cell, so it can be reached without its
        // coordinates.
        case 5: {
            blocked(3, 2);
            blocked(2, 3);
            _lakeGrid = Grid::create("null.png", 9001, 9001, 9);
            _board.set(3, 3, _lakeGrid);
            depot(2, 2);
            auto bg = engine::Sprite::createWithSpriteFrameName("bg_moonlake.png");
            bg->setPosition(240, 315);
            _boardNode->addChild(bg.get(), kBoardBackgroundZ);
            break;
        }
        // Map 7 has no depot and no fixed cells: all 36 stay ordinary.
        case 7:
            break;
        default:
            depot(0, 0);
            break;
    }
}

// The lists hold plain pointers sorted by what each cell contains now, so they go stale once an
// item is placed, moved or removed. A cell with ID 4002 and type 4 is listed both as a flying cat
// and as a cat.
void GameScene::prepareData() {
    _flyCatGrids.clear();
    _catGrids.clear();
    _emptyGrids.clear();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            Grid* g = _board.at(x, y);
            if (!g) continue;
            if (g->ID == 4002) _flyCatGrids.push_back(g);
            if (g->type == 4) _catGrids.push_back(g);
            if (g->type == 0) _emptyGrids.push_back(g);
        }
    }
}

// Unknown numbers are cached too, with a null entry and zeros, so worthOf() gives 0 for them. The
// returned reference stays valid as the map grows, but the entry belongs to itemsDict, which must
// not be replaced once lookups have begun.
const GameScene::ItemInfo& GameScene::itemInfo(int number) const {
    auto it = _itemInfo.find(number);
    if (it != _itemInfo.end()) return it->second;
    ItemInfo info;
    if (itemsDict) info.entry = itemsDict->dictFor(std::to_string(number));
    if (info.entry) {
        info.ID = info.entry->intFor("ID");
        info.type = info.entry->intFor("type");
        info.groupneed = info.entry->intFor("groupneed");
        info.groupto = info.entry->intFor("groupto");
        info.groupsuper = info.entry->intFor("groupsuper");
        info.score = info.entry->intFor("score");
    }
    return _itemInfo.emplace(number, info).first->second;
}

engine::Dict* GameScene::entryOf(int number) const { return itemInfo(number).entry; }

int GameScene::worthOf(int number) const { return itemInfo(number).score; }

void GameScene::qaPutItem(int x, int y, int itemID) {
    Grid* cell = _board.at(x, y);
    if (!cell || cell->isFixed()) return;
    // Only what a player holds or meets on a free cell: a depot, blocked or lake record in an
    // ordinary cell would be taken for the map's own cell of that kind.
    if (!cell->setItemFromNumber(itemID) || cell->type < 1 || cell->type > 7) {
        // The cell's former item is gone by now, so a refused number leaves the cell empty rather
        // than as it was.
        cell->clean();
        return;
    }
    // Items with ID 2001 and cats need a tag of their own, taken from a counter that starts at
    // 10000; the rest share -1.
    cell->setTag(-1);
    if (cell->ID == 2001 || cell->type == 4) cell->setTag(_tagCounter++);
    // The cell may still be off its place or turned from the animation of its former item.
    cell->setPosition(convertToPoint(cell->cellPoint));
    cell->setRotation(0);
}

// The item is first built as a separate record, so a refused number never touches the hand.
void GameScene::qaSetHand(int itemID) {
    RefPtr<Grid> record = Grid::createFromItem(itemID);
    if (record->type < 1 || record->type > 7) return;
    // Has to come before the copy, because it may turn a rainbow star back in the hand, which must
    // still be the old item.
    cleanDemo();
    _unitGrid->copyWithGrid(record.get());
    showHandFrame();
    fillRecipeOf(_unitGrid.get());
    setupTips();
}

void GameScene::showHandFrame() { _unitGrid->showFrame(std::to_string(_unitGrid->DisplayID) + "_s.png"); }

// Fills two ids, the item and its merge result, but one count: the pieces still missing beside
// this one, so a groupneed of 3 gives "2". An item that does not merge leaves both lists empty.
void GameScene::fillRecipeOf(const Grid* g) {
    _recipeIds.clear();
    _recipeCounts.clear();
    int need = g->entryInt("groupneed");
    if (need > 0) {
        _recipeIds.push_back(std::to_string(g->DisplayID));
        _recipeIds.push_back(g->item->stringFor("groupto"));
        _recipeCounts.push_back(std::to_string(need - 1));
    }
}
