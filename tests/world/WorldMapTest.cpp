// The world map: map buttons from the profile, the panel and entering a map, the new player's
// notice, the back key and the quit question, the daily counters, the video reward and the
// dial badge.
#include <functional>

#include "Classes/player/Models.h"
#include "Classes/ui/MaskLayer.h"
#include "Classes/world/TranScene.h"
#include "Classes/world/WorldScene.h"
#include "WorldFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace {

// Every node under `root` for which `match` holds, depth first.
void collect(engine::Node* root, const std::function<bool(engine::Node*)>& match,
             std::vector<engine::Node*>& out) {
    // The root itself is not tested, just what lies below it. A match is added before its own
    // children are searched, and nested matches are all kept. The list is added to, not cleared,
    // so a caller passes an empty one.
    for (const auto& c : root->children()) {
        if (match(c.get())) out.push_back(c.get());
        collect(c.get(), match, out);
    }
}

// The whole text must be equal; a label that merely contains it does not count.
bool hasLabel(engine::Node* root, const std::string& text) {
    std::vector<engine::Node*> found;
    collect(
        root,
        [&](engine::Node* n) {
            auto* l = dynamic_cast<engine::Label*>(n);
            return l && l->string() == text;
        },
        found);
    return !found.empty();
}

}  // namespace

// Opens world maps on a prepared profile and finds their buttons and star labels. Anything written
// with setMap has to come before openWorld, because the buttons are built from the profile when
// the map opens.
class WorldMapTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Levels 3 and 4 are left out, because the tests compare those picture names as text and
        // never draw them.
        fakeFrames({"main_blevel1.png", "main_blevel2.png", "main_blevel5.png", "main_blevel6.png",
                    "main_blevel7.png", "main_blevelunlock.png", "noticetext1.png", "noticetext2.png"},
                   {120, 126});
    }
    /// Opens a world map for a player who has seen the new player's notice (unless told).
    WorldScene& openWorld(bool rookie = false) {
        // The flag is set before the scene is built, since it decides whether the notice appears.
        // The pointer is taken again on each call, because a second map replaces the first.
        player().isRookie = rookie;
        show(WorldScene::scene());
        world = WorldScene::shared();
        return *world;
    }
    engine::MenuItemSprite* mapButton(int map) {
        return dynamic_cast<engine::MenuItemSprite*>(world->mapMenu()->getChildByTag(map));
    }
    // Writes one map's state in the form the profile keeps, with numbers as strings. A map counts
    // as begun when its board dictionary holds an entry, so a single cell is enough and an empty
    // dictionary means not begun.
    void setMap(int map, bool unlocked, int score, int highScore, bool begun) {
        engine::Dict* s = player().mapState(map);
        s->set("unlock", unlocked ? "1" : "0");
        s->set("score", std::to_string(score));
        s->set("highScore", std::to_string(highScore));
        auto board = engine::Dict::create();
        if (begun) board->set("{0,0}", "1001");
        s->set("chessboardDict", board);
    }
    /// The star label drawn under a map's button, or null.
    engine::DigitLabel* starsOf(int map) {
        // The star labels are found by place, not by tag: same x as the button and 90 points
        // lower. The button must exist, as its position is read without a check.
        engine::Vec2 at = mapButton(map)->position();
        for (const auto& c : world->mapArea()->children())
            if (auto* d = dynamic_cast<engine::DigitLabel*>(c.get());
                d && d->position().x == at.x && d->position().y == at.y - 90)
                return d;
        return nullptr;
    }

    WorldScene* world = nullptr;
};

TEST_F(WorldMapTest, LevelPictureAndStarsFollowTheScores) {
    struct Level {
        int score;
        bool begun;
        const char* frame;
    };
    // Neighbouring scores pin down the limits: 49999 still gives picture 7 and 50000 gives picture
    // 6, so a limit belongs to the better level. The last row has the top score but no board
    // begun, and that outranks the score.
    for (const Level& c : {Level{49999, true, "main_blevel7.png"}, Level{50000, true, "main_blevel6.png"},
                           Level{299999, true, "main_blevel6.png"}, Level{300000, true, "main_blevel5.png"},
                           Level{1000000, true, "main_blevel4.png"}, Level{1500000, true, "main_blevel3.png"},
                           Level{2999999, true, "main_blevel2.png"}, Level{3000000, true, "main_blevel1.png"},
                           Level{3000000, false, "main_blevelunlock.png"}})
        EXPECT_EQ(WorldScene::levelFrameFor(c.score, c.begun), c.frame) << c.score << " begun " << c.begun;

    struct Stars {
        int highScore;
        const char* text;
    };
    // Stars need more than the limit, unlike the levels: 500000 gives none and 500001 gives the
    // first. Likewise 10000000 stays at two stars and 10000001 brings the third.
    for (const Stars& c : {Stars{0, "000"}, Stars{500000, "000"}, Stars{500001, "100"}, Stars{2000001, "110"},
                           Stars{10000000, "110"}, Stars{10000001, "111"}})
        EXPECT_EQ(WorldScene::starTextFor(c.highScore), c.text) << c.highScore;
}

