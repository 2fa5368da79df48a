// The world map's overlays: the panel of a tapped map, entering a map, the new player's
// notice, the quit question, the back and menu keys, and the video reward.
#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/FitText.h"
#include "Classes/ui/MaskLayer.h"
#include "Classes/ui/Overlay.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "Classes/world/AboutLayer.h"
#include "Classes/world/DialLayer.h"
#include "Classes/world/SetupLayer.h"
#include "Classes/world/TranScene.h"
#include "Classes/world/WorldScene.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

using engine::RefPtr;

namespace {

void playFx(int n) { GameManager::shared()->playFx(n); }

// Gives -1 for a null sender or one that is not a node. None of the new player's notice buttons
// has that number, so confirmRookie() ignores such a sender.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->tag() : -1;
}

RefPtr<engine::Sprite> frameAt(const std::string& frame, float x, float y) {
    auto s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(x, y);
    return s;
}

// A tag of -1 leaves the item's own tag alone. Pass a real one whenever the callback tells its
// buttons apart through tagOf().
RefPtr<ScaleMenuItem> button(const std::string& frame, float x, float y, engine::MenuCallback cb,
                             int tag = -1) {
    auto item = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::createWithSpriteFrameName(frame).get(),
                                                    nullptr, std::move(cb));
    item->setPosition(x, y);
    if (tag != -1) item->setTag(tag);
    return item;
}

// The panels' texts are set at 27 points; a text too long for its box at that size is set
// smaller so that none of it runs out of the box.
constexpr float kPanelTextSize = 27;
// The open map's second line stands alone under the description, inside the panel's frame.
constexpr float kSecondLineWidth = 416;

RefPtr<engine::Label> blackText(const std::string& text, engine::Size box, engine::TextAlign align) {
    auto label = fittext::boxed(text, "Helvetica", kPanelTextSize, box, align);
    label->setColor({0, 0, 0});
    return label;
}

}  // namespace

// Looks up the tapped map twice under the same key: its saved state in the player's dictionary and
// its texts in the modes dictionary. The state's "unlock" flag then picks the panel. The mask is
// the panel's host and carries the panel tag, so removing that one child closes everything.
void WorldScene::choseMode(engine::Ref* sender) {
    engine::log("[-%s]@[%s]", "choseMode", "Classes/WorldScene");
    playFx(101);
    int map = tagOf(sender);
    std::string key = WhyClass::stringWithIntFunc(map);
    engine::Dict* state = _player->mapDict->dictFor(key);
    engine::Array* entry = _modesDict->arrayFor(key);
    // A panel that is already open also ends the call here, so there is at most one. The tap sound
    // has been played by then, even if nothing opens.
    if (!state || !entry || getChildByTag(kPanelTag)) return;
    bool unlocked = state->get("unlock").asBool();

    auto mask = MaskLayer::create();
    addChild(mask.get(), 2, kPanelTag);
    if (unlocked)
        showUnlockedPanel(mask.get(), map, entry, dynamic_cast<engine::MenuItem*>(sender));
    else
        showLockedPanel(mask.get(), map, entry);
}

