// What a player meets at a chest, at the lake and at the end of a map, pressed as a player
// presses: the chest's bubble, the prize wheel, the goddess's questions, the end menu and the
// results with their reward.
#include <filesystem>
#include <fstream>
#include <memory>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameOverScene.h"
#include "Classes/board/GodnessDialog.h"
#include "Classes/board/RollingWheel.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/ui/Overlay.h"
#include "Classes/world/TranScene.h"
#include "ScreenFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Menu.h"

namespace {

/// A host without methods that notes the rating prompts it was asked for.
class RatingBridge : public Tovira_android {
public:
    // The list is borrowed from the test, so it has to live for as long as prompts may come in.
    explicit RatingBridge(std::vector<std::string>* asked) : Tovira_android(nullptr), _asked(asked) {}
    void c2d_comment(const std::string& text) override { _asked->push_back(text); }

private:
    std::vector<std::string>* _asked;
};

}  // namespace

// Plays a board by touch. `openEmpty` or `open` puts a map on `board`, `hand` sets the item to
// place, two taps on a cell place or throw it, and `frames` lets the given number of seconds pass.
// A test that opens several boards takes the earlier one off its parent first. Closed overlays are
// recognised by `wheel()`, `dialog()` or `results()` returning null.
class EndGame : public ScreenFixture {
protected:
    /// A touch on the middle of a node, where the player sees it.
    void press(engine::Node* n) {
        // A fatal assertion leaves only this helper: the test is marked as failed but goes on
        // after the press.
        ASSERT_NE(n, nullptr);
        engine::Size s = n->contentSize();
        ASSERT_GT(s.width, 0) << "a button the player cannot hit";
        // The content size is in the node's own space, so the middle is converted through all its
        // parents before it is touched.
        engine::Point p = n->convertToWorldSpace({s.width / 2, s.height / 2});
        touch(p, p);
    }
    /// The menu item showing `frame` under `root`, or null.
    static engine::Node* button(engine::Node* root, const std::string& frame) {
        // Searches depth first and takes a null root, so a lookup under an overlay that has closed
        // gives null, which press() then reports. Only the item's own visibility counts, not that
        // of its parents.
        if (!root) return nullptr;
        for (const auto& c : root->children()) {
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(c.get())) {
                auto* pic = dynamic_cast<engine::Sprite*>(item->normalImage());
                if (pic && pic->displayFrameName() == frame && item->isVisible()) return item;
            }
            if (engine::Node* found = button(c.get(), frame)) return found;
        }
        return nullptr;
    }
    // Found by tag each time, never kept, because the wheel removes itself when it closes.
    RollingWheel* wheel() { return dynamic_cast<RollingWheel*>(board->getChildByTag(board::kRollingTag)); }
    GodnessDialog* dialog() { return board->godnessDialog(); }
    GameOverScene* results() {
        return dynamic_cast<GameOverScene*>(board->getChildByTag(board::kResultsTag));
    }
    // Six rows of "t t t t t t", with the first letter of the top row turned into D, the depot
    // cell.
    std::vector<std::string> full(const char* fill = "t") {
        std::string row;
        for (int i = 0; i < 6; ++i) row += std::string(i ? " " : "") + fill;
        std::vector<std::string> rows(6, row);
        rows[0][0] = 'D';
        return rows;
    }
    /// Map `map` one placement from its end: every free cell holds a big stone (nothing
    /// merges with what is placed beside it) but the last one.
    void nearlyFull(int map) {
        openEmpty(map);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (board->gridAt(x, y)->type == 0) {
                    // `_last` is overwritten at every free cell, so after the loops it names the
                    // last one in row order, which is then emptied again. Cells that are already
                    // taken, such as the depot, keep what they hold.
                    board->qaPutItem(x, y, 3002);
                    _last = {x, y};
                }
        board->gridAt(_last.first, _last.second)->clean();
    }
    // Needs nearlyFull() first, which sets `_last`; the placement fills the only free cell and so
    // ends the map.
    void endByPlacing(int item) {
        hand(item);
        tapCell(_last.first, _last.second);
        tapCell(_last.first, _last.second);
    }
    std::pair<int, int> _last{5, 5};
    /// Turns the wheel to rest at `degrees` and lets it pay.
    void restAt(float degrees) {
        // Setting the angle by hand skips the spin, so the prize does not hang on random slowing.
        // A wheel must be open.
        wheel()->disk()->setRotation(degrees);
        wheel()->conRolling();
    }
};

