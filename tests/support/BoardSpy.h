#pragma once
// A board screen that remembers which of the screens drawn elsewhere (tips, goddess, wheel,
// store) the rules asked for, in order, while still doing what the board does.
#include <utility>
#include <vector>

#include "Classes/board/GameScene.h"

class BoardSpy : public GameScene {
public:
    /// The board screen of the game manager's map; null when set-up fails.
    static engine::RefPtr<BoardSpy> create() {
        auto spy = engine::makeRef<BoardSpy>();
        if (!spy->init()) return nullptr;
        return spy;
    }

    void createTips(int kind, int arg) override {
        tipsShown.emplace_back(kind, arg);
        GameScene::createTips(kind, arg);
    }
    void showGodness(int orgId) override {
        godnessOrgId = orgId;
        GameScene::showGodness(orgId);
    }
    void showRolling(int chestId) override {
        rollingChestId = chestId;
        GameScene::showRolling(chestId);
    }
    void openStore() override {
        ++storeOpenings;
        GameScene::openStore();
    }

    std::vector<std::pair<int, int>> tipsShown;  ///< (kind, argument) of each tip asked for
    int godnessOrgId = 0;
    int rollingChestId = 0;
    int storeOpenings = 0;
};
