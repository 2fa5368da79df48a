// The results screen's coins: level, placements and great buildings.
#include "Classes/board/ResultsReward.h"

#include <cmath>

#include "Classes/board/GameScene.h"

namespace {

constexpr int kLevelCoins[12] = {0, 1, 10, 20, 30, 40, 60, 80, 100, 150, 200, 250};
/// Coins for each building of the pairs 1010/1011, 1012/1013, ... 1018/1019.
constexpr int kBuildingCoins[5] = {5, 20, 80, 300, 1500};

/// On map 8 a reward is multiplied by 0.2 in single precision and rounded up, so an exact
/// fifth (10 x 0.2) stays 2 and is never raised to 3.
int onMap(int map, int coins) {
    if (map != 8) return coins;
    float fifth = static_cast<float>(coins) * 0.2f;
    return static_cast<int>(std::ceil(fifth));
}

int movesCoins(int m) {
    if (m <= 999) return (m + 9) / 10;
    return 100 + (m - 1000 + 19) / 20;
}

}  // namespace

ResultsReward resultsReward(int map, int score, int passedMoves, const engine::Dict* chessboard) {
    ResultsReward r;
    r.level = GameScene::levelOfScore(score);
    r.levelCoins = onMap(map, kLevelCoins[r.level]);
    r.movesCoins = onMap(map, movesCoins(passedMoves < 0 ? 0 : passedMoves));
    r.total = r.levelCoins + r.movesCoins;
    if (chessboard) {
        for (const auto& [key, value] : *chessboard) {
            int n = value.asInt();
            if (n >= 1010 && n <= 1019) ++r.buildingCounts[static_cast<size_t>((n - 1010) / 2)];
        }
    }
    for (size_t i = 0; i < 5; ++i) {
        r.buildingCoins[i] = onMap(map, kBuildingCoins[i] * r.buildingCounts[i]);
        r.total += r.buildingCoins[i];
    }
    return r;
}
