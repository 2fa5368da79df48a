// Groups of like items and their merging: the flood fill, the merge with its chain, the preview
// of a chain, the rainbow star's choice, score pop-ups and merge sounds.
#include <algorithm>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"

using engine::Point;
using engine::RefPtr;

namespace {

// Finds connected cells of one ID and turns them into the item their data names. beGroup does this
// on the board and repeats it for the result; scanLineDeeply follows the same chain without
// changing a cell, and setDemoCrystal runs it for each neighbour to choose what the star stands
// for. They share _groupArray, which scanLine only adds to, so it must be emptied before an
// unrelated scan. _recipeIds, _recipeCounts, _demoChain and _shakeGrids collect the previewed
// chain.
constexpr Point kNeighbours[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};  // left, up, right, down
/// Longest preview chain followed: the board has 36 cells, so a real chain is far shorter;
/// the bound only guards against items data that names an item as its own result.
constexpr int kMaxPreviewSteps = 40;
/// Tag of the score pop-ups on the board.
constexpr int kPopupTag = 30;

template <class T>
bool contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// The starting cell is not added at the outset, but a matching neighbour leads back to it if it
// has the ID itself. Started at the middle of three like items, the fill finds the left one, then
// the start, then the right one: 3 in all. A lone item gives 0, and an empty start is not counted.
void GameScene::scanLine(Point point, int id) {
    for (Point d : kNeighbours) {
        Grid* n = _board.at(point + d);
        if (!n || n->ID != id || contains(_groupArray, n)) continue;
        _groupArray.push_back(n);
        scanLine(point + d, id);
    }
}

// Returns true if at least one merge took place. The item must already lie on the point, since it
// counts towards the group and the result appears there. A coordinate of -1 means there is no cell
// to merge on.
bool GameScene::beGroup(Point point, int displayId) {
    if (point.x == -1 || point.y == -1) return false;
    Grid* last = _board.at(point);
    const ItemInfo& entry = itemInfo(displayId);
    if (!last || !entry.entry) return false;
    _groupArray.clear();
    // Cells are matched by the entry's ID, not by displayId, so items that look different but
    // share an ID form one group.
    scanLine(point, entry.ID);
    int n = static_cast<int>(_groupArray.size());
    int need = entry.groupneed;
    if (need < 1 || n < need) return false;

    // With a need of 3, exactly three cells give groupto, and four or more give groupsuper.
    int result = n > need ? entry.groupsuper : entry.groupto;
    const ItemInfo& resultEntry = itemInfo(result);
    if (!resultEntry.entry) {
        // Items data that names no result: the group stays as it is and the chain ends here.
        engine::log("beGroup:no item %i for the merge of %i", result, displayId);
        _groupArray.clear();
        return false;
    }

    // The target cell is in this list too, so it is cleaned with the rest. It gets its new item
    // only after the loop; the other way round the result would be wiped.
    std::vector<Grid*> removal = _groupArray;
    for (Grid* g : removal) {
        // The ghost copies the cell's picture, so it must be made before clean.
        makeGhost(g, last);
        g->stopActionByTag(2);
        g->clean();
    }
    last->setOpacity(0);
    last->setItem(resultEntry.ID, result, resultEntry.type);
    Point home = convertToPoint(last->cellPoint);
    last->runAction(engine::JumpTo::create(0.8, home, 8, 1));
    last->runAction(engine::FadeIn::create(0.8));
    addUsage("g" + std::to_string(last->ID), 1);
    putUnitAction(last);
    getScore(result);
    // The result may complete a group of its own kind on the same cell. The return value is not
    // needed, as the first merge already counts as success.
    beGroup(point, result);
    return true;
}

// Only a picture: it flies to the target while the real cell is already cleaned. Rise and jump
// take 0.1 + 0.4 seconds, as long as the fade, and then it removes itself.
void GameScene::makeGhost(Grid* from, Grid* to) {
    auto ghost = engine::Sprite::createWithSpriteFrame(from->displayFrame());
    ghost->setPosition(from->position());
    ghost->setAnchorPoint(from->anchorPoint());
    _boardNode->addChild(ghost.get(), to->zOrder() + 1);
    ghost->runAction(engine::FadeOut::create(0.5));
    ghost->runAction(engine::Sequence::create(engine::MoveBy::create(0.1, {0, 3}),
                                              engine::JumpTo::create(0.4, to->position(), 5, 1),
                                              engine::RemoveSelf::create()));
}

// The caller empties the lists first. The id is noted before the group is tested, so _recipeIds
// ends one longer than _recipeCounts when the chain stops for lack of cells: with a need of 3 and
// two like neighbours, the ids are the item and its result, and the counts hold just "2".
void GameScene::scanLineDeeply(Point point, int displayId) {
    const ItemInfo& info = itemInfo(displayId);
    engine::Dict* entry = info.entry;
    if (!entry) {
        engine::log("scanLineDeeply:self item is nil");
        return;
    }
    if (_recipeIds.size() >= kMaxPreviewSteps) return;
    if (!contains(_demoChain, entry)) _demoChain.push_back(entry);
    _recipeIds.push_back(std::to_string(displayId));
    int need = info.groupneed;
    scanLine(point, info.ID);
    int n = static_cast<int>(_groupArray.size());
    // The item is not on the board yet, so the scan misses it and 1 is added; beGroup needs no
    // such step.
    if (need < 1 || n + 1 < need) return;
    // Keeps each count to a single character: 9 and more become ":".
    _recipeCounts.push_back(n <= 8 ? std::to_string(n) : std::string(":"));
    int result = need == n + 1 ? info.groupto : info.groupsuper;
    // The next step adds an entry only if it is new, so a result already in the chain is added
    // here and its score still counts.
    if (engine::Dict* resultEntry = entryOf(result); resultEntry && contains(_demoChain, resultEntry))
        _demoChain.push_back(resultEntry);
    _shakeGrids.insert(_shakeGrids.end(), _groupArray.begin(), _groupArray.end());
    // Emptied so that the next step counts only its own group.
    _groupArray.clear();
    scanLineDeeply(point, result);
}

// Tries the star as each of its four neighbours and keeps the chain with the highest score. It
// then gives the item in hand that neighbour's ID and shows the preview on the cell.
void GameScene::setDemoCrystal(Point point) {
    if (auto* picture = _previewGrid->getChildByTag(4)) picture->setVisible(true);
    cleanDemo();
    _boardNode->reorderChild(_previewGrid.get(), static_cast<int>(point.y) + 5);

    struct Option {
        int score = 0;
        std::vector<Grid*> cells;
        std::vector<std::string> ids, counts;
    };
    Option options[4];
    for (int i = 0; i < 4; ++i) {
        Grid* n = _board.at(point + kNeighbours[i]);
        // Empty cells and cells a cat walks on offer nothing to merge with.
        if (!n || n->type == 0 || n->type == 4) continue;
        _recipeCounts.clear();
        _recipeIds.clear();
        _demoChain.clear();
        _shakeGrids.clear();
        _groupArray.clear();
        scanLineDeeply(point, n->ID);
        // A chain of one entry is the item alone, without a merge, so its score stays 0.
        if (_demoChain.size() > 1)
            for (engine::Dict* e : _demoChain) options[i].score += e->intFor("score");  // few steps
        options[i].cells = _shakeGrids;
        options[i].ids = _recipeIds;
        options[i].counts = _recipeCounts;
    }
    int best = 0, bestScore = 0;
    size_t bestCount = 0;
    bool anyCells = false;
    for (int i = 0; i < 4; ++i) {
        anyCells = anyCells || !options[i].cells.empty();
        // A higher score wins, and on equal scores the larger number of cells. Of 40 with 2 cells,
        // 40 with 3 and 30 with 5, the second is taken; a full tie keeps the earlier neighbour.
        if (options[i].score > bestScore) {
            best = i;
            bestScore = options[i].score;
            bestCount = options[i].cells.size();
        } else if (options[i].score == bestScore && options[i].cells.size() > bestCount) {
            best = i;
            bestCount = options[i].cells.size();
        }
    }
    Grid* chosen = _board.at(point + kNeighbours[best]);
    // With no merge on any side the item in hand becomes 3001 of type 3 instead of a neighbour's
    // kind.
    if (!anyCells || !chosen) {
        _unitGrid->ID = 3001;
        _unitGrid->DisplayID = 3001;
        _unitGrid->type = 3;
    } else {
        int id = chosen->ID;
        _unitGrid->ID = id;
        _unitGrid->DisplayID = id;
        _unitGrid->type = chosen->type;
    }
    // The trial loop left the lists as the last neighbour filled them, so the winner's are put
    // back.
    _shakeGrids = options[best].cells;
    _recipeIds.clear();
    _recipeCounts.clear();
    if (!options[best].ids.empty()) {
        _recipeIds = options[best].ids;
        _recipeCounts = options[best].counts;
    }
    // A chain without cells still holds the id of its first item, which is no recipe to show.
    if (_shakeGrids.empty()) {
        _recipeIds.clear();
        _recipeCounts.clear();
    }

    _previewGrid->setVisible(true);
    _previewGrid->cellPoint = point;
    _previewGrid->setPosition(convertToPoint(point));
    if (auto* picture = static_cast<engine::Sprite*>(_previewGrid->getChildByTag(4))) {
        picture->setDisplayFrame(_unitGrid->displayFrame());
        picture->setOpacity(255);
    }
    _previewGrid->setOpacity(255);
    _unitGrid->setOpacity(80);
    for (Grid* w : _shakeGrids) wobble(w, point, 7.5f);
    setupTips();
    engine::log("select id:%i,with max score:%i", _unitGrid->ID, bestScore);
}

// Rows count downwards while y grows upwards, so the vertical test is reversed: a cell at (2, 3)
// leaning towards (3, 2) moves by +7.5 in both directions. Each stroke ends with a MoveTo to the
// cell's own place, so repeats can't add up to a drift.
void GameScene::wobble(Grid* cell, Point towards, float stroke) {
    float dx = towards.x > cell->cellPoint.x ? stroke : (towards.x < cell->cellPoint.x ? -stroke : 0);
    float dy = towards.y < cell->cellPoint.y ? stroke : (towards.y > cell->cellPoint.y ? -stroke : 0);
    auto loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.3, {dx, dy}), engine::MoveTo::create(0.3, convertToPoint(cell->cellPoint))));
    loop->setTag(1);
    cell->runAction(loop);
}

