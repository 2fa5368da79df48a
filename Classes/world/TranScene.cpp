#include "Classes/world/TranScene.h"

#include "Classes/board/GameScene.h"
#include "Classes/world/WorldScene.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using engine::RefPtr;

RefPtr<engine::Scene> TranScene::sceneWithScene(kScenes kind) {
    auto s = engine::Scene::create();
    if (auto layer = create(kind)) s->addChild(layer.get());
    return s;
}

RefPtr<engine::Scene> TranScene::sceneWithScene(int kind) {
    return sceneWithScene(kind == 1 ? kScenes::kBoard : kScenes::kWorld);
}

RefPtr<TranScene> TranScene::create(kScenes kind) {
    auto t = engine::makeRef<TranScene>();
    if (!t->init(kind)) return nullptr;
    return t;
}

bool TranScene::init(kScenes kind) {
    _kind = kind;
    _winSize = engine::Director::shared().visibleSize();
    auto picture = engine::Sprite::create("cscene.png");
    picture->setPosition(_winSize.width / 2, _winSize.height / 2);
    addChild(picture.get());
    return true;
}

void TranScene::onEnter() {
    // The outgoing screen is gone by now: whatever only it used can be let go.
    engine::SpriteFrameCache::shared().removeUnusedSpriteFrames();
    engine::TextureCache::shared().removeUnusedTextures();
    auto& textures = engine::TextureCache::shared();
    engine::log("%s", textures.describe().c_str());
    engine::log("%s", ("TextureCache: " + std::to_string(textures.count()) + " textures").c_str());
    scheduleOnce(
        "tranUpdate", [this](float dt) { tranUpdate(dt); }, 0);
    Layer::onEnter();
}

void TranScene::onExit() {
    Layer::onExit();
    // Its full-screen picture shows on this screen alone: it goes with it rather than staying
    // in memory under every screen until the next transition.
    removeAllChildren();
    engine::TextureCache::shared().removeUnusedTextures();
}

void TranScene::tranUpdate(float) {
    engine::log("[-%s]@[%s]", "tranUpdate", "Classes/TranScene");
    RefPtr<engine::Scene> next = _kind == kScenes::kBoard ? GameScene::scene() : nullptr;
    // A board that cannot be set up (no such map) leaves the player on the world map.
    if (!next) {
        if (_kind == kScenes::kBoard) engine::log("TranScene: no board screen, back to the world map");
        next = WorldScene::scene();
    }
    engine::Director::shared().replaceSceneWithFade(next, 0.5f);
}
