// Cats: flying cats jump to any empty cell, giant cats walk to an empty neighbour, and a giant
// cat's group that has no way out turns into graves. Also the giant cats' idle animations.
#include <algorithm>
#include <array>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Point;
using engine::RefPtr;

namespace {

// Sides only: a cell that touches at a corner is no way out and joins no group.
constexpr Point kNeighbours[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

bool listed(const std::vector<Grid*>& v, const Grid* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
}

/// Cells already dealt with in one cat pass, marked by their coordinate.
class CellSet {
public:
    void add(const Grid* g) { _marks[index(g)] = true; }
    bool has(const Grid* g) const { return _marks[index(g)]; }

private:
    // Row by row on a board six wide, so (3, 2) is mark 15. Nothing checks the range: x and y must
    // both lie in 0 to 5.
    static size_t index(const Grid* g) { return static_cast<size_t>(g->cellPoint.y * 6 + g->cellPoint.x); }
    std::array<bool, 36> _marks{};
};

struct IdleAnimation {
    int fx;
    const char* format;
    std::vector<int> frames;
};

// Maps a draw of 1 to 4 to an entry; 0 and anything above 4 give null, meaning no animation.
const IdleAnimation* idleFor(uint32_t r) {
    static const IdleAnimation kIdle[4] = {
        {504, "4001_nt%i.png", {1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 3}},
        {503, "4001_yh%i.png", {1, 2, 3, 4, 3, 2, 1, 5, 6, 7, 6, 5, 1}},
        {505, "4001_ag%i.png", {1, 2, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 1}},
        {503, "4001_ty%i.png", {1, 2, 3, 4, 5, 6, 7, 6, 4, 2, 1, 2, 3, 2}},
    };
    return (r >= 1 && r <= 4) ? &kIdle[r - 1] : nullptr;
}

}  // namespace

// Flying cats go first, since their landings change which cells are empty for the giant cats. Each
// giant cat's group is then scanned as a whole and either walks or dies.
void GameScene::moveCat() {
    engine::log("[-%s]@[%s]", "moveCat", "Classes/GameScene");
    CellSet processed;
    // With nowhere to land, every flying cat turns into a grave on the spot.
    if (_emptyGrids.empty()) {
        for (Grid* f : _flyCatGrids) {
            addUsage("k4002", 1);
            f->setItem(2001, 2001, 2);
        }
    } else {
        for (Grid* f : _flyCatGrids) {
            Grid* target = nullptr;
            size_t index = 0;
            if (_mapNumber == 0 && !_firstFlyCatPlaced) {
                target = _board.at(3, 0);
                _firstFlyCatPlaced = true;
                auto it = std::find(_emptyGrids.begin(), _emptyGrids.end(), target);
                if (it == _emptyGrids.end() || !target) {
                    // The script keeps (3, 0) free; should it not be, the cat flies as anywhere.
                    target = nullptr;
                } else {
                    index = static_cast<size_t>(it - _emptyGrids.begin());
                }
            }
            if (!target) {
                index = engine::Random::next32() % _emptyGrids.size();
                target = _emptyGrids[index];
            }
            // The landing cell leaves the list and the cell left behind joins it, so the size
            // stays the same: the modulo above never meets zero, and a later cat may land where
            // this one stood.
            _emptyGrids.erase(_emptyGrids.begin() + static_cast<long>(index));
            _emptyGrids.push_back(f);
            target->copyWithGrid(f);
            // The target takes over the cat's old position so the jump starts there; this has to
            // be read before the old cell is cleaned.
            target->setPosition(f->position());
            target->setTag(f->tag());
            f->clean();
            target->runAction(engine::JumpTo::create(0.6, convertToPoint(target->cellPoint), 200, 1));
            processed.add(f);
        }
    }

    // Runs over all groups of the pass, while the highest grave tag starts again at 0 for each
    // group.
    int deadCount = 0;
    for (size_t i = 0; i < _catGrids.size(); ++i) {
        Grid* s = _catGrids[i];
        // Both are results of scanCatLine and must be reset before each scan, or one group's way
        // out would save the next.
        _catCanMove = false;
        _catGroup.clear();
        if ((s->ID != 4001 && s->ID != 2001) || processed.has(s)) continue;
        scanCatLine(s->cellPoint);
        CellSet inGroup;
        // The scan also collects cells that are not in _catGrids, such as neighbouring graves;
        // only listed cats are kept, in list order.
        for (Grid* g : _catGroup) inGroup.add(g);
        _catMembers.clear();
        for (Grid* c : _catGrids)
            if (inGroup.has(c)) _catMembers.push_back(c);
        int groupDeadTag = 0;
        for (Grid* m : _catMembers) {
            if (processed.has(m)) continue;
            if (_catCanMove && m->ID == 4001) {
                m->stopAllActions();
                m->showFrame("4001.png");
                // Free cells are looked up now, not during the scan, because earlier cats may have
                // moved. A cat with none beside it stays put, alive, as long as its group has a
                // way out.
                Grid* free[4];
                uint32_t count = 0;
                for (Point d : kNeighbours)
                    if (Grid* n = _board.at(m->cellPoint + d); n && n->type == 0) free[count++] = n;
                if (count > 0) {
                    Grid* t = free[engine::Random::next32() % count];
                    m->stopActionByTag(2);
                    t->stopActionByTag(2);
                    t->copyWithGrid(m);
                    t->setPosition(m->position());
                    t->setTag(m->tag());
                    m->clean();
                    auto walk = engine::JumpTo::create(0.6, convertToPoint(t->cellPoint), 8, 3);
                    walk->setTag(2);
                    t->runAction(walk);
                }
            } else if (!_catCanMove) {
                killCat(m, groupDeadTag, deadCount);
            }
            if (_mapNumber != 0) checkMassacreUnlock(deadCount + (_bombCat != 0 ? 1 : 0));
            processed.add(m);
        }
        // Every scanned group adds an entry, "0" when nobody in it died.
        _deadCatThisRound.push_back(std::to_string(groupDeadTag));
        processed.add(s);
    }
}

void GameScene::killCat(Grid* m, int& groupDeadTag, int& deadCount) {
    m->stopActionByTag(2);
    // Tags up to 9999 are swapped for a fresh one from the counter; a higher tag is kept.
    if (m->tag() <= 9999) m->setTag(_tagCounter++);
    addUsage("k4001", 1);
    m->setItem(2001, 2001, 2);
    // The cat may have been stopped in mid-walk, so the grave is put squarely on its cell.
    m->setPosition(convertToPoint(m->cellPoint));
    if (m->tag() > groupDeadTag) groupDeadTag = m->tag();
    ++deadCount;
}

// Flood fill from one cell. A grave or another kind of cat joins the group but is not searched
// beyond; one empty neighbour, or a 4002 beside any giant cat, frees the whole group. The listed
// check ends the recursion.
void GameScene::scanCatLine(Point p) {
    Grid* x = _board.at(p);
    if (!x) return;
    if (!listed(_catGroup, x)) _catGroup.push_back(x);
    if (x->ID != 4001) return;
    for (Point d : kNeighbours) {
        Grid* n = _board.at(p + d);
        if (!n) continue;
        if (n->type == 0 || n->ID == 4002) _catCanMove = true;
        if ((n->type == 4 || n->ID == 2001) && !listed(_catGroup, n)) {
            _catGroup.push_back(n);
            scanCatLine(p + d);
        }
    }
}

// Goes ahead on one call in three, then starts at most one animation. Draws come from LookRandom,
// so they don't disturb the random stream that moves the cats.
void GameScene::actionCat() {
    if (engine::LookRandom::next32() % 3 != 0) return;
    for (const auto& [key, cell] : _board) {
        // Tag 2 marks both walks and idle animations, so a busy cat is passed over.
        if (cell->ID != 4001 || cell->getActionByTag(2)) continue;
        uint32_t r = engine::LookRandom::next32() % 60;
        if (const IdleAnimation* idle = idleFor(r)) {
            std::vector<std::string> names;
            char name[32];
            for (int f : idle->frames) {
                std::snprintf(name, sizeof name, idle->format, f);
                names.emplace_back(name);
            }
            auto anim = engine::Animation::createWithFrameNames(names, 0.05f, true);
            auto play = engine::Animate::create(anim);
            play->setTag(2);
            cell->runAction(play);
            GameManager::shared()->playFx(idle->fx);
            if (r == 3) screamAllCharacters();
        }
        // A draw of 0 plays nothing yet still ends the round.
        if (r <= 4) break;
    }
}
