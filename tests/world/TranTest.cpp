// The transition screen: what it opens for each kind, that it lets go of unused pictures, and
// that leaving a board always arrives at a freshly built world map.
#include "Classes/board/GameScene.h"
#include "Classes/world/TranScene.h"
#include "Classes/world/WorldScene.h"
#include "WorldFixture.h"
#include "engine/scene/TextureCache.h"

class TranTest : public WorldFixture {};

TEST_F(TranTest, EachKindOpensItsScreenAfterTheFade) {
    struct Case {
        int kind;
        int layerTag;
        // Lambdas that capture nothing convert to plain function pointers, so each row can carry
        // its own type check.
        bool (*isTarget)(engine::Node*);
    };
    for (const Case& c :
         {Case{0, WorldScene::kLayerTag,
               [](engine::Node* n) { return dynamic_cast<WorldScene*>(n) != nullptr; }},
          Case{1, 1, [](engine::Node* n) { return dynamic_cast<GameScene*>(n) != nullptr; }}}) {
        // The board refuses a map number out of range, so a valid one is set before the transition
        // tries to open it.
        GameManager::shared()->setMapNumber(1);
        show(TranScene::sceneWithScene(c.kind));
        engine::Scene* tran = running();
        ASSERT_NE(dynamic_cast<TranScene*>(tran->children().front().get()), nullptr);
        seconds(1.0);
        // After the wait the old scene may be gone, so its pointer is compared as an address and
        // not followed.
        ASSERT_NE(running(), tran) << "kind " << c.kind;
        // A scene still fading in could also be found as the running one, so the end of the fade
        // is checked on its own.
        EXPECT_FALSE(engine::Director::shared().isInTransition());
        EXPECT_TRUE(c.isTarget(running()->getChildByTag(c.layerTag))) << "kind " << c.kind;
    }
}

TEST_F(TranTest, LetsGoOfTexturesNothingUses) {
    engine::TextureCache::shared().addImage("bg_6x5.png");  // held by nothing
    // Without this check, a picture that never loaded would look the same as one that was let go.
    ASSERT_NE(engine::TextureCache::shared().describe().find("bg_6x5.png"), std::string::npos);
    // Showing the scene runs a single frame, so the unused picture has to be gone by the time the
    // transition first appears.
    show(TranScene::sceneWithScene(0));
    EXPECT_EQ(engine::TextureCache::shared().describe().find("bg_6x5.png"), std::string::npos);
    EXPECT_NE(engine::TextureCache::shared().describe().find("cscene.png"), std::string::npos)
        << "the transition shows its picture";
    seconds(1.0);
    EXPECT_EQ(engine::TextureCache::shared().describe().find("cscene.png"), std::string::npos)
        << "the world map does not keep the transition's picture";
    EXPECT_NE(WorldScene::shared(), nullptr);
}

TEST_F(TranTest, LeavingTheBoardArrivesAtAFreshWorldMap) {
    player().isRookie = false;
    show(WorldScene::scene());
    WorldScene* first = WorldScene::shared();
    ASSERT_NE(first, nullptr);
    // A locked map is told by its picture's two children, so the same test serves before and after
    // the board is played.
    auto lockedPicture = [](WorldScene* w, int map) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(w->mapMenu()->getChildByTag(map));
        return item && item->normalImage()->children().size() == 2;  // the lock and the name
    };
    ASSERT_TRUE(lockedPicture(first, 2));

    // The real way in is used, so leaving the map, the transition and the board's creation are all
    // part of the test.
    first->startMode(first->mapMenu()->getChildByTag(1));
    seconds(1.0);
    auto* board = dynamic_cast<GameScene*>(running()->getChildByTag(1));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(WorldScene::shared(), nullptr) << "the world map is gone while the board is played";

    // The profile changes while no world map exists, so no living screen could have picked it up.
    // The open picture seen later can come just from a new build.
    player().mapState(2)->set("unlock", "1");  // won on the board
    board->goBack();
    seconds(1.0);
    WorldScene* again = WorldScene::shared();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(running()->getChildByTag(WorldScene::kLayerTag), again);
    EXPECT_FALSE(lockedPicture(again, 2)) << "the world map was built afresh from the profile";
}

TEST_F(TranTest, AMapNumberOutOfRangeIsRefusedNotOpenedAsTheTutorial) {
    player().isRookie = false;
    // Both numbers lie outside the range of maps. Neither may fall back to 0, which is the
    // tutorial.
    for (int map : {-1, 9}) {
        SCOPED_TRACE(map);
        GameManager::shared()->setMapNumber(map);
        EXPECT_EQ(GameScene::create(), nullptr);
        // The scene has to pass on the layer's null instead of wrapping an empty screen. The
        // transition can then notice the refusal and go to the world map.
        EXPECT_EQ(GameScene::scene(), nullptr);
        // Sent to the board anyway, the player lands on the world map.
        show(TranScene::sceneWithScene(kScenes::kBoard));
        seconds(1.0);
        // The board layer carries tag 1 in its scene, as the first test in this group shows, so a
        // null here means that no board was opened.
        EXPECT_EQ(running()->getChildByTag(1), nullptr) << "no board screen";
        EXPECT_NE(WorldScene::shared(), nullptr);
    }
}
