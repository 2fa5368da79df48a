// The board screen's heads-up display: the top bar with coins, score and the map badge, the
// current item, the hint line, the drifting cloud, the video offer with its cool-down, and the
// weather of the rainy and snowy maps.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/board/StoreLayer.h"
#include "Classes/player/Models.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/Cloud.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"

using engine::Point;
using engine::RefPtr;

namespace {

/// How long the video offer rests after a video was asked for, in seconds.
constexpr int kVideoCoolDown = 300;
/// The cloud is drawn four times its picture's size.
constexpr float kCloudScale = 4.0f;
constexpr engine::Color3B kTipTextColour{96, 62, 32};
constexpr int kTipBarZ = 3;

RefPtr<engine::Sprite> frameSprite(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

// The normal and the pressed look use the same frame but need two sprites, since a node can have
// only one parent.
RefPtr<ScaleMenuItem> button(const char* frame, engine::MenuCallback cb) {
    return ScaleMenuItem::itemFromNormalSprite(frameSprite(frame).get(), frameSprite(frame).get(),
                                               std::move(cb));
}

/// A menu whose items stand at their own positions in the parent's space.
RefPtr<engine::Menu> menuAtOrigin() {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    return menu;
}

// below(2) gives 0 or 1, so the name is fx_cl1.png or fx_cl2.png. addHudExtras also hands this
// function itself to the cloud.
std::string cloudFrame() {
    char name[16];
    std::snprintf(name, sizeof name, "fx_cl%u.png", engine::LookRandom::below(2) + 1);
    return name;
}

}  // namespace

// Needs _player and _boardNode to be set, as it reads the figures and hangs the preview on the
// board. It must run before addHudExtras, which adds to _topBar, and before update, which writes
// to the labels without testing them.
void GameScene::buildHud() {
    engine::Size win = engine::Director::shared().visibleSize();
    auto bg = frameSprite("bg_main.png");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg.get(), -1);

    _topBar = frameSprite("main_bar.png");
    _topBar->setPosition(WhyClass::whypFunc(160, 434));
    addChild(_topBar.get(), 1);
    auto digits = [](int n) {
        return engine::DigitLabel::create(WhyClass::stringWithIntFunc(n), "main_number1.png", 15, 30, '0');
    };
    _goldLabel = digits(_player->gold);
    // Coins are anchored on the left and grow to the right; the score is anchored on the right, so
    // its last digit stays at x 144 however long the number gets.
    _goldLabel->setAnchorPoint({0, 0.5f});
    _goldLabel->setPosition(351, 75);
    _topBar->addChild(_goldLabel.get(), 3);
    _scoreLabel = digits(_player->score);
    _scoreLabel->setAnchorPoint({1, 0.5f});
    _scoreLabel->setPosition(144, 75);
    _topBar->addChild(_scoreLabel.get(), 3);
    // Placing never spends moves: the infinity sign stands where a move count would be.
    _infinity = frameSprite("infin.png");
    _infinity->setPosition(121.5f, 27);
    _topBar->addChild(_infinity.get(), 0);
    _moveLabel = digits(_player->move);
    _moveLabel->setAnchorPoint({1, 0.5f});
    _moveLabel->setPosition(144, 27);
    // Hidden but still built, because update and refreshUI go on writing the move count to it.
    _moveLabel->setVisible(false);
    _topBar->addChild(_moveLabel.get(), 3);

    auto pause = button("button_pause.png", [this](engine::Ref* s) { goBack(s); });
    pause->setPosition(WhyClass::whypFunc(299, 18));
    auto store = button("button_store.png", [this](engine::Ref*) { openStore(); });
    store->setPosition(WhyClass::whypFunc(240, 18));
    _barMenu = menuAtOrigin();
    // Tags 1 and 2 are how other methods find these buttons: showEndMenu hides both, and
    // setStoreButtonEnabled looks for 2.
    _barMenu->addItem(pause.get(), 0, 1);
    _barMenu->addItem(store.get(), 0, 2);
    _topBar->addChild(_barMenu.get());

    // The same point as the bar's centre. The item (z 4) lies over its effect (z 3), and both lie
    // over the bar (z 1).
    Point hand = WhyClass::whypFunc(160, 434);
    _unitGrid = Grid::create("null.png", 0, 0, 0);
    _unitGrid->setAnchorPoint({0.5f, 0.5f});
    _unitGrid->setPosition(hand);
    addChild(_unitGrid.get(), 4);
    _unitFx = frameSprite("null.png");
    _unitFx->setPosition(hand);
    addChild(_unitFx.get(), 3);

    // The digit strip begins at '1', not at '0' as for coins and score.
    _hintDigits = engine::DigitLabel::create("", "main_number2.png", 20, 36, '1');
    _hintDigits->setAnchorPoint({0, 0.5f});
    _hintDigits->setPosition(WhyClass::whypFunc(16, 374));
    addChild(_hintDigits.get(), 1);
    _hintSprite = engine::Sprite::create();
    _hintSprite->setAnchorPoint({0, 0.5f});
    // Same place as the digits, so the two share one hint line.
    _hintSprite->setPosition(WhyClass::whypFunc(16, 374));
    addChild(_hintSprite.get(), 1);

