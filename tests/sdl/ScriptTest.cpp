// The script runner, in process on the null backend: each command reaches the dispatchers or
// the scene as a player's input would, and a bad line stops the run naming its line.
#include <gtest/gtest.h>

#include "MenuFinder.h"
#include "Script.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;
using desktop::ScriptRunner;

namespace {

// Records every touch and key it is given.
class Recorder : public TargetedTouchHandler, public KeyHandler {
public:
    // Returning true claims the touch, so the moves and the end that belong to it are expected
    // here as well.
    bool touchBegan(const Touch& t) override {
        events.push_back("began " + pt(t.location));
        return true;
    }
    // Moves are counted, not listed in events, so the tests do not depend on how many steps a drag
    // is cut into.
    void touchMoved(const Touch&) override { ++moves; }
    void touchEnded(const Touch& t) override { events.push_back("ended " + pt(t.location)); }
    bool keyBackClicked() override {
        events.push_back("back");
        return true;
    }
    bool keyMenuClicked() override {
        events.push_back("menu");
        return true;
    }
    // %g drops trailing zeros, so 10.0 reads "10" and 52.5 stays "52.5"; the expected event texts
    // rely on that form.
    static std::string pt(Vec2 p) {
        char b[64];
        std::snprintf(b, sizeof b, "%g,%g", p.x, p.y);
        return b;
    }
    std::vector<std::string> events;
    int moves = 0;
};

// Gives each test a fresh null backend and a running scene, and keeps the last runner as a member
// so its status and error can be read once runScript has returned.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        installNullBackend({480, 854});
        scene = Scene::create();
        Director::shared().runWithScene(scene);
    }
    // The dispatchers were handed the address of rec, a member of the fixture, so it is taken out
    // before the fixture goes. This also runs after tests that never called listen(), so removing
    // an unknown handler has to be harmless.
    void TearDown() override {
        Director::shared().touchDispatcher().removeHandler(&rec);
        Director::shared().keyDispatcher().removeHandler(&rec);
        Director::shared().end();
    }
    // Opt-in rather than part of SetUp: the recorder claims each touch it gets, and the menu item
    // tests run without it.
    void listen() {
        Director::shared().touchDispatcher().addTargetedHandler(&rec, 0, true);
        Director::shared().keyDispatcher().addHandler(&rec);
    }
    // Runs a script frame by frame as the binary does; returns the frames it took.
    int runScript(const std::string& text, desktop::ScriptServices services = {}) {
        std::string error;
        auto commands = desktop::parseScript(text, error);
        // ASSERT macros need a void function, so a parse failure is reported with EXPECT and
        // answered with -1, which cannot be a frame count. The runner member then stays as it was.
        EXPECT_TRUE(commands) << error;
        if (!commands) return -1;
        runner = std::make_unique<ScriptRunner>(std::move(*commands), std::move(services));
        int frames = 0;
        // Due commands run first, then the game and the runner's clock both advance by the same
        // 1/60 second. A script that finishes at once takes 0 frames. The cap of 100000 frames,
        // about 28 minutes of game time, ends a script that never finishes.
        while (runner->runDue() == ScriptRunner::Status::kRunning && frames < 100000) {
            Director::shared().mainLoop(1.0 / 60);
            runner->elapse(1.0 / 60);
            ++frames;
        }
        return frames;
    }
    // A menu of one item showing `frame`, at `at`, tagged `tag`; taps count into `taps`.
    RefPtr<MenuItemSprite> addButton(const std::string& frame, Vec2 at, int tag, int& taps, int z = 0) {
        auto tex = makeRef<Texture>(40, 40, 2.0f, frame);
        auto f = SpriteFrame::create(tex, Rect(0, 0, 40, 40), Size(20, 20));
        // This name is what the script's button command looks for, so two items may share it.
        f->setName(frame);
        auto normal = Sprite::createWithSpriteFrame(f.get());
        // The callback keeps a reference to the caller's counter, which must therefore live for as
        // long as the item can be tapped.
        auto item = MenuItemSprite::create(normal.get(), nullptr, [&taps](Ref*) { ++taps; });
        item->setPosition(at);
        auto menu = Menu::create({item});
        // With the menu at the origin, the item's position is also its place in the scene.
        menu->setPosition(0, 0);
        item->setTag(tag);
        // Each item has a menu of its own, so the z order goes to the menu; it decides which of
        // two items with the same frame is on top.
        scene->addChild(menu.get(), z);
        return item;
    }

    RefPtr<Scene> scene;
    Recorder rec;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, TouchAndKeyCommandsReachTheDispatchers) {
    listen();
    // Cells lie 75 points apart and row 0 is the top one: from 52.5,569.5 for cell 0 0, five
    // columns right and five rows down give 427.5,194.5.
    runScript(
        "tap 10 20\n"
        "cell 0 0   # top-left cell\n"
        "cell 5 5\n"
        "drag 100 100 200 150\n"
        "key back\n"
        "key menu\n");
    ASSERT_EQ(runner->status(), ScriptRunner::Status::kDone) << runner->error();
    // Design height 854: the board is centred, 67 points above its 720-point place.
    std::vector<std::string> want = {"began 10,20",
                                     "ended 10,20",
                                     "began 52.5,569.5",
                                     "ended 52.5,569.5",
                                     "began 427.5,194.5",
                                     "ended 427.5,194.5",
                                     "began 100,100",
                                     "ended 200,150",
                                     "back",
                                     "menu"};
    // Comparing the whole list also fixes the order and rules out extra events, such as a second
    // release.
    EXPECT_EQ(rec.events, want);
    EXPECT_GT(rec.moves, 0) << "a drag passes through points on the way";
}

