#pragma once
/// The desktop's own title screen, shown while the game's title screen is not in the build: a
/// coloured background, the game's name and its version. It is honest about what it is.
#include "engine/scene/Layer.h"

namespace desktop {

class DesktopTitleLayer : public engine::Layer {
public:
    static engine::RefPtr<DesktopTitleLayer> create();
    /// A new scene holding a new layer.
    static engine::RefPtr<engine::Scene> scene();
    bool init();
};

}  // namespace desktop
