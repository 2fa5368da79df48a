/*
 * Tests run against the shared Director: set-up installs the backend before the scene starts, and
 * the fixture runs the main loop only through frames().
 */
#pragma once
// A running scene on the null backend, advanced in fixed 1/60 s frames.
#include <gtest/gtest.h>

#include "engine/backend/null/NullBackend.h"
#include "engine/runtime/Director.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        audio = engine::installNullBackend({480, 720});
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override { engine::Director::shared().end(); }

    // For example, frames(30) advances half a second; zero or less does nothing.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop(kFrame);
    }
    engine::NullRenderer& renderer() {
        // The cast is unchecked and relies on the backend installed in SetUp.
        return *static_cast<engine::NullRenderer*>(engine::Director::shared().renderer());
    }
    void tap(engine::Vec2 p) {
        auto& d = engine::Director::shared().touchDispatcher();
        engine::Touch t{0, p, p, p};
        // Press and release share one point, with no frame between them.
        d.touchBegan(t);
        d.touchEnded(t);
    }

    engine::NullAudio* audio = nullptr;
    engine::RefPtr<engine::Scene> scene;
};
