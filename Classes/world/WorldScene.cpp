/*
 * Builds the world map screen and keeps it current while it is shown. scene() creates the layer,
 * whose init() loads the picture frames, renews the daily video counters when due, and builds the
 * top bar, map buttons and tutorial button from the player's saved map states and the modes
 * dictionary. After that update() moves the clouds and rewrites the coin count every frame, while
 * a one-second timer refreshes the dial button's badge. Map buttons carry their map number as tag,
 * and the tap handlers read the map from it. The player object belongs to the game manager's side
 * and is only pointed to here.
 */
#include "Classes/world/WorldScene.h"

#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/shell/Tovira_android.h"
#include "Classes/ui/Cloud.h"
#include "Classes/ui/MaskLayer.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

using engine::RefPtr;

namespace {

// The layer last registered by scene(). It is a plain pointer that keeps nothing alive, so the
// destructor has to clear it.
WorldScene* gCurrentWorld = nullptr;

}  // namespace

// When set-up fails the scene is still returned, only without a layer, and the earlier
// registration stays as it was. A layer made through create() alone is not registered, so shared()
// does not return it.
RefPtr<engine::Scene> WorldScene::scene() {
    auto s = engine::Scene::create();
    if (auto layer = create()) {
        s->addChild(layer.get(), 0, kLayerTag);
        gCurrentWorld = layer.get();
        // A watched video of the world map pays through the current world screen, if any.
        Tovira_android::setWorldReward([](int amount) {
            // The screen is looked up when the reward arrives instead of being captured, because
            // the callback can outlive the layer that set it. With no world alive the reward is
            // dropped.
            if (WorldScene* world = WorldScene::shared()) world->reward(amount);
        });
    }
    return s;
}

RefPtr<WorldScene> WorldScene::create() {
    auto w = engine::makeRef<WorldScene>();
    if (!w->init()) return nullptr;
    return w;
}

WorldScene* WorldScene::shared() { return gCurrentWorld; }

WorldScene::~WorldScene() {
    // A new world can be registered before the old one is destroyed. The comparison keeps the old
    // layer from wiping out its successor's registration.
    if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

// The limits are tested from the highest down, so the first one met decides: 1600000 fails the
// first two and gives main_blevel3.png, while 49999 falls through to main_blevel7.png. An empty
// board gives the unlock picture whatever the score.
std::string WorldScene::levelFrameFor(int score, bool begun) {
    if (!begun) return "main_blevelunlock.png";
    if (score > 2999999) return "main_blevel1.png";
    if (score >= 2000000) return "main_blevel2.png";
    if (score >= 1500000) return "main_blevel3.png";
    if (score >= 1000000) return "main_blevel4.png";
    if (score >= 300000) return "main_blevel5.png";
    if (score >= 50000) return "main_blevel6.png";
    return "main_blevel7.png";
}

// Each character stands for one of three stars, drawn as a digit from star.png. The limits are
// exclusive: 500000 still gives 000, and 500001 gives 100.
std::string WorldScene::starTextFor(int highScore) {
    if (highScore > 10000000) return "111";
    if (highScore > 2000000) return "110";
    if (highScore > 500000) return "100";
    return "000";
}

bool WorldScene::init() {
    setKeypadEnabled(true);
    _player = GameManager::shared()->player();
    _winSize = engine::Director::shared().visibleSize();
    engine::log("[-%s]@[%s]", "init", "Classes/WorldScene");
    engine::log("winsize:%f,%f", _winSize.width, _winSize.height);

    auto& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("Layout.plist");
    frames.addSpriteFramesWithFile("WorldScene.plist");
    _modesDict = RefPtr<engine::Dict>(GameManager::shared()->data().modes());
    // Created before the build steps because both button builders add their items to it. It joins
    // the map area once they are done.
    _modeMenu = engine::Menu::create();

    // The video counters start over once a day has passed since they were last reset.
    GameManager::shared()->boundRaffleState();
    int today = Models::getTSToday();
    int now = Models::getTSNow();
    // Widening to 64 bits keeps the subtraction from overflowing whatever time is stored. A
    // difference of 86399 keeps the counters, 86400 renews them.
    if (static_cast<int64_t>(now) - _player->cjTS > 86399) {
        // reward() takes one off for each paid video and pays nothing at 0, so this allows ten
        // until the next renewal.
        _player->cjTimes = 10;
        _player->spRewords = 10;
        _player->cjTS = today;
        _player->saveProfile();
    }

    float w = _winSize.width, h = _winSize.height;
    auto bg = engine::Sprite::create("bg_worldmap.png");
    bg->setPosition(w / 2, h / 2);
    addChild(bg.get());

    // The map area is the 480 x 720 board of buttons, centred whatever the window height.
    auto area = engine::Sprite::create("blank.png", engine::Rect(0, 0, 480, 720));
    area->setContentSize({480, 720});
    area->setPosition(w / 2, h / 2);
    addChild(area.get());
    _mapArea = area;

    buildTopBar();
    buildMapButtons();
    buildTutorialButton();
    // With the menu at the area's origin, a button's position is also its position in the area,
    // which is what lets the stars be placed from it.
    _modeMenu->setPosition(0, 0);
    _mapArea->addChild(_modeMenu.get());

    auto setupItem = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::create("setup.png").get(), nullptr,
                                                         this, &WorldScene::showSetup);
    setupItem->setPosition(WhyClass::whypFunc(65, 40));
    auto setupMenu = engine::Menu::create({setupItem});
    setupMenu->setPosition(0, 0);
    addChild(setupMenu.get());

    addCloud(kCloud1Tag, 0);

    scheduleUpdate();
    schedule(
        "checkRaffleTimes", [this](float) { checkRaffleTimes(); }, 1.0f);

    // The notice relies on the tutorial button built above: its enter button hands that item to
    // startMode().
    if (_player->isRookie) showRookieNotice();
    return true;
}

