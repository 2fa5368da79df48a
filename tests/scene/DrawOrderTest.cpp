/*
 * Checks how the scene graph draws, finds and places nodes. The fixture writes small PNG files
 * into a temporary directory and makes it the only search path, so bare names such as "a.png"
 * resolve there. Order is judged by drawing one frame and reading the recorded draw calls back as
 * file stems. Tags, transforms and missing frames are checked on the nodes and the log instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/action/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/PngHeader.h"

using namespace engine;

class DrawOrder : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir = std::filesystem::temp_directory_path() / ("meowtown-draw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* n : {"a.png", "b.png", "c.png", "d.png", "parent.png"})
            writePngHeader((dir / n).string(), 20, 10);
        FileUtils::setSearchPaths({dir.string()});
    }
    // The caches are shared by the whole process, so they are emptied before the next test writes
    // files of the same names.
    void TearDown() override {
        TextureCache::shared().removeAll();
        SpriteFrameCache::shared().removeAll();
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }
    // Clears the record first, so the names come from this one frame only, in drawing order.
    std::vector<std::string> drawn() {
        renderer().clearDrawCalls();
        Director::shared().drawScene();
        std::vector<std::string> names;
        for (const auto& c : renderer().drawCalls())
            names.push_back(std::filesystem::path(c.texture).stem().string());
        return names;
    }
    std::filesystem::path dir;
};

TEST_F(DrawOrder, NegativeZBeforeParentThenZAndArrivalOrder) {
    auto parent = Sprite::create("parent.png");
    scene->addChild(parent.get());
    auto a = Sprite::create("a.png"), b = Sprite::create("b.png"), c = Sprite::create("c.png"),
         d = Sprite::create("d.png");
    parent->addChild(a.get(), 1);
    parent->addChild(b.get(), -1);
    parent->addChild(c.get(), 0);
    parent->addChild(d.get(), 1);
    // b (-1) goes under its parent, c (0) straight after it; a and d share z 1 and keep the order
    // they were added in.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"b", "parent", "c", "a", "d"}));

    parent->reorderChild(c.get(), 1);  // joins z 1 but keeps its earlier arrival
    EXPECT_EQ(drawn(), (std::vector<std::string>{"b", "parent", "a", "c", "d"}));
    parent->reorderChild(a.get(), -5);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "b", "parent", "c", "d"}));
}

TEST_F(DrawOrder, TagsFindTheFirstMatchAndRemovalStopsActions) {
    auto x = Node::create(), y = Node::create();
    scene->addChild(x.get(), 5, 3);
    scene->addChild(y.get(), -5, 3);
    // Both nodes carry tag 3. Lookup goes by arrival, not by z: y has the lower z but x came
    // first.
    EXPECT_EQ(scene->getChildByTag(3), x.get());
    x->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_TRUE(scene->removeChildByTag(3));
    // The one-second action has had no frame to run in, so only the removal can have ended it.
    EXPECT_EQ(x->numberOfRunningActions(), 0u);
    EXPECT_FALSE(x->isRunning());
    EXPECT_EQ(scene->getChildByTag(3), y.get());
}

TEST_F(DrawOrder, TransformsPlaceAnchorRotationAndScale) {
    auto s = Sprite::create("a.png");  // 10 x 5 points at 2 px a point
    ASSERT_EQ(s->contentSize(), Size(10, 5));
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 200);
    EXPECT_EQ(s->convertToWorldSpace({0, 0}), Vec2(100, 200));
    s->setRotation(90);  // clockwise: the content's x axis now points down
    // (10, 0) turned 90 degrees clockwise is (0, -10), which lands at (100, 190).
    Vec2 p = s->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 190, 1e-4);
    s->setRotation(0);
    s->setScaleX(2);
    s->setAnchorPoint({0.5f, 0.5f});
    // 10 x 5 doubled in x is 20 x 5; centred on (100, 200) it starts at (90, 197.5).
    EXPECT_EQ(s->boundingBox(), Rect(90, 197.5f, 20, 5));
    Vec2 back = s->convertToNodeSpace({100, 200});
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 2.5f, 1e-4);
}

TEST_F(DrawOrder, MissingFramesDrawNothingAndAreLoggedOnce) {
    LogCapture logs;
    auto s1 = Sprite::createWithSpriteFrameName("nowhere.png");
    auto s2 = Sprite::createWithSpriteFrameName("nowhere.png");
    scene->addChild(s1.get());
    scene->addChild(s2.get());
    s1->setDisplayFrameName("nowhere.png");
    EXPECT_TRUE(drawn().empty());
    int mentions = 0;
    // Adds one for each line holding the name, however often the line repeats it.
    for (const auto& l : logs.lines()) mentions += l.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(mentions, 1) << "one line for the name, though it was looked for as a file and as a frame";
}
