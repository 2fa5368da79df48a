#pragma once
/// The board's prize wheel: opened by a chest whose owner chose a spin (kinds 7001, 7003) and
/// by the lake goddess after an honest answer (kind 1). Start, stop, a slow-down by a random
/// step each frame, then the prize under the pointer is paid at once and saved with the map;
/// the light blinks and the wheel closes 4 s later. It takes every touch while it is up, and
/// keys stop at it.
#include <string>

#include "Classes/board/RollingPrizes.h"
#include "Classes/ui/Overlay.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class GameScene;
class ScaleMenuItem;

/// Runs a per-frame rule at 60 steps a second of game time, whatever the display's rate.
class FixedSteps {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    /// The whole steps that `dt` seconds complete, carrying the rest over.
    int advance(float dt);

private:
    double _carry = 0;
};

class RollingWheel : public Overlay {
public:
    /// The wheel of `kind` (1 the goddess, 7001 and 7003 the chests); null for another kind.
    static engine::RefPtr<RollingWheel> create(GameScene* board, int kind);

    /// The prize file of a kind ("rolling_godness.plist", ...); empty for another kind.
    static std::string prizeFile(int kind);
    /// The face frame of a kind ("disk2.png", "disk7001.png", "disk7003.png").
    static std::string faceFrame(int kind);

    void startRolling(engine::Ref* item);
    void stopRolling(engine::Ref* item);
    /// One 1/60 s step of the spin.
    void updateRolling();
    /// Reads the face's angle, pays the prize and starts the closing.
    void conRolling();

    void update(float dt) override;
    /// Keys stop here while the wheel is up; there is nothing for them to do.
    bool onBackKey() override { return true; }
    bool onMenuKey() override { return true; }

    int kind() const { return _kind; }
    float speed() const { return _rollingSpeed; }
    bool stopping() const { return _rollingStopping; }
    engine::Sprite* disk() const { return _rollingDisk.get(); }
    /// The prize paid, once the wheel has come to rest (index -1: none, or refused).
    int paidIndex() const { return _paidIndex; }
    bool spinning() const { return _spinning; }

private:
    void pay(const RollingPrize& prize);
    void close(bool itemPrize);

    GameScene* _board = nullptr;
    int _kind = 0;
    engine::RefPtr<engine::Sprite> _rollingBoard;
    engine::RefPtr<engine::Sprite> _rollingDisk;
    engine::RefPtr<ScaleMenuItem> _rollingStart;
    engine::RefPtr<ScaleMenuItem> _rollingStop;
    /// Degrees per step.
    float _rollingSpeed = 0;
    bool _rollingStopping = false;
    /// The face's rotation at the last tick sound.
    float _rollingLastTick = 0;
    bool _spinning = false;
    int _paidIndex = -1;
    FixedSteps _steps;
};
