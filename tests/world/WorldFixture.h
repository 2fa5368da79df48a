#pragma once
// The start-up and world map tests' set-up: the null backend with the game's data, a manual
// clock, an in-memory settings store, a fresh game manager with a bridge that records what it
// is asked, and stand-in frames for the pictures the screens look up by name.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/shell/Tovira_android.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/SettingsStore.h"
#include "support/GameFixture.h"

/// A host that answers the other-games question as told and counts the calls that matter here.
class RecordingBridge : public Tovira_android {
public:
    explicit RecordingBridge(bool showMore, int* exits)
        : Tovira_android(nullptr), _showMore(showMore), _exits(exits) {}
    bool c2d_is_showMore() override { return _showMore; }
    void c2d_exit_game() override { ++*_exits; }

private:
    bool _showMore;
    int* _exits;
};

class WorldFixture : public GameFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Director::shared().mainLoop(0);
        useBridge(false);
    }

    void useBridge(bool showMore) {
        GameManager::shared()->setBridge(std::make_unique<RecordingBridge>(showMore, &exits));
    }
    PlayerClass& player() { return *GameManager::shared()->player(); }

    /// Registers stand-in frames of `size` points under each name, as an atlas would.
    static void fakeFrames(std::initializer_list<const char*> names, engine::Size size = {100, 100}) {
        auto texture = engine::TextureCache::shared().addImage("blank.png");
        for (const char* n : names) {
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), size), n);
        }
    }
    /// Runs `s` as the running scene and lets the change take effect.
    void show(engine::RefPtr<engine::Scene> s) {
        engine::Director::shared().replaceScene(std::move(s));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void tap(engine::Vec2 p) {
        auto& d = engine::Director::shared().touchDispatcher();
        d.touchBegan(engine::Touch{0, p, p, p});
        d.touchEnded(engine::Touch{0, p, p, p});
    }
    /// A touch on the middle of `node`, where a player's finger would press it.
    void tapNode(const engine::Node* node) {
        engine::Size s = node->contentSize();
        tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    void back() { engine::Director::shared().keyDispatcher().backClicked(); }
    engine::Scene* running() { return engine::Director::shared().runningScene(); }

    int exits = 0;
};
