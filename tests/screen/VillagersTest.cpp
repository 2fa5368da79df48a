// The villagers: who comes out of which home and how often, the walk along the lanes, running
// home when startled, leaving a lost home, the cats' roar, the rainy map, conversations, and
// that none of it touches the rules' random stream.
#include <cmath>
#include <memory>

#include "ScreenFixture.h"
#include "engine/core/Log.h"

using engine::Point;
using Effects = std::vector<int>;

class Villagers : public ScreenFixture {
protected:
    /// The board of `map`, empty, with the villager timer stopped: `tick()` is its second.
    void openQuiet(int map) {
        openEmpty(map);
        board->unschedule("updateCharacter");
    }
    void tick() { board->updateCharacter(); }
    engine::RefPtr<Character> at(const std::string& home) const {
        auto it = board->_characters.find(home);
        return it == board->_characters.end() ? nullptr : it->second;
    }
    bool onBoard(const Character* v) const { return v->parent() == board->_boardNode.get(); }
    static int bubbles(const Character* v) {
        int n = 0;
        for (const auto& c : v->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(c.get());
                s && s->displayFrameName() == "cha_bubble.png")
                ++n;
        return n;
    }
    /// Plays `seconds` of frames; the lattice point and state after each frame. An action run
    /// just before takes its first step with no time, so entry i is the point at i / 60 s.
    struct Frame {
        Point at;
        int stat;
        bool shown;
    };
    std::vector<Frame> track(const Character* v, double seconds) {
        std::vector<Frame> out;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            engine::Director::shared().mainLoop(1.0 / 60);
            out.push_back({latticeOf(v), v->actionStat, v->isVisible() && onBoard(v)});
        }
        return out;
    }
    /// Whether the path stands on `p` at `t` seconds (within a frame either side).
    static bool passes(const std::vector<Frame>& path, double t, Point p) {
        int i = static_cast<int>(std::lround(t * 60));
        for (int j = std::max(0, i - 1); j <= i + 1 && j < static_cast<int>(path.size()); ++j)
            if (std::fabs(path[size_t(j)].at.x - p.x) < 0.01f &&
                std::fabs(path[size_t(j)].at.y - p.y) < 0.01f)
                return true;
        return false;
    }
    /// A finger put down on the villager, a little above its feet, and lifted below the board
    /// (so that no cell takes the touch as a tap).
    void touchVillager(const Character* v) {
        Point p = v->position() + Point{0, 10}, off{240, 10};
        engine::Director::shared().touchDispatcher().touchBegan(engine::Touch{0, p, p, p});
        engine::Director::shared().touchDispatcher().touchEnded(engine::Touch{0, off, p, p});
    }
};

TEST_F(Villagers, HomesLetOneVillagerOutOneTimeInSeven) {
    openQuiet(1);
    setBoard({"D . . . . .", ". h . 1008 . .", ". . g . . ."});
    scriptLook({0, 1, 3});  // the hut's draw is a seventh (variant 1); the tent's 3 is not
    tick();
    ASSERT_EQ(board->_characters.size(), 1u);
    auto hut = at("{1,1}");
    ASSERT_TRUE(hut);
    EXPECT_EQ(hut->displayFrameName(), "cha1.png");
    EXPECT_TRUE(hut->isVisible() && onBoard(hut.get()));
    EXPECT_EQ(hut->actionStat, 1) << "busy while it jumps down to its door";
    frames(0.6);
    EXPECT_NEAR(latticeOf(hut.get()).x, 1.5f, 0.01f);
    EXPECT_NEAR(latticeOf(hut.get()).y, 2.0f, 0.01f);
    EXPECT_EQ(hut->actionStat, 0);

    scriptLook({7, 14, 0});  // the tent's seventh (variant 0), then the hut's villager looks around
    tick();
    ASSERT_EQ(board->_characters.size(), 2u);
    EXPECT_EQ(at("{1,1}"), hut) << "a home never has two villagers";
    ASSERT_TRUE(at("{3,1}"));
    EXPECT_EQ(at("{3,1}")->spriteNo, 4);

    // Once its villager has gone, the hut may let out another.
    board->removeCharacter(hut.get());
    EXPECT_FALSE(onBoard(hut.get()));
    scriptLook({0});
    tick();
    ASSERT_TRUE(at("{1,1}"));
    EXPECT_NE(at("{1,1}"), hut);
    EXPECT_EQ(at("{1,1}")->spriteNo, 2);
}

