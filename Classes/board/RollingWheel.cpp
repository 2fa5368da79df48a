/*
 * Runs one spin from the start button to the payout and the closing. startRolling() schedules
 * update(), which cuts frame time into fixed steps and calls updateRolling() for each;
 * stopRolling() only raises a flag that makes those steps lose speed. Once the speed is used up,
 * conRolling() loads the prize table, pays through pay(), saves the board and schedules close().
 * `_spinning` and `_paidIndex` keep this order: a start is ignored during a spin and after a prize
 * has been paid.
 */
#include "Classes/board/RollingWheel.h"

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Point;
using engine::RefPtr;

namespace {

// These points are in the space of the 480 x 720 `_rollingBoard`, not of the window.
constexpr Point kBase{240, 312};
constexpr Point kPointer{240, 327};
constexpr Point kLight{240, 453};
/// Full speed, degrees per step.
constexpr float kFullSpeed = 15.0f;
/// A tick sounds each time the face has turned this far.
constexpr float kTickDegrees = 30.0f;
// Has to outlast the animations started in conRolling(): the face settles in 1 s and the light
// takes about 2.7 s.
constexpr double kCloseDelay = 4.0;

}  // namespace

// Time that does not fill a step is kept for the next call, so the average rate stays at 60 steps
// a second. With dt = 0.04 the first call gives 2 steps and carries about 0.0067 s, the second
// gives 2 and the third gives 3.
int FixedSteps::advance(float dt) {
    _carry += dt;
    // A little slack so a frame of exactly 1/60 s is always one step.
    int n = 0;
    while (_carry >= kStep - 1e-6) {
        _carry -= kStep;
        ++n;
    }
    // The slack can let a step start slightly early and leave the carry just below zero.
    if (_carry < 0) _carry = 0;
    return n;
}

std::string RollingWheel::prizeFile(int kind) {
    switch (kind) {
        case 1:
            return "rolling_godness.plist";
        case 7001:
            return "rolling_chest1.plist";
        case 7003:
            return "rolling_chest2.plist";
        default:
            return "";
    }
}

std::string RollingWheel::faceFrame(int kind) {
    return kind == 1 ? "disk2.png" : "disk" + std::to_string(kind) + ".png";
}

RefPtr<RollingWheel> RollingWheel::create(GameScene* board, int kind) {
    // An empty file name is the mark of an unknown kind. Testing it first matters because
    // faceFrame() builds a name for any number.
    if (prizeFile(kind).empty()) {
        engine::log("showRolling: no wheel of kind %i", kind);
        return nullptr;
    }
    auto w = engine::makeRef<RollingWheel>();
    if (!w->initOverlay(board::kRollingTag, /*modal=*/true)) return nullptr;
    w->_board = board;
    w->_kind = kind;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameScene_rolling.plist");

    engine::Size win = engine::Director::shared().visibleSize();
    // Every part of the wheel hangs from this node, so conRolling() can hide the whole picture by
    // hiding it alone.
    w->_rollingBoard = engine::Sprite::create("blank.png", engine::Rect{0, 0, 480, 720});
    w->_rollingBoard->setPosition(win.width / 2, win.height / 2);
    w->addChild(w->_rollingBoard.get(), board::kRollingZ);

    auto base = engine::Sprite::createWithSpriteFrameName("disk1.png");
    base->setPosition(kBase);
    w->_rollingBoard->addChild(base.get());
    w->_rollingDisk = engine::Sprite::createWithSpriteFrameName(faceFrame(kind));
    w->_rollingDisk->setPosition(kBase);
    w->_rollingBoard->addChild(w->_rollingDisk.get());
    // The pointer is a sibling of the face and not its child, so it stays still while the face
    // turns.
    auto pointer = engine::Sprite::createWithSpriteFrameName("disk4.png");
    pointer->setPosition(kPointer);
    w->_rollingBoard->addChild(pointer.get());

    RollingWheel* self = w.get();
    w->_rollingStart =
        ScaleMenuItem::itemFromNormalSprite(engine::Sprite::createWithSpriteFrameName("disk_start.png").get(),
                                            nullptr, self, &RollingWheel::startRolling);
    w->_rollingStart->setTag(kind);
    w->_rollingStart->setPosition(kBase);
    w->_rollingStop =
        ScaleMenuItem::itemFromNormalSprite(engine::Sprite::createWithSpriteFrameName("disk_stop.png").get(),
                                            nullptr, self, &RollingWheel::stopRolling);
    // Start and stop share one spot; startRolling() swaps which of them is visible.
    w->_rollingStop->setPosition(kBase);
    w->_rollingStop->setVisible(false);
    auto menu = engine::Menu::create({w->_rollingStart, w->_rollingStop});
    menu->setPosition(0, 0);
    w->_rollingBoard->addChild(menu.get());
    return w;
}

void RollingWheel::startRolling(engine::Ref*) {
    // The second test limits a wheel to one prize: `_paidIndex` stays set from the payout until
    // the wheel is gone.
    if (_spinning || _paidIndex >= 0) return;
    _rollingSpeed = kFullSpeed;
    _rollingStopping = false;
    _rollingLastTick = 0;
    _spinning = true;
    // A fresh counter, so no time left from before counts towards this spin.
    _steps = FixedSteps{};
    scheduleUpdate();
    _rollingStart->setVisible(false);
    _rollingStop->setVisible(true);
}

void RollingWheel::stopRolling(engine::Ref*) {
    if (!_spinning) return;
    // The face does not halt here. updateRolling() sees the flag and brakes a little in each step
    // until the speed is gone.
    _rollingStopping = true;
    _rollingStop->setVisible(false);
}