TEST_F(WorldMapTest, ButtonsShowUnlockLevelAndStarsFromTheProfile) {
    // Each map sets two rules against each other. Map 3 has a top score but no board begun, so it
    // shows the plain unlocked picture. Map 5 has scores worth stars but is locked, and the lock
    // wins.
    setMap(2, true, 50000, 500001, true);
    setMap(3, true, 3000000, 0, false);
    setMap(5, false, 3000000, 20000000, true);
    // The saved last game picks the button that pulses, so it is stored before the map is opened.
    store().setIntegerForKey("lastGame", 2);
    openWorld();

    struct Case {
        int map;
        const char* frame;  // null: locked
        const char* stars;
    };
    for (const Case& c : {Case{2, "main_blevel6.png", "100"}, Case{3, "main_blevelunlock.png", "000"},
                          Case{5, nullptr, nullptr}}) {
        engine::MenuItemSprite* b = mapButton(c.map);
        ASSERT_NE(b, nullptr) << c.map;
        auto* picture = dynamic_cast<engine::Sprite*>(b->normalImage());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->tag(), c.map);
        if (c.frame) {
            EXPECT_EQ(picture->displayFrameName(), c.frame) << c.map;
            ASSERT_NE(starsOf(c.map), nullptr) << c.map;
            EXPECT_EQ(starsOf(c.map)->string(), c.stars) << c.map;
        } else {
            EXPECT_EQ(picture->children().size(), 2u) << "a locked map shows the lock and its name";
            EXPECT_EQ(starsOf(c.map), nullptr) << "a locked map shows no stars";
        }
    }
    EXPECT_EQ(mapButton(0), world->mapMenu()->getChildByTag(0)) << "the tutorial button";
    // The wait and the expected 1.2 belong together, as the pulse is measured close to its peak.
    // Map 3 staying at 1 shows that the pulse is not given to every open map.
    seconds(1.0);
    EXPECT_NEAR(mapButton(2)->scale(), 1.2f, 0.01f) << "the last map played pulses";
    EXPECT_FLOAT_EQ(mapButton(3)->scale(), 1.0f);
}

TEST_F(WorldMapTest, PanelShowsTheMapsTextAndClosesAgain) {
    setMap(4, false, 0, 0, false);
    openWorld();
    struct Case {
        int map;
        const char* text;  // a text of modes.plist the panel must show
    };
    // Map 1 shows its description. Map 4 was written as locked above, so its panel tells how to
    // open it instead.
    for (const Case& c :
         {Case{1, "青青草原：喵喵镇的第一块土地，地势平坦，小草遍地。从这里开始建起你的小镇吧！"},
          Case{4, "一次把10只巨猫围成墓碑即可开放。"}}) {
        fx();
        world->choseMode(mapButton(c.map));
        engine::Node* panel = world->getChildByTag(WorldScene::kPanelTag);
        ASSERT_NE(panel, nullptr) << c.map;
        EXPECT_TRUE(hasLabel(panel, c.text)) << c.map;
        world->cancelChoseMode();
        EXPECT_EQ(world->getChildByTag(WorldScene::kPanelTag), nullptr);
        // Opening and closing play the same effect once each, which gives two entries per pass.
        EXPECT_EQ(fx(), (std::vector<int>{101, 101}));
    }
}

