#pragma once
/// The raffle dial over the world map: start spins the disk, stop lets it slow down by a random
/// amount each step, and the prize under the pointer is paid in coins. Spins come from a free
/// one every 18 hours (used first) and from watched videos, up to 10 a day with pauses after
/// some of them. The world map keeps it as its child tagged `world::kDialTag`.
#include <string>
#include <vector>

#include "Classes/ui/FixedStep.h"
#include "Classes/ui/Overlay.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class PlayerClass;

class DialLayer : public Overlay {
public:
    /// One prize of "rolling_raffle.plist": the upper end of its sector in degrees and the
    /// coins it pays.
    struct Prize {
        int range = 0;
        int num = 0;
    };
    /// The prizes in key order "0", "1", ...; empty with `error` set when the file is missing,
    /// malformed, or its ranges do not rise to end at 360.
    static std::vector<Prize> readPrizes(const std::string& file, std::string& error);
    /// The prize under the pointer for a disk resting at `rotation` degrees: the first whose
    /// range is at least the pointer angle (the rotation in whole degrees, modulo 360, plus half
    /// a sector). -1 for an empty table.
    static int prizeIndexFor(float rotation, const std::vector<Prize>& prizes);

    /// The overlay with its one-second timer; null when set-up fails.
    static engine::RefPtr<DialLayer> create();
    bool initWithPlist();

    /// The hub button: starts the spin, or lets a turning disk slow down.
    void startAndStop(engine::Ref* sender = nullptr);
    /// Pays a prize of `kind` 1 (coins) and uses up a spin, the free one first; with no spin
    /// left it only refreshes the spins shown.
    void logicCompletion(int kind, int amount);
    /// The end of a spin: the prize blinks three times, then the start button comes back.
    void moreActions(engine::Node* disk);
    void moreActions1(engine::Node* highlight);
    void actionCompletion();
    void playFxs(engine::Node* node, int data);
    /// The video button: asks for a rewarded video while today's videos last.
    void openNewDialStore(engine::Ref* sender = nullptr);
    /// The back button: the dial closes and the world map's badge is brought up to date.
    void closeDial(engine::Ref* sender = nullptr);
    /// Every second: the free spin's countdown, the start button, the spins, the daily video
    /// reset and the video area.
    void updateRaffleTime();

    void update(float dt) override;
    /// Back closes the dial; the menu key does nothing while it is open.
    bool onBackKey() override;
    bool onMenuKey() override;

    // What the dial shows, for tests and the screens that build on it.
    engine::Sprite* disk() const { return _disk.get(); }
    ScaleMenuItem* startButton() const { return _startItem.get(); }
    engine::Menu* videoMenu() const { return _videoMenu.get(); }
    engine::Sprite* cooldownPicture() const { return _cooldown.get(); }
    engine::Label* cooldownLabel() const { return _cooldownLabel.get(); }
    engine::DigitLabel* spinsLabel() const { return _timesLabel.get(); }
    engine::DigitLabel* freeSpinLabel() const { return _freeLabel.get(); }
    /// The message shown when the prize table cannot be used; null otherwise.
    engine::Label* errorLabel() const { return _errorLabel.get(); }
    bool isSpinning() const { return _spinState == 1; }
    int freeSpinCountdown() const { return _freeCountdown; }

private:
    void buildDisk();
    void buildLowerPanel();
    void buildCounters();
    void showTableError(const std::string& why);
    void spinStep();
    void conRolling();
    void setStartEnabled(bool on);
    void updateVideoArea(int now);
    std::string freeSpinText(int s) const;

    PlayerClass* _player = nullptr;
    std::vector<Prize> _prizes;
    bool _tableOk = false;
    int _spinState = 0;
    float _speed = 0;
    int _lastTick = 0;
    bool _videoAreaOn = false;
    bool _freeAnnounced = false;
    int _freeCountdown = 0;
    bool _settling = false;
    fixedstep::Stepper _steps;

    engine::RefPtr<engine::Sprite> _container;
    engine::RefPtr<engine::Sprite> _baseDisk;
    engine::RefPtr<engine::Sprite> _disk;
    engine::RefPtr<engine::Sprite> _lowerPanel;
    engine::RefPtr<engine::Sprite> _counterStrip;
    engine::RefPtr<engine::Menu> _videoMenu;
    engine::RefPtr<engine::Sprite> _cooldown;
    engine::RefPtr<engine::Label> _cooldownLabel;
    engine::RefPtr<engine::DigitLabel> _timesLabel;
    engine::RefPtr<engine::DigitLabel> _freeLabel;
    engine::RefPtr<engine::Sprite> _highlight;
    engine::RefPtr<ScaleMenuItem> _startItem;
    engine::RefPtr<engine::Label> _errorLabel;
};
