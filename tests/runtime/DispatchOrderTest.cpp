/*
 * Checks who receives a touch or a key and in what order, and when the Director really changes
 * scenes. Touch order is tested on a local TouchDispatcher with probes that log their names, while
 * the key and scene tests go through the shared Director and its dispatchers. Scene changes are
 * requests carried out on a later frame, so the tests step frames between asking and checking. A
 * fade also shuts off input from the request until it ends, which ties the two subjects together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/TouchDispatcher.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// One probe can be registered as either kind of handler, and the log tells which path reached it:
// the plain name for targeted, the name with a star for standard.
struct Probe : TargetedTouchHandler, StandardTouchHandler {
    Probe(std::vector<std::string>* log, std::string name, bool claim)
        : _log(log), _name(std::move(name)), _claim(claim) {}
    bool touchBegan(const Touch&) override {
        _log->push_back(_name);
        // The hook runs while the dispatcher is still going through its handlers, which lets a
        // test change the registrations in the middle of a touch.
        if (onBegan) onBegan();
        return _claim;
    }
    void touchesBegan(const Touch&) override { _log->push_back(_name + "*"); }
    std::function<void()> onBegan;
    std::vector<std::string>* _log;
    std::string _name;
    bool _claim;
};

// A layer with keys on that writes its name when a key reaches it and answers as told.
class KeyLayer : public Layer {
public:
    // With `handles` true, both keys are reported as handled and go no further. `modal` stops them
    // even when the layer reports them unhandled.
    KeyLayer(std::vector<std::string>* log, std::string name, bool handles = false, bool modal = false)
        : _log(log), _name(std::move(name)), _handles(handles), _modal(modal) {
        setKeypadEnabled(true);
    }
    bool keyBackClicked() override {
        _log->push_back(_name + ":back");
        if (onKey) onKey();
        return _handles;
    }
    bool keyMenuClicked() override {
        _log->push_back(_name + ":menu");
        return _handles;
    }
    // Modality depends on visibility, so hiding the layer is enough to let keys through to those
    // below while it stays in the tree.
    bool isKeyModal() const override { return _modal && isVisible(); }
    std::function<void()> onKey;

private:
    std::vector<std::string>* _log;
    std::string _name;
    bool _handles, _modal;
};

// A layer that takes itself out of the tree when touched or keyed, and notes how many of its
// kind were still alive right after: the dispatcher must hold it for the call.
class SelfRemoving : public Layer {
public:
    // Both counters belong to the test and must outlive the layer, since the destructor still
    // writes to `alive`.
    SelfRemoving(int* alive, int* during) : _alive(alive), _during(during) {
        ++*_alive;
        setTouchMode(true, 0, true);
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    ~SelfRemoving() override { --*_alive; }
    bool touchBegan(const Touch&) override { return leave(); }
    bool keyBackClicked() override { return leave(); }

private:
    bool leave() {
        // The pointers are copied out first because removeFromParent may drop the last owner. If
        // the dispatcher held no reference, reading a member afterwards would touch a destroyed
        // object; with the copies, the test reports a count of 0 instead.
        int* alive = _alive;
        int* during = _during;
        removeFromParent();
        *during = *alive;
        return true;
    }
    int* _alive;
    int* _during;
};
}  // namespace

class DispatchOrder : public EngineFixture {};

// Lower numbers go first, so -128 comes before 0, and of two equal priorities the one added later
// wins. No probe claims the touch, so it travels the whole way to the standard handler.
TEST_F(DispatchOrder, PriorityThenNewestFirstThenStandardHandlers) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Probe low(&log, "p0", false), menuOld(&log, "m-old", false), menuNew(&log, "m-new", false),
        all(&log, "std", false);
    d.addTargetedHandler(&low, 0, true);
    d.addTargetedHandler(&menuOld, -128, true);
    d.addTargetedHandler(&menuNew, -128, true);
    d.addStandardHandler(&all, 0);
    d.touchBegan({1, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"m-new", "m-old", "p0", "std*"}));
}

TEST_F(DispatchOrder, SwallowingClaimStopsTheTouchAndNonSwallowingPassesIt) {
    std::vector<std::string> log;
    TouchDispatcher d;
    // Both probes claim the touch. The first does not swallow, so "b" still hears it; "b" does
    // swallow, so the standard handler hears nothing.
    Probe first(&log, "a", true), second(&log, "b", true), all(&log, "std", false);
    d.addTargetedHandler(&second, 0, true);
    d.addTargetedHandler(&first, -1, false);  // claims but does not swallow
    d.addStandardHandler(&all, 0);
    d.touchBegan({1, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

// The two changes show differently within the running touch: the removed handler is already
// skipped, while the added one waits for the next touch even though its priority of -5 would put
// it first.
TEST_F(DispatchOrder, HandlersChangedDuringDispatchTakeEffectAfterIt) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Probe a(&log, "a", false), b(&log, "b", false), late(&log, "late", false);
    d.addTargetedHandler(&a, 0, true);
    d.addTargetedHandler(&b, 1, true);
    a.onBegan = [&] {
        // Probe has two handler bases, so the cast says which registration is to be removed.
        d.removeHandler(static_cast<TargetedTouchHandler*>(&b));
        d.addTargetedHandler(&late, -5, true);
    };
    d.touchBegan({1, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    // Without clearing the hook, the second touch would add `late` again.
    a.onBegan = nullptr;
    d.touchBegan({2, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"late", "a"}));
}

TEST_F(DispatchOrder, KeysGoTopDownAndStopWhereHandledOrModal) {
    struct Case {
        const char* name;
        bool lowerHandles, upperHandles, upperModal;
        std::vector<std::string> heard;
    };
    // In the modal case the lower layer is set to handle keys, yet it must not be asked: being
    // modal stops the key even though the upper layer returned false.
    const Case cases[] = {
        {"nobody handles: both hear, top first", false, false, false, {"upper:back", "lower:back"}},
        {"the upper handles it", false, true, false, {"upper:back"}},
        {"a modal upper stops it unhandled", true, false, true, {"upper:back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto lower = makeRef<KeyLayer>(&log, "lower", c.lowerHandles);
        auto upper = makeRef<KeyLayer>(&log, "upper", c.upperHandles, c.upperModal);
        scene->addChild(lower.get());
        scene->addChild(upper.get(), -10);  // z does not matter, entering the stage does
        Director::shared().keyDispatcher().backClicked();
        EXPECT_EQ(log, c.heard);
        // Both layers leave the stage before the next case, so that they do not hear its key as
        // well.
        lower->removeFromParent();
        upper->removeFromParent();
    }
}

TEST_F(DispatchOrder, HostModalBlocksKeysOfEveryScreenEvenOnesEnteringLater) {
    std::vector<std::string> log;
    auto modal = makeRef<KeyLayer>(&log, "video", false, true);
    // The screen enters the stage later than this layer, and among equals the newest hears a key
    // first. The low priority number keeps the modal layer ahead of it.
    modal->setKeypadPriority(-1024);
    Director::shared().overlayNode()->addChild(modal.get());
    auto next = Scene::create();
    auto screen = makeRef<KeyLayer>(&log, "screen", true);
    next->addChild(screen.get());
    Director::shared().replaceScene(next);
    // replaceScene takes effect on the next frame; before that the screen is not on the stage and
    // could not hear a key in any case.
    frames(1);
    Director::shared().keyDispatcher().backClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"video:back"})) << "the screen under the video hears nothing";
    // Once hidden, the layer still hears the key first, but it neither handles nor blocks it, so
    // the screen hears it too.
    modal->setVisible(false);
    log.clear();
    Director::shared().keyDispatcher().menuClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"video:menu", "screen:menu"}));
    EXPECT_EQ(modal->parent(), Director::shared().overlayNode()) << "the overlay outlives the scene change";
}

TEST_F(DispatchOrder, HandlersDroppingTheirLastOwnerLiveUntilTheCallReturns) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "touch");
        // Starting `during` at -1 makes a handler that never ran fail the check, as it differs
        // from both 0 and 1.
        int alive = 0, during = -1;
        // The temporary reference ends with this statement, leaving the parent as the sole owner.
        // Keeping it in a variable would hide an early release.
        scene->addChild(makeRef<SelfRemoving>(&alive, &during).get());  // owned by the tree alone
        ASSERT_EQ(alive, 1);
        if (byKey)
            Director::shared().keyDispatcher().backClicked();
        else
            tap({10, 10});
        EXPECT_EQ(during, 1) << "alive while its handler runs";
        EXPECT_EQ(alive, 0) << "released once the call returned";
    }
}

// At 60 frames a second a fade of 0.5 s lasts 30 frames, with the scenes swapped at the middle: 14
// frames still show the old one, the 15th brings in the new one, and 15 more finish the fade and
// give input back.
TEST_F(DispatchOrder, SceneChangesWaitForTheNextFrameAndFadeTakesHalfASecond) {
    auto next = Scene::create();
    auto& d = Director::shared();
    d.replaceScene(next);
    EXPECT_EQ(d.runningScene(), scene.get());
    frames(1);
    EXPECT_EQ(d.runningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());

    std::vector<std::string> log;
    auto faded = Scene::create();
    auto keys = makeRef<KeyLayer>(&log, "faded", true);
    faded->addChild(keys.get());
    d.replaceSceneWithFade(faded, 0.5f);
    EXPECT_TRUE(d.isInTransition()) << "input stops with the request";
    EXPECT_FALSE(d.touchDispatcher().isEnabled());
    frames(14);
    EXPECT_EQ(d.runningScene(), next.get()) << "the old scene shows while fading out";
    EXPECT_FALSE(d.touchDispatcher().isEnabled());
    frames(1);
    EXPECT_EQ(d.runningScene(), faded.get());
    // The new scene is already running here, so its key layer could hear this; the empty log shows
    // that input stays off until the fade is over.
    d.keyDispatcher().backClicked();
    EXPECT_TRUE(log.empty()) << "keys are dropped during the fade";
    frames(15);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(d.touchDispatcher().isEnabled());
    d.keyDispatcher().backClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"faded:back"}));
}

// The middle of the fade is at frame 15, so 0, 5 and 20 frames cover a fade not yet begun, one
// still showing the old scene and one already showing the new one. In each, a plain replacement
// must switch both dispatchers on again within one frame.
TEST_F(DispatchOrder, ReplacingDuringAFadeCancelsItAndGivesInputBack) {
    auto& d = Director::shared();
    for (int at : {0, 5, 20}) {  // before it started, before and after its middle
        SCOPED_TRACE(at);
        d.replaceSceneWithFade(Scene::create(), 0.5f);
        frames(at);
        ASSERT_TRUE(d.isInTransition());
        auto plain = Scene::create();
        d.replaceScene(plain);
        frames(1);
        EXPECT_EQ(d.runningScene(), plain.get());
        EXPECT_FALSE(d.isInTransition());
        EXPECT_TRUE(d.touchDispatcher().isEnabled());
        EXPECT_TRUE(d.keyDispatcher().isEnabled());
    }
}

// Entering the stage and finishing the entrance are separate moments: the scene is running after
// 16 frames, but the callback must wait until frame 16 + 13 + 1 = 30.
TEST_F(DispatchOrder, EntranceFinishesWhenTheFadeHasEnded) {
    struct Watch : Scene {
        int* finishedAt;
        explicit Watch(int* f) : finishedAt(f) {}
        void onEnterTransitionDidFinish() override {
            Scene::onEnterTransitionDidFinish();
            *finishedAt = static_cast<int>(Director::shared().frameCount());  // counted after the frame
        }
    };
    int finished = -1;
    auto& d = Director::shared();
    d.replaceSceneWithFade(makeRef<Watch>(&finished), 0.5f);
    frames(16);
    ASSERT_TRUE(d.runningScene()->isRunning());
    EXPECT_EQ(finished, -1) << "shown at the middle, not finished";
    frames(13);
    EXPECT_EQ(finished, -1);
    frames(1);
    // The frame counter goes up after the callback has read it: if the callback saw 40, the
    // counter stands at 41 here, hence the 1 taken off.
    EXPECT_EQ(finished, static_cast<int>(d.frameCount()) - 1) << "finished in the fade's last frame";
}

// Pushing keeps the scene below for later instead of replacing it, though it stops running while
// covered. Both push and pop wait for the next frame, so the running scene is checked before and
// after each.
TEST_F(DispatchOrder, PushedScenesWaitForTheNextFrameAndReturnWhenPopped) {
    auto& d = Director::shared();
    auto over = Scene::create();
    d.pushScene(over);
    EXPECT_EQ(d.runningScene(), scene.get());
    EXPECT_TRUE(scene->isRunning());
    frames(1);
    EXPECT_EQ(d.runningScene(), over.get());
    EXPECT_FALSE(scene->isRunning());
    d.popScene();
    EXPECT_EQ(d.runningScene(), over.get());
    frames(1);
    EXPECT_EQ(d.runningScene(), scene.get());
    EXPECT_TRUE(scene->isRunning());
    EXPECT_FALSE(over->isRunning());
}