TEST_F(EndGame, TheChestsBubbleButtonsOpenItByTouch) {
    struct Case {
        int chest;
        const char* choice;
        int coins;
        // 0 means that no wheel may be open afterwards; otherwise the wheel's kind is the id of
        // the chest it came from.
        int wheelKind;
    } cases[] = {{7001, "icon_coin.png", 50, 0},
                 {7003, "icon_coin.png", 150, 0},
                 {7001, "icon_rolling.png", 0, 7001},
                 {7003, "icon_rolling.png", 0, 7003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chest) + c.choice);
        openEmpty(1);
        board->qaPutItem(2, 2, c.chest);
        hand(1004);
        // Gold is compared before and after, so coins from earlier cases don't count.
        int gold = player().gold;
        tapCell(2, 2);
        // The bubble hangs on the board's inner node, while the wheel is a child of the board
        // itself.
        engine::Node* bubble = board->_boardNode->getChildByTag(board::kChestBubbleTag);
        ASSERT_NE(bubble, nullptr);
        // Coins are paid at once; the other choice pays nothing yet and opens the wheel.
        press(button(bubble, c.choice));
        EXPECT_EQ(player().gold - gold, c.coins);
        EXPECT_EQ(board->gridAt(2, 2)->type, 0) << "the chest is opened";
        EXPECT_EQ(board->_boardNode->getChildByTag(board::kChestBubbleTag), nullptr);
        EXPECT_EQ(board->_unitGrid->DisplayID, 1004) << "the item in hand stays";
        EXPECT_EQ(wheel() ? wheel()->kind() : 0, c.wheelKind);
        board->removeFromParent();
    }
}

TEST_F(EndGame, TheWheelSpinsByItsButtonsAndPaysWhatThePointerShows) {
    openEmpty(1);
    board->showRolling(7003);
    ASSERT_NE(wheel(), nullptr);
    int gold = player().gold, move = player().move;
    engine::Node* start = button(wheel(), "disk_start.png");
    press(start);
    EXPECT_FALSE(start->isVisible());
    frames(1);
    // One second is 60 steps, so the angle reads about 900 degrees: it is not wrapped at 360 while
    // spinning. One step either way is allowed.
    EXPECT_NEAR(wheel()->disk()->rotation(), 60 * 15.0f, 15.0f) << "full speed: 15 degrees a step";
    // a tap on the board beside the wheel goes nowhere
    tapCell(1, 1);
    tapCell(1, 1);
    EXPECT_EQ(board->gridAt(1, 1)->type, 0);
    press(button(wheel(), "disk_stop.png"));
    EXPECT_EQ(button(wheel(), "disk_stop.png"), nullptr);
    // Drops the effects heard so far, so that the count below holds only the ticks of the slowing
    // disk.
    fx();
    // At the slowest braking, 15 / 0.05 = 300 steps take 5 s, so the disk is at rest by now.
    frames(6);  // 0.05 to 0.149 slower each step: at most 300 steps
    ASSERT_GE(wheel()->paidIndex(), 0);
    std::vector<int> effects = fx();
    EXPECT_GE(std::count(effects.begin(), effects.end(), 402), 3) << "the ticks";

    // Chest 7003 pays from this file. It is loaded again here to compare the payment with the
    // table itself.
    RollingPrizes t = RollingPrizes::load("rolling_chest2.plist", GameManager::shared()->itemsDict());
    const RollingPrize& won = t.prizes[static_cast<size_t>(wheel()->paidIndex())];
    // the face settles with that prize's sector under the pointer
    frames(1.2);
    EXPECT_EQ(t.pick(wheel()->disk()->rotation()).index, wheel()->paidIndex());
    // Item prizes are dealt to the hand rather than credited, so there is no amount to compare for
    // them.
    if (!won.isItem) {
        // A prize is either coins or moves. Adding both differences checks the amount without
        // asking which it was.
        EXPECT_EQ(player().gold - gold + player().move - move, won.amount);
    }
    frames(3);
    EXPECT_EQ(wheel(), nullptr) << "closed 4 s after it came to rest";
}

