#pragma once
/// The about screen: what the game is and who may play it, on one picture, and the way back to
/// the settings. The world map keeps it as its child tagged 7 (`WorldScene::showAbout`).
#include "Classes/ui/Overlay.h"

class AboutLayer : public Overlay {
public:
    /// The overlay, built and ready to add under `world::kAboutTag`; null when set-up fails.
    static engine::RefPtr<AboutLayer> create();

    /// Back to the settings: this overlay goes, and the world map opens the settings again.
    void popBack(engine::Ref* item = nullptr);

    /// Both keys only say so in the log: the world map then closes the about screen and
    /// opens the settings.
    bool onBackKey() override;
    bool onMenuKey() override;
};
