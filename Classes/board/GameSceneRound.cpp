// The end-of-turn pass, the dealing of the next item and the random first board of a new map.
#include <cmath>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

using engine::Point;
using engine::RefPtr;

namespace {

/// Random tries for an empty cell before the search falls back to a walk over the cells.
constexpr int kRandomCellTries = 64;
// The target for the whole deal, fixed opening items included. They all go into the 5 by 5 corner,
// so at most 25 cells can take them.
constexpr int kFirstBoardSize = 18;

// Returns 0 for items that arrive silently; refreshUnit() plays nothing then.
int arrivalFx(int id) {
    switch (id) {
        case 4001:
            return 303;
        case 4002:
            return 304;
        case 5001:
            return 301;
        case 6001:
            return 302;
        default:
            return 0;
    }
}

}  // namespace

// Saving comes after the round, so the stored map already holds the newly dealt item.
void GameScene::goRound() {
    playRound();
    saveProfile();
}

void GameScene::playRound() {
    popupCount = 0;
    moveCat();
    groupGrave();
    drawGround();
    // Dealt before isEnd(), which looks at the new hand: holding 5001 keeps a full board in play.
    refreshUnit();
    checkUnlock();
    isEnd(false);
}

void GameScene::refreshUnit() {
    _unitGrid->setOpacity(0);
    _unitGrid->setScale(0);
    // Waiting items go before the random draw. saveProfile() writes the hand as the last queue
    // entry, so after restoreBoard() this branch hands the same item back.
    if (!_storeCacheArray.empty()) {
        _unitGrid->copyWithGrid(_storeCacheArray.back().get());
        showHandFrame();
        _storeCacheArray.pop_back();
    } else {
        // The draw is made in single precision, as the odds files were tuned with it: the top
        // few hundred values of u give 1000, which no entry's bound exceeds.
        uint32_t u = engine::Random::next32();
        // Scales the 32-bit draw to 0 to 1000; for example, u = 2147483648 gives 500.
        int r = static_cast<int>(static_cast<float>(u) / 4294967296.0f * 1000.0f);
        // The first entry whose bound lies above r wins, so the bounds work as running totals:
        // with 600 and 900, r = 700 skips the first and takes the second. If none matches, the
        // hand keeps its item.
        for (const auto& [range, id] : _odds) {
            if (r >= range) continue;
            int d = id;
            int dealtType = 1;
            // 4002 is dealt only from 500 passed moves on and not at all on map 3; before that
            // 1001 takes its place, with dealtType still 1.
            if (d == 4002 && (_player->passedMoves <= 499 || _mapNumber == 3)) {
                d = 1001;
            } else {
                const ItemInfo& item = itemInfo(d);
                // An id without an item entry gets type 0, which leaves the hand unchanged and is
                // only logged.
                dealtType = item.entry ? item.type : 0;
            }
            if (dealtType != 0) {
                _unitGrid->setItem(d, d, dealtType);
                showHandFrame();
                if (int fx = arrivalFx(_unitGrid->ID)) GameManager::shared()->playFx(fx);
            } else {
                engine::log("refreshUnit:no item %i", d);
            }
            break;
        }
    }
    fillRecipeOf(_unitGrid.get());

    _unitGrid->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2, 1.4f), engine::ScaleTo::create(0.1, 1.0f)));
    _unitGrid->runAction(engine::FadeIn::create(0.2));
    // Tag 1 marks the flash, so one still running is stopped before the next starts.
    if (_unitFx->getActionByTag(1)) {
        _unitFx->stopActionByTag(1);
        _unitFx->setDisplayFrameName("null.png");
    }
    // Built on the first deal and reused for later ones.
    if (!_unitFxAnimation) {
        std::vector<std::string> names;
        for (int i = 1; i <= 9; ++i) names.push_back("main_nowfx" + std::to_string(i) + ".png");
        _unitFxAnimation = engine::Animation::createWithFrameNames(names, 0.05f);
    }
    auto flash = engine::Animate::create(_unitFxAnimation);
    flash->setTag(1);
    _unitFx->runAction(flash);

    if (_mapNumber >= 1 && _mapNumber <= 8) {
        auto& store = engine::SettingsStore::shared();
        // The stored flag limits this tip to the first 6001 ever dealt on maps 1 to 8; the 4002
        // tip below works the same way.
        if (_unitGrid->ID == 6001 && !store.getBoolForKey("isRainbow", false)) {
            createTips(5, 0);
            store.setBoolForKey("isRainbow", true);
        }
        if (_unitGrid->ID == 4002 && !store.getBoolForKey("isSupercat", false)) {
            createTips(6, 0);
            store.setBoolForKey("isSupercat", true);
        }
    }
    setupTips();
}

