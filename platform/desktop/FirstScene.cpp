#include "FirstScene.h"

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/world/LoadScene.h"
#include "Classes/world/WorldScene.h"

namespace desktop {
namespace {
using engine::RefPtr;
using engine::Scene;

// A screen's `scene()` when it has one.
template <class S>
RefPtr<Scene> sceneOf() {
    if constexpr (requires { S::scene(); }) {
        return RefPtr<Scene>(S::scene());
    } else {
        return nullptr;
    }
}

RefPtr<Scene> boardScene(int map) {
    GameManager::shared()->setMapNumber(map);
    return sceneOf<GameScene>();
}

// The game starts on its title screen.
AppDelegate::SceneFactory titleFactory() {
    return [] { return sceneOf<LoadScene>(); };
}
}  // namespace

AppDelegate::SceneFactory firstSceneFactory(const StartScreen& start, [[maybe_unused]] std::string& note) {
    switch (start.kind) {
        case StartScreen::Kind::kTitle:
            break;
        case StartScreen::Kind::kWorld:
            return [] { return sceneOf<WorldScene>(); };
        case StartScreen::Kind::kBoard:
            return [map = start.map] { return boardScene(map); };
    }
    return titleFactory();
}

}  // namespace desktop