void RollingWheel::update(float dt) {
    // One frame may hold several steps. `_spinning` is tested again before each, because the step
    // that ends the spin must not be followed by another that would call conRolling() and pay
    // twice.
    for (int n = _steps.advance(dt); n > 0 && _spinning; --n) updateRolling();
}

void RollingWheel::updateRolling() {
    float rotation = _rollingDisk->rotation();
    // The comparison is strict and the angle is sampled once a step, so at 15 degrees per step the
    // sound comes every third step, after 45 degrees. The difference relies on the angle growing
    // past 360 without wrapping.
    if (rotation - _rollingLastTick > kTickDegrees) {
        GameManager::shared()->playFx(402);
        _rollingLastTick = rotation;
    }
    if (_rollingSpeed > 0) {
        if (_rollingStopping) {
            // The slow-down decides the prize, so it draws from the rules' stream.
            uint32_t u = engine::Random::next32();
            // Each step takes off 0.05 to 0.149, so braking from 15 lasts roughly 100 to 300
            // steps, or about 1.7 to 5 seconds.
            _rollingSpeed -= static_cast<float>(u % 100) / 1000.0f + 0.05f;
        }
        // The step that brings the speed to zero or below still moves the face by that last small
        // amount; the prize is read one step later, from the angle left here.
        _rollingDisk->setRotation(rotation + _rollingSpeed);
        return;
    }
    _spinning = false;
    unscheduleUpdate();
    conRolling();
}

void RollingWheel::conRolling() {
    std::string file = prizeFile(_kind);
    RollingPrizes table = RollingPrizes::load(file, GameManager::shared()->itemsDict());
    RollingPrizes::Pick pick = table.ok() ? table.pick(_rollingDisk->rotation()) : RollingPrizes::Pick{};
    if (!table.ok() || pick.index < 0) {
        // Nothing is paid for a prize the table cannot name; the wheel just goes.
        engine::log("rolling: no prize paid: %s",
                    table.ok() ? (file + ": no sector").c_str() : table.error.c_str());
        _rollingBoard->setVisible(false);
        // `_paidIndex` is still -1 here, so close() takes the wheel down without touching the
        // queue or the display, and for kind 1 it reports that nothing was won.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5),
                                           engine::CallFunc::create([this] { close(false); })));
        return;
    }
    const RollingPrize& prize = table.prizes[static_cast<size_t>(pick.index)];
    // Set before anything else can run: close() and startRolling() both read it to tell whether a
    // prize was paid.
    _paidIndex = pick.index;
    pay(prize);
    engine::log("rolling: %s prize %i at %i degrees", file.c_str(), pick.index, pick.restAngle);

    // Brings the face from many turns back to the same position within one turn, so that the
    // settling move to `targetAngle` starts close to its goal.
    _rollingDisk->setRotation(static_cast<float>(pick.restAngle));
    _rollingDisk->runAction(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::RotateTo::create(1.0, static_cast<float>(pick.targetAngle))),
        engine::CallFunc::create([] { GameManager::shared()->playFx(402); })));

    auto light = engine::Sprite::createWithSpriteFrameName("disk3.png");
    light->setPosition(kLight);
    light->setOpacity(0);
    _rollingBoard->addChild(light.get());
    auto fx = [] { return engine::CallFunc::create([] { GameManager::shared()->playFx(403); }); };
    light->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0), engine::FadeTo::create(0, 255), fx(), engine::FadeOut::create(0.3),
        engine::FadeIn::create(0.3), fx(), engine::FadeOut::create(0.3), engine::FadeIn::create(0.3), fx(),
        engine::DelayTime::create(0.5), engine::RemoveSelf::create()));

    // Copied because `prize` refers into the local `table`, which is gone when the delayed
    // callback runs.
    bool item = prize.isItem;
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay),
                                       engine::CallFunc::create([this, item] { close(item); })));
    _board->saveProfile();
}

void RollingWheel::pay(const RollingPrize& prize) {
    PlayerClass* player = GameManager::shared()->player();
    if (prize.isItem) {
        // The prize waits in the queue; the hand goes under it when the wheel closes (see
        // close()), so the save made now holds the hand once and a restart loses nothing.
        _board->_storeCacheArray.push_back(Grid::createFromItem(prize.item));
        return;
    }
    int& balance = prize.currency == "gold" ? player->gold : player->move;
    // Stops at the largest int instead of overflowing. With a balance of 2147483600 there is room
    // for 47 more, so a prize of 100 gives 2147483647. The test needs a balance that is not
    // negative; fromDict() has already refused negative amounts.
    balance = prize.amount > INT32_MAX - balance ? INT32_MAX : balance + prize.amount;
}

void RollingWheel::close(bool itemPrize) {
    GameScene* board = _board;
    // Keeps the wheel alive to the end of this method, since taking it off its parent may drop the
    // last other reference and members are still read afterwards.
    RefPtr<RollingWheel> keep(this);
    if (_kind == 1) {
        // For kind 1 the board is told whether a prize was paid, and the wheel does not remove
        // itself here.
        board->conGodnessRolling(this, _paidIndex >= 0);
    } else {
        removeFromParent(true);
    }
    if (_paidIndex < 0) return;
    if (itemPrize) {
        // The prize is dealt next and the item in hand comes back right after it.
        Grid* hand = board->_unitGrid.get();
        auto& queue = board->_storeCacheArray;
        // The prize is the last element, put there by pay(), and the hand goes just before it: a
        // queue of A, prize becomes A, hand, prize. A hand of type 0 is not queued, and the empty
        // test protects `end() - 1`.
        if (hand && hand->type != 0 && !queue.empty())
            queue.insert(queue.end() - 1, Grid::create(hand->OrgID, hand->DisplayID, hand->type));
        board->refreshUnit();
    } else
        board->refreshUI();
}
