/*
 * Simulates and draws short-lived textured squares. A plist dictionary becomes a ParticleConfig,
 * from which emit draws random start values and per-second rates for a particle. onEnter schedules
 * update, which emits, moves and expires particles; draw turns the survivors into one triangle
 * batch. Once the duration runs out or stopSystem is called, emission ends but live particles
 * finish, after which the system may remove itself.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {
// -1..1 from the random service, so particle runs replay with the seed.
float spread() { return static_cast<float>(LookRandom::next32()) / 4294967295.0f * 2.0f - 1.0f; }

// The fallback covers a missing key; a value that is present goes through asFloat, whatever its
// type.
float num(const Dict& d, const char* key, float fallback) {
    const Value* v = d.find(key);
    return v ? v->asFloat() : fallback;
}
// The current content of out is the fallback, so an absent channel keeps the struct's default,
// such as 0 for the end alpha.
void readColor(const Dict& d, const std::string& prefix, float out[4]) {
    static const char* kParts[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) out[i] = num(d, (prefix + kParts[i]).c_str(), out[i]);
}
}  // namespace

ParticleConfig ParticleConfig::fromDict(const Dict& d) {
    ParticleConfig c;
    // Bounds the memory reserved later: 20000 becomes 10000 and -5 becomes 0.
    c.maxParticles = std::clamp(static_cast<int>(num(d, "maxParticles", 100)), 0, 10000);
    c.duration = num(d, "duration", -1);
    c.emissionRate = num(d, "emissionRate", 0);
    c.life = num(d, "particleLifespan", 1);
    c.lifeVar = num(d, "particleLifespanVariance", 0);
    c.speed = num(d, "speed", 100);
    c.speedVar = num(d, "speedVariance", 0);
    c.angle = num(d, "angle", 90);
    c.angleVar = num(d, "angleVariance", 0);
    c.gravity = {num(d, "gravityx", 0), num(d, "gravityy", 0)};
    c.startSize = num(d, "startParticleSize", 8);
    c.startSizeVar = num(d, "startParticleSizeVariance", 0);
    c.endSize = num(d, "finishParticleSize", -1);
    c.endSizeVar = num(d, "finishParticleSizeVariance", 0);
    readColor(d, "startColor", c.startColor);
    readColor(d, "startColorVariance", c.startColorVar);
    readColor(d, "finishColor", c.endColor);
    readColor(d, "finishColorVariance", c.endColorVar);
    c.positionVar = {num(d, "sourcePositionVariancex", 0), num(d, "sourcePositionVariancey", 0)};
    c.startSpin = num(d, "rotationStart", 0);
    c.startSpinVar = num(d, "rotationStartVariance", 0);
    c.endSpin = num(d, "rotationEnd", 0);
    c.endSpinVar = num(d, "rotationEndVariance", 0);
    c.textureFileName = d.stringFor("textureFileName");
    c.additive = d.get("blendAdditive").asBool();
    // Spreads the maximum over one lifespan, so 100 particles living 2 seconds give 50 a second.
    // With a lifespan of 0 as well, the rate stays at 0 or below and update emits nothing.
    if (c.emissionRate <= 0 && c.life > 0) c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
    return c;
}

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    std::string path = FileUtils::fullPath(plistName);
    if (path.empty()) {
        log("missing particle file: %s", plistName.c_str());
        return nullptr;
    }
    PlistResult pr = readPlistFile(path);
    // A file that parses but whose root isn't a dictionary is refused too; it has no parse error,
    // so the log names the file instead.
    if (!pr.ok() || !pr.root.asDict()) {
        log("particle file unreadable: %s", pr.ok() ? plistName.c_str() : pr.error.c_str());
        return nullptr;
    }
    return create(ParticleConfig::fromDict(*pr.root.asDict()));
}

RefPtr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
    auto p = makeRef<ParticleSystem>();
    p->_config = config;
    // Without a texture name _frame stays null: particles are still simulated, but draw skips
    // them.
    if (!config.textureFileName.empty()) p->_frame = frameForName(config.textureFileName, false);
    // Configs passed in directly skip the clamp in fromDict, so maxParticles must not be negative
    // when cast here.
    p->_particles.reserve(static_cast<size_t>(config.maxParticles));
    return p;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Live particles vanish at once, and a system that ran out its duration can emit again.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::emit() {
    const auto& c = _config;
    Particle p{};
    // The floor of 0.01 matters because the rates below divide by life.
    p.total = p.life = std::max(0.01f, c.life + c.lifeVar * spread());
    p.pos = {c.positionVar.x * spread(), c.positionVar.y * spread()};
    // Counter-clockwise from the right with y up: the default angle 90 and speed 100 give a
    // velocity of about (0, 100).
    float angle = (c.angle + c.angleVar * spread()) * std::numbers::pi_v<float> / 180.0f;
    float speed = c.speed + c.speedVar * spread();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    // A negative end size means no change, giving deltaSize 0. Otherwise a start of 8 and an end
    // of 2 over 2 seconds shrink by 3 a second.
    float end = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * spread());
    p.deltaSize = (end - p.size) / p.life;
    for (int i = 0; i < 4; ++i) {
        // Both ends are clamped before the rate is taken, so the fade is spread evenly over the
        // whole life.
        float s = std::clamp(c.startColor[i] + c.startColorVar[i] * spread(), 0.0f, 1.0f);
        float e = std::clamp(c.endColor[i] + c.endColorVar[i] * spread(), 0.0f, 1.0f);
        p.color[i] = s;
        p.deltaColor[i] = (e - s) / p.life;
    }
    p.spin = c.startSpin + c.startSpinVar * spread();
    p.deltaSpin = (c.endSpin + c.endSpinVar * spread() - p.spin) / p.life;
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (_active && _config.emissionRate > 0) {
        // Seconds per particle, despite the name. At 50 a second this is 0.02, so a dt of 0.05
        // emits two and carries about 0.01 to the next frame.
        double rate = 1.0 / _config.emissionRate;
        _emitCounter += dt;
        while (_emitCounter >= rate && _particles.size() < static_cast<size_t>(_config.maxParticles)) {
            emit();
            _emitCounter -= rate;
        }
        // Drops the time owed while full; otherwise the backlog would burst out as soon as
        // particles died.
        if (_particles.size() >= static_cast<size_t>(_config.maxParticles)) _emitCounter = 0;
        _elapsed += dt;
        if (_config.duration >= 0 && _elapsed >= _config.duration) _active = false;
    }
    // Particles emitted above take this step too. Velocity changes before position, so gravity
    // already counts in the same frame.
    for (auto& p : _particles) {
        p.life -= dt;
        p.dir = p.dir + _config.gravity * dt;
        p.pos = p.pos + p.dir * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        for (int i = 0; i < 4; ++i) p.color[i] = std::clamp(p.color[i] + p.deltaColor[i] * dt, 0.0f, 1.0f);
        p.spin += p.deltaSpin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.life <= 0; });
    // Must stay last: removal may release the final reference to this object, so no member may be
    // touched afterwards.
    if (!_active && _particles.empty() && _autoRemove) removeFromParent(true);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& t, float opacity) {
    if (_particles.empty() || !_frame || !_frame->texture()) return;
    const Texture* tex = _frame->texture();
    Rect px = _frame->pixelRect();
    float tw = static_cast<float>(tex->pixelWidth()), th = static_cast<float>(tex->pixelHeight());
    // Turns the frame's pixel rectangle into 0..1 coordinates: 32 pixels starting at 64 in a
    // texture 256 wide give 0.25 to 0.375.
    float u0 = px.origin.x / tw, u1 = (px.origin.x + px.size.width) / tw;
    float v0 = px.origin.y / th, v1 = (px.origin.y + px.size.height) / th;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.reserve(_particles.size() * 4);
    idx.reserve(_particles.size() * 6);
    for (const auto& p : _particles) {
        float h = p.size / 2;
        // Negated so that positive spin turns clockwise, like a node's rotation.
        float rad = -p.spin * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        // Runs from bottom-left counter-clockwise. Size 8 without spin gives (-4, -4), (4, -4),
        // (4, 4), (-4, 4), as cs and sn already include the half size.
        Vec2 corners[4] = {
            {-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        // The channels were clamped to 0..1, so they fit a byte. Node opacity scales alpha alone,
        // as vertex colours are straight alpha.
        Color4B col{static_cast<uint8_t>(p.color[0] * 255), static_cast<uint8_t>(p.color[1] * 255),
                    static_cast<uint8_t>(p.color[2] * 255), static_cast<uint8_t>(p.color[3] * 255 * opacity)};
        int base = static_cast<int>(verts.size());
        // Bottom corners take v1 because image rows run down while y runs up.
        Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int k = 0; k < 4; ++k) verts.push_back({t.apply(p.pos + corners[k]), uvs[k], col});
        // Two triangles share the diagonal from corner 0 to corner 2; the second particle, with
        // base 4, gets 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    renderer.drawTriangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()), _config.additive);
}

}  // namespace engine
