#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/TouchDispatcher.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Probe : TargetedTouchHandler, StandardTouchHandler {
    Probe(std::vector<std::string>* log, std::string name, bool claim)
        : _log(log), _name(std::move(name)), _claim(claim) {}
    bool touchBegan(const Touch&) override {
        _log->push_back(_name);
        if (onBegan) onBegan();
        return _claim;
    }
    void touchesBegan(const Touch&) override { _log->push_back(_name + "*"); }
    std::function<void()> onBegan;
    std::vector<std::string>* _log;
    std::string _name;
    bool _claim;
};

// A layer with keys on that writes its name when a key reaches it.
class KeyLayer : public Layer {
public:
    KeyLayer(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {
        setKeypadEnabled(true);
    }
    void keyBackClicked() override { _log->push_back(_name + ":back"); }
    void keyMenuClicked() override { _log->push_back(_name + ":menu"); }

private:
    std::vector<std::string>* _log;
    std::string _name;
};
}  // namespace

class DispatchOrder : public EngineFixture {};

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
    Probe first(&log, "a", true), second(&log, "b", true), all(&log, "std", false);
    d.addTargetedHandler(&second, 0, true);
    d.addTargetedHandler(&first, -1, false);  // claims but does not swallow
    d.addStandardHandler(&all, 0);
    d.touchBegan({1, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DispatchOrder, HandlersChangedDuringDispatchTakeEffectAfterIt) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Probe a(&log, "a", false), b(&log, "b", false), late(&log, "late", false);
    d.addTargetedHandler(&a, 0, true);
    d.addTargetedHandler(&b, 1, true);
    a.onBegan = [&] {
        d.removeHandler(static_cast<TargetedTouchHandler*>(&b));
        d.addTargetedHandler(&late, -5, true);
    };
    d.touchBegan({1, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    a.onBegan = nullptr;
    d.touchBegan({2, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(log, (std::vector<std::string>{"late", "a"}));
}

TEST_F(DispatchOrder, KeysReachLayersInTheOrderTheyEnteredTheStage) {
    std::vector<std::string> log;
    auto second = makeRef<KeyLayer>(&log, "second");
    auto first = makeRef<KeyLayer>(&log, "first");
    scene->addChild(first.get());
    scene->addChild(second.get(), -10);  // z does not matter, entering does
    Director::shared().keyDispatcher().backClicked();
    Director::shared().keyDispatcher().menuClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"first:back", "second:back", "first:menu", "second:menu"}));
    first->removeFromParent();
    log.clear();
    Director::shared().keyDispatcher().backClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"second:back"}));
}

TEST_F(DispatchOrder, SceneChangesWaitForTheNextFrameAndFadeTakesHalfASecond) {
    auto next = Scene::create();
    auto& d = Director::shared();
    d.replaceScene(next);
    EXPECT_EQ(d.runningScene(), scene.get());
    frames(1);
    EXPECT_EQ(d.runningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());

    auto faded = Scene::create();
    d.replaceSceneWithFade(faded, 0.5f);
    frames(14);
    EXPECT_EQ(d.runningScene(), next.get()) << "the old scene shows while fading out";
    EXPECT_FALSE(d.touchDispatcher().isEnabled());
    frames(1);
    EXPECT_EQ(d.runningScene(), faded.get());
    frames(15);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(d.touchDispatcher().isEnabled());
}

TEST_F(DispatchOrder, PushedScenesReturnWhenPopped) {
    auto& d = Director::shared();
    auto over = Scene::create();
    d.pushScene(over);
    EXPECT_EQ(d.runningScene(), over.get());
    EXPECT_FALSE(scene->isRunning());
    d.popScene();
    frames(1);
    EXPECT_EQ(d.runningScene(), scene.get());
    EXPECT_TRUE(scene->isRunning());
    EXPECT_FALSE(over->isRunning());
}