void WorldScene::buildTopBar() {
    auto bar = engine::Sprite::createWithSpriteFrameName("bg_main_bar.png");
    bar->setPosition(WhyClass::whypFunc(120, 450));
    addChild(bar.get());

    _goldLabel = engine::DigitLabel::create(WhyClass::stringWithIntFunc(_player->gold), "main_number1.png",
                                            15, 30, '0');
    _goldLabel->setAnchorPoint({0, 0.5f});
    _goldLabel->setPosition(WhyClass::whypFunc(154, 450));
    addChild(_goldLabel.get());

    // Placing never uses up moves, so the move counter is the infinity sign.
    auto infinity = engine::Sprite::createWithSpriteFrameName("infin.png");
    infinity->setPosition(WhyClass::whypFunc(81, 450));
    addChild(infinity.get());

    // Kept as a member because checkRaffleTimes() hangs the badge on this button's picture.
    _dialButton = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::create("button_j.png").get(), nullptr,
                                                      this, &WorldScene::openDial);
    _dialButton->setPosition(WhyClass::whypFunc(271, 450));
    auto dialMenu = engine::Menu::create({_dialButton});
    dialMenu->setPosition(0, 0);
    addChild(dialMenu.get());
    engine::log("button_j ok");
}

void WorldScene::buildMapButtons() {
    // startMode() stores the last map entered under this key but leaves out the tutorial, so the
    // default 0 means no other map has been entered yet.
    int lastGame = engine::SettingsStore::shared().getIntegerForKey("lastGame", 0);
    for (const auto& [key, value] : *_modesDict) {
        engine::Dict* state = _player->mapDict->dictFor(key);
        engine::Array* entry = value.asArray();
        // The tutorial has its own button and no saved state; anything else without a saved
        // state is not a map the player can reach.
        if (!state || !entry) {
            if (key != "0") engine::log("modes.plist: map %s has no saved state", key.c_str());
            continue;
        }
        int map = WhyClass::intFromStringFunc(key);
        bool unlocked = state->get("unlock").asBool();
        RefPtr<engine::Sprite> picture;
        if (unlocked) {
            engine::Dict* board = state->dictFor("chessboardDict");
            bool begun = board && !board->empty();
            // The picture follows "score" while the stars below follow "highScore", so a map can
            // show a small settlement together with three stars.
            picture = engine::Sprite::createWithSpriteFrameName(
                levelFrameFor(WhyClass::intFromDictFunc(state, "score"), begun));
        } else {
            picture = engine::Sprite::create("blank.png", engine::Rect(0, 0, 120, 126));
            picture->setContentSize({120, 126});
            auto lock = engine::Sprite::createWithSpriteFrameName("lock1.png");
            lock->setPosition(60, 48);
            picture->addChild(lock.get());
        }
        auto name = engine::Sprite::createWithSpriteFrameName("name" + key + ".png");
        name->setPosition(60, 3);
        picture->addChild(name.get(), 0, 2);
        picture->setTag(map);

        auto button =
            ScaleMenuItem::itemFromNormalSprite(picture.get(), nullptr, this, &WorldScene::choseMode);
        engine::Point at = WhyClass::stringToPointFunc(entry->at(3).asString());
        // The fourth field of the entry is the button's place, scaled by 1.5 to the map area: a
        // stored 100, 200 becomes 150, 300.
        button->setPosition(at.x * 1.5f, at.y * 1.5f);
        _modeMenu->addItem(button.get(), 0, map);

        if (unlocked) {
            auto stars = engine::DigitLabel::create(
                starTextFor(WhyClass::intFromDictFunc(state, "highScore")), "star.png", 30, 31, '0');
            stars->setAnchorPoint({0.5f, 0.5f});
            stars->setPosition(button->position().x, button->position().y - 90);
            // The stars go into the map area and not onto the button, so they keep still while the
            // button pulses.
            _mapArea->addChild(stars.get());
        }
        if (map == lastGame) {
            // One pulse lasts two seconds, one growing to 1.2 and one shrinking back, and marks
            // the map entered last.
            button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(1.0, 1.2f), engine::ScaleTo::create(1.0, 1.0f))));
        }
    }
}

