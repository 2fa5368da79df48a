#pragma once
/// The settings screen over the world map: the sound switch, the way to the about screen and
/// the way back. The world map keeps it as its child tagged 6 (`WorldScene::showSetup`).
#include "Classes/ui/Overlay.h"
#include "engine/scene/Menu.h"

class SetupLayer : public Overlay {
public:
    /// The overlay, built and ready to add under `world::kSetupTag`; null when set-up fails.
    static engine::RefPtr<SetupLayer> create();

    /// The sound switch: flips the effects and stores "isFxON"; the click is heard only when
    /// the switch has just been turned on.
    void toggleFx(engine::Ref* item = nullptr);
    /// Leaves for the about screen: this overlay goes first, then the world map adds the other.
    void showAbout(engine::Ref* item = nullptr);
    /// Closes the settings.
    void popBack(engine::Ref* item = nullptr);

    /// The back key closes the settings; the menu key is the world map's to handle.
    bool onBackKey() override;
    bool onMenuKey() override;

    /// The switch: state 0 shows "button_echoon.png", state 1 "button_echooff.png".
    engine::MenuItemToggle* soundToggle() const { return _toggle.get(); }

private:
    bool build();
    engine::RefPtr<engine::MenuItemToggle> _toggle;
};
