#pragma once
/// The title screen: builds the game manager (and with it the profile), writes the first-run
/// settings, preloads the sound effects, bounces in three logos and then the start button,
/// and on the start button goes to the world map through the transition screen.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class PlayerClass;

class LoadScene : public engine::Layer {
public:
    /// A new scene holding a new title layer.
    static engine::RefPtr<engine::Scene> scene();
    /// The title layer; null when set-up fails.
    static engine::RefPtr<LoadScene> create();
    virtual bool init();

    /// The effects preloaded at start-up, in the order they are loaded.
    static const std::vector<std::string>& preloadedEffects();
    /// The atlases the title's pictures come from (a host may load them ahead of the layer).
    static const std::vector<std::string>& atlases();

    /// Start button: effect 406, then the world map through the transition screen.
    void _startGame(engine::Ref* sender);
    /// Other-games button: effect 101, then the host's other-games page.
    void more(engine::Ref* sender);
    /// End of a logo's growth: effect 405 and a 0.5 s bounce back to scale 1.
    void _blingLogo(engine::Node* sprite);
    /// End of the start button's growth: the same bounce as the logos.
    void _blinged(engine::Node* item);

    /// Tags of the title's parts, for whoever needs to find them.
    static constexpr int kMenuTag = 10;
    static constexpr int kStartTag = 1;
    static constexpr int kMoreTag = 2;

private:
    void bounceBack(engine::Node* node);

    engine::Size _winSize;
    PlayerClass* _player = nullptr;
};