TEST_F(EndGame, EachPrizeKindIsPaidAndSavedAtOnce) {
    // rolling_chest1: sector 0 pays 30 coins, 1 a bush, 4 thirty moves; sectors are 30 degrees
    struct Case {
        // At 30 degrees a sector, 0.4 lies in sector 0, 30 is already the start of sector 1, and
        // 125 lies in sector 4, which runs from 120 to 150.
        float rest;
        int gold, move, dealt;
    } cases[] = {{0.4f, 30, 0, 0}, {30, 0, 0, 1002}, {125, 0, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        openEmpty(1);
        hand(1004);
        board->showRolling(7001);
        int gold = player().gold, move = player().move;
        restAt(c.rest);
        EXPECT_EQ(player().gold - gold, c.gold);
        EXPECT_EQ(player().move - move, c.move);
        // Reads the store directly, since the player object would show the new sum even if nothing
        // had been written.
        EXPECT_EQ(store().getIntegerForKey("gold"), player().gold) << "saved at once";
        EXPECT_EQ(board->_unitGrid->DisplayID, 1004) << "the hand waits for the wheel to close";
        if (c.dealt) {
            // saved at once with the prize waiting and the hand held once: a restart now
            // neither loses the prize nor doubles the hand
            std::vector<std::string> saved;
            // The saved queue must hold the hand and the prize once each, although on the board
            // the prize is still waiting for the wheel to close.
            for (const auto& v : *player().mapState(1)->arrayFor("storeCacheArray"))
                saved.push_back(v.asString());
            EXPECT_EQ(std::count(saved.begin(), saved.end(), "1004"), 1);
            EXPECT_EQ(std::count(saved.begin(), saved.end(), std::to_string(c.dealt)), 1);
        }
        // Just past the 4 s after which the wheel closes; only then is the prize dealt.
        frames(4.1);
        EXPECT_EQ(wheel(), nullptr);
        if (c.dealt) {
            EXPECT_EQ(board->_unitGrid->DisplayID, c.dealt);
            ASSERT_FALSE(board->_storeCacheArray.empty());
            // The back of the queue is the next item dealt, so the old hand returns as soon as the
            // prize is placed.
            EXPECT_EQ(board->_storeCacheArray.back()->DisplayID, 1004) << "the old hand comes next";
        } else {
            EXPECT_EQ(board->_unitGrid->DisplayID, 1004);
        }
        board->removeFromParent();
    }
}

TEST_F(EndGame, ABrokenPrizeFilePaysNothingAndCloses) {
    auto dir = std::filesystem::temp_directory_path() / ("meowtown-prizes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The first table covers 100 of the 360 degrees, so a rest at 200 is outside its only sector.
    // The second covers the full circle but deals item 31337. The third stops in the middle of a
    // dictionary.
    const char* broken[] = {
        "<plist><dict><key>0</key><dict><key>range</key><integer>100</integer><key>ID</key>"
        "<string>gold</string><key>num</key><integer>9</integer></dict></dict></plist>",
        "<plist><dict><key>0</key><dict><key>range</key><integer>360</integer><key>type</key>"
        "<integer>1</integer><key>ID</key><string>31337</string></dict></dict></plist>",
        "<plist><dict><key>0</key>",
    };
    auto paths = engine::FileUtils::searchPaths();
    auto withBroken = paths;
    // Placed in front, the directory hides the real prize file, while everything else is still
    // found on the usual paths.
    withBroken.insert(withBroken.begin(), dir.string());
    engine::FileUtils::setSearchPaths(withBroken);
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the wheel reads it.
        std::ofstream(dir / "rolling_chest1.plist") << text;
        openEmpty(1);
        hand(1004);
        board->showRolling(7001);
        int gold = player().gold, move = player().move;
        size_t queued = board->_storeCacheArray.size();
        restAt(200);
        // Much shorter than the 4 s a paid wheel stays open: with nothing to show, it closes
        // early.
        frames(1);
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_EQ(player().gold, gold);
        EXPECT_EQ(player().move, move);
        EXPECT_EQ(board->_storeCacheArray.size(), queued);
        EXPECT_EQ(board->_unitGrid->DisplayID, 1004);
        board->removeFromParent();
    }
    // The search paths hold for the whole process, so they are put back before the directory goes.
    engine::FileUtils::setSearchPaths(paths);
    std::filesystem::remove_all(dir);
}

TEST_F(EndGame, TheGoddessAnswersWhatIsThrown) {
    struct Case {
        int thrown;
        // The scripted random number that picks her reply.
        uint32_t draw;
        const char* text;  // null: only a bubble
        const char* picture;
    } cases[] = {
        {1001, 3, "嗯？你掉进湖里的是金小草，还是银小草呢？", "null.png"},
        {1002, 0, "呃，乱丢垃圾可不好～", "godness3.png"},
        {5001, 1, "砸到小鱼小虾怎么办？", "godness3.png"},
        {4001, 6, "这里不是垃圾站哦～注意你的行为！", "godness4.png"},
        {6001, 7, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrown);
        openEmpty(5);
        // 100 points are what the goddess needs to be awake.
        player().godnessPoint = 100;
        hand(c.thrown);
        // Scripted after the board and the hand are ready, so that setting them up cannot use the
        // number.
        scriptRandom({c.draw});
        tapCell(3, 3);
        tapCell(3, 3);
        EXPECT_EQ(player().godnessPoint, 0) << "every throw spends the points";
        if (!c.text) {
            EXPECT_EQ(dialog(), nullptr);
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->text(), c.text);
            EXPECT_EQ(dialog()->picture(), c.picture);
            // Only the thrown grass, 1001, leads to a question. Its dialog waits for an answer,
            // while the others close by themselves.
            EXPECT_EQ(dialog()->answers() != nullptr, c.thrown == 1001);
        }
        if (c.thrown != 1001) {
            frames(3.5);
            EXPECT_EQ(dialog(), nullptr) << "she goes by herself";
        }
        board->removeFromParent();
    }
}

