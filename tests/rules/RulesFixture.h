#pragma once
// The board-rules tests' set-up: the null backend with the game's data, a scripted random
// source, a manual clock, an in-memory settings store, and a board screen on a chosen map
// whose cells can be set from a small picture and read back as one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/store/SettingsStore.h"
#include "support/BoardSpy.h"
#include "support/GameFixture.h"

class RulesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Director::shared().mainLoop(0);
    }
    void TearDown() override {
        board = nullptr;
        GameFixture::TearDown();
    }

    /// Opens the board screen of `map` as a new map and puts it on the running scene.
    GameScene& open(int map) {
        GameManager::shared()->setMapNumber(map);
        board = BoardSpy::create();
        scene->addChild(board.get());
        return *board;
    }
    /// Opens `map` and empties every ordinary cell, the depots and the queue.
    GameScene& openEmpty(int map) {
        open(map);
        for (const auto& [key, cell] : board->board()) {
            if (cell->isDepot())
                static_cast<DepotGrid*>(cell.get())->held()->clean();
            else if (!cell->isFixed())
                cell->clean();
        }
        board->_storeCacheArray.clear();
        player().score = 0;
        fx();
        return *board;
    }

    /// Sets the cells from six lines of six tokens: "." empty, an item number or a short name
    /// (g grass, b bush, t tree, h hut, c giant cat, f flying cat, G grave, s stone, S big
    /// stone, x chest, X big chest, B bomb); "D", "#" and "~" (depot, blocked, lake) are
    /// left as the map made them.
    void setBoard(const std::vector<std::string>& rows) {
        for (int y = 0; y < static_cast<int>(rows.size()) && y < 6; ++y) {
            std::istringstream in(rows[static_cast<size_t>(y)]);
            std::string tok;
            for (int x = 0; x < 6 && in >> tok; ++x) {
                if (tok == "D" || tok == "#" || tok == "~") continue;
                Grid* cell = board->gridAt(x, y);
                if (tok == ".")
                    cell->clean();
                else
                    board->qaPutItem(x, y, number(tok));
            }
        }
    }
    /// The board as setBoard reads it (DisplayIDs by short name where one exists).
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < 6; ++y) {
            std::string row;
            for (int x = 0; x < 6; ++x) {
                const Grid* g = board->gridAt(x, y);
                if (x) row += ' ';
                if (g->type == 0)
                    row += '.';
                else if (g->isDepot())
                    row += 'D';
                else if (g->isBlocked())
                    row += '#';
                else if (g->isLake())
                    row += '~';
                else
                    row += name(g->DisplayID);
            }
            rows.push_back(row);
        }
        return rows;
    }
    static int number(const std::string& tok) {
        static const std::map<std::string, int> kNames = {
            {"g", 1001}, {"b", 1002}, {"t", 1004}, {"h", 1006}, {"c", 4001}, {"f", 4002}, {"G", 2001},
            {"s", 3001}, {"S", 3002}, {"x", 7001}, {"X", 7003}, {"B", 5001}, {"L", 5002}, {"*", 6001}};
        auto it = kNames.find(tok);
        return it != kNames.end() ? it->second : std::atoi(tok.c_str());
    }
    static std::string name(int n) {
        static const std::map<int, std::string> kNames = {
            {1001, "g"}, {1002, "b"}, {1004, "t"}, {1006, "h"}, {4001, "c"}, {4002, "f"}, {2001, "G"},
            {3001, "s"}, {3002, "S"}, {7001, "x"}, {7003, "X"}, {5001, "B"}, {5002, "L"}, {6001, "*"}};
        auto it = kNames.find(n);
        return it != kNames.end() ? it->second : std::to_string(n);
    }

    /// A villager of the home on cell (c, r), standing idle and seen on lattice point `at`, as
    /// the villager timer lets one out; the cell first gets item `home` unless it is 0.
    engine::RefPtr<Character> villager(int c, int r, engine::Point at, int home = 1006) {
        if (home) board->qaPutItem(c, r, home);
        auto v = Character::create(board->gridAt(c, r));
        if (!v) return nullptr;
        v->setVisible(true);
        v->setPosition(GameScene::convertToCharacterPoint(at));
        board->_boardNode->addChild(v.get(), 50);
        board->_characters[WhyClass::pointToStringFunc({float(c), float(r)})] = v;
        return v;
    }
    /// Where a villager stands on the lattice.
    static engine::Point latticeOf(const Character* v) {
        return GameScene::convertToCharacterGrid(v->position());
    }

    /// A tap that previews and a second that confirms; a confirmed action finishes its turn.
    bool place(int x, int y) {
        board->putUnit({float(x), float(y)});
        bool confirmed = board->putUnit({float(x), float(y)});
        if (confirmed) board->finishTurn();
        return confirmed;
    }
    void hand(int itemID) { board->qaSetHand(itemID); }
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            engine::Director::shared().mainLoop(1.0 / 60);
    }
    /// The random numbers handed out from now on, in order (the last one repeats).
    /// A 32-bit draw that the odds read as r (0..999).
    static uint32_t drawFor(int r) { return static_cast<uint32_t>((r + 0.5) / 1000.0 * 4294967296.0); }
    PlayerClass& player() { return *GameManager::shared()->player(); }
    engine::Dict* entry(int n) { return GameManager::shared()->itemsDict()->dictFor(std::to_string(n)); }
    int usage(const std::string& name) { return player().usageDict->intFor(name); }

    /// Whether the store button in the top bar takes taps.
    bool storeButtonEnabled() const {
        auto* store = dynamic_cast<engine::MenuItem*>(board->_barMenu->getChildByTag(2));
        return store && store->isEnabled();
    }

    engine::RefPtr<BoardSpy> board;
};
