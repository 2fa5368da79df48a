#include "FirstScene.h"

#include "GameManager.h"
#include "GameScene.h"
#include "PlayerClass.h"

#if __has_include("LoadScene.h")
#include "LoadScene.h"
#define MEOWTOWN_HAS_TITLE 1
#endif
#if __has_include("WorldScene.h")
#include "WorldScene.h"
#define MEOWTOWN_HAS_WORLD 1
#endif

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

// Until the title and world screens are in the build, the game starts on its board: the
// tutorial for a player who has never opened a board, map 1 after that.
AppDelegate::SceneFactory titleFactory() {
#ifdef MEOWTOWN_HAS_TITLE
    return [] { return sceneOf<LoadScene>(); };
#else
    return [] { return boardScene(GameManager::shared()->player()->isRookie ? 0 : 1); };
#endif
}
}  // namespace

AppDelegate::SceneFactory firstSceneFactory(const StartScreen& start, std::string& note) {
    switch (start.kind) {
        case StartScreen::Kind::kTitle:
            break;
        case StartScreen::Kind::kWorld:
#ifdef MEOWTOWN_HAS_WORLD
            return [] { return sceneOf<WorldScene>(); };
#else
            note = "this build has no world map yet; opening the first board";
            break;
#endif
        case StartScreen::Kind::kBoard:
            return [map = start.map] { return boardScene(map); };
    }
    return titleFactory();
}

}  // namespace desktop
