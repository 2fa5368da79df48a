/*
 * Loads a small sprite atlas from a temporary directory and checks how its frames are sized,
 * drawn, released and loaded again. Each test starts from a freshly written plist and a 256 x 256
 * image. The frame and texture caches are shared by the whole process, so they are emptied after
 * each test. Frames must be released before textures, because a frame still in the cache keeps its
 * texture in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/PngHeader.h"

using namespace engine;

namespace {

// The rectangle is given in texture pixels, the source size and offset in points. With the atlas
// scale of 2, a rectangle of 150 x 150 pixels matches a source of 75 x 75 points.
std::string frameEntry(const char* name, const char* rect, const char* source, const char* offset) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>sourceSize</key><string>" + source + "</string><key>offset</key><string>" + offset +
           "</string></dict>";
}
}  // namespace

class Atlas : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running at the same time from writing to or deleting
        // each other's files.
        dir = std::filesystem::temp_directory_path() / ("meowtown-atlas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writePngHeader(dir / "pack.png", 256, 256);
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before any test reads it.
        std::ofstream(dir / "pack.plist")
            << "<plist version=\"1.0\"><dict><key>frames</key><dict>"
            << frameEntry("cell.png", "{{0,0},{150,150}}", "{75,75}", "{0,0}")
            << frameEntry("trimmed.png", "{{160,0},{40,20}}", "{40,40}", "{0,-10}")
            << frameEntry("outside.png", "{{200,200},{100,100}}", "{50,50}", "{0,0}")
            << "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
            << "<key>textureFileName</key><string>pack.png</string><key>size</key><string>{256,256}</string>"
            << "<key>scale</key><real>2</real></dict></dict></plist>";
        // The text stops right after a key, so this file exists and can be read but does not
        // parse, unlike absent.plist, which is never written.
        std::ofstream(dir / "broken.plist") << "<plist><dict><key>frames</key>";
        FileUtils::setSearchPaths({dir.string()});
    }
    void TearDown() override {
        // The cached entries would otherwise outlive the files deleted below and make the next
        // test's load look already done.
        SpriteFrameCache::shared().removeAll();
        TextureCache::shared().removeAll();
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(Atlas, FramesAreSizedInPointsAndTrimmedFramesKeepTheirPlace) {
    LogCapture logs;
    // The load counts as a success even though one of its three frames is rejected.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pack.plist"));
    auto cell = Sprite::createWithSpriteFrameName("cell.png");
    EXPECT_EQ(cell->contentSize(), Size(75, 75));
    EXPECT_EQ(cell->displayFrameName(), "cell.png");

    auto t = Sprite::createWithSpriteFrameName("trimmed.png");
    t->setAnchorPoint({0, 0});
    scene->addChild(t.get());
    // Older draw calls are dropped so that the single one expected below is this sprite's.
    renderer().clearDrawCalls();
    Director::shared().drawScene();
    ASSERT_EQ(renderer().drawCalls().size(), 1u);
    const auto& v = renderer().drawCalls()[0].vertices;
    // 20 x 10 points stored, centred 10 points below the middle of a 40 x 40 frame.
    EXPECT_EQ(v[0].position, Vec2(10, 5));
    // The frame's middle is (20, 20) and the offset moves the stored part's middle to (20, 10).
    // Half of 20 x 10 to either side gives the corners (10, 5) and (30, 15).
    EXPECT_EQ(v[2].position, Vec2(30, 15));
    // Texture coordinates use pixels over the texture's width, so the x of 160 is not halved by
    // the scale.
    EXPECT_FLOAT_EQ(v[0].uv.x, 160.0f / 256);

    // This rectangle ends at 200 + 100 = 300, past the texture's 256 pixels. It is left out and
    // named in the log, while the other frames stay usable.
    EXPECT_EQ(SpriteFrameCache::shared().findFrame("outside.png"), nullptr);
    EXPECT_TRUE(logs.contains("outside.png"));
}

TEST_F(Atlas, BrokenOrMissingAtlasesAreReportedNotFatal) {
    LogCapture logs;
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("broken.plist"));
    EXPECT_TRUE(logs.contains("broken.plist"));
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("absent.plist"));
    EXPECT_TRUE(logs.contains("absent.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().count(), 0u);
}

TEST_F(Atlas, UnusedFramesAndTexturesAreReleased) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pack.plist"));
    // The sprite is what keeps cell.png and its texture in use; trimmed.png has no user and goes
    // in the first sweep.
    auto held = Sprite::createWithSpriteFrameName("cell.png");
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_NE(SpriteFrameCache::shared().findFrame("cell.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::shared().findFrame("trimmed.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().count(), 1u);
    held.reset();
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(SpriteFrameCache::shared().count(), 0u);
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pack.plist")) << "loads again";
    EXPECT_NE(SpriteFrameCache::shared().findFrame("trimmed.png"), nullptr);
}

// The plist having been loaded once is not enough to skip it: after the sweep removes trimmed.png,
// another load must bring it back while cell.png, still held by a sprite, remains available.
TEST_F(Atlas, AnAtlasMissingSomeOfItsFramesLoadsThemAgain) {
    auto& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("pack.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("pack.plist")) << "whole: nothing to load";
    auto held = Sprite::createWithSpriteFrameName("cell.png");
    cache.removeUnusedSpriteFrames();
    ASSERT_EQ(cache.findFrame("trimmed.png"), nullptr);
    EXPECT_TRUE(cache.addSpriteFramesWithFile("pack.plist"));
    EXPECT_NE(cache.findFrame("trimmed.png"), nullptr);
    EXPECT_NE(cache.findFrame("cell.png"), nullptr);
}
