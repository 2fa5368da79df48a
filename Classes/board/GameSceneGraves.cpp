// Graves merge like other items, on the grave of the bombed cat, else of a cat that died this
// turn, else on the newest grave of the group.
#include <algorithm>

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/core/Log.h"

using engine::Point;

namespace {

// Merges the graves, the cells with ID 2001, group by group. groupGrave starts at each grave not
// yet visited, lets scanGraveLine flood its neighbours and then offers beGroup the possible places
// in order of preference. _maxGraveTag carries the highest tag out of the recursion, so it is set
// anew before each flood. _bombCat and _deadCatThisRound are used up by one run.
constexpr Point kNeighbours[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

bool listed(const std::vector<Grid*>& v, const Grid* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
}

}  // namespace

void GameScene::groupGrave() {
    engine::log("[-%s]@[%s]", "groupGrave", "Classes/GameScene");
    std::vector<Grid*> visited;
    // Only identity numbers name graves: a tag of -1 (or 0) would match an unrelated sprite.
    auto graveByTag = [this](int tag) -> engine::Node* {
        return tag > 0 ? _boardNode->getChildByTag(tag) : nullptr;
    };
    for (const auto& [key, cell] : _board) {
        Grid* g = cell.get();
        if (g->ID != 2001 || listed(visited, g)) continue;
        std::vector<Grid*> group;
        // The flood starts with the neighbours, so a lone grave is never reached by it and must
        // supply its own tag here.
        _maxGraveTag = g->tag();
        scanGraveLine(g->cellPoint, group, visited);
        // Looked up before the attempts below. Once one of them has used up the group, beGroup
        // finds too few graves at the later places and returns false.
        engine::Node* maxTagGrave = graveByTag(_maxGraveTag);

        if (engine::Node* bombed = graveByTag(_bombCat)) {
            Point p = cellOfSprite(bombed);
            engine::log("try to group at _bombCat:%s", WhyClass::pointToStringFunc(p).c_str());
            if (beGroup(p, 2001)) GameManager::shared()->playFx(201);
        }
        for (const std::string& entry : _deadCatThisRound) {
            if (engine::Node* dead = graveByTag(WhyClass::intFromStringFunc(entry))) {
                Point p = cellOfSprite(dead);
                if (beGroup(p, 2001)) {
                    engine::log("try to group at _deadCatThisRound:%s",
                                WhyClass::pointToStringFunc(p).c_str());
                    GameManager::shared()->playFx(201);
                }
            }
        }
        if (maxTagGrave) {
            Point p = cellOfSprite(maxTagGrave);
            if (beGroup(p, 2001)) {
                engine::log("try to group at maxTagGrave:%s", WhyClass::pointToStringFunc(p).c_str());
                GameManager::shared()->playFx(201);
            }
        }
    }
    // Cleared even when nothing merged, so that the next run does not prefer places from this one.
    _bombCat = 0;
    _deadCatThisRound.clear();
}

// visited is shared by all groups of a run, which ends the recursion and keeps a grave from being
// flooded twice. With tags 4, 9 and 7 in a row and a start at 4, _maxGraveTag goes to 9 and stays
// there.
void GameScene::scanGraveLine(Point p, std::vector<Grid*>& group, std::vector<Grid*>& visited) {
    for (Point d : kNeighbours) {
        Grid* n = _board.at(p + d);
        if (!n || n->ID != 2001 || listed(visited, n)) continue;
        visited.push_back(n);
        if (n->tag() > _maxGraveTag) _maxGraveTag = n->tag();
        if (!listed(group, n)) group.push_back(n);
        scanGraveLine(p + d, group, visited);
    }
}
