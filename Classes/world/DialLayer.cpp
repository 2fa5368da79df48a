/*
 * Runs a prize wheel from its table to the payment. The first press starts the spin and the second
 * lets it slow down; when it stops, the prize is paid and saved before the landing animation
 * plays. `_spinState` and `_settling` together tell idle, turning and landing apart, and the start
 * button depends on both. A separate one-second timer counts down to the free spin, enables the
 * button and refreshes the video area.
 */
#include "Classes/world/DialLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/WhyClass.h"
#include "Classes/world/WorldScene.h"
#include "Classes/world/WorldTags.h"
#include "engine/action/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::RefPtr;

namespace {

constexpr const char* kPrizeFile = "rolling_raffle.plist";
constexpr int kFreeSpinEvery = 64800;  // 18 hours
constexpr int kDay = 86400;
constexpr int kVideosPerDay = 10;
// A pause longer than this is not a pause the game sets; it shows as 00:00.
constexpr int kLongestPause = 3000;
constexpr float kFullSpeed = 15.0f;  // degrees a step
constexpr float kTickEvery = 30.0f;  // degrees between ticks
constexpr engine::Color3B kWhite{255, 255, 255}, kGrey{166, 166, 166};

void playFx(int n) { GameManager::shared()->playFx(n); }

// A prize table number: decimal text (or a plist integer) of 0 or more, nothing else.
bool readNumber(const engine::Value& v, int& out) {
    if (v.type() == engine::Value::Type::kInteger) {
        int64_t n = v.asInt64();
        if (n < 0 || n > 1'000'000'000) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.isString()) return false;
    std::string s = v.asString();
    // Nine digits at most always fit an int, so the conversion below cannot overflow.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return true;
}

RefPtr<engine::Sprite> frameAt(const std::string& frame, float x, float y) {
    auto s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(x, y);
    return s;
}

std::string clockText(int h, int m, int s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

}  // namespace

// All or nothing: the first bad entry returns an empty list with the reason in `error`, so a
// partly read table is never used.
std::vector<DialLayer::Prize> DialLayer::readPrizes(const std::string& file, std::string& error) {
    std::string path = engine::FileUtils::fullPath(file);
    if (path.empty()) {
        error = file + ": missing";
        return {};
    }
    engine::PlistResult r = engine::readPlistFile(path);
    if (!r.ok()) {
        error = r.error;
        return {};
    }
    engine::Dict* table = r.root.asDict();
    if (!table || table->empty()) {
        error = file + ": not a dictionary of prizes";
        return {};
    }
    std::vector<Prize> prizes;
    // Keys must run "0", "1", "2" and so on without a gap; with three entries keyed 0, 1 and 3,
    // the lookup of "2" fails.
    for (size_t k = 0; k < table->size(); ++k) {
        std::string key = std::to_string(k);
        engine::Dict* entry = table->dictFor(key);
        Prize p;
        if (!entry || !readNumber(entry->get("range"), p.range) || !readNumber(entry->get("num"), p.num)) {
            error = file + ": prize " + key + " is missing or not a range and a number of coins";
            return {};
        }
        // Each range is the upper end of a sector in degrees, so the ranges must rise strictly,
        // starting above 0.
        if (p.range <= (prizes.empty() ? 0 : prizes.back().range) || p.range > 360) {
            error = file + ": prize " + key + "'s range does not rise within 360";
            return {};
        }
        prizes.push_back(p);
    }
    // Ending at 360 leaves no angle without a prize.
    if (prizes.back().range != 360) {
        error = file + ": the last range is not 360";
        return {};
    }
    return prizes;
}

// Shifts the angle by half a sector, because sectors are centred on their resting angles. With
// eight equal sectors `half` is 22: a rotation of 30 becomes 52 and falls in the sector ending at
// 90, index 1, while 350 becomes 372, wraps to 12 and gives index 0.
int DialLayer::prizeIndexFor(float rotation, const std::vector<Prize>& prizes) {
    if (prizes.empty()) return -1;
    int half = 180 / static_cast<int>(prizes.size());
    // Adding 360 after the first remainder brings a negative rotation into 0..359.
    int p = (static_cast<int>(rotation) % 360 + 360) % 360 + half;
    if (p > 360) p -= 360;
    for (size_t k = 0; k < prizes.size(); ++k)
        if (prizes[k].range >= p) return static_cast<int>(k);
    return static_cast<int>(prizes.size()) - 1;
}

RefPtr<DialLayer> DialLayer::create() {
    auto dial = engine::makeRef<DialLayer>();
    // Modal, so keys do not pass to the screen under the dial. The tag is set before anything is
    // built, and a failure in either step gives null.
    if (!dial->initOverlay(world::kDialTag, true) || !dial->initWithPlist()) return nullptr;
    DialLayer* self = dial.get();
    // The timer holds a plain pointer and so does not keep the dial alive; `closeDial` stops it.
    dial->schedule(
        "updateRaffleTime", [self](float) { self->updateRaffleTime(); }, 1.0f);
    return dial;
}

bool DialLayer::initWithPlist() {
    engine::log("[-%s]@[%s]", "initWithPlist", "Classes/DialLayer");
    _player = GameManager::shared()->player();
    GameManager::shared()->boundRaffleState();

    engine::Size win = engine::Director::shared().visibleSize();
    _container = engine::Sprite::create("blank.png", engine::Rect(0, 0, 480, 720));
    _container->setContentSize({480, 720});
    _container->setPosition(win.width / 2, win.height / 2);
    _container->setScale(1.5f);
    addChild(_container.get());
    _speed = 0;
    _lastTick = 0;
    _spinState = 0;

    std::string error;
    _prizes = readPrizes(kPrizeFile, error);
    // A bad table does not fail the set-up: the dial still opens, with an error text and no start
    // button.
    _tableOk = !_prizes.empty();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("DialLayer.plist");

    buildDisk();
    buildLowerPanel();
    buildCounters();
    if (!_tableOk) showTableError(error);

    // The first timer tick decides whether a spin can be had.
    setStartEnabled(false);
    // Seconds until the next free spin: one taken an hour ago leaves 64800 - 3600 = 61200, shown
    // as 17:00:00. The clamp keeps a time stamp ahead of the clock from giving a wait longer than
    // 18 hours.
    _freeCountdown = static_cast<int>(std::clamp<int64_t>(
        static_cast<int64_t>(_player->raffleTS) - Models::getTSNow() + kFreeSpinEvery, 0, kFreeSpinEvery));
    return true;
}

void DialLayer::buildDisk() {
    _baseDisk = frameAt("disk1.png", 240, 403.5f);
    _container->addChild(_baseDisk.get());
    _disk = frameAt("raffle_disk.png", 240, 403.5f);
    _container->addChild(_disk.get());
    _container->addChild(frameAt("disk4.png", 240, 418.5f).get());
    // `_startItem` stays null then, which the other methods test. As no spin can start, the
    // division by the number of prizes in `conRolling` is never reached with an empty table.
    if (!_tableOk) return;  // no table, no spin
    _startItem =
        ScaleMenuItem::itemFromNormalSprite(engine::Sprite::createWithSpriteFrameName("disk_start.png").get(),
                                            nullptr, [this](engine::Ref* s) { startAndStop(s); });
    _startItem->setPosition(240, 403.5f);
    auto menu = engine::Menu::create({_startItem});
    menu->setPosition(0, 0);
    _container->addChild(menu.get());
}

void DialLayer::buildLowerPanel() {
    _lowerPanel = frameAt("disk_bg.png", 240, 220.5f);
    // Drawn below the disk although it is added later, because of the lower z.
    _container->addChild(_lowerPanel.get(), -1);

    auto back = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::create("button_enterback.png").get(),
                                                    nullptr, [this](engine::Ref* s) { closeDial(s); });
    back->selectedScale = 1.1f;
    back->setPosition(75, 39);
    auto backMenu = engine::Menu::create({back});
    backMenu->setPosition(0, 0);
    _lowerPanel->addChild(backMenu.get());

    auto video = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::create("bt_cj.png").get(), nullptr,
                                                     [this](engine::Ref* s) { openNewDialStore(s); });
    video->selectedScale = 1.1f;
    video->setPosition(222, 39);
    _videoMenu = engine::Menu::create({video});
    _videoMenu->setPosition(0, 0);
    // The video button and the pause clock both start hidden; the first timer tick picks the one
    // to show.
    _videoMenu->setVisible(false);
    _lowerPanel->addChild(_videoMenu.get());

    _cooldown = engine::Sprite::create("jiet_4.png");
    _cooldown->setScale(0.6f);
    _cooldown->setPosition(WhyClass::whypFunc(138, 23));
    _cooldown->setVisible(false);
    _lowerPanel->addChild(_cooldown.get());
    _cooldownLabel = engine::Label::create("00:00", "Helvetica", 21);
    _cooldownLabel->setAnchorPoint({0.5f, 0.5f});
    _cooldownLabel->setPosition(213, 34.5f);
    _cooldown->addChild(_cooldownLabel.get());
    _videoAreaOn = true;
}

void DialLayer::buildCounters() {
    _counterStrip = frameAt("disk_bg_t.png", 240, 195);
    _container->addChild(_counterStrip.get(), 2);
    _timesLabel =
        engine::DigitLabel::create(WhyClass::stringWithIntFunc(GameManager::shared()->getRaffleTimes()),
                                   "main_number3.png", 10, 30, '0');
    _timesLabel->setAnchorPoint({1, 0.5f});
    _timesLabel->setPosition(256.5f, 13.5f);
    _counterStrip->addChild(_timesLabel.get());
    _freeLabel = engine::DigitLabel::create("18:00:00", "main_number3.png", 10, 30, '0');
    _freeLabel->setAnchorPoint({1, 0.5f});
    _freeLabel->setPosition(129, 13.5f);
    _counterStrip->addChild(_freeLabel.get());
}

void DialLayer::showTableError(const std::string& why) {
    engine::log("DialLayer: %s; the dial pays nothing", why.c_str());
    _errorLabel = engine::Label::create("奖品表读不出来，转盘暂停抽奖", "Helvetica", 15, {200, 60},
                                        engine::TextAlign::kCenter, engine::VerticalAlign::kCenter);
    _errorLabel->setColor({160, 40, 30});
    _errorLabel->setAnchorPoint({0.5f, 0.5f});
    _errorLabel->setPosition(240, 403.5f);
    _container->addChild(_errorLabel.get(), 5);
}

void DialLayer::setStartEnabled(bool on) {
    if (!_startItem) return;
    _startItem->setEnabled(on);
    _startItem->setColor(on ? kWhite : kGrey);
}

// One button for both halves of a spin. No spin is used up here: that happens when the disk stops,
// so closing the dial while it turns costs nothing and pays nothing.
void DialLayer::startAndStop(engine::Ref*) {
    if (!_startItem || _settling) return;
    if (_spinState == 0) {
        // A spin is had only while one is left; the button is greyed then, but say no anyway.
        if (GameManager::shared()->getRaffleTimes() < 1) {
            playFx(105);
            return;
        }
        // 15 degrees a step at 60 steps a second is two and a half turns a second.
        _speed = kFullSpeed;
        _spinState = 1;
        _lastTick = 0;
        // Drops time left over from the last spin, so that this one starts on a fresh step.
        _steps.reset();
        scheduleUpdate();
        if (auto* picture = dynamic_cast<engine::Sprite*>(_startItem->normalImage()))
            picture->setDisplayFrameName("disk_stop.png");
    } else {
        // Zero here means slowing down. The button is hidden as well, because with the state back
        // at 0 another press would count as a new start.
        _spinState = 0;
        _startItem->setVisible(false);
    }
}

void DialLayer::update(float dt) {
    // One frame may hold several steps; the check on `_settling` ends the loop once the disk
    // stops, so the prize is not paid twice.
    for (int n = _steps.advance(dt); n > 0 && !_settling; --n) spinStep();
}

void DialLayer::spinStep() {
    float rotation = _disk->rotation();
    // At full speed the angle goes 15, 30, 45, and only 45 is more than 30 past the last tick, so
    // a tick sounds every third step.
    if (rotation - static_cast<float>(_lastTick) > kTickEvery) {
        playFx(402);
        _lastTick = static_cast<int>(rotation);
    }
    if (_speed > 0) {
        // Each step takes off 0.05 to 0.149, so a stop from full speed needs about 100 to 300
        // steps, roughly 1.7 to 5 seconds. These draws come from the rules' random stream because
        // they decide the prize.
        if (_spinState == 0) _speed -= static_cast<float>(engine::Random::next32() % 100) / 1000.0f + 0.05f;
        rotation += _speed;
        // Whole turns change nothing that is seen or paid; keeping the angle small keeps it exact.
        if (rotation >= 360) {
            rotation -= 360;
            // Moved back with the angle, or the next tick would wait for a whole further turn.
            _lastTick -= 360;
        }
        _disk->setRotation(rotation);
    }
    if (_speed <= 0) {
        // Stepping ends before the landing, as the action started there sets the rotation from now
        // on.
        unscheduleUpdate();
        conRolling();
    }
}

void DialLayer::conRolling() {
    // Set first: until `actionCompletion` clears it, presses are refused and the timer leaves the
    // button disabled.
    _settling = true;
    int k = prizeIndexFor(_disk->rotation(), _prizes);
    // Must be the same half sector as in `prizeIndexFor`, or the disk would settle away from the
    // prize that was paid.
    int half = 180 / static_cast<int>(_prizes.size());
    const Prize& prize = _prizes[static_cast<size_t>(k)];
    // Paid the moment the disk stops, before it settles on the sector.
    logicCompletion(1, prize.num);
    int resting = (static_cast<int>(_disk->rotation()) % 360 + 360) % 360;
    _disk->setRotation(static_cast<float>(resting));
    engine::log("chou conRolling1 ok");
    // Swings to the middle of the winning sector. With eight equal sectors, range 90 gives 90 - 44
    // = 46, the centre of the rotations 24 to 68 that pay that prize.
    _disk->runAction(
        engine::Sequence::create(engine::EaseBounceOut::create(engine::RotateTo::create(
                                     1.0, static_cast<float>(prize.range - 2 * half))),
                                 engine::CallFuncN::create([this](engine::Node* n) { moreActions(n); })));
}

// Blinks a highlight for 1.5 seconds in five fades of 0.3. The sound plays three times: once at
// the start and once after each fade back in.
void DialLayer::moreActions(engine::Node*) {
    engine::log("chou moreActions ok");
    _highlight = frameAt("disk3.png", 240, 499.5f);
    _highlight->setScale(1.2f);
    _container->addChild(_highlight.get(), 10);
    playFx(403);
    auto blink = [this]() { return engine::CallFuncN::create([this](engine::Node* n) { playFxs(n, 403); }); };
    _highlight->runAction(engine::Sequence::create(
        engine::FadeOut::create(0.3), engine::FadeIn::create(0.3), blink(), engine::FadeOut::create(0.3),
        engine::FadeIn::create(0.3), blink(), engine::FadeOut::create(0.3),
        engine::CallFuncN::create([this](engine::Node* n) { moreActions1(n); })));
}

void DialLayer::moreActions1(engine::Node*) {
    if (_highlight) _highlight->removeFromParent(true);
    // Cleared after the removal, so that no later call works on the old highlight.
    _highlight = nullptr;
    actionCompletion();
}

void DialLayer::actionCompletion() {
    // Back to idle; the timer may enable the button again from its next tick.
    _settling = false;
    if (!_startItem) return;
    if (auto* picture = dynamic_cast<engine::Sprite*>(_startItem->normalImage()))
        picture->setDisplayFrameName("disk_start.png");
    _startItem->setVisible(true);
    // The next timer tick enables it again if a spin is left.
    setStartEnabled(false);
}

void DialLayer::playFxs(engine::Node*, int data) { playFx(data); }

void DialLayer::logicCompletion(int kind, int amount) {
    GameManager* gm = GameManager::shared();
    // Checked again at the moment of payment, so a spin that is no longer there pays nothing.
    if (_tableOk && gm->getRaffleTimes() > 0) {
        // Only kind 1 adds gold; another kind would still use up a spin.
        if (kind == 1) _player->gold = WhyClass::addClampedFunc(_player->gold, amount);
        // Asked before `raffleTS` changes. A free spin restarts the 18-hour wait and leaves the
        // stored spins alone; otherwise one stored spin is taken.
        if (gm->getRaffleIsFree()) {
            _freeCountdown = kFreeSpinEvery;
            _player->raffleTS = Models::getTSNow();
        } else {
            _player->raffleTimes = std::max(0, _player->raffleTimes - 1);
        }
        // Gold and the used spin are saved together, so closing the dial during the landing loses
        // neither.
        _player->saveProfile();
        _freeAnnounced = false;
    }
    _timesLabel->setString(WhyClass::stringWithIntFunc(gm->getRaffleTimes()));
}

std::string DialLayer::freeSpinText(int s) const {
    // A wait of exactly 64800 seconds is not above the limit and reaches the next line, which also
    // writes it as 18:00:00.
    if (s > kFreeSpinEvery && GameManager::shared()->getRaffleTimes() < 1) return "18:00:00";
    if (s > 0) return clockText((s / 3600) % 24, (s / 60) % 60, s % 60);
    return "00:00:00";
}

void DialLayer::updateRaffleTime() {
    GameManager* gm = GameManager::shared();
    gm->boundRaffleState();
    // The text and the button use the value before this tick's decrement, so 00:00:01 is shown for
    // a full second before zero.
    int s = _freeCountdown;
    std::string text = freeSpinText(s);
    // Runs once for each wait that ends; the next payment arms it again.
    if (s <= 0 && !_freeAnnounced) {
        _freeAnnounced = true;
        _timesLabel->setString(WhyClass::stringWithIntFunc(gm->getRaffleTimes()));
    }
    // Touched only while the disk is idle, since during a spin the same button serves as the stop
    // button.
    if (_spinState == 0 && !_settling) setStartEnabled(gm->getRaffleTimes() > 0 || s <= 0);
    _freeCountdown = std::max(0, _freeCountdown - 1);
    _freeLabel->setString(text);
    _timesLabel->setString(WhyClass::stringWithIntFunc(gm->getRaffleTimes()));

    int today = Models::getTSToday();
    int now = Models::getTSNow();
    // True from 86400 seconds after `cjTS`; the day's ten videos are then restored and saved.
    if (static_cast<int64_t>(now) - _player->cjTS > kDay - 1) {
        _player->cjTimes = kVideosPerDay;
        _player->cjTS = today;
        _player->saveProfile();
    }
    if (_videoAreaOn) updateVideoArea(now);
}

void DialLayer::updateVideoArea(int now) {
    GameManager* gm = GameManager::shared();
    // The button needs both a video left today and the pause since the last one to be over.
    if (_player->cjTimes > 0 && now > gm->worldVideoReadyTS()) {
        _cooldown->setVisible(false);
        _videoMenu->setVisible(true);
        return;
    }
    if (!_cooldown->isVisible()) {
        _cooldown->setVisible(true);
        _videoMenu->setVisible(false);
    }
    if (_player->cjTimes <= 0) {
        // No video left today: the time until tomorrow's ten.
        int64_t left = std::max<int64_t>(0, static_cast<int64_t>(_player->cjTS) + kDay - now);
        // Held within one day, so the hours fit two digits: 5400 seconds left reads 01:30:00.
        int l = static_cast<int>(std::min<int64_t>(left, kDay));
        _cooldownLabel->setString(clockText(l / 3600, (l / 60) % 60, l % 60));
    } else {
        int r = gm->worldVideoReadyTS() - now;
        // A pause of 150 seconds reads 02:30.
        if (r < 0 || r > kLongestPause) r = 0;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d", r / 60, r % 60);
        _cooldownLabel->setString(buf);
    }
}

void DialLayer::openNewDialStore(engine::Ref*) {
    // Only asks for the video; the day's count is not changed here.
    if (_player->cjTimes <= 0) return;
    engine::log("[-%s]@[%s]", "openNewDialStore", "Classes/DialLayer");
    GameManager::shared()->fullAd_TV("1");
}

void DialLayer::closeDial(engine::Ref*) {
    engine::log("[-%s]@[%s]", "closeDial", "Classes/DialLayer");
    // Keeps the dial alive to the end of the method, since the removal may drop its last outside
    // reference.
    RefPtr<DialLayer> keep(this);
    // Both schedules stop before the dial leaves, so no step or tick runs on a closed dial.
    unschedule("updateRaffleTime");
    unscheduleUpdate();
    // Read while the dial is still attached; the world map is told only after the removal.
    auto* world = dynamic_cast<WorldScene*>(parent());
    removeFromParent(true);
    if (world) world->checkRaffleTimes();
}

bool DialLayer::onBackKey() {
    closeDial();
    return true;
}

// Swallows the key without acting, so the screen below does not respond to it.
bool DialLayer::onMenuKey() { return true; }