// The entry's fields are used by position: 0 is the description and 1 the line under it, while the
// locked panel uses 2 and the map button's place is in 3. Reordering them in the modes data would
// mix up texts and positions.
void WorldScene::showUnlockedPanel(engine::Node* host, int map, engine::Array* entry,
                                   engine::MenuItem* tapped) {
    auto panel = engine::Sprite::createWithSpriteFrameName("bg_enter.png");
    panel->setPosition(WhyClass::whypFunc(160, 242));
    host->addChild(panel.get());
    std::string n = WhyClass::stringWithIntFunc(map);

    panel->addChild(frameAt("md_icon" + n + ".png", 60, 324).get());
    engine::Dict* state = _player->mapDict->dictFor(n);
    // The best score is handed over as stored text, with "0" standing in when the map has no
    // state.
    auto best = engine::DigitLabel::create(state ? state->stringFor("highScore") : "0", "main_number1.png",
                                           15, 30, '0');
    best->setAnchorPoint({0, 0.5f});
    best->setPosition(330, 325.5f);
    panel->addChild(best.get());
    panel->addChild(frameAt("nameb" + n + ".png", 162, 327).get());

    auto description = blackText(entry->at(0).asString(), {285, 150}, engine::TextAlign::kLeft);
    // Anchored at its top left corner, so the text box hangs down from this point.
    description->setAnchorPoint({0, 1});
    description->setPosition(159, 270);
    panel->addChild(description.get());
    auto second = fittext::line(entry->at(1).asString(), "Helvetica", kPanelTextSize, kSecondLineWidth);
    second->setColor({0, 0, 0});
    second->setAnchorPoint({0.5f, 0.5f});
    second->setPosition(240, 108);
    panel->addChild(second.get());

    // The settlement as the map's button shows it.
    auto* item = dynamic_cast<engine::MenuItemSprite*>(tapped);
    auto* shown = item ? dynamic_cast<engine::Sprite*>(item->normalImage()) : nullptr;
    // Taking the frame from the button's picture spares working out the level again and keeps both
    // in step. Only the frame is taken, so the name attached to the button's picture does not come
    // along. Without a usable sender an empty sprite fills the place.
    auto level =
        shown ? engine::Sprite::createWithSpriteFrame(shown->displayFrame()) : engine::Sprite::create();
    level->setPosition(84, 213);
    panel->addChild(level.get());

    // The enter button carries the map number as its tag because startMode() learns the map from
    // its sender alone. The back button needs no tag.
    auto menu = engine::Menu::create(
        {button("button_enterback.png", 108, 52.5f, [this](engine::Ref* s) { cancelChoseMode(s); }),
         button(
             "button_enterin.png", 327, 52.5f, [this](engine::Ref* s) { startMode(s); }, map)});
    menu->setPosition(0, 0);
    panel->addChild(menu.get());
}

void WorldScene::showLockedPanel(engine::Node* host, int map, engine::Array* entry) {
    auto panel = engine::Sprite::createWithSpriteFrameName("bg_lock.png");
    panel->setPosition(WhyClass::whypFunc(160, 264));
    host->addChild(panel.get());
    panel->addChild(frameAt("nameb" + WhyClass::stringWithIntFunc(map) + ".png", 228, 195).get());
    // The third field of the entry is the text shown for a locked map. This panel has only a back
    // button, so a locked map cannot be entered from it.
    auto rule = blackText(entry->at(2).asString(), {192, 75}, engine::TextAlign::kLeft);
    rule->setAnchorPoint({0, 1});
    rule->setPosition(153, 166.5f);
    panel->addChild(rule.get());
    auto menu = engine::Menu::create(
        {button("button_backlong_world.png", 192, 52.5f, [this](engine::Ref* s) { cancelChoseMode(s); })});
    menu->setPosition(0, 0);
    panel->addChild(menu.get());
}

// Once the tagged mask is gone, choseMode() can open a panel again.
void WorldScene::cancelChoseMode(engine::Ref*) {
    playFx(101);
    removeChildByTag(kPanelTag, true);
}

// The one way into a board, used by the panel's enter button, the tutorial button and the notice.
// The map number has to be set before the scene is replaced, because the transition is only told
// to open a board and the board takes its map from the game manager.
void WorldScene::startMode(engine::Ref* sender) {
    engine::log("[-%s]@[%s]", "startMode", "Classes/WorldScene");
    // The world map is already on its way out: a second tap must not choose a second map.
    if (_leaving) return;
    playFx(101);
    int map = tagOf(sender);
    GameManager::shared()->setMapNumber(map);
    // Entering a real map ends the new player state and makes this the button that pulses on the
    // next visit. The tutorial, map 0, changes neither, so a new player who goes there still
    // counts as new.
    if (map != 0) {
        engine::SettingsStore::shared().setIntegerForKey("lastGame", map);
        _player->isRookie = false;
        _player->saveProfile();
    }
    _leaving = true;
    // The keys are switched off as well, so that back or menu cannot open an overlay on a screen
    // that is being replaced.
    setKeypadEnabled(false);
    engine::Director::shared().replaceScene(TranScene::sceneWithScene(kScenes::kBoard));
}