TEST_F(Villagers, AHomeOfAnUnknownKindLetsNobodyOutAndSaysSoOnce) {
    for (const char* value : {"8", "-1"}) {
        SCOPED_TRACE(value);
        openQuiet(1);
        entry(1008)->set("character", value);
        board->qaPutItem(3, 1, 1008);
        EXPECT_EQ(Character::create(board->gridAt(3, 1)), nullptr);
        engine::LogCapture log;
        scriptLook({0});
        for (int i = 0; i < 3; ++i) tick();
        EXPECT_TRUE(board->_characters.empty());
        int lines = 0;
        for (const auto& l : log.lines()) lines += l.find("item 1008 has character") != std::string::npos;
        EXPECT_EQ(lines, 1);
        board->removeFromParent();
    }
}

TEST_F(Villagers, NobodyComesOutOnTheRainyMap) {
    for (int map : {1, 3}) {
        SCOPED_TRACE(map);
        openEmpty(map);  // with the board's own one-second timer
        board->qaPutItem(2, 2, 1006);
        scriptLook({0});
        frames(0.9);
        EXPECT_TRUE(board->_characters.empty()) << "the first second has not passed";
        frames(20);
        EXPECT_EQ(board->_characters.empty(), map == 3);
        board->removeFromParent();
    }
}

TEST_F(Villagers, ABoardNobodyWatchesSendsThemInAndLetsNobodyOut) {
    openEmpty(1);
    board->qaPutItem(2, 2, 1006);
    board->qaPutItem(4, 1, 1008);
    scriptLook({0});
    frames(3);
    ASSERT_EQ(board->_characters.size(), 2u);
    board->leaveVillagersOut();
    auto villagersDrawn = [this] {
        int n = 0;
        for (const auto& c : board->_boardNode->children()) n += dynamic_cast<Character*>(c.get()) != nullptr;
        return n;
    };
    EXPECT_TRUE(board->_characters.empty());
    EXPECT_EQ(villagersDrawn(), 0);
    frames(20);
    EXPECT_TRUE(board->_characters.empty());
    EXPECT_EQ(villagersDrawn(), 0);
    board->removeFromParent();
}

TEST_F(Villagers, AVillagerIsDrawnWithTheItemsOfItsRow) {
    // Cells of row r are drawn at z 4r + 11, a villager on lattice row r with them (after them,
    // having come later): in front of the buildings of its row, behind those of the rows below.
    openQuiet(1);
    setBoard({"D . . . . .", ". . . . . .", ". h h h . ."});
    board->drawGround();
    auto v = villager(1, 2, {2, 3});
    for (auto [row, z] : {std::pair{3.0f, 23}, {2.0f, 19}, {0.0f, 11}, {6.0f, 35}}) {
        v->setPosition(GameScene::convertToCharacterPoint({2, row}));
        frames(1.0 / 60);
        EXPECT_EQ(v->zOrder(), z) << "row " << row;
    }
    EXPECT_EQ(board->gridAt(2, 2)->zOrder(), 19);
}

