#pragma once
/// The results of a finished map, shown over the board 3 s after it ends: the settlement level
/// the score reached, the years (placements) it took and the great buildings standing, each
/// turned into coins, and their total. The coins are paid when the layer is built, the first
/// time the map ends only; it claims every touch until its button closes it.
#include <array>
#include <string>
#include <vector>

#include "Classes/ui/Overlay.h"
#include "engine/scene/Sprite.h"

class GameScene;

/// The figures of the results, from the map, its score, its placements and its board.
struct ResultsFigures {
    int level = 0;
    std::string levelName;
    int levelReward = 0;
    int moves = 0;
    int movesReward = 0;
    /// Per row of great buildings (yurt, palace, pyramid, tower of light, holy mountain).
    std::array<int, 5> buildingCounts{};
    std::array<int, 5> buildingRewards{};
    int total = 0;

    /// `items`: the item numbers standing on the board's cells.
    static ResultsFigures of(int map, int score, int passedMoves, const std::vector<int>& items);
    /// The coins for a number of placements: a tenth up to 999, then 100 and a twentieth of
    /// the rest, rounded up.
    static int rewardForMoves(int passedMoves);
    /// The coins for a settlement level 0..11.
    static int rewardForLevel(int level);
    /// Map 8 pays a fifth, taken in single precision and rounded up.
    static int mapEightShare(int reward);
};

class GameOverScene : public Overlay {
public:
    /// The rating prompt's text, asked for when the third map is finished.
    static const char* const kRatingText;

    /// The results layer; with `pay`, the total goes to the coins, the finished maps count one
    /// more and the profile is saved (a reopened ended map shows its results without paying).
    static engine::RefPtr<GameOverScene> create(GameScene* board, const ResultsFigures& figures, bool pay);

    /// The back button: the results go, the end menu under them stays.
    void popBack(engine::Ref* sender);
    /// The back key closes the results once they show; before that it is refused.
    bool onBackKey() override;

    const ResultsFigures& figures() const { return _figures; }
    /// The total as its digits show it.
    int rewardTotal() const { return _rewardTotal; }

private:
    engine::RefPtr<engine::Sprite> rewardRow(const std::string& icon, const std::string& caption, int reward);

    GameScene* _board = nullptr;
    ResultsFigures _figures;
    int _rewardTotal = 0;
    engine::RefPtr<engine::Sprite> _panel;
    engine::RefPtr<engine::Sprite> _levelRow;
    engine::RefPtr<engine::Sprite> _movesRow;
};