TEST_F(EndGame, LiesEndTheVisitAndTheTruthSpinsHerWheel) {
    // Both wrong answers must end alike: a scolding, no wheel and no coins.
    for (const char* lie : {"button_cgrass1.png", "button_cgrass2.png"}) {
        SCOPED_TRACE(lie);
        openEmpty(5);
        player().godnessPoint = 100;
        hand(1001);
        tapCell(3, 3);
        tapCell(3, 3);
        int gold = player().gold;
        press(button(dialog(), lie));
        EXPECT_EQ(dialog()->text(), "说谎可不好，我走了，别理我！");
        EXPECT_EQ(dialog()->picture(), "godness4.png");
        frames(2.1);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_EQ(player().gold, gold);
        board->removeFromParent();
    }
    openEmpty(5);
    player().godnessPoint = 100;
    hand(1001);
    tapCell(3, 3);
    tapCell(3, 3);
    press(button(dialog(), "button_cgrass3.png"));
    EXPECT_EQ(dialog()->text(), "真是个诚实的人啊，我要给你一些奖励！");
    EXPECT_EQ(dialog()->picture(), "godness2.png");
    // The praise stays for about 2 s before the wheel opens.
    frames(2.1);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(wheel()->kind(), 1);
    // The dialog is hidden, not removed, because it comes back with her farewell when the wheel
    // closes.
    EXPECT_FALSE(dialog()->isVisible());
    int gold = player().gold;
    restAt(0);  // the goddess's first sector: 100 coins
    EXPECT_EQ(player().gold - gold, 100);
    // Once the wheel has closed, the dialog shows again and then has about 3 s left.
    frames(4.1);
    EXPECT_EQ(wheel(), nullptr);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->text(), "祝你幸福，咱们有缘再见！");
    frames(3.1);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(EndGame, TheEndPaysOnceCountingTheFinalTurnAndLeadsBackToTheWorld) {
    nearlyFull(2);
    // The final placement makes this 41, the count the reward is worked from.
    player().passedMoves = 40;
    int gold = player().gold;
    endByPlacing(1010);
    ASSERT_TRUE(board->_endMenuShown);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->figures().buildingCounts[0], 1) << "the yurt placed on the final turn";
    int paid = results()->rewardTotal();
    EXPECT_EQ(paid, results()->figures().levelReward + 5 + 5);  // 41 years and a yurt: 5 coins each
    // Coins are credited when the map ends, before the player closes the results.
    EXPECT_EQ(player().gold, gold + paid);
    EXPECT_EQ(player().played, 1);
    EXPECT_EQ(store().getIntegerForKey("gold"), gold + paid);
    // the end menu answers only once the results are closed
    press(button(board.get(), "button_backtobm.png"));
    // A change of scene shows only after a main loop step, so one is run before checking that none
    // was asked for.
    engine::Director::shared().mainLoop(1.0 / 60);
    EXPECT_EQ(engine::Director::shared().runningScene(), scene.get()) << "the hidden results take the touch";
    // After about 3 s the results are visible and their own button works.
    frames(3.1);
    EXPECT_TRUE(results()->isVisible());
    press(button(results(), "button_backm.png"));
    EXPECT_EQ(results(), nullptr);

    // reopened, the ended map shows its results again without paying them
    board->removeFromParent();
    // `open` rather than `openEmpty`, so that the ended map comes back as it was saved.
    open(2);
    frames(1.1);
    ASSERT_NE(results(), nullptr);
    // The same total is shown, but neither the gold nor the count of finished maps may rise again.
    EXPECT_EQ(results()->rewardTotal(), paid);
    EXPECT_EQ(player().gold, gold + paid);
    EXPECT_EQ(player().played, 1);
    frames(3);
    press(button(results(), "button_backm.png"));
    press(button(board.get(), "button_backtobm.png"));
    engine::Director::shared().mainLoop(1.0 / 60);
    auto* running = engine::Director::shared().runningScene();
    ASSERT_FALSE(running->children().empty());
    // The change goes through a transition scene, which sits as first child of the running one and
    // knows where it leads.
    auto* tran = dynamic_cast<TranScene*>(running->children().front().get());
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->kind(), kScenes::kWorld);
    // The board's scene has been replaced, so the test lets go of it.
    board = nullptr;
}