TEST_F(WorldMapTest, EnteringAMapSetsItsNumberAndOpensTheBoard) {
    struct Case {
        int map;
        int lastGameAfter;
        bool rookieAfter;
    };
    // Map 3 becomes the last game and ends the new player's state. The tutorial, map 0, does
    // neither: the stored 5 stays and so does the flag.
    for (const Case& c : {Case{3, 3, false}, Case{0, 5, true}}) {
        setMap(3, true, 0, 0, false);
        store().setIntegerForKey("lastGame", 5);
        openWorld();
        player().isRookie = true;  // the notice already answered, the flag not yet saved
        fx();
        world->startMode(world->mapMenu()->getChildByTag(c.map));
        // The map number checked below would be 1, and the effect would be heard twice, if this
        // second call got through.
        world->startMode(mapButton(1));  // a second tap while leaving changes nothing
        EXPECT_EQ(fx(), std::vector<int>{101});
        EXPECT_EQ(GameManager::shared()->mapNumber(), c.map);
        EXPECT_EQ(store().getIntegerForKey("lastGame", 0), c.lastGameAfter);
        EXPECT_EQ(player().isRookie, c.rookieAfter);
        // One frame is enough to reach the transition screen, and few enough that it has not moved
        // on to the board.
        frames(1);
        auto* tran = dynamic_cast<TranScene*>(running()->children().front().get());
        ASSERT_NE(tran, nullptr) << c.map;
        EXPECT_EQ(tran->kind(), kScenes::kBoard);
    }
}

TEST_F(WorldMapTest, NewPlayersNoticeLaterThenOk) {
    openWorld(true);
    ASSERT_NE(world->getChildByTag(WorldScene::kRookieTag), nullptr);
    ASSERT_NE(world->getChildByTag(WorldScene::kRookieLightTag), nullptr);
    engine::Menu* m = world->rookieMenu();
    // The notice's menu holds "later" as tag 1, "enter" as tag 2 and "ok" as tag 3. The last stays
    // hidden until "later" has been chosen.
    EXPECT_FALSE(m->getChildByTag(3)->isVisible());

    fx();
    // While the notice is up, the back key plays a different effect and opens no quit question.
    back();
    EXPECT_EQ(fx(), std::vector<int>{105}) << "the notice must be answered";
    EXPECT_EQ(world->quitDialog(), nullptr);

    world->confirmRookie(m->getChildByTag(1));
    EXPECT_FALSE(m->getChildByTag(1)->isVisible());
    EXPECT_FALSE(m->getChildByTag(2)->isVisible());
    EXPECT_TRUE(m->getChildByTag(3)->isVisible());
    EXPECT_EQ(world->rookieText()->displayFrameName(), "noticetext1.png");
    // With true as the fallback, this holds as long as no false has been saved. The same read
    // after "ok" must give false, so by then the answer has been stored.
    EXPECT_TRUE(store().getBoolForKey("isRookie", true)) << "'later' alone does not answer it";

    world->confirmRookie(m->getChildByTag(3));
    EXPECT_EQ(world->getChildByTag(WorldScene::kRookieTag), nullptr);
    EXPECT_EQ(world->getChildByTag(WorldScene::kRookieLightTag), nullptr);
    EXPECT_FALSE(store().getBoolForKey("isRookie", true));
}

TEST_F(WorldMapTest, NewPlayersNoticeEnterOpensTheTutorial) {
    openWorld(true);
    // Choosing "enter" sets map 0 and leaves through the same transition screen as a map button
    // does.
    world->confirmRookie(world->rookieMenu()->getChildByTag(2));
    EXPECT_EQ(GameManager::shared()->mapNumber(), 0);
    frames(1);
    auto* tran = dynamic_cast<TranScene*>(running()->children().front().get());
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->kind(), kScenes::kBoard);
}

TEST_F(WorldMapTest, BackKeyClosesThePanelOrTogglesTheQuitQuestion) {
    openWorld();
    fx();
    // Three presses on a bare map: open, close, open.
    for (bool shownAfter : {true, false, true}) {
        back();
        EXPECT_EQ(world->quitDialog() != nullptr, shownAfter);
    }
    // Three presses give two effects: opening the question is heard, closing it is silent.
    EXPECT_EQ(fx(), (std::vector<int>{101, 101}));
    EXPECT_TRUE(hasLabel(world->quitDialog(), "您确定要退出游戏吗？"));
    // The third press left the question open. It is closed here so that the panel is tried on a
    // bare map.
    back();

    world->choseMode(mapButton(1));
    // The panel comes before the quit question: one press closes it and goes no further.
    back();
    EXPECT_EQ(world->getChildByTag(WorldScene::kPanelTag), nullptr);
    EXPECT_EQ(world->quitDialog(), nullptr) << "closing the panel is all the key does";
}

