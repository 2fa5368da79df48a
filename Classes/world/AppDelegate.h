#pragma once
/// The application delegate: the host calls it once the drawing surface exists. It sets the
/// frame interval and the design resolution, runs the first scene and asks for the opening
/// advert; going to the background pauses the director and coming back resumes it.
#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class AppDelegate {
public:
    /// Builds the first scene; a null result fails the start.
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

    explicit AppDelegate(SceneFactory firstScene) : _firstScene(std::move(firstScene)) {}

    /// The design size for a frame of `framePixels`: 480 points wide, the height following the
    /// frame's shape, truncated, and kept within 720..854.
    static engine::Size designSizeForFrame(engine::Size framePixels);

    /// Sets up the director for a frame of `framePixels` and runs the first scene. False when
    /// the first scene could not be built.
    bool applicationDidFinishLaunching(engine::Size framePixels);
    /// The host went to the background: the director pauses (sound is left alone).
    void applicationDidEnterBackground();
    /// The host is back in front: the director resumes.
    void applicationWillEnterForeground();

    /// Seconds between frames the host aims for.
    double animationInterval() const { return _animationInterval; }

private:
    SceneFactory _firstScene;
    double _animationInterval = 1.0 / 60.0;
};
