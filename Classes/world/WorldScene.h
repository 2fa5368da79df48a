#pragma once
/// The world map: one button per map showing how far its settlement has grown and the stars
/// of its best score, the top bar with coins, moves and the raffle dial button, the settings
/// and tutorial buttons, the panel of a tapped map, the one-time notice for new players, the
/// daily video counters, the dial badge and the quit question. Implemented in WorldScene.cpp
/// (set-up, per-frame update, badge) and WorldScenePanels.cpp (panels, notice, keys, quit).
#include <string>

#include "Classes/world/WorldTags.h"
#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class PlayerClass;
class MaskLayer;

class WorldScene : public engine::Layer {
public:
    /// A new scene holding a new world layer tagged 100, registered as the current world screen.
    static engine::RefPtr<engine::Scene> scene();
    /// The world layer; null when set-up fails.
    static engine::RefPtr<WorldScene> create();
    /// The current world screen, or null when none is alive.
    static WorldScene* shared();
    ~WorldScene() override;
    virtual bool init();

    /// Tags of the world layer's children.
    static constexpr int kCloud1Tag = world::kCloud1Tag;
    static constexpr int kCloud2Tag = world::kCloud2Tag;
    static constexpr int kPanelTag = world::kPanelTag;
    static constexpr int kRookieTag = world::kRookieTag;
    static constexpr int kRookieLightTag = world::kRookieLightTag;
    static constexpr int kSetupTag = world::kSetupTag;
    static constexpr int kAboutTag = world::kAboutTag;
    static constexpr int kDialTag = world::kDialTag;
    static constexpr int kLayerTag = world::kLayerTag;

    /// The settlement picture of an unlocked map by its score; `begun` is false while the
    /// saved board is empty.
    static std::string levelFrameFor(int score, bool begun);
    /// The star text of an unlocked map by its best score: "000", "100", "110" or "111".
    static std::string starTextFor(int highScore);
    /// The tutorial map's button position in the 480 x 720 map area.
    static constexpr float kTutorialX = 262.5f, kTutorialY = 363.0f;

    /// Map button: opens the panel of the map numbered by the sender's tag.
    void choseMode(engine::Ref* sender);
    /// Enters the map numbered by the sender's tag through the transition screen.
    void startMode(engine::Ref* sender);
    /// Closes the map panel.
    void cancelChoseMode(engine::Ref* sender = nullptr);
    /// Toggle the settings and about layers.
    void showSetup(engine::Ref* sender = nullptr);
    void showAbout(engine::Ref* sender = nullptr);
    /// Opens the raffle dial.
    void openDial(engine::Ref* sender = nullptr);
    /// Refreshes the dial button's badge of available spins (every second).
    void checkRaffleTimes();
    /// The new player's notice: 1 later, 2 enter the tutorial, 3 ok.
    void confirmRookie(engine::Ref* item);
    /// Closes whatever overlay is open, or opens the quit question.
    void quit();
    /// The quit question's buttons: 1 stay, 2 end the application.
    void confirmQuit(engine::Ref* item);
    /// One earned dial spin for a watched video; the amount is not used.
    void reward(int amount);

    bool keyBackClicked() override;
    bool keyMenuClicked() override;
    void update(float dt) override;

    // What the screen holds, for the screens that build on it.
    engine::Menu* mapMenu() const { return _modeMenu.get(); }
    engine::Node* mapArea() const { return _mapArea.get(); }
    engine::MenuItem* dialButton() const { return _dialButton.get(); }
    engine::Label* badgeLabel() const { return _badgeLabel.get(); }
    engine::DigitLabel* coinLabel() const { return _goldLabel.get(); }
    engine::Menu* rookieMenu() const { return _rookieMenu.get(); }
    engine::Sprite* rookieText() const { return _rookieText.get(); }
    MaskLayer* quitDialog() const { return _quitDialog.get(); }

private:
    void buildTopBar();
    void buildMapButtons();
    void buildTutorialButton();
    void showRookieNotice();
    void addCloud(int tag, float x);
    void showUnlockedPanel(engine::Node* panelHost, int map, engine::Array* entry, engine::MenuItem* button);
    void showLockedPanel(engine::Node* panelHost, int map, engine::Array* entry);
    void showQuitDialog();
    // The overlays these open: settings (tag 6), about (tag 7), the dial.
    void openSetupLayer();
    void openAboutLayer();
    void openDialLayer();

    PlayerClass* _player = nullptr;
    engine::Size _winSize;
    engine::RefPtr<engine::DigitLabel> _goldLabel;
    engine::RefPtr<engine::MenuItem> _dialButton;
    engine::RefPtr<engine::Label> _badgeLabel;
    engine::RefPtr<engine::Dict> _modesDict;
    engine::RefPtr<engine::Node> _mapArea;
    engine::RefPtr<engine::Menu> _modeMenu;
    engine::RefPtr<engine::MenuItem> _tutorialButton;
    engine::RefPtr<engine::Menu> _rookieMenu;
    engine::RefPtr<engine::Sprite> _rookieText;
    engine::RefPtr<MaskLayer> _quitDialog;
    bool _leaving = false;
};
