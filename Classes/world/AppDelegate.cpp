/*
 * Starts the game by fixing the design size, then building and running the first scene, and passes
 * pause and resume on to the director.
 */
#include "Classes/world/AppDelegate.h"

#include <cmath>

#include "Classes/shell/GameManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

using engine::Director;
using engine::Size;

Size AppDelegate::designSizeForFrame(Size frame) {
    constexpr float kDesignWidth = 480;
    if (frame.width <= 0 || frame.height <= 0) return {kDesignWidth, 720};
    // A 1080 x 1920 frame gives 1920 / 2.25 = 853; a 768 x 1024 one gives 640, raised to 720.
    float h = std::trunc(frame.height / (frame.width / kDesignWidth));
    if (h > 854) h = 854;
    if (h <= 719) h = 720;
    return {kDesignWidth, h};
}

bool AppDelegate::applicationDidFinishLaunching(Size framePixels) {
    engine::log("[-%s]@[%s]", "applicationDidFinishLaunching", "Classes/AppDelegate");
    _animationInterval = 1.0 / 60.0;
    engine::log("width: %f", static_cast<double>(framePixels.width));
    // Set before the scene is built, because layouts read the visible size while they are created.
    Director::shared().setVisibleSize(designSizeForFrame(framePixels));
    engine::RefPtr<engine::Scene> first = _firstScene ? _firstScene() : nullptr;
    if (!first) return false;
    Director::shared().runWithScene(first);
    GameManager::shared()->fullAd();
    engine::log("load ok");
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::shared().pause(); }

void AppDelegate::applicationWillEnterForeground() { Director::shared().resume(); }