    _previewGrid = Grid::create("main_add.png", 0, 0, 0);
    _previewGrid->showFrame("main_add.png");
    _previewGrid->setAnchorPoint({0.5f, 0.5f});
    auto picture = engine::Sprite::create();
    picture->setScale(0.8f);
    picture->setPosition(37.5f, 37.5f);
    // Tag 4 is what setDemoCrystal uses to find this picture and give it the frame of the item in
    // hand.
    _previewGrid->addChild(picture.get(), 0, 4);
    _previewGrid->setVisible(false);
    _boardNode->addChild(_previewGrid.get(), 100);

    _tipBar = frameSprite("bg_tips2.png");
    _tipBar->setPosition(WhyClass::whypFunc(160, 60));
    // On short windows the bar reaches over the bottom row: it is drawn above the board (z 2)
    // so the line can always be read.
    addChild(_tipBar.get(), kTipBarZ);
    _tipLabel = engine::Label::create("", "Helvetica", 21);
    // The bar is light: the hint reads in the board's dark brown.
    _tipLabel->setColor(kTipTextColour);
    engine::Size bar = _tipBar->contentSize();
    _tipLabel->setPosition(bar.width / 2, bar.height / 2);
    _tipBar->addChild(_tipLabel.get(), 0);

    const char* weather = _mapNumber == 3   ? "rain_iphone.plist"
                          : _mapNumber == 8 ? "snow_iphone.plist"
                                            : nullptr;
    // The assignment is part of the test: when the effect can't be created, _weather stays null
    // and nothing is added.
    if (weather && (_weather = engine::ParticleSystem::create(weather))) {
        _weather->setPosition(_mapNumber == 3 ? 100.0f : 0.0f, win.height / 2);
        addChild(_weather.get(), 102);
    }
}

void GameScene::addHudExtras() {
    engine::Size win = engine::Director::shared().visibleSize();
    // Map 0 gets no badge.
    if (_mapNumber != 0) {
        char badge[20];
        std::snprintf(badge, sizeof badge, "md_icon%i.png", _mapNumber);
        auto icon = frameSprite(badge);
        icon->setPosition(48, 27);
        _topBar->addChild(icon.get(), 100);
    }

    _cloud = Cloud::create(Cloud::Return::kPark, cloudFrame);
    _cloud->setPosition(0, win.height / 2);
    _cloud->setOpacity(150);
    _cloud->setScale(kCloudScale);
    addChild(_cloud.get(), 101);

    auto sp = button("jiet_btn_7.png", [this](engine::Ref* s) { openSp(s); });
    sp->setPosition(WhyClass::whypFunc(250, 374));
    _spMenu = menuAtOrigin();
    _spMenu->addItem(sp.get(), 0, 2);
    // Both video buttons and the clock start hidden; tickVideoOffer decides which of them to show.
    _spMenu->setVisible(false);
    addChild(_spMenu.get());
    auto sp1 = button("bt_bs.png", [this](engine::Ref* s) { openSp1(s); });
    sp1->setPosition(WhyClass::whypFunc(155, 374));
    _spMenu1 = menuAtOrigin();
    _spMenu1->addItem(sp1.get(), 0, 3);
    _spMenu1->setVisible(false);
    addChild(_spMenu1.get());

    _videoCD = frameSprite("jiet_3.png");
    _videoCD->setPosition(WhyClass::whypFunc(230, 374));
    _videoCD->setVisible(false);
    addChild(_videoCD.get(), 0);
    _videoCDLabel = engine::Label::create("00:00", "Helvetica", 21);
    _videoCDLabel->setPosition(WhyClass::whypFunc(110, 20));
    _videoCD->addChild(_videoCDLabel.get());
}

void GameScene::loadTips() {
    _tips = GameManager::shared()->data().tips();
    // The shown tips are kept as indices into _tips, so they mean nothing once the list is
    // replaced.
    _stringTipsShown.clear();
}

// The labels are tested, so this can be called before the bar is built. An open store gets the new
// gold as well, since it shows its own copy.
void GameScene::refreshUI() {
    if (_goldLabel) _goldLabel->setString(WhyClass::stringWithIntFunc(_player->gold));
    if (_moveLabel) _moveLabel->setString(WhyClass::stringWithIntFunc(_player->move));
    if (_scoreLabel) _scoreLabel->setString(WhyClass::stringWithIntFunc(_player->score));
    if (auto* store = dynamic_cast<StoreLayer*>(getChildByTag(board::kStoreTag)))
        store->setGold(_player->gold);
}

