// What a tap on a board cell does: preview, confirm and the actions of the tap table.
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"

using engine::Point;
using engine::RefPtr;

namespace {

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Lake, placement, lifter and bomb actions that return true have all called lostMoves(); previews,
// depot exchanges and recipe displays return false.
bool GameScene::putUnit(Point point) {
    Grid* t = _board.at(point);
    if (!t) return false;
    engine::log("putUnit:%i", _trainFlag);
    if (_mapNumber == 0 && !tutorialGate(point)) return false;

    // Worked out before any branch runs, because cleanDemo() resets the preview's cellPoint. A tap
    // on the previewed cell confirms; a tap elsewhere only moves the preview.
    bool onPreview = samePoint(point, _previewGrid->cellPoint);
    // Needs at least 100 points; with 99 or fewer a lake tap falls through to the next test and
    // just clears the preview.
    if (t->isLake() && _player->godnessPoint > 99) {
        if (!onPreview) {
            setDemo(point);
            return false;
        }
        cleanDemo();
        lostMoves();
        GameManager::shared()->playFx(102);
        showGodness(_unitGrid->OrgID);
        return true;
    }
    if (t->isLake()) {
        cleanDemo();
        return false;
    }
    if (t->type == 0) {
        // OrgID is tested because cleanDemo() restores ID, type and DisplayID to 6001 from it;
        // those three may hold another item while a preview is up.
        if (_unitGrid->OrgID == 6001) {
            if (!onPreview) {
                setDemoCrystal(point);
                return false;
            }
            return placeRainbowStar(t, point);
        }
        int kind = _unitGrid->type;
        if (kind == 1 || kind == 4 || kind == 2 || kind == 7 || kind == 3) {
            if (!onPreview) {
                setDemo(point);
                return false;
            }
            return placeItem(t, point);
        }
        cleanDemo();
        return false;
    }
    // Depots are tested before 5002 and 5001, so those items go into a depot instead of being used
    // on it.
    if (t->isDepot()) {
        cleanDemo();
        exchangeDepot(static_cast<DepotGrid*>(t));
        return false;
    }
    // The order settles type 7 cells: 5002 is tried on them, while 5001 and other items lead to
    // tapChest().
    if (_unitGrid->ID == 5002) return useLifter(t, point);
    if (t->type == 7) return tapChest(t, point);
    if (_unitGrid->ID == 5001) return useBomb(t, point);
    cleanDemo();
    showRecipe(t);
    return false;
}

bool GameScene::placeItem(Grid* t, Point point) {
    cleanDemo();
    // lostMoves() takes the undo snapshot, so it runs before getScore() changes the score.
    lostMoves();
    t->copyWithGrid(_unitGrid.get());
    // Only 2001 and type 4 items take an identity from _tagCounter; the rest get -1. With the
    // counter at 10005, this cell gets 10005 and the next one 10006.
    t->setTag(_unitGrid->ID == 2001 ? _tagCounter++ : -1);
    if (_unitGrid->type == 4) t->setTag(_tagCounter++);
    t->setPosition(convertToPoint(t->cellPoint));
    t->setRotation(0);
    getScore(_unitGrid->DisplayID);
    putUnitAction(t);
    if (beGroup(point, _unitGrid->DisplayID)) {
        playGroupFx(t);
    } else {
        t->runAction(
            engine::Sequence::create(engine::RotateTo::create(0.1, 10), engine::RotateTo::create(0.1, -10),
                                     engine::RotateTo::create(0.1, 5), engine::RotateTo::create(0.1, 0)));
    }
    return true;
}

bool GameScene::placeRainbowStar(Grid* t, Point point) {
    lostMoves();
    t->copyWithGrid(_unitGrid.get());
    // The cell holds the chosen item itself, so its entry is that item's.
    t->item = RefPtr<engine::Dict>(Grid::entryFor(t->ID));
    if (t->DisplayID == 3001) t->OrgID = 3001;
    t->setPosition(convertToPoint(t->cellPoint));
    t->setTag(-1);
    int placed = _unitGrid->DisplayID;
    getScore(placed);
    putUnitAction(t);
    if (beGroup(point, placed)) playGroupFx(t);
    // Has to come last: it turns the hand back into 6001, while the copy and the score above need
    // the item chosen during the preview.
    cleanDemo();
    return true;
}

void GameScene::exchangeDepot(DepotGrid* depot) {
    Grid* held = depot->held();
    if (held->type != 0) {
        // The swap needs a third record, since copyWithGrid() overwrites its target.
        RefPtr<Grid> aside = Grid::create(0, 0, 0);
        aside->copyWithGrid(held);
        held->copyWithGrid(_unitGrid.get());
        _unitGrid->copyWithGrid(aside.get());
        showHandFrame();
        fillRecipeOf(_unitGrid.get());
        setupTips();
    } else {
        held->copyWithGrid(_unitGrid.get());
        // Replaces the hand, so the old item must already be in the depot.
        refreshUnit();
        saveProfile();
    }
}

bool GameScene::useLifter(Grid* t, Point point) {
    if (t->isBlocked() || t->type == 4) {
        cleanDemo();
        showRecipe(t);
        return false;
    }
    if (!samePoint(point, _previewGrid->cellPoint)) {
        setDemo(point);
        return false;
    }
    cleanDemo();
    lostMoves();
    GameManager::shared()->playFx(102);
    putRemovedAction(t);
    lostScore(t->DisplayID);
    // Copied before clean() empties the cell. refreshUnit() takes from the back of
    // _storeCacheArray, so the item lifted last is dealt first.
    RefPtr<Grid> lifted = Grid::create(0, 0, 0);
    lifted->copyWithGrid(t);
    _storeCacheArray.push_back(lifted);
    t->clean();
    return true;
}

bool GameScene::useBomb(Grid* t, Point point) {
    if (t->isBlocked()) {
        cleanDemo();
        showRecipe(t);
        return false;
    }
    if (!samePoint(point, _previewGrid->cellPoint)) {
        setDemo(point);
        return false;
    }
    cleanDemo();
    lostMoves();
    GameManager::shared()->playFx(107);
    explodeAt(t);
    // A type 4 cell becomes 2001 without losing score. Usage is counted first because setItem()
    // overwrites the ID that picks the key.
    if (t->type == 4) {
        addUsage(t->ID == 4002 ? "k4002" : "k4001", 1);
        t->stopActionByTag(2);
        t->setItem(2001, 2001, 2);
        // A flying cat dealt with the first board has no identity yet; its grave needs one so
        // that the grave step can find it.
        if (t->tag() <= 9999) t->setTag(_tagCounter++);
        t->setPosition(convertToPoint(t->cellPoint));
        _bombCat = t->tag();
    } else if (t->ID == 3002) {
        t->setItem(7001, 7001, 7);
        if (beGroup(point, 7001)) {
            GameManager::shared()->playFx(201);
            putUnitAction(t);
        }
    } else {
        // These two calls need the cell's item, so clean() follows them.
        putRemovedAction(t);
        lostScore(t->DisplayID);
        t->clean();
    }
    return true;
}

void GameScene::explodeAt(Grid* cell) {
    std::vector<std::string> names;
    char name[24];
    for (int i = 1; i <= 20; ++i) {
        // Numbers are padded to two digits: 7 gives bomb07.png, 12 gives bomb12.png. Twenty frames
        // at 0.05 s last one second, then the sprite removes itself.
        std::snprintf(name, sizeof name, i < 10 ? "bomb0%i.png" : "bomb%i.png", i);
        names.emplace_back(name);
    }
    auto boom = engine::Sprite::create();
    boom->setPosition(cell->position());
    _boardNode->addChild(boom.get(), 99);
    boom->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithFrameNames(names, 0.05f)),
        engine::RemoveSelf::create()));
}

