/*
 * Sets up the title in one pass through init; after that, engine actions and menu callbacks drive
 * it. init takes the player from the game manager, loads the atlases before a sprite asks for one
 * of their frames, and gives each logo and the start button a delayed growth. The callback at the
 * end of a growth passes the node to bounceBack, which plays a sound and returns it to its resting
 * size. Pressing start replaces the scene with the transition screen bound for the world map.
 */
#include "Classes/world/LoadScene.h"

#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "Classes/ui/ScaleMenuItem.h"
#include "Classes/ui/WhyClass.h"
#include "Classes/world/TranScene.h"
#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"

using engine::RefPtr;

namespace {

// A logo or the start button grows to 1.5 after its delay, then calls back to bounce.
RefPtr<engine::Action> growThen(double delay, double duration, std::function<void(engine::Node*)> then) {
    // The three steps run one after another, so the callback comes at delay plus duration: 1.0 +
    // 0.2 = 1.2 s for the first logo, 2.5 + 0.4 = 2.9 s for the start button.
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(duration, 1.5f),
                                    engine::CallFuncN::create(std::move(then)));
}

}  // namespace

RefPtr<engine::Scene> LoadScene::scene() {
    auto s = engine::Scene::create();
    // If the layer fails to set up, the caller still gets a scene, just an empty one.
    if (auto layer = create()) s->addChild(layer.get());
    return s;
}

RefPtr<LoadScene> LoadScene::create() {
    auto l = engine::makeRef<LoadScene>();
    if (!l->init()) return nullptr;
    return l;
}

const std::vector<std::string>& LoadScene::preloadedEffects() {
    static const std::vector<std::string> kEffects = {
        "se_click1.ogg",   "BG_Amb_1.ogg",    "BG_Amb_2.ogg",    "BG_Amb_3.ogg",     "BG_Amb_4.ogg",
        "BG_Amb_5.ogg",    "se_gameover.ogg", "se_faild.ogg",    "se_buyitem.ogg",   "se_cataction.ogg",
        "se_catangry.ogg", "se_catnt.ogg",    "se_popcat.ogg",   "se_frutex.ogg",    "se_tree.ogg",
        "se_house.ogg",    "se_popstar.ogg",  "se_dropboom.ogg", "se_dropdepot.ogg", "se_drop.ogg",
        "se_group2.ogg",   "se_group3.ogg",   "se_popboom.ogg",  "fx_logo1.ogg",     "fx_logo3.ogg",
        "fx_enter.ogg"};
    return kEffects;
}

const std::vector<std::string>& LoadScene::atlases() {
    static const std::vector<std::string> kAtlases = {"TitlePack.plist"};
    return kAtlases;
}

bool LoadScene::init() {
    engine::log("[-%s]@[%s]", "init", "Classes/LoadScene");
    GameManager* gm = GameManager::shared();
    _player = gm->player();
    // The player is dereferenced here and again for the version label, so the manager must already
    // have one when init runs.
    engine::log("player loaded %s", _player->version.c_str());
    _winSize = engine::Director::shared().visibleSize();

    for (const std::string& atlas : atlases())
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);

    // First run: effects and reminders start switched on; later starts leave the player's choice.
    auto& store = engine::SettingsStore::shared();
    // A missing "ran" key reads as false, which is what marks a first run.
    if (!store.getBoolForKey("ran", false)) {
        engine::log("raned,setup finish.");
        store.setBoolForKey("isFxON", true);
        store.setBoolForKey("isLocalNotificationON", true);
        store.setBoolForKey("ran", true);
        store.flush();
    }

    for (const std::string& fx : preloadedEffects()) engine::Audio::shared().preloadEffect(fx);

    auto bg = engine::Sprite::createWithSpriteFrameName("bg_title.png");
    bg->setPosition(_winSize.width / 2, _winSize.height / 2);
    addChild(bg.get());

    auto version = engine::Label::create(_player->version, "Helvetica", 12);
    version->setAnchorPoint({0, 0});
    version->setPosition(0, 0);
    addChild(version.get());

    const struct {
        const char* frame;
        float x;
        double delay;
    } kLogos[] = {{"logo1.png", 58, 1.0}, {"logo2.png", 160, 1.3}, {"logo3.png", 262, 1.6}};
    // Delays 0.3 s apart make the logos overlap: the second starts growing at 1.3 s, while the
    // first is still bouncing from 1.2 to 1.7 s.
    for (const auto& l : kLogos) {
        auto logo = engine::Sprite::createWithSpriteFrameName(l.frame);
        logo->setPosition(WhyClass::whypFunc(l.x, 368));
        addChild(logo.get());
        logo->runAction(growThen(l.delay, 0.2, [this](engine::Node* n) { _blingLogo(n); }));
    }

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu.get(), 0, kMenuTag);

    auto start = ScaleMenuItem::itemFromNormalSprite(
        engine::Sprite::createWithSpriteFrameName("button_title.png").get(), nullptr, this,
        &LoadScene::_startGame);
    start->setPosition(WhyClass::whypFunc(160, 198));
    // Zero scale keeps the button out of sight until its growth starts at 2.5 s. The logos get no
    // such start, so they are visible at once and only swell.
    start->setScale(0);
    menu->addItem(start.get(), 0, kStartTag);
    start->runAction(growThen(2.5, 0.4, [this](engine::Node* n) { _blinged(n); }));

    // Without the host's consent no item is added, so a lookup by kMoreTag finds nothing.
    if (gm->bridge()->c2d_is_showMore()) {
        auto more = ScaleMenuItem::itemFromNormalSprite(engine::Sprite::create("main_btn_moregame.png").get(),
                                                        nullptr, this, &LoadScene::more);
        more->setPosition(WhyClass::whypFunc(160, 104));
        menu->addItem(more.get(), 0, kMoreTag);
    }
    return true;
}

void LoadScene::bounceBack(engine::Node* node) {
    GameManager::shared()->playFx(405);
    node->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.5, 1.0f)));
}

void LoadScene::_blingLogo(engine::Node* sprite) { bounceBack(sprite); }

void LoadScene::_blinged(engine::Node* item) { bounceBack(item); }

void LoadScene::_startGame(engine::Ref*) {
    engine::log("[-%s]@[%s]", "_startGame", "Classes/LoadScene");
    GameManager::shared()->playFx(406);
    // Passing through TranScene lets its onEnter release textures only the title used before the
    // world map is built.
    engine::Director::shared().replaceScene(TranScene::sceneWithScene(kScenes::kWorld));
}

void LoadScene::more(engine::Ref*) {
    GameManager::shared()->playFx(101);
    GameManager::shared()->moregame();
}