TEST_F(Villagers, AWanderKeepsToTheLanes) {
    // The villager steps onto a vertical lane (1 s), walks up or down it a row at a time (2 s a
    // row), then along the row in half steps (1 s each), rests, and is idle again.
    struct Step {
        double t;
        Point at;
    };
    struct Case {
        const char* name;
        int map;
        Point start;
        uint32_t a, b, rest;  // the target (a / 2, b) and the rest's draw
        std::vector<Step> steps;
        double walk;  // seconds until it stands on the target
    };
    const Case cases[] = {
        {"the target is where it stands", 1, {2.5, 3}, 5, 3, 0, {{0.5, {2.5, 3}}, {0.9, {2.5, 3}}}, 0},
        {"onto the lane, up, then along",
         1,
         {2.5, 3},
         8,
         1,
         0,
         {{1, {3, 3}}, {3, {3, 2}}, {5, {3, 1}}, {6, {3.5, 1}}, {7, {4, 1}}},
         7},
        {"down to the lowest lane, towards the left",
         1,
         {2.5, 3},
         0,
         6,
         0,
         {{1, {2, 3}}, {3, {2, 4}}, {7, {2, 6}}, {8, {1.5, 6}}, {11, {0, 6}}},
         11},
        {"already on a lane: along the row only", 1, {4, 0}, 12, 0, 0, {{1, {4.5, 0}}, {4, {6, 0}}}, 4},
        {"the 6 x 5 map has a lane fewer", 2, {1, 5}, 2, 6, 0, {{2, {1, 4}}, {10, {1, 0}}}, 10},
        {"a rest of whole seconds after the walk",
         1,
         {4, 0},
         9,
         0,
         49,
         {{1, {4.5, 0}}, {5, {4.5, 0}}},
         1 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openQuiet(c.map);
        auto v = villager(2, 2, c.start);
        scriptLook({c.a, c.b, c.rest});
        board->moveCharacter(v.get(), 1);
        auto path = track(v.get(), c.walk + 1);
        for (const Step& s : c.steps) EXPECT_TRUE(passes(path, s.t, s.at)) << "at " << s.t << " s";
        int busyUntil = static_cast<int>(std::lround(c.walk * 60)) - 1;
        if (c.walk > 0) {
            EXPECT_EQ(path[size_t(busyUntil)].stat, 1) << "busy while walking and resting";
        } else {
            for (const Frame& f : path)
                EXPECT_TRUE(f.at.x == c.start.x && f.at.y == c.start.y) << "no jump at all";
        }
        EXPECT_EQ(path.back().stat, 0) << "idle again";
        board->removeFromParent();
    }
}

TEST_F(Villagers, AStartledVillagerRunsHomeFourTimesAsFastAndGoesIn) {
    // A fright of 0.4 s, onto the lattice lines (0.25 s each), up or down its lane (0.5 s a row),
    // along the row (0.25 s a half step) to its door, a hop in (0.25 s), hidden and gone.
    struct Step {
        double t;
        Point at;
    };
    struct Case {
        const char* name;
        Point start;
        int stat;
        std::vector<Step> steps;
        double inside;
        bool atDoor;  // nothing to walk: it stays at 3 (startled) until it is in
    };
    const Case cases[] = {
        {"idle on a lane",
         {1, 1},
         0,
         {{0.4, {1, 1}}, {0.9, {1, 2}}, {1.4, {1, 3}}, {1.65, {1.5, 3}}, {2.15, {2.5, 3}}},
         2.4,
         false},
        {"caught between two points",
         {3.3f, 1.6f},
         1,
         {{0.4, {3.3f, 1.6f}}, {0.65, {3, 1.6f}}, {0.9, {3, 2}}, {1.4, {3, 3}}, {1.65, {2.5, 3}}},
         1.9,
         false},
        {"at its own door", {2.5, 3}, 0, {{0.4, {2.5, 3}}}, 0.65, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openQuiet(1);
        auto v = villager(2, 2, c.start);  // the door is (2.5, 3)
        v->actionStat = c.stat;
        scriptLook({0});
        fx();
        touchVillager(v.get());
        EXPECT_EQ(fx(), Effects{501});
        EXPECT_EQ(v->actionStat, c.atDoor ? 3 : 2);
        auto path = track(v.get(), 0.2);
        EXPECT_EQ(v->displayFrameName().rfind(v->baseName() + "_y", 0), 0u) << "it jumps with fright";
        auto rest = track(v.get(), 0.5);
        EXPECT_EQ(v->displayFrameName().rfind(v->baseName() + "_r", 0), 0u) << "then runs";

        // A villager already running takes no notice of another touch.
        touchVillager(v.get());
        EXPECT_EQ(fx(), Effects{});
        path.insert(path.end(), rest.begin(), rest.end());
        auto more = track(v.get(), c.inside + 0.5 - 0.7);
        path.insert(path.end(), more.begin(), more.end());
        for (const Step& s : c.steps) EXPECT_TRUE(passes(path, s.t, s.at)) << "at " << s.t << " s";
        int in = static_cast<int>(std::lround(c.inside * 60));
        EXPECT_TRUE(path[size_t(in - 2)].shown) << "still outside just before";
        EXPECT_FALSE(path[size_t(in + 1)].shown) << "in and gone";
        EXPECT_FALSE(at("{2,2}")) << "and out of the dictionary";
        board->removeFromParent();
    }
}

TEST_F(Villagers, AVillagerWhoseHomeIsGoneLeavesByTheNearerSide) {
    struct Case {
        const char* name;
        int homeX;
        int newItem;   // what the home cell holds now (0: emptied)
        bool touched;  // startled instead of at its next wander
        float leftAt;  // lattice x when it is removed
        double gone;
    };
    const Case cases[] = {
        {"wander, left half: a palace took the hut's place", 1, 1012, false, 1.5f - 4, 8},
        {"wander, right half: the cell was emptied", 4, 0, false, 4.5f + 4, 8},
        {"startled, left half", 1, 1012, true, 2.0f - 4, 0.4 + 0.25 + 2},
        {"startled, right half", 4, 0, true, 5.0f + 4, 0.4 + 0.25 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openQuiet(1);
        auto v = villager(c.homeX, 2, {c.homeX + 0.5f, 3});
        if (c.newItem)
            board->qaPutItem(c.homeX, 2, c.newItem);
        else
            board->gridAt(c.homeX, 2)->clean();
        engine::LogCapture log;
        if (c.touched) {
            touchVillager(v.get());
        } else {
            scriptLook({1, 0});  // the second's work is a wander
            tick();
            EXPECT_TRUE(log.contains("homeLess"));
        }
        EXPECT_EQ(v->actionStat, 3);
        auto path = track(v.get(), c.gone + 0.2);
        int end = static_cast<int>(std::lround(c.gone * 60));
        EXPECT_TRUE(path[size_t(end - 2)].shown);
        EXPECT_NEAR(path[size_t(end - 1)].at.x, c.leftAt, 0.1f) << "off the side of the board";
        EXPECT_FALSE(path.back().shown);
        EXPECT_TRUE(board->_characters.empty());
        board->removeFromParent();
    }
}

TEST_F(Villagers, TheRoarSendsEveryoneWhoCanRunToTheirOwnDoors) {
    openQuiet(1);
    auto idle = villager(1, 1, {3, 4});     // door (1.5, 2)
    auto busy = villager(4, 1, {5, 5});     // door (4.5, 2)
    auto running = villager(2, 4, {0, 0});  // door (2.5, 5), already on its way
    busy->actionStat = 1;
    running->actionStat = 2;
    scriptLook({0});
    board->screamAllCharacters();
    EXPECT_EQ(fx(), (Effects{501, 501}));
    for (const auto& v : {idle, busy, running}) EXPECT_EQ(v->actionStat, 2);
    std::vector<Point> a, b, r;
    for (int i = 0; i < 180; ++i) {
        engine::Director::shared().mainLoop(1.0 / 60);
        a.push_back(latticeOf(idle.get()));
        b.push_back(latticeOf(busy.get()));
        r.push_back(latticeOf(running.get()));
    }
    auto reaches = [](const std::vector<Point>& path, Point door) {
        for (Point p : path)
            if (std::fabs(p.x - door.x) < 0.01f && std::fabs(p.y - door.y) < 0.01f) return true;
        return false;
    };
    EXPECT_TRUE(reaches(a, {1.5, 2}));
    EXPECT_TRUE(reaches(b, {4.5, 2}));
    EXPECT_TRUE(r.front() == (Point{0, 0}) && r.back() == (Point{0, 0})) << "the roar does not turn a runner";
    EXPECT_FALSE(at("{1,1}"));
    EXPECT_FALSE(at("{4,1}"));
    EXPECT_TRUE(at("{2,4}"));
}

TEST_F(Villagers, NeighboursHalfACellApartOnOneRowTalk) {
    struct Case {
        const char* name;
        Point other;
        bool talk;
    };
    const Case cases[] = {
        {"half a cell apart on one row", {2.5, 3}, true},
        {"a whole cell apart", {3, 3}, false},
        {"half a cell apart but a row lower", {2.5, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openQuiet(1);
        auto first = villager(1, 1, {2, 3});
        auto second = villager(4, 1, c.other);
        scriptLook({0});
        fx();
        tick();
        EXPECT_EQ(fx(), c.talk ? Effects{502} : Effects{});
        frames(0.1);
        EXPECT_EQ(bubbles(first.get()), c.talk ? 1 : 0);
        board->removeFromParent();
    }
}

TEST_F(Villagers, ATalkTakesBothForEightSecondsAndAPairWaitsTenBeforeTheNext) {
    openQuiet(1);
    auto first = villager(1, 1, {2, 3});
    auto second = villager(4, 1, {2.5, 3});
    scriptLook({0});
    fx();
    tick();  // second 1
    EXPECT_EQ(fx(), Effects{502});
    // The bubbles alternate: the first speaks at 0 s and 4 s, the second answers at 2 s and 6 s.
    const std::pair<int, int> shown[] = {{1, 0}, {0, 1}, {1, 0}, {0, 1}};
    for (auto [a, b] : shown) {
        frames(1);
        EXPECT_EQ(bubbles(first.get()), a);
        EXPECT_EQ(bubbles(second.get()), b);
        EXPECT_EQ(first->actionStat, 1);
        EXPECT_EQ(second->actionStat, 1);
        const Character* speaker = a ? first.get() : second.get();
        EXPECT_EQ(speaker->displayFrameName().rfind(speaker->baseName() + "_t", 0), 0u) << "talking";
        frames(1);
    }
    frames(0.1);
    for (const auto& v : {first, second}) {
        EXPECT_EQ(v->actionStat, 0);
        EXPECT_EQ(v->displayFrameName(), v->baseName() + ".png") << "standing again";
        EXPECT_EQ(bubbles(v.get()), 0);
    }
    // Idle side by side again, they look around instead until ten seconds have passed.
    for (int second = 2; second <= 10; ++second) {
        tick();
        EXPECT_EQ(fx(), Effects{}) << "second " << second;
        frames(3.1);
    }
    tick();  // second 11
    EXPECT_EQ(fx(), Effects{502});
}

TEST_F(Villagers, ASeededGameDealsTheSameWhileVillagersWalk) {
    // The same seeded turns, once played at once and once with villagers out between them: the
    // boards and the items dealt are the same, since villagers draw only from their own stream.
    auto play = [this](bool linger, size_t& most) {
        // A fresh profile each time: the second run must not find the first one's saved map.
        GameManager::resetForTests();
        engine::SettingsStore::setShared(engine::SettingsStore::openInMemory());
        engine::Random::setSource(std::make_unique<engine::SeededRandom>(11));
        engine::LookRandom::setSource(std::make_unique<engine::SeededRandom>(5));
        open(1);
        setBoard(
            {". . . . . .", ". h . . h .", ". . . . . .", ". . . . . .", ". h . . 1008 .", ". . . . . ."});
        std::vector<std::vector<std::string>> seen;
        for (int turn = 0; turn < 10; ++turn) {
            bool placed = false;
            for (int y = 0; y < 6 && !placed; ++y)
                for (int x = 0; x < 6 && !placed; ++x)
                    if (board->gridAt(x, y)->type == 0) placed = place(x, y);
            if (linger) frames(4);
            most = std::max(most, board->_characters.size());
            auto p = picture();
            p.push_back(std::to_string(board->_unitGrid->DisplayID));
            seen.push_back(p);
        }
        board->removeFromParent();
        return seen;
    };
    size_t none = 0, walking = 0;
    auto quick = play(false, none);
    auto slow = play(true, walking);
    EXPECT_EQ(none, 0u);
    EXPECT_GE(walking, 2u) << "villagers were out";
    EXPECT_EQ(quick, slow);
}