TEST_F(ScriptRunnerTest, WaitsAreGameSecondsOfFixedSteps) {
    EXPECT_EQ(runScript("wait 1\n"), 60);
    // Waits follow each other without a lost frame: 0.5 s is 30 frames, 0.25 s is 15, together 45.
    EXPECT_EQ(runScript("wait 0.5\nwait 0.25\n"), 45);
    EXPECT_EQ(runScript("# nothing but a comment\n\n"), 0);
}

TEST_F(ScriptRunnerTest, ButtonAndItemTapTheTopmostUsableItem) {
    int below = 0, above = 0, hidden = 0, disabled = 0;
    addButton("btn_ok.png", {100, 100}, 7, below);
    addButton("btn_ok.png", {300, 300}, 8, above, 5);  // drawn later: on top
    auto h = addButton("btn_hidden.png", {200, 200}, 9, hidden);
    // The menu is hidden and not the item itself, so the search has to look at an item's parents
    // too.
    h->parent()->setVisible(false);
    auto d = addButton("btn_off.png", {250, 250}, 10, disabled);
    d->setEnabled(false);

    // Both items show btn_ok.png, so the button command must choose the one at z 5, while the item
    // command reaches the lower one by its tag. Each counter ends at 1.
    runScript("button btn_ok.png\nitem 7\n");
    ASSERT_EQ(runner->status(), ScriptRunner::Status::kDone) << runner->error();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    for (const char* script : {"wait 0\nbutton btn_hidden.png\n", "wait 0\nbutton btn_off.png\n",
                               "wait 0\nitem 9\n", "wait 0\nbutton nothing.png\n"}) {
        runScript(script);
        EXPECT_EQ(runner->status(), ScriptRunner::Status::kFailed) << script;
        EXPECT_NE(runner->error().find("script line 2"), std::string::npos) << runner->error();
    }
    EXPECT_EQ(hidden + disabled, 0);

    // During a fade touches are dropped, so a press is refused rather than lost.
    Director::shared().replaceSceneWithFade(Scene::create(), 0.5f);
    // The first commands run before any frame passes, so the half-second fade is still under way
    // here.
    runScript("button btn_ok.png\n");
    EXPECT_EQ(runner->status(), ScriptRunner::Status::kFailed);
    EXPECT_NE(runner->error().find("script line 1: button: the screen is changing"), std::string::npos)
        << runner->error();
    // Still the single tap from the first script, so the refused press never reached the callback.
    EXPECT_EQ(above, 1);
}

TEST_F(ScriptRunnerTest, ServicesGetTheirArgumentsAndTheirFailuresStopTheRun) {
    std::vector<std::string> calls;
    desktop::ScriptServices s;
    s.screenshot = [&](const std::string& p, std::string&) {
        calls.push_back("shot " + p);
        return true;
    };
    // A service reports failure by returning false with a reason in its last argument; the runner
    // puts the script line in front of that reason.
    s.dump = [&](const std::string& p, std::string& e) {
        calls.push_back("dump " + p);
        e = "disk full";
        return false;
    };
    s.put = [&](int c, int r, int id, std::string&) {
        calls.push_back("put " + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(id));
        return true;
    };
    s.hand = [&](int id, std::string&) {
        calls.push_back("hand " + std::to_string(id));
        return true;
    };
    runScript("put 1 2 1001\nhand 5001\nscreenshot a.png\ndump b.json\ntap 1 1\n", s);
    EXPECT_EQ(runner->status(), ScriptRunner::Status::kFailed);
    EXPECT_EQ(runner->error(), "script line 4: disk full");
    EXPECT_EQ(calls, (std::vector<std::string>{"put 1 2 1001", "hand 5001", "shot a.png", "dump b.json"}));
}

TEST(ScriptParse, BadLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Whole messages are compared. The third case shows that blank lines count towards the line
    // number, and 1e12 shows that a number is quoted as it was written.
    for (Case c :
         {Case{"wait 1\njump 3\n", "script line 2: unknown command \"jump\""},
          Case{"tap 1\n", "script line 1: tap takes 2 argument(s), got 1"},
          Case{"\n\ncell 1 x\n", "script line 3: cell: \"x\" is not a whole number"},
          Case{"cell 1.5 2\n", "script line 1: cell: \"1.5\" is not a whole number"},
          Case{"wait -1\n", "script line 1: wait needs a time from 0 to 86400 seconds (a day), not -1"},
          Case{"wait 1\nwait 1e12\n",
               "script line 2: wait needs a time from 0 to 86400 seconds (a day), not 1e12"},
          Case{"wait 86400.5\n",
               "script line 1: wait needs a time from 0 to 86400 seconds (a day), not 86400.5"},
          Case{"drag 0 0 1e300 0\n", "script line 1: drag: 1e300 is too far off the screen for a touch"},
          Case{"key home\n", "script line 1: key takes back or menu, not \"home\""},
          Case{"tap 1 nan\n", "script line 1: tap: \"nan\" is not a number"}}) {
        std::string error;
        EXPECT_FALSE(desktop::parseScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // The longest wait, 86400, is itself allowed, while 86400.5 is refused above. The line holding
    // only a comment yields no command, so four lines give three commands.
    auto ok = desktop::parseScript("  tap 1.5 2 # comment\n#only\nbutton a#b.png\nwait 86400\n", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->size(), 3u);
    EXPECT_EQ((*ok)[0].numbers, (std::vector<double>{1.5, 2}));
    EXPECT_EQ((*ok)[1].args, std::vector<std::string>{"a"}) << "# starts a comment anywhere";
}

}  // namespace