// Used as the last step of a delayed action, as in showResults, where the layer waits hidden for 3
// seconds. The figures are refreshed even for a null layer.
void GameScene::showLayer(engine::Node* layer) {
    if (layer) layer->setVisible(true);
    refreshUI();
}

void GameScene::playFx(int n) { GameManager::shared()->playFx(n); }

// The sound's number travels in the pointer value itself; data points to nothing and must not be
// dereferenced.
void GameScene::playFxs(engine::Node*, void* data) {
    playFx(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

void GameScene::callRemove(engine::Node* node) {
    if (node) node->removeFromParent(true);
}

// Coins and moves are written here on every call, while the score label changes only through
// refreshUI.
void GameScene::update(float dt) {
    _goldLabel->setString(WhyClass::stringWithIntFunc(_player->gold));
    _moveLabel->setString(WhyClass::stringWithIntFunc(_player->move));
    // A villager is drawn with the items of the row it stands in.
    for (const auto& [home, villager] : _characters) {
        Point p = villager->position();
        // The row is looked up 45 points below the villager's position. The order 4 * row + 11 is
        // the one drawGround gives the items, so a villager in row 2 gets 19, between row 1 at 15
        // and row 3 at 23.
        p.y -= 45;
        int row = static_cast<int>(convertToCharacterGrid(p).y);
        // A villager that is not a child of the board node can't be reordered there and is
        // skipped.
        if (villager->parent() == _boardNode.get()) _boardNode->reorderChild(villager.get(), 4 * row + 11);
    }
    if (_cloud) _cloud->drift(dt);
}

// Compares the clock with the ready time kept by the GameManager. The first call past that time
// swaps the countdown for the buttons and sets _videoReady, so later calls do not repeat the swap.
// At the very second of the ready time the countdown still shows 00:00.
void GameScene::tickVideoOffer() {
    GameManager* gm = GameManager::shared();
    // Uses _videoReady as the previous call left it, since the clock is checked only afterwards.
    _spMenu1->setVisible(_player->spRewords > 0 && _videoReady);
    int now = Models::getTSNow();
    int ready = gm->boardVideoReadyTS();
    if (now > ready) {
        if (!_videoReady) {
            _videoCD->setVisible(false);
            _spMenu->setVisible(true);
            _spMenu1->setVisible(true);
            _videoReady = true;
        } else {
            _videoCDLabel->setString("即将到来");
        }
        return;
    }
    if (!_videoCD->isVisible()) _videoCD->setVisible(true);
    int left = ready - now;
    if (left < 0) left = 0;
    char text[16];
    // Minutes and seconds: 185 seconds left reads 03:05, and a fresh cool-down of 300 reads 05:00.
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    _videoCDLabel->setString(text);
}

void GameScene::showVideoCD() {
    _spMenu->setVisible(false);
    _spMenu1->setVisible(false);
    _videoCD->setVisible(true);
    // Must be reset, or tickVideoOffer would not bring the buttons back when the cool-down ends.
    _videoReady = false;
    GameManager::shared()->setBoardVideoReadyTS(Models::getTSNow() + kVideoCoolDown);
}

void GameScene::setStringTip() {
    int count = static_cast<int>(_tips.size());
    if (count == 0 || !_tipLabel) return;
    // One draw among the tips not yet shown, so every tip comes once, in random order, before
    // any repeats (also when two tips read the same).
    std::vector<bool> shown(static_cast<size_t>(count), false);
    // Turns the list of shown indices into flags; an index outside the present list is ignored.
    for (int i : _stringTipsShown)
        if (i >= 0 && i < count) shown[static_cast<size_t>(i)] = true;
    std::vector<int> unseen;
    unseen.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!shown[static_cast<size_t>(i)]) unseen.push_back(i);
    // unseen has at least one entry here, because the shown list is emptied as soon as it reaches
    // count. With three tips and 2 and 0 already shown, only 1 is left to draw.
    int index = unseen[engine::LookRandom::below(static_cast<uint32_t>(unseen.size()))];
    // The tag carries the chosen index to setStringTipO, which runs after the one-second fade-out,
    // so the text changes while it can't be seen.
    _tipLabel->setTag(index);
    // Ends a fade still running from an earlier tip, which would otherwise work on the same
    // opacity.
    _tipLabel->stopAllActions();
    _tipLabel->runAction(engine::Sequence::create(engine::FadeOut::create(1.0),
                                                  engine::CallFunc::create([this] { setStringTipO(); }),
                                                  engine::FadeIn::create(1.0)));
    _stringTipsShown.push_back(index);
    // After the last tip the next draw is made from the whole list again.
    if (static_cast<int>(_stringTipsShown.size()) >= count) _stringTipsShown.clear();
}

// The index is checked again because loadTips may have replaced the list during the fade.
void GameScene::setStringTipO() {
    int index = _tipLabel->tag();
    if (index >= 0 && index < static_cast<int>(_tips.size()))
        _tipLabel->setString(_tips[static_cast<size_t>(index)]);
}