TEST_F(EndGame, TheEndMenuBeginsTheMapAnew) {
    nearlyFull(3);
    endByPlacing(1004);
    frames(3.1);
    press(button(results(), "button_backm.png"));
    press(button(board.get(), "button_newgame.png"));
    // The saved state is reset by the press itself, before the scene changes.
    EXPECT_EQ(player().mapState(3)->stringFor("isEnd"), "0");
    engine::Director::shared().mainLoop(1.0 / 60);
    auto* tran =
        dynamic_cast<TranScene*>(engine::Director::shared().runningScene()->children().front().get());
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->kind(), kScenes::kBoard);
    board = nullptr;
}

TEST_F(EndGame, TheThirdFinishedMapAsksForARatingOnce) {
    std::vector<std::string> asked;
    GameManager::shared()->setBridge(std::make_unique<RatingBridge>(&asked));
    // Each finished map adds one to `played`, so running maps 1 to 4 in order makes the count
    // equal the map number.
    for (int map : {1, 2, 3, 4}) {
        SCOPED_TRACE(map);
        nearlyFull(map);
        endByPlacing(1004);
        EXPECT_EQ(player().played, map);
        // The third end asks; the fourth adds nothing, so the size stays at 1.
        EXPECT_EQ(asked.size(), map >= 3 ? 1u : 0u);
        board->removeFromParent();
    }
    EXPECT_EQ(asked.front(), GameOverScene::kRatingText);

    // a player who has rated is not asked
    asked.clear();
    // Makes the next end the third again, the one that asked above, so the silence is due to
    // `isComment` alone.
    player().played = 2;
    player().isComment = true;
    nearlyFull(5);
    endByPlacing(1004);
    EXPECT_TRUE(asked.empty());
}

TEST_F(EndGame, TheTutorialEndsWithTheMenuOnly) {
    openEmpty(0);
    setBoard(full());
    hand(1001);
    int gold = player().gold;
    // Asks for the end directly on a board that is already full, without a placement. Map 0 shows
    // the menu but gives no results and no coins.
    board->isEnd(false);
    EXPECT_TRUE(board->_endMenuShown);
    EXPECT_NE(button(board.get(), "button_newgame.png"), nullptr);
    EXPECT_EQ(results(), nullptr);
    EXPECT_EQ(player().gold, gold);
}

TEST_F(EndGame, KeysStopAtTheWheelAndTheGoddess) {
    // a tip that closes on either key, under the wheel or the goddess
    class Tip : public Overlay {
    public:
        bool onBackKey() override { return close(); }
        bool onMenuKey() override { return close(); }
        bool close() {
            // Removing itself makes a leaked key visible: the tip would be gone when the test
            // looks for it.
            removeFromParent();
            return true;
        }
    };
    for (bool goddess : {false, true}) {
        SCOPED_TRACE(goddess ? "goddess" : "wheel");
        openEmpty(5);
        auto tip = engine::makeRef<Tip>();
        ASSERT_TRUE(tip->initOverlay(board::kTipTag, false));
        board->addChild(tip.get(), board::kTipZ, board::kTipTag);
        if (goddess) {
            hand(1001);
            board->showGodness(1001);
        } else {
            board->showRolling(7001);
        }
        back();
        menu();
        EXPECT_TRUE(goddess ? dialog() != nullptr : wheel() != nullptr);
        EXPECT_NE(board->getChildByTag(board::kTipTag), nullptr) << "the tip under it stays";
        // The menu key must not reach the board either, where it would open the store.
        EXPECT_EQ(board->storeOpenings, 0);
        board->removeFromParent();
    }
}
