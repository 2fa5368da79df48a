/*
 * Runs particle systems, from the game's weather files and from a configuration built in code, and
 * checks their emission limit, batching, draining and loading failures. A seeded random source
 * replaces the shared one for each test, so every run emits the same particles.
 */
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"

using namespace engine;

class Particles : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::setSearchPaths({MEOWTOWN_SOURCE_DIR "/data", MEOWTOWN_SOURCE_DIR "/data/images"});
        // setSource hands back the source it replaces; TearDown puts it back.
        previous = Random::setSource(std::make_unique<SeededRandom>(7));
    }
    void TearDown() override {
        Random::setSource(std::move(previous));
        TextureCache::shared().removeAll();
        EngineFixture::TearDown();
    }
    std::unique_ptr<RandomSource> previous;
};

TEST_F(Particles, WeatherFilesEmitFallingParticlesUpToTheirLimit) {
    for (const char* file : {"rain_iphone.plist", "snow_iphone.plist"}) {
        auto p = ParticleSystem::create(file);
        ASSERT_TRUE(p) << file;
        scene->addChild(p.get());
        frames(60 * 12);
        const auto& c = p->config();
        EXPECT_GT(p->particleCount(), 0u) << file;
        EXPECT_LE(p->particleCount(), static_cast<size_t>(c.maxParticles)) << file;
        EXPECT_LT(c.gravity.y, 0) << file << " falls";
        renderer().clearDrawCalls();
        Director::shared().drawScene();
        ASSERT_EQ(renderer().drawCalls().size(), 1u) << file << " draws in one batch";
        // Each particle is a quad of four vertices.
        EXPECT_EQ(renderer().drawCalls()[0].vertices.size(), p->particleCount() * 4);
        // Without this the next file's frame would hold two batches.
        p->removeFromParent();
    }
}

TEST_F(Particles, StoppedSystemsDrainAndRemoveThemselves) {
    ParticleConfig c;
    c.maxParticles = 10;
    c.emissionRate = 100;
    c.life = 0.5f;
    c.duration = 0.2f;
    auto p = ParticleSystem::create(c);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p.get());
    // 12 steps are 0.2 s; 100 a second would give 20 particles, but the limit holds them at 10.
    frames(12);
    EXPECT_EQ(p->particleCount(), 10u);
    // One second outlasts the 0.5 s life of the last particle, after which the system leaves its
    // parent.
    frames(60);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(Particles, MissingOrMalformedFilesGiveNoSystem) {
    EXPECT_FALSE(ParticleSystem::create("no_such_particles.plist"));
    EXPECT_FALSE(ParticleSystem::create("particle_rain.png"));  // not a plist
}
