// The map panels' texts stay inside their boxes: every map, open and locked, on the shortest
// and the tallest screen.
#include <functional>

#include "Classes/world/WorldScene.h"
#include "WorldFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace {

// Walks the tree depth first and appends to `out`, a label before the labels nested in it. The
// root itself is not looked at.
void labelsUnder(engine::Node* root, std::vector<engine::Label*>& out) {
    for (const auto& c : root->children()) {
        if (auto* l = dynamic_cast<engine::Label*>(c.get())) out.push_back(l);
        labelsUnder(c.get(), out);
    }
}

}  // namespace

class MapPanelTextTest : public WorldFixture {};

TEST_F(MapPanelTextTest, EveryPanelTextFitsItsBoxAndThePanel) {
    for (float height : {720.0f, 854.0f}) {
        // Set before the map is built, so that the scene is laid out for this height.
        engine::Director::shared().setVisibleSize({480, height});
        for (bool unlocked : {false, true}) {
            for (int map = 1; map <= 8; ++map) {
                engine::Dict* s = player().mapState(map);
                s->set("unlock", unlocked ? "1" : "0");
                // Seven digits make the score text a long one, which is the harder case for the
                // box.
                s->set("highScore", "1234567");
            }
            player().isRookie = false;
            show(WorldScene::scene());
            WorldScene* world = WorldScene::shared();
            ASSERT_NE(world, nullptr);
            for (int map = 1; map <= 8; ++map) {
                SCOPED_TRACE(testing::Message()
                             << "map " << map << (unlocked ? " open" : " locked") << " at " << height);
                // The map buttons carry their map's number as tag.
                tapNode(world->mapMenu()->getChildByTag(map));
                engine::Node* mask = world->getChildByTag(WorldScene::kPanelTag);
                ASSERT_NE(mask, nullptr);
                // Taking front() of an empty list is undefined, so the test stops here if the mask
                // has no panel.
                ASSERT_FALSE(mask->children().empty());
                engine::Node* panel = mask->children().front().get();
                std::vector<engine::Label*> labels;
                labelsUnder(panel, labels);
                // The exact count keeps the loop below from passing merely because a text was not
                // found.
                ASSERT_EQ(labels.size(), unlocked ? 2u : 1u);
                engine::Size frame = panel->contentSize();
                for (engine::Label* l : labels) {
                    // The half unit of slack on the text size absorbs rounding in the measured
                    // text.
                    engine::Size box = l->contentSize(), text = l->textSize();
                    // The text within the label's own box (a boxed label's box, or itself)...
                    EXPECT_LE(text.width, box.width + 0.5f) << l->string();
                    EXPECT_LE(text.height, box.height + 0.5f) << l->string();
                    // ...and the box within the panel's picture.
                    engine::Vec2 a = l->anchorPoint(), p = l->position();
                    // The position marks the anchor, not a corner: with anchor 0.5, width 200 and
                    // x = 150 the box runs from 50 to 250.
                    EXPECT_GE(p.x - a.x * box.width, 0) << l->string();
                    EXPECT_LE(p.x + (1 - a.x) * box.width, frame.width) << l->string();
                    EXPECT_GE(p.y - a.y * box.height, 0) << l->string();
                    EXPECT_LE(p.y + (1 - a.y) * box.height, frame.height) << l->string();
                    // A text could be made to fit by shrinking it without end; this sets the
                    // smallest size accepted.
                    EXPECT_GE(l->fontSize(), 12) << l->string();
                }
                back();  // the back key closes the panel
                // The panel has to be gone before the next round, or the lookup by tag could find
                // this map's panel again.
                ASSERT_EQ(world->getChildByTag(WorldScene::kPanelTag), nullptr);
            }
        }
    }
}
