#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/ParticleSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlistValue;

// An emitter description as read from a ".plist" file. Angles are in degrees, times in seconds,
// lengths in design units, colours 0..1 (not premultiplied). A "variance" widens a value to
// value ± variance, uniformly.
struct ParticleSystem::Config {
    enum class Mode { Gravity, Radial };

    int maxParticles = 0;
    float duration = -1.f; // -1: emits for ever
    Mode mode = Mode::Gravity;
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;
    Vec2 sourcePositionVar;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = -1.f, endSizeVar = 0.f; // endSize -1: particles keep their start size
    float startSpin = 0.f, startSpinVar = 0.f, endSpin = 0.f, endSpinVar = 0.f;
    // The blend as the file gives it, already adapted to premultiplied colours.
    BlendFunc blend;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;

    // Radial mode: particles circle the source, their radius going from max to min over their life.
    float maxRadius = 0.f, maxRadiusVar = 0.f;
    float minRadius = 0.f, minRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;

    // The picture: a file name (relative to the description's folder) and/or embedded image bytes
    // (base64 decoded, still compressed as in the file).
    std::string textureFileName;
    std::vector<uint8_t> textureImageData;

    // Particles per second: maxParticles / life.
    float emissionRate() const;

    // The most particles one system keeps alive. The software renderer spends about 50 us on each
    // of the reward's big star particles at 1280 x 720 (update and draw), so 500 take some 25 ms, a
    // frame and a half; the largest emitter the game ships asks for 360. A file asking for more
    // gets this many (and `warning` says so).
    static constexpr int kMaxParticles = 500;

    // Reads the root dictionary of an emitter file; nothing (and `error` set) if it is not one.
    // `warning` (optional) receives a note when the file asks for more than can be used.
    static std::optional<Config> fromPlist(const PlistValue& root, std::string* error = nullptr,
                                           std::string* warning = nullptr);
    // Maps a GL blend factor number (0, 1, 770..773) to the engine's; nothing for others.
    static std::optional<BlendFactor> blendFactorFromGl(int glFactor);
};

} // namespace engine