TEST_F(WorldMapTest, QuitQuestionStaysOrEndsTheGame) {
    openWorld();
    world->quit();
    // The answer is read from the sender's tag, so a bare node can stand in for the button: 1
    // stays and 2 ends the game.
    auto stay = engine::Node::create();
    stay->setTag(1);
    world->confirmQuit(stay.get());
    EXPECT_EQ(world->quitDialog(), nullptr);
    EXPECT_EQ(exits, 0);

    // Staying removed the question, so it has to be asked again before the other answer is given.
    world->quit();
    auto leave = engine::Node::create();
    leave->setTag(2);
    world->confirmQuit(leave.get());
    EXPECT_EQ(exits, 1);
}

TEST_F(WorldMapTest, VideoCountersResetOnceADayHasPassed) {
    const int now = static_cast<int>(kStart);
    struct Case {
        int since;
        bool reset;
    };
    // A day is 86400 seconds. One second less keeps the counters, and exactly a day already resets
    // them.
    for (const Case& c : {Case{86399, false}, Case{86400, true}}) {
        // The time and counters are set before the map opens, because the reset happens on
        // opening. The values 3 and 4 differ from each other and from 10, so a mixed-up or
        // untouched counter would be noticed.
        player().cjTS = now - c.since;
        player().cjTimes = 3;
        player().spRewords = 4;
        openWorld();
        EXPECT_EQ(player().cjTimes, c.reset ? 10 : 3) << c.since;
        EXPECT_EQ(player().spRewords, c.reset ? 10 : 4) << c.since;
        // A reset stores the value of getTSToday, not the present moment. Without a reset the old
        // time must stay as it was.
        EXPECT_EQ(player().cjTS, c.reset ? Models::getTSToday() : now - c.since) << c.since;
        if (c.reset) {
            EXPECT_EQ(store().getIntegerForKey("cjTimes", 0), 10) << "saved at once";
        }
    }
}

TEST_F(WorldMapTest, VideoRewardGrantsASpinWhileVideosAreLeft) {
    openWorld();
    struct Case {
        int cjBefore;
        int cjAfter;
        int spinsAdded;
        bool setsReadyTime;
    };
    // Going from 8 to 7 grants a spin and sets a ready time 300 seconds ahead. Going from 6 to 5
    // grants the spin alone. At 0 nothing is granted and the counter does not go negative.
    for (const Case& c : {Case{8, 7, 1, true}, Case{6, 5, 1, false}, Case{0, 0, 0, false}}) {
        player().cjTimes = c.cjBefore;
        player().raffleTimes = 2;
        // Cleared on each pass, because the first row leaves a time behind that the second would
        // take for its own.
        GameManager::shared()->setWorldVideoReadyTS(0);
        world->reward(50);
        EXPECT_EQ(player().cjTimes, c.cjAfter) << c.cjBefore;
        EXPECT_EQ(player().raffleTimes, 2 + c.spinsAdded) << c.cjBefore;
        EXPECT_EQ(GameManager::shared()->worldVideoReadyTS(), c.setsReadyTime ? Models::getTSNow() + 300 : 0);
    }
}

TEST_F(WorldMapTest, DialBadgeFollowsTheSpinsWithinASecond) {
    // A spin time of now means that the free spin is not due. With no other spins left, there is
    // nothing for the badge to show.
    player().raffleTS = Models::getTSNow();
    player().raffleTimes = 0;
    openWorld();
    // The badge is brought up to date about once a second, so each change is given that long to
    // appear.
    seconds(1.1);
    EXPECT_EQ(world->badgeLabel(), nullptr);

    player().raffleTimes = 2;
    seconds(1.0);
    ASSERT_NE(world->badgeLabel(), nullptr);
    EXPECT_EQ(world->badgeLabel()->string(), "2");

    player().raffleTimes = 0;
    // 64800 seconds are 18 hours. The stored spins are 0, so the "1" comes from the free spin
    // alone.
    clock_->advance(64800);  // the free spin is due
    seconds(1.0);
    ASSERT_NE(world->badgeLabel(), nullptr);
    EXPECT_EQ(world->badgeLabel()->string(), "1");

    // Moving the spin time to now uses up the free spin, and the badge must go away again.
    player().raffleTS = Models::getTSNow();
    seconds(1.0);
    EXPECT_EQ(world->badgeLabel(), nullptr);
    // A null label alone would not prove that its node was taken off, so the dial's picture is
    // checked for leftover children too.
    EXPECT_TRUE(
        dynamic_cast<engine::MenuItemSprite*>(world->dialButton())->normalImage()->children().empty());
}
