#pragma once
/// Particle systems in gravity mode, described by a plist:
///   "maxParticles", "duration" (-1 endless), "emissionRate" (particles a second; 0 means
///   maxParticles / particleLifespan), "particleLifespan"(+"Variance"), "speed"(+"Variance"),
///   "angle"(+"Variance", degrees, 0 = right, counter-clockwise), "gravityx", "gravityy",
///   "startParticleSize"(+"Variance"), "finishParticleSize"(+"Variance", -1 = same as start),
///   "startColorRed/Green/Blue/Alpha"(+"startColorVarianceRed/..."), "finishColorRed/..."
///   (+"finishColorVariance..."), colours 0..1, "sourcePositionVariancex/y", "rotationStart"
///   (+"Variance"), "rotationEnd"(+"Variance"), "textureFileName", "blendAdditive" (bool).
/// Particle positions are design points in the system's own space.
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1;
    float emissionRate = 0;
    float life = 1, lifeVar = 0;
    float speed = 100, speedVar = 0;
    float angle = 90, angleVar = 0;
    Vec2 gravity;
    float startSize = 8, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};
    Vec2 positionVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    std::string textureFileName;
    bool additive = false;

    /// Reads the keys above; absent keys keep their defaults.
    static ParticleConfig fromDict(const Dict& d);
};

class ParticleSystem : public Node {
public:
    /// From a plist data file; null (logged) when the file is missing or malformed.
    static RefPtr<ParticleSystem> create(const std::string& plistName);
    static RefPtr<ParticleSystem> create(const ParticleConfig& config);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, float opacity) override;
    void stopSystem() { _active = false; }
    void resetSystem();
    bool isActive() const { return _active; }
    size_t particleCount() const { return _particles.size(); }
    /// Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { _autoRemove = on; }
    const ParticleConfig& config() const { return _config; }

private:
    struct Particle {
        Vec2 pos, dir;
        float life, total;
        float size, deltaSize;
        float color[4], deltaColor[4];
        float spin, deltaSpin;
    };
    void emit();
    ParticleConfig _config;
    RefPtr<SpriteFrame> _frame;
    std::vector<Particle> _particles;
    double _emitCounter = 0;
    double _elapsed = 0;
    bool _active = true;
    bool _autoRemove = false;
};

}  // namespace engine
