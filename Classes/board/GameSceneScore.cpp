// The map's score, the settlement levels and the end of a map.
#include <algorithm>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"

using engine::RefPtr;

namespace {

struct Level {
    int above;
    const char* name;
};
// Each bound is exclusive: a score must exceed it to reach the level.
constexpr Level kLevels[] = {
    {0, "废村"},         {20000, "营地"},       {50000, "农场"},     {100000, "定居点"},
    {300000, "村庄"},    {600000, "小镇"},      {1000000, "城镇"},   {1500000, "城市"},
    {2000000, "大城市"}, {3000000, "超级城市"}, {5000000, "帝都！"},
};

}  // namespace

// Bounds ascend, so the last one exceeded decides: 20000 is level 1, 20001 is level 2, and 0 or
// less is level 0.
int GameScene::levelOfScore(int score) {
    int level = 0;
    for (int i = 0; i < 11; ++i)
        if (score > kLevels[i].above) level = i + 1;
    return level;
}

const char* GameScene::levelName(int level) {
    // Levels count from 1 and the table from 0; level 0 and anything above 11 get a general label.
    if (level < 1 || level > 11) return "城镇等级";
    return kLevels[level - 1].name;
}

void GameScene::getScore(int number) {
    int s = worthOf(number);
    if (s <= 0) return;
    // Scores stay within int: a map cannot be played near 2^31 points, but bad data could.
    _player->score = WhyClass::addClampedFunc(std::max(0, _player->score), s);
    if (_scoreLabel) _scoreLabel->setString(WhyClass::stringWithIntFunc(_player->score));
}

void GameScene::lostScore(int number) {
    int s = worthOf(number);
    if (s <= 0) return;
    int left = _player->score - s;
    // The score stops at 0: losing 50 from 30 leaves 0.
    _player->score = left <= 0 ? 0 : left;
    if (_scoreLabel) _scoreLabel->setString(WhyClass::stringWithIntFunc(_player->score));
}

void GameScene::isEndByTime() { isEnd(false); }

// With force the board is filled and the map ends at once; without it, the map ends only if no
// cell is empty and no 5001 or type 7 cell can still change that.
void GameScene::isEnd(bool force) {
    // A map ends once on a screen: the timed test after opening must not end it a second time.
    if (_endMenuShown) return;
    if (force) {
        int k = 0;
        for (const auto& [key, cell] : _board) {
            engine::Point home = convertToPoint(cell->cellPoint);
            cell->setPosition(home);
            if (cell->type == 0) {
                cell->showFrame("3002.png");
                cell->setPosition(home + engine::Point{0, 750});
                cell->setItem(3002, 3002, 3);
                // k counts every cell, not just the empty ones, so the drops are staggered across
                // the board: the cell at k = 10 waits 0.5 s.
                cell->runAction(engine::Sequence::create(engine::DelayTime::create(0.05 * k),
                                                         engine::MoveTo::create(0.5, home)));
            }
            if (cell->type == 4) cell->setItem(2001, 2001, 2);
            drawGround();
            ++k;
        }
    } else {
        if (_unitGrid->DisplayID == 5001) return;
        for (const auto& [key, cell] : _board)
            if (cell->type == 0) return;
        bool bombInDepot = false;
        for (const auto& [key, cell] : _board) {
            if (cell->type == 7) {
                createTips(2, 0);
                return;
            }
            // Only noted here, because a type 7 cell found later in the loop takes precedence with
            // its own tip.
            if (cell->isDepot() && static_cast<DepotGrid*>(cell.get())->held()->ID == 5001)
                bombInDepot = true;
        }
        if (bombInDepot) {
            createTips(3, 0);
            // This return skips the save at the end of the method, so the map is saved here.
            saveProfile();
            return;
        }
    }
    showEndMenu();
    if (_mapNumber >= 1 && _mapNumber <= 8) {
        GameManager::shared()->playFx(401);
        checkEndUnlock();
        showResults();
        GameManager::shared()->adHidden();
        setStoreButtonEnabled(false);
    }
    saveProfile();
}
