/*
 * Checks on which frame actions and timers start, fire and finish, stepping the engine in frames
 * of 1/60 second. Each test puts nodes into the fixture's scene, starts actions or timers on them,
 * runs a counted number of frames and compares the state. An action's first frame takes no time,
 * so one lasting n frames ends on frame n + 1, while a timer counts its first frame in full.
 * Callbacks write into locals of the test, which must outlive every frame that can fire them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "support/EngineFixture.h"

using namespace engine;

class ActionTiming : public EngineFixture {
protected:
    // The node is held both by the scene and by the returned reference; a test that wants the
    // scene to be the sole holder must drop its own.
    RefPtr<Node> node() {
        auto n = Node::create();
        scene->addChild(n.get());
        return n;
    }
};

TEST_F(ActionTiming, IntervalActionsReachTheirEndValuesAtTheirDuration) {
    auto n = node();
    n->runAction(MoveTo::create(0.5, {100, 50}));
    frames(1);  // the first step takes no time
    EXPECT_EQ(n->position(), Vec2(0, 0));
    // 30 frames have now run but only 29 counted, 29/60 of a second, so the move is just short of
    // its end; the next frame completes 0.5 s.
    frames(29);
    EXPECT_LT(n->position().x, 100.0f);
    frames(1);
    EXPECT_EQ(n->position(), Vec2(100, 50));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SequenceCallbacksFireInOrderAtExactFrames) {
    auto n = node();
    std::vector<std::string> events;
    // The director is shared, so its counter need not start at zero; events are measured from
    // here.
    uint64_t base = Director::shared().frameCount();
    auto at = [&](const char* what) {
        return CallFunc::create([&events, what, base] {
            events.push_back(std::string(what) + "@" +
                             std::to_string(Director::shared().frameCount() - base));
        });
    };
    // The move's 0.25 s is 15 frames, from 31 to 46. Callbacks take no time, so the last two fire
    // in one frame, in their listed order.
    n->runAction(Sequence::create(at("start"), DelayTime::create(0.5), at("half"),
                                  MoveBy::create(0.25, {30, 0}), at("moved"), at("same-frame")));
    frames(60);
    // Frame 1 starts the action; 30 frames of 1/60 later the delay is over.
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "half@31", "moved@46", "same-frame@46"}));
    EXPECT_EQ(n->position(), Vec2(30, 0));
}

TEST_F(ActionTiming, SpawnRepeatAndEasingEndExactly) {
    auto n = node();
    n->runAction(Spawn::create(ScaleTo::create(0.25, 2.0f), RotateBy::create(0.5, 90)));
    auto m = node();
    m->runAction(Repeat::create(MoveBy::create(0.1, {10, 0}), 3));
    auto k = node();
    k->runAction(EaseBounceOut::create(ScaleTo::create(0.5, 3.0f)));
    // The longest actions last 0.5 s, 30 frames plus the starting one. The repeat needs 3 x 0.1 s,
    // so it is over by then as well.
    frames(31);
    EXPECT_FLOAT_EQ(n->scale(), 2.0f);
    EXPECT_FLOAT_EQ(n->rotation(), 90.0f);
    EXPECT_NEAR(m->position().x, 30.0f, 1e-4);
    EXPECT_FLOAT_EQ(k->scale(), 3.0f);
    EXPECT_EQ(n->numberOfRunningActions() + m->numberOfRunningActions() + k->numberOfRunningActions(), 0u);
    // The easing curve must map 0 to 0 and 1 to 1, or an eased action would miss its start or end
    // value.
    EXPECT_FLOAT_EQ(EaseBounceOut::bounceTime(0), 0.0f);
    EXPECT_NEAR(EaseBounceOut::bounceTime(1), 1.0f, 1e-6);
}

TEST_F(ActionTiming, JumpRisesToItsHeightAndLands) {
    auto n = node();
    n->runAction(JumpBy::create(1.0, {60, 0}, 40, 1));
    frames(31);  // half way: the top of the arc
    EXPECT_NEAR(n->position().y, 40.0f, 0.1f);
    EXPECT_NEAR(n->position().x, 30.0f, 0.1f);
    frames(30);
    EXPECT_EQ(n->position(), Vec2(60, 0));
}

TEST_F(ActionTiming, StopByTagAndRemoveSelfInsideASequenceAreSafe) {
    auto n = node();
    auto forever = RepeatForever::create(RotateBy::create(0.1, 10));
    forever->setTag(7);
    n->runAction(forever);
    n->runAction(MoveBy::create(1, {10, 0}));
    frames(3);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);

    bool after = false;
    auto gone = node();
    gone->runAction(Sequence::create(DelayTime::create(0.1), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
    gone.reset();  // the scene holds it until the action removes it
    // The 0.1 s delay is over after 7 frames, so 10 leave room for the callback to fire if the
    // sequence wrongly went on.
    frames(10);
    EXPECT_FALSE(after) << "a removed node's sequence stops with it";
    EXPECT_EQ(scene->childrenCount(), 1u);
}

TEST_F(ActionTiming, TimersFireOnGameTime) {
    auto n = node();
    std::vector<uint64_t> ticks, once;
    uint64_t base = Director::shared().frameCount();
    n->schedule(
        "tick", [&](float) { ticks.push_back(Director::shared().frameCount() - base); }, 1.0f);
    n->scheduleOnce(
        "once", [&](float) { once.push_back(Director::shared().frameCount() - base); }, 0);
    frames(150);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{60, 120}));
    EXPECT_EQ(once, (std::vector<uint64_t>{1}));
    n->removeFromParent();
    // This reaches frame 210, past the tick that would have come at 180.
    frames(60);
    EXPECT_EQ(ticks.size(), 2u) << "cleanup on removal stops timers";
}

TEST_F(ActionTiming, CallbacksGetTheirNodeAndDataWord) {
    auto n = node();
    int word = 42;
    Node* seen = nullptr;
    void* data = nullptr;
    // The data pointer is handed through as it is, so the word it points to must live until the
    // callback has run.
    n->runAction(CallFuncND::create(
        [&](Node* who, void* d) {
            seen = who;
            data = d;
        },
        &word));
    frames(1);
    EXPECT_EQ(seen, n.get());
    EXPECT_EQ(data, &word);
}