// Puts a turning light on the map and the notice on a mask above it. The light is a separate child
// with its own tag, so closing the notice takes two removals, as confirmRookie() does.
void WorldScene::showRookieNotice() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Rookie.plist");
    auto light = frameAt("rookielight.png", kTutorialX, kTutorialY);
    addChild(light.get(), 0, kRookieLightTag);
    // 90 degrees in two seconds makes a full turn every eight.
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0, 90)));

    auto mask = MaskLayer::create();
    addChild(mask.get(), 2, kRookieTag);
    auto bg = frameAt("noticebg.png", 0, 0);
    bg->setPosition(WhyClass::whypFunc(160, 230));
    mask->addChild(bg.get());
    _rookieText = frameAt("noticetext2.png", 210, 153);
    bg->addChild(_rookieText.get());

    auto cb = [this](engine::Ref* s) { confirmRookie(s); };
    auto ok = button("notice_ok.png", 210, 51, cb, 3);
    // The ok button starts hidden and is shown by confirmRookie() when the player picks "later"
    // and the other two buttons go away.
    ok->setVisible(false);
    _rookieMenu = engine::Menu::create(
        {button("notice_later.png", 120, 51, cb, 1), button("notice_enter.png", 300, 51, cb, 2), ok});
    _rookieMenu->setPosition(0, 0);
    bg->addChild(_rookieMenu.get());
}

// The notice has two steps. "Later" only swaps the buttons and the text, and the player stays
// marked as new until ok is pressed, so leaving the game in between brings the notice back next
// time.
void WorldScene::confirmRookie(engine::Ref* item) {
    switch (tagOf(item)) {
        case 1:
            // "Later" first says where the tutorial can be found again.
            for (int t : {2, 1})
                if (engine::Node* n = _rookieMenu->getChildByTag(t)) n->setVisible(false);
            if (engine::Node* n = _rookieMenu->getChildByTag(3)) n->setVisible(true);
            _rookieText->setDisplayFrameName("noticetext1.png");
            break;
        case 2:
            // The tutorial button stands in as the sender, since its tag 0 is the map to enter.
            startMode(_tutorialButton.get());
            break;
        case 3:
            // Saved at once, because init() reads this flag to decide whether the notice appears.
            _player->isRookie = false;
            _player->saveProfile();
            removeChildByTag(kRookieLightTag, true);
            removeChildByTag(kRookieTag, true);
            break;
        default:
            break;
    }
}

// The tag tells whether the layer is open, so the same call opens and closes it. quit() and the
// menu key count on this.
void WorldScene::showSetup(engine::Ref*) {
    engine::log("[-%s]@[%s]", "showSetup", "Classes/WorldScene");
    playFx(101);
    if (getChildByTag(kSetupTag))
        removeChildByTag(kSetupTag, true);
    else
        openSetupLayer();
}

void WorldScene::showAbout(engine::Ref*) {
    engine::log("[-%s]@[%s]", "showAbout", "Classes/WorldScene");
    playFx(101);
    if (getChildByTag(kAboutTag))
        removeChildByTag(kAboutTag, true);
    else
        openAboutLayer();
}

void WorldScene::openDial(engine::Ref*) {
    engine::log("[-%s]@[%s]", "openDial", "Classes/WorldScene");
    playFx(101);
    openDialLayer();
}

void WorldScene::openSetupLayer() {
    // A layer that could not be created is not added, which leaves the tag free for the next try.
    if (auto layer = SetupLayer::create()) addChild(layer.get(), world::kSetupZ, kSetupTag);
}

void WorldScene::openAboutLayer() {
    if (auto layer = AboutLayer::create()) addChild(layer.get(), world::kAboutZ, kAboutTag);
}

void WorldScene::openDialLayer() {
    // Unlike settings and about, the dial is no toggle: asking for it while it is open changes
    // nothing.
    if (getChildByTag(world::kDialTag)) return;
    if (auto dial = DialLayer::create()) addChild(dial.get(), world::kDialZ, world::kDialTag);
}

