// Taps on the board: what counts as a tap, the sounds of a preview, a placement and a refusal,
// the villagers a touch startles, the keys, and leaving the board.
#include "Classes/board/GameOverScene.h"
#include "Classes/ui/MaskLayer.h"
#include "Classes/world/WorldScene.h"
#include "ScreenFixture.h"

using Effects = std::vector<int>;

// Adds nothing of its own to the shared fixture; the name only groups the cases. Throughout, a
// bare fx() call throws away the sounds made while setting up, so that the next fx() returns just
// those of the action under test.
class TouchTest : public ScreenFixture {};

TEST_F(TouchTest, TapsPreviewPlaceOrAreRefused) {
    struct Case {
        const char* name;
        int hand;
        std::vector<std::string> rows;
        // Equal points make a tap, differing points a drag; the first number is the column and the
        // second the row, counted from 0.
        engine::Point from, to;  // cells
        Effects fx;
        // How many refusal marks are expected on the board right after the touch.
        int forbid;
        int placedAt;  // DisplayID on the end cell afterwards
    };
    const std::vector<std::string> kBoard = {
        "D . . . . .", ". . s . . .", ". . . x . .", ". . . . . .", ". . . . . .", ". . . . . .",
    };
    // The cells point into kBoard: {2, 1} is the s in its second row, which must still read 3001
    // after the refusal, and {3, 2} is the x in its third row, which stays 7001. The chest row has
    // the same sound as a preview but leaves the item where it is.
    const Case cases[] = {
        {"drag across two cells is silent", 1001, kBoard, {1, 1}, {4, 1}, {}, 0, 0},
        {"first tap on empty previews", 1001, kBoard, {1, 1}, {1, 1}, {101}, 0, 0},
        {"tap the hand cannot act on", 1001, kBoard, {2, 1}, {2, 1}, {105}, 1, 3001},
        {"depot takes the item", 1001, kBoard, {0, 0}, {0, 0}, {106}, 0, 99},
        {"chest answers for itself", 1001, kBoard, {3, 2}, {3, 2}, {101}, 0, 7001},
    };
    // The first chest's tip would stand over the board and take the tap.
    store().setBoolForKey("isChest", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmpty(1);
        setBoard(c.rows);
        hand(c.hand);
        fx();
        touch(cellCentre(int(c.from.x), int(c.from.y)), cellCentre(int(c.to.x), int(c.to.y)));
        EXPECT_EQ(fx(), c.fx);
        EXPECT_EQ(forbidMarks(), c.forbid);
        EXPECT_EQ(board->gridAt(c.to)->DisplayID, c.placedAt);
        // Checked for drags only, since a tap on an empty cell is meant to show the preview.
        if (!(c.from == c.to)) {
            EXPECT_FALSE(board->_previewGrid->isVisible()) << "a drag shows nothing";
        }
        board->removeFromParent();
    }
}

TEST_F(TouchTest, SecondTapPlacesAndPlaysTheTurn) {
    openEmpty(1);
    hand(1001);
    // Queues a known item, so the deal that ends the turn has a fixed result: 1004 in the hand
    // proves that the turn ran through.
    board->_storeCacheArray.push_back(Grid::create(1004, 1004, 1));
    tapCell(2, 3);
    EXPECT_EQ(fx(), Effects{101});
    EXPECT_EQ(board->gridAt(2, 3)->type, 0) << "the first tap only previews";
    tapCell(2, 3);
    // Kept in a variable because reading the sounds also empties the list. Only the first one is
    // pinned to the placement; the rest of the turn may add others after it.
    Effects placed = fx();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front(), 104);
    EXPECT_EQ(board->gridAt(2, 3)->DisplayID, 1001);
    EXPECT_EQ(usage("u1001"), 1);
    EXPECT_EQ(board->_unitGrid->DisplayID, 1004) << "the end-of-turn pass dealt the next item";
}

TEST_F(TouchTest, RefusalMarkFadesAndGoes) {
    openEmpty(1);
    setBoard({". s . . . ."});
    hand(1001);
    tapCell(1, 0);
    ASSERT_EQ(forbidMarks(), 1);
    frames(0.3);
    EXPECT_EQ(forbidMarks(), 0);
}