void GameScene::showRecipe(Grid* cell) {
    fillRecipeOf(cell);
    setupTips();
}

void GameScene::setDemo(Point point) {
    auto* picture = static_cast<engine::Sprite*>(_previewGrid->getChildByTag(4));
    if (picture) picture->setVisible(true);
    // The draw order rises with the row: row 3 gives 4 * 3 + 12 = 24.
    _boardNode->reorderChild(_previewGrid.get(), _mapNumber == 0 ? 102 : 4 * static_cast<int>(point.y) + 12);
    // Must precede the lines below, since it hides the preview, clears its cellPoint and makes the
    // hand opaque again.
    cleanDemo();
    _previewGrid->setVisible(true);
    if (picture) picture->setDisplayFrame(_unitGrid->displayFrame());
    _previewGrid->setOpacity(255);
    _previewGrid->cellPoint = point;
    _previewGrid->setPosition(convertToPoint(point));
    _unitGrid->setOpacity(80);
    if (_mapNumber == 5 && point.x == 3 && point.y == 3) return;

    const ItemInfo& entry = itemInfo(_unitGrid->DisplayID);
    _groupArray.clear();
    _shakeGrids.clear();
    if (entry.groupneed > 0) {
        _recipeIds.clear();
        _recipeCounts.clear();
        scanLineDeeply(point, entry.ID);
        if (!_shakeGrids.empty()) {
            for (Grid* w : _shakeGrids) wobble(w, point, 5.0f);
            setupTips();
        }
    }
}

void GameScene::cleanDemo() {
    if (_unitGrid->OrgID == 6001) {
        _unitGrid->ID = 6001;
        _unitGrid->type = 6;
        _unitGrid->DisplayID = 6001;
    }
    _previewGrid->setVisible(false);
    // Matches no board cell, so the next tap cannot count as a confirmation.
    _previewGrid->cellPoint = {-1, -1};
    for (Grid* g : _shakeGrids) {
        // Stopped first, or a running wobble could move the cell away from its home position
        // again.
        g->stopAllActions();
        g->setPosition(convertToPoint(g->cellPoint));
    }
    _groupArray.clear();
    _shakeGrids.clear();
    _unitGrid->setOpacity(255);
}

void GameScene::finishTurn() {
    GameManager::shared()->playFx(104);
    // Counted before goRound(), whose refreshUnit() replaces the hand. OrgID 1001 gives the key
    // "u1001".
    addUsage("u" + std::to_string(_unitGrid->OrgID), 1);
    prepareData();
    goRound();
}