// The cases run from the most to the least pressing. The new player's notice cannot be dismissed
// with this key and only gives a sound, a map panel closes, and then the open overlays are asked
// in their set order. If none of them takes the key, quit() decides.
bool WorldScene::keyBackClicked() {
    engine::log("Android- KeyBackClicked!");
    if (getChildByTag(kRookieTag)) {
        playFx(105);
    } else if (getChildByTag(kPanelTag)) {
        removeChildByTag(kPanelTag, true);
    } else if (!Overlay::sendBack(this, world::kBackKeyOrder)) {
        quit();
    }
    return true;
}

// An open map panel refuses this key with a sound. Otherwise the overlays are asked first, and if
// none takes it, about is removed and settings is toggled.
bool WorldScene::keyMenuClicked() {
    engine::log("Android- keyMenuClicked!");
    if (getChildByTag(kPanelTag)) {
        playFx(105);
        return true;
    }
    if (Overlay::sendMenu(this, world::kMenuKeyOrder)) return true;
    if (getChildByTag(kAboutTag)) removeChildByTag(kAboutTag, true);
    showSetup();
    return true;
}

// Closes one thing per call, so repeated presses work back step by step. With nothing else open,
// the first call shows the question and the second takes it away again.
void WorldScene::quit() {
    if (getChildByTag(kAboutTag)) {
        removeChildByTag(kAboutTag, true);
        // showSetup() is a toggle, so going back from about opens settings if it is closed.
        showSetup();
    } else if (getChildByTag(kSetupTag)) {
        playFx(101);
        removeChildByTag(kSetupTag, true);
    } else if (_quitDialog) {
        _quitDialog->removeFromParent(true);
        // The pointer is what says the question is open, as the dialog has no tag. Left set, it
        // would make the next call try to close a dialog that is already gone.
        _quitDialog = nullptr;
    } else {
        playFx(101);
        showQuitDialog();
    }
}

void WorldScene::showQuitDialog() {
    _quitDialog = MaskLayer::create();
    // Order 3 puts the question above the map panel, settings and about, which are at 2.
    addChild(_quitDialog.get(), 3);
    auto bg = engine::Sprite::createWithSpriteFrameName("noticebg.png");
    bg->setPosition(WhyClass::whypFunc(160, 230));
    _quitDialog->addChild(bg.get());
    auto question = engine::Label::create("您确定要退出游戏吗？", "Helvetica", 32, {320, 50},
                                          engine::TextAlign::kCenter, engine::VerticalAlign::kCenter);
    question->setColor({0, 0, 0});
    question->setAnchorPoint({0.5f, 0.5f});
    question->setPosition(bg->contentSize().width / 2, bg->contentSize().height / 2 + 30);
    bg->addChild(question.get());
    auto cb = [this](engine::Ref* s) { confirmQuit(s); };
    auto menu =
        engine::Menu::create({button("quit_n.png", 120, 51, cb, 1), button("quit_y.png", 300, 51, cb, 2)});
    menu->setPosition(0, 0);
    bg->addChild(menu.get());
}

void WorldScene::confirmQuit(engine::Ref* item) {
    playFx(101);
    // Staying runs through quit(), which finds the open question and removes it.
    if (tagOf(item) == 1)
        quit();
    else
        GameManager::shared()->bridge()->c2d_exit_game();
}

// Turns one watched video into one spin and uses up one of the day's ten. At zero nothing is paid
// or saved.
void WorldScene::reward(int) {
    if (_player->cjTimes <= 0) return;
    _player->raffleTimes = WhyClass::addClampedFunc(_player->raffleTimes, 1);
    _player->cjTimes -= 1;
    _player->saveProfile();
    // The count has already been lowered, so 7, 4 and 1 are reached after the third, sixth and
    // ninth video since the counter was set to 10. Each of these moves the ready time for the next
    // video to 300 seconds from now.
    if (_player->cjTimes == 7 || _player->cjTimes == 4 || _player->cjTimes == 1)
        GameManager::shared()->setWorldVideoReadyTS(Models::getTSNow() + 300);
}