// An item worth less than 1 gets no pop-up. The digits run their own fades beside the picture's,
// with the same delay, to appear and vanish together.
void GameScene::putUnitAction(Grid* cell) {
    int s = worthOf(cell->DisplayID);
    if (s < 1) return;
    auto pop = engine::Sprite::createWithSpriteFrameName(std::to_string(cell->DisplayID) + "_a.png");
    auto digits = engine::DigitLabel::create(std::to_string(s), "main_number1.png", 15, 30, '0');
    digits->setPosition(37.5f, -12.0f);
    digits->setAnchorPoint({0.5f, 0.5f});
    pop->addChild(digits.get());
    pop->setTag(kPopupTag);
    pop->setUserData(cell->DisplayID);
    _boardNode->addChild(pop.get(), cell->zOrder() + 1);
    pop->setPosition(convertToPoint(cell->cellPoint) + Point{0, 50});
    pop->setOpacity(0);
    digits->setOpacity(0);
    // Pop-ups queue up: one lasts 0.1 + 0.5 + 0.8 = 1.4 seconds once its delay is over, so with
    // popupCount at 2 the next waits 2.8 seconds.
    double delay = 1.4 * popupCount;
    pop->runAction(engine::MoveBy::create(0.5, {0, 7.5f}));
    pop->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeIn::create(0.1), engine::DelayTime::create(0.5),
        engine::Spawn::create(engine::MoveBy::create(0.8, {0, 75}), engine::FadeOut::create(0.8)),
        engine::RemoveSelf::create()));
    digits->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.1),
                                               engine::DelayTime::create(0.5), engine::FadeOut::create(0.8)));
    ++popupCount;
}

void GameScene::putRemovedAction(Grid* cell) { putUnitAction(cell); }

// The first matching branch decides, so the ID ranges matter only for type 1. There an ID below
// 1002 matches none of them, leaves fx at 0 and stays silent.
void GameScene::playGroupFx(Grid* cell) {
    int fx = 0;
    if (cell->type == 7)
        fx = 203;
    else if (cell->type != 1)
        fx = 201;
    else if (cell->ID == 1002 || cell->ID == 1003)
        fx = 204;
    else if (cell->ID == 1004 || cell->ID == 1005)
        fx = 205;
    else if (cell->ID == 1006 || cell->ID == 1007)
        fx = 206;
    else if (cell->ID >= 1008 && cell->ID <= 1011)
        fx = 201;
    else if (cell->ID >= 1012)
        fx = 202;
    if (fx) GameManager::shared()->playFx(fx);
}
