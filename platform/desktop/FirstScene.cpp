#include "FirstScene.h"

#include "GameManager.h"
#include "TitleScreen.h"

#if __has_include("LoadScene.h")
#include "LoadScene.h"
#define MEOWTOWN_HAS_TITLE 1
#endif
#if __has_include("WorldScene.h")
#include "WorldScene.h"
#define MEOWTOWN_HAS_WORLD 1
#endif
#if __has_include("GameScene.h")
#include "GameScene.h"
#define MEOWTOWN_HAS_BOARD 1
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

AppDelegate::SceneFactory titleFactory() {
#ifdef MEOWTOWN_HAS_TITLE
    return [] { return sceneOf<LoadScene>(); };
#else
    return [] { return DesktopTitleLayer::scene(); };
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
            note = "this build has no world map yet; opening the title screen";
            break;
#endif
        case StartScreen::Kind::kBoard:
#ifdef MEOWTOWN_HAS_BOARD
            return [map = start.map] {
                GameManager::shared()->setMapNumber(map);
                return sceneOf<GameScene>();
            };
#else
            note = "this build has no board screen yet; opening the title screen";
            break;
#endif
    }
    return titleFactory();
}

}  // namespace desktop