// Tag 0 is the tutorial's map number. The item calls startMode() directly, so no panel opens
// first.
void WorldScene::buildTutorialButton() {
    auto picture = engine::Sprite::createWithSpriteFrameName("main_blevel7.png");
    auto name = engine::Sprite::createWithSpriteFrameName("name0.png");
    name->setPosition(60, 3);
    picture->addChild(name.get(), 0, 2);
    picture->setTag(0);
    auto button = ScaleMenuItem::itemFromNormalSprite(picture.get(), nullptr, this, &WorldScene::startMode);
    button->setPosition(kTutorialX, kTutorialY);
    _modeMenu->addItem(button.get(), 0, 0);
    _tutorialButton = button;
}

void WorldScene::addCloud(int tag, float x) {
    auto cloud = Cloud::create(Cloud::Return::kWrap, [] { return std::string("bg_main_cloud.png"); });
    cloud->setPosition(x, _winSize.height / 2);
    // Order 1 puts the clouds over the map at 0 and under the panels at 2. The tag is how update()
    // finds them again.
    addChild(cloud.get(), 1, tag);
}

void WorldScene::update(float dt) {
    _goldLabel->setString(WhyClass::stringWithIntFunc(_player->gold));
    // The second strip follows once the first has begun to leave, so the sky is never bare.
    if (auto* first = dynamic_cast<Cloud*>(getChildByTag(kCloud1Tag))) {
        first->drift(dt);
        if (first->position().x <= 0 && !getChildByTag(kCloud2Tag)) addCloud(kCloud2Tag, _winSize.width);
    }
    // Looked up after the step above, so a strip added in this frame also drifts in it and does
    // not start one step behind the first.
    if (auto* second = dynamic_cast<Cloud*>(getChildByTag(kCloud2Tag))) second->drift(dt);
}

// The badge label doubles as the sign that a badge exists. Going from 0 to 2 spins builds badge
// and label, 2 to 3 only changes the text, and 3 to 0 removes both.
void WorldScene::checkRaffleTimes() {
    GameManager::shared()->boundRaffleState();
    int n = GameManager::shared()->getRaffleTimes();
    auto* button = dynamic_cast<engine::MenuItemSprite*>(_dialButton.get());
    engine::Node* picture = button ? button->normalImage() : nullptr;
    if (!picture) return;
    if (n > 0) {
        if (_badgeLabel) {
            _badgeLabel->setString(WhyClass::stringWithIntFunc(n));
            return;
        }
        auto badge = engine::Sprite::create("cj_bg_n.png");
        badge->setScale(0.85f);
        badge->setPosition(105, 43.5f);
        picture->addChild(badge.get());
        _badgeLabel = engine::Label::create(WhyClass::stringWithIntFunc(n), "Helvetica", 15);
        _badgeLabel->setAnchorPoint({0.5f, 0.5f});
        _badgeLabel->setPosition(104.25f, 46.5f);
        picture->addChild(_badgeLabel.get());
    } else if (!picture->children().empty()) {
        // The badge and its label are the only children this class gives the picture, so clearing
        // all of them is enough. The pointer must be reset too, or the next positive count would
        // write to a label that is no longer on screen.
        picture->removeAllChildren();
        _badgeLabel = nullptr;
    }
}
