// The usage counters as the board screen counts them, and the rules that open maps 2 to 8.
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/ui/WhyClass.h"

namespace {

/// Thresholds of the score rules, applied in this order; every comparison is strict.
struct ScoreRule {
    int map;
    int above;
};
constexpr ScoreRule kScoreRules[] = {{2, 599999}, {3, 999999}, {5, 299999}, {7, 99999}};

/// Map 8 opens when a map ends with at most this score.
constexpr int kLowEndScore = 19999;
/// Map 4 opens when more cats than this turn into graves in one cat movement.
constexpr int kMassacreCats = 9;

/// Opens map m unless it is open already; the banner tells the player.
void unlockMap(GameScene& scene, PlayerClass& player, int m) {
    engine::Dict* state = player.mapState(m);
    if (!state || state->get("unlock").asBool()) return;
    scene.createTips(8, m);
    state->set("unlock", "1");
}

}  // namespace

void GameScene::addUsage(const std::string& name, int n) {
    if (_mapNumber == 0) return;
    _player->addUsage(name, n);
}

void GameScene::checkUnlock() {
    if (_mapNumber == 0 || _mapNumber == 8) return;
    for (const ScoreRule& rule : kScoreRules)
        if (_player->score > rule.above) unlockMap(*this, *_player, rule.map);

    // Map 6: the store of this map sold out of its three middle items.
    int soldOut = 0;
    if (const engine::Array* stock = _player->storeLeftArray.get())
        for (size_t slot = 2; slot <= 4; ++slot)
            if (slot < stock->size() && stock->at(slot).asInt() == 0) ++soldOut;
    if (soldOut > 2) unlockMap(*this, *_player, 6);
}

void GameScene::checkMassacreUnlock(int killed) {
    if (_mapNumber == 0) return;
    if (killed > kMassacreCats) unlockMap(*this, *_player, 4);
}

void GameScene::checkEndUnlock() {
    if (_mapNumber == 0) return;
    if (_player->score <= kLowEndScore) unlockMap(*this, *_player, 8);
}