// The tutorial's first step wants a tap on another cell, so this one is refused. Unlike a refusal
// on a normal map, it gives neither sound 105 nor a mark, and the chest does not answer with 101
// either.
TEST_F(TouchTest, RefusedTutorialTapOnAChestIsSilent) {
    open(0);
    board->qaPutItem(1, 4, 7001);
    fx();
    tapCell(1, 4);
    EXPECT_EQ(fx(), Effects{});
    EXPECT_EQ(forbidMarks(), 0);
}

TEST_F(TouchTest, AfterTheEndMenuNoTouchReachesTheBoard) {
    openEmpty(1);
    hand(1001);
    // Two taps follow on one cell because the first would only preview and the second would place,
    // so both effects are ruled out. The menu key is still heard, but it is answered with the
    // refusal sound and opens no store.
    board->showEndMenu();
    fx();
    tapCell(2, 2);
    tapCell(2, 2);
    EXPECT_EQ(board->gridAt(2, 2)->type, 0);
    EXPECT_FALSE(board->_previewGrid->isVisible());
    menu();
    EXPECT_EQ(fx(), Effects{105});
    EXPECT_EQ(board->storeOpenings, 0);
}

TEST_F(TouchTest, TouchesStartleVillagersThatAreNotFleeing) {
    // The first touch's box is 54 x 90 from (x - 27, y - 30); a sliding finger's is 36 x 60 from
    // (x - 18, y - 20). On a 720 high screen the board's offset is 0.
    struct Case {
        const char* name;
        // The villager's state before the touch: 0 idle, 1 busy, 2 running home, 3 fleeing without
        // a walk home.
        int stat;
        engine::Point began, moved;  // offsets from the villager
        bool startled;
    };
    // The boxes are measured from the villager. The first spans -27 to 27 across and -30 to 60 up,
    // so {-26, 59} is in and {27, 0} is just out, the right edge not counting. The slide's spans
    // -18 to 18 and -20 to 40, so {17, -20} is in and {-19, 0} is out. An offset of {100, 100}
    // misses both, which leaves a single touch to decide each of those rows.
    const Case cases[] = {
        {"touched", 0, {0, 0}, {100, 100}, true},
        {"busy villagers startle too", 1, {-26, 59}, {100, 100}, true},
        {"outside the first box", 0, {27, 0}, {100, 100}, false},
        {"a slide over it", 0, {100, 100}, {17, -20}, true},
        {"a slide just beside it", 0, {100, 100}, {-19, 0}, false},
        {"already fleeing", 3, {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmpty(1);
        // It stands away from the door of its home at (2, 3), so it has a way to run and ends in
        // state 2. A villager startled at its own door would stay at 3 and fail the check below.
        auto v = villager(2, 3, {1, 2});
        v->actionStat = c.stat;
        fx();
        auto& d = engine::Director::shared().touchDispatcher();
        // Both points are fixed before the first event, so the slide is measured from where the
        // villager stood when the finger came down.
        engine::Point b = v->position() + c.began, m = v->position() + c.moved;
        d.touchBegan(engine::Touch{0, b, b, b});
        d.touchMoved(engine::Touch{0, m, b, b});
        EXPECT_EQ(fx(), c.startled ? Effects{501} : Effects{});
        EXPECT_EQ(v->actionStat, c.startled ? 2 : c.stat) << "a startled villager runs home";
        board->removeFromParent();
    }
}

TEST_F(TouchTest, BackKeyClosesTheTopmostThingOrAsks) {
    // Puts a results screen on the board under tag 16, either shown or still hidden, because the
    // back key treats the two differently.
    auto results = [this](bool visible) {
        auto r = GameOverScene::create(board.get(), ResultsFigures{}, /*pay=*/false);
        r->setVisible(visible);
        board->addChild(r.get(), 10000, 16);
    };
    struct Case {
        const char* name;
        int map;
        std::function<void()> setUp;
        Effects fx;
        // The tags in these cases are 10 for the store, 11 for a tip, 16 for the results and 21
        // for the store's question. Naming what must stay as well as what must go shows that one
        // press closes one layer only.
        std::vector<int> gone, kept;  // child tags
        std::pair<int, int> asked;    // tip kind asked, {0, 0} for none
    };
    const Case cases[] = {
        {"tutorial asks to leave", 0, [] {}, {101}, {}, {}, {13, 0}},
        {"tutorial closes a tip", 0, [&] { board->createTips(13, 0); }, {101}, {11}, {}, {0, 0}},
        {"tutorial keeps its last tip", 0, [&] { board->createTips(4, 0); }, {105}, {}, {11}, {0, 0}},
        {"map asks to return", 1, [] {}, {101}, {}, {}, {14, 0}},
        {"store question is cancelled",
         1,
         [&] {
             // The menu key opens the store, and button 510 in it raises the question that the
             // back key should cancel while the store stays open.
             menu();
             press(510);
         },
         {101},
         {21},
         {10},
         {0, 0}},
        {"tip before store",
         1,
         [&] {
             menu();
             board->createTips(5, 0);
         },
         {101},
         {11},
         {10},
         {0, 0}},
        {"store closes", 1, [&] { menu(); }, {101}, {10}, {}, {0, 0}},
        {"results shown are removed", 1, [&] { results(true); }, {101}, {16}, {}, {0, 0}},
        {"results still hidden", 1, [&] { results(false); }, {105}, {}, {16}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.map);
        c.setUp();
        // The set-up may have shown tips itself; clearing the record leaves only those that the
        // back key asks for.
        board->tipsShown.clear();
        fx();
        back();
        EXPECT_EQ(fx(), c.fx);
        for (int t : c.gone) EXPECT_EQ(board->getChildByTag(t), nullptr) << t;
        for (int t : c.kept) EXPECT_NE(board->getChildByTag(t), nullptr) << t;
        if (c.asked.first) {
            // Compares the whole list, so a second tip asked by the same press would fail too.
            EXPECT_EQ(board->tipsShown, (std::vector<std::pair<int, int>>{c.asked}));
        } else {
            EXPECT_TRUE(board->tipsShown.empty());
        }
        board->removeFromParent();
    }
}

TEST_F(TouchTest, MenuKeyTogglesTheStoreExceptOnTheTutorial) {
    open(0);
    fx();
    menu();
    EXPECT_EQ(fx(), Effects{105});
    EXPECT_EQ(board->storeOpenings, 0);
    board->removeFromParent();

    open(1);
    fx();
    menu();
    EXPECT_NE(board->getChildByTag(10), nullptr);
    EXPECT_EQ(board->storeOpenings, 1);
    EXPECT_EQ(fx(), Effects{101});
    // With a tip standing over the open store, one press has to close both, with a single sound.
    // The back key differs: it would close the tip and keep the store.
    board->createTips(5, 0);
    menu();
    EXPECT_EQ(board->getChildByTag(11), nullptr) << "an open tip goes first";
    EXPECT_EQ(board->getChildByTag(10), nullptr) << "and the key goes on to the store";
    EXPECT_EQ(fx(), Effects{101});
    menu();
    EXPECT_NE(board->getChildByTag(10), nullptr) << "the store opens again";
}

TEST_F(TouchTest, LeavingTheTutorialPutsBackTheStoredProfile) {
    // The saved value and the one in memory both start at 2, so the 9 set below exists only in
    // memory and can be undone by reading the store again.
    engine::SettingsStore::shared().setIntegerForKey("raffleTimes", 2);
    engine::SettingsStore::shared().flush();
    player().loadProfile();
    open(0);
    player().raffleTimes = 9;  // anything the tutorial board changed in the profile
    fx();
    auto* pause = dynamic_cast<engine::MenuItem*>(board->_barMenu->getChildByTag(1));
    ASSERT_NE(pause, nullptr);
    pause->activate();
    EXPECT_EQ(fx(), Effects{101});
    // Checked before any frame runs: the profile is back as soon as the button is pressed, not
    // when the next screen arrives.
    EXPECT_EQ(player().raffleTimes, 2);
    // Gives the change of screen time to finish; until then the running scene may still be the
    // board's.
    frames(1.0);
    engine::Scene* now = engine::Director::shared().runningScene();
    ASSERT_NE(now, scene.get()) << "the board gave way to the next screen";
    EXPECT_NE(dynamic_cast<WorldScene*>(now->getChildByTag(WorldScene::kLayerTag)), nullptr)
        << "leaving the board arrives at the world map";
}

TEST_F(TouchTest, LeavingAMapKeepsTheProfileAndTakesNoMoreInput) {
    open(1);
    // Never saved, so if leaving a map reloaded the profile, as leaving the tutorial does, this 9
    // would be lost.
    player().raffleTimes = 9;
    board->goBack();
    EXPECT_EQ(player().raffleTimes, 9);
    EXPECT_FALSE(board->_barMenu->isEnabled()) << "a second press during the fade would leave twice";
    EXPECT_FALSE(board->isTouchEnabled());
}
