/*
 * Turns the chosen start screen into a scene factory and a list of atlases to load early. The
 * factories are lambdas, so no scene is built until the caller runs the one it received.
 */
#include "FirstScene.h"

#include "Classes/board/GameScene.h"
#include "Classes/shell/GameManager.h"
#include "Classes/world/LoadScene.h"
#include "Classes/world/WorldScene.h"

namespace desktop {
namespace {
using engine::RefPtr;
using engine::Scene;

RefPtr<Scene> boardScene(int map) {
    // The map must be set first, since the scene call takes no map argument.
    GameManager::shared()->setMapNumber(map);
    return GameScene::scene();
}

// The game starts on its title screen.
AppDelegate::SceneFactory titleFactory() {
    return [] { return LoadScene::scene(); };
}
}  // namespace

AppDelegate::SceneFactory firstSceneFactory(const StartScreen& start, [[maybe_unused]] std::string& note) {
    switch (start.kind) {
        case StartScreen::Kind::kTitle:
            break;
        case StartScreen::Kind::kWorld:
            return [] { return WorldScene::scene(); };
        case StartScreen::Kind::kBoard:
            // Copies the map number, so the factory stays valid after `start` is gone.
            return [map = start.map] { return boardScene(map); };
    }
    return titleFactory();
}

std::vector<std::string> firstScreenAtlases(const StartScreen& start) {
    if (start.kind == StartScreen::Kind::kTitle) return LoadScene::atlases();
    return {};
}

}  // namespace desktop
