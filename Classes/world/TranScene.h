#pragma once
/// The short screen between the world map and a board: it shows "cscene.png" for one frame
/// while the pictures nothing uses any more are released, then fades through black into the
/// screen it was asked for.
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

/// The screens the transition can open.
enum class kScenes : int {
    kWorld = 0,  ///< the world map
    kBoard = 1,  ///< the board of the game manager's map
};

class TranScene : public engine::Layer {
public:
    /// A new scene holding a transition to `kind`; hand it straight to `replaceScene`.
    static engine::RefPtr<engine::Scene> sceneWithScene(kScenes kind);
    /// The same for a stored kind number (0 world map, 1 board); other numbers open the world map.
    static engine::RefPtr<engine::Scene> sceneWithScene(int kind);
    static engine::RefPtr<TranScene> create(kScenes kind);
    virtual bool init(kScenes kind);

    /// Releases unused frames and textures, logs the texture cache and opens the target on the
    /// next frame.
    void onEnter() override;
    /// Lets go of its picture, which nothing else shows.
    void onExit() override;
    /// Builds the target screen and fades into it in 0.5 s through black.
    void tranUpdate(float dt);

    kScenes kind() const { return _kind; }

private:
    kScenes _kind = kScenes::kWorld;
    engine::Size _winSize;
};