// Returns a cell the board still owns, or null when the corner has no empty one.
Grid* GameScene::randomEmptyCorner() {
    // Columns and rows 0 to 4, as the first board has always been dealt. Random tries first;
    // a full corner must not stall the deal, so the tries are bounded and a walk over the
    // corner's cells finds any empty one left (none: the deal stops).
    for (int i = 0; i < kRandomCellTries; ++i) {
        int x = static_cast<int>(engine::Random::next32() % 5);
        int y = static_cast<int>(engine::Random::next32() % 5);
        if (Grid* g = _board.at(x, y); g && g->type == 0) return g;
    }
    std::vector<Grid*> empty;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (Grid* g = _board.at(x, y); g && g->type == 0) empty.push_back(g);
    if (empty.empty()) return nullptr;
    return empty[engine::Random::next32() % empty.size()];
}

void GameScene::randomChessboard() {
    engine::log("[-%s]@[%s]", "randomChessboard", "Classes/GameScene");
    engine::Dict* plan = GameManager::shared()->data().startBoard();
    int dealt = 0;
    // Copies the record, so one record can fill many cells, while tagged cells each get their own
    // number. False means the corner is full, and callers then end the deal.
    auto put = [&](const RefPtr<Grid>& record, bool tagged) {
        Grid* cell = randomEmptyCorner();
        if (!cell) return false;
        cell->copyWithGrid(record.get());
        if (tagged) cell->setTag(_tagCounter++);
        ++dealt;
        return true;
    };
    RefPtr<Grid> stone = Grid::create(3001, 3001, 3);
    if (!put(stone, false) || !put(stone, false)) return;
    if (_mapNumber != 8) {
        if (!put(Grid::create(2001, 2001, 2), true)) return;
        if (!put(Grid::create(4001, 4001, 4), true)) return;
    }
    RefPtr<Grid> grass = Grid::create(1001, 1001, 1);
    // Each pass deals the plan's entries, then up to ten 1001 items. Without a plan, 4 opening
    // items grow to 14 and then 18.
    while (dealt < kFirstBoardSize) {
        int before = dealt;
        if (plan) {
            for (const auto& [key, value] : *plan) {
                if (dealt >= kFirstBoardSize) break;
                std::string text = value.asString();
                int k = 0;
                if (auto dash = text.find('-'); dash != std::string::npos) {
                    int a = WhyClass::intFromStringFunc(text.substr(0, dash));
                    int b = WhyClass::intFromStringFunc(text.substr(dash + 1));
                    // The lower number is excluded and the upper included: "2-5" gives 3, 4 or 5.
                    // If b is not above a, k stays 0 and the entry is skipped.
                    if (b > a)
                        k = a + 1 + static_cast<int>(engine::Random::next32() % static_cast<uint32_t>(b - a));
                } else {
                    k = WhyClass::intFromStringFunc(text);
                }
                int displayId = WhyClass::intFromStringFunc(key);
                engine::Dict* entry = entryOf(displayId);
                if (!entry || k <= 0) continue;
                k = std::min(k, 36);
                RefPtr<Grid> record = Grid::create(entry->intFor("ID"), displayId, entry->intFor("type"));
                bool tagged = displayId == 4001 || displayId == 2001;
                // The target is checked between entries, not here: an entry with k = 4 that starts
                // at 16 ends at 20, if the corner has room.
                for (int i = 0; i < k; ++i)
                    if (!put(record, tagged)) return;
            }
        }
        for (int i = 0; i < 10 && dealt < kFirstBoardSize; ++i)
            if (!put(grass, false)) return;
        if (dealt == before) return;
    }
}
