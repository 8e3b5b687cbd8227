/*
 * Turns the root dictionary of an emitter description into the settings a particle system runs on,
 * and derives the emission rate from them. Numbers pass through one reader that supplies a default
 * for an absent key and remembers the first unusable one, so parsing runs straight on and the file
 * is rejected once, after the last number has been read. Structural problems, such as a missing
 * particle count or an unknown emitter type, end the parse at once. The picture entries come last
 * and are optional: an unusable one is left empty and does not fail the parse.
 */
#include "engine/scene/ParticleConfig.h"

#include "engine/resources/PlistReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// A number as an int, or nothing when it is outside int's range (casting it would be undefined).
std::optional<int> toInt(float x)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is turned away
    // too. The upper bound is exclusive because 2147483648 is one more than int can hold.
    if (!(x >= -2147483648.f && x < 2147483648.f)) return std::nullopt;
    return static_cast<int>(x);
}

// Reads numbers from the root dictionary, remembering the first key that is present but unusable.
class NumberReader {
public:
    // Keeps a reference only, so the dictionary must outlive the reader.
    explicit NumberReader(const PlistValue& dict) : m_dict(dict) {}

    // An absent key quietly gives the fallback. A present one that yields NaN or infinity gives it
    // too, but is recorded, so the caller must look at badKey() before using the results.
    float get(const char* key, float fallback)
    {
        const PlistValue* v = m_dict.find(key);
        if (!v) return fallback;
        double x = v->asNumber(std::numeric_limits<double>::quiet_NaN());
        if (!std::isfinite(x)) {
            if (m_badKey.empty()) m_badKey = key;
            return fallback;
        }
        // Beyond float's range the conversion itself would be undefined.
        constexpr double kLargest = std::numeric_limits<float>::max();
        return static_cast<float>(std::clamp(x, -kLargest, kLargest));
    }
    Color4F color(const char* prefix, const Color4F& fallback)
    {
        // The prefix "startColor" reads startColorRed, startColorGreen and so on; braces evaluate
        // left to right, so the first bad channel is the one remembered.
        std::string p(prefix);
        return {get((p + "Red").c_str(), fallback.r), get((p + "Green").c_str(), fallback.g),
                get((p + "Blue").c_str(), fallback.b), get((p + "Alpha").c_str(), fallback.a)};
    }
    const std::string& badKey() const { return m_badKey; }

private:
    const PlistValue& m_dict;
    std::string m_badKey;
};

} // namespace

float ParticleSystem::Config::emissionRate() const
{
    // Avoids dividing by zero. update() then gets a period of 1 / infinity = 0 and fills the
    // system up to maxParticles in one step. With 100 particles living 2 s the rate is 50 per
    // second, a period of 0.02 s.
    if (life <= 0.f) return std::numeric_limits<float>::infinity();
    return static_cast<float>(maxParticles) / life;
}

std::optional<BlendFactor> ParticleSystem::Config::blendFactorFromGl(int glFactor)
{
    switch (glFactor) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 770: return BlendFactor::SrcAlpha;
    case 771: return BlendFactor::OneMinusSrcAlpha;
    case 772: return BlendFactor::DstAlpha;
    case 773: return BlendFactor::OneMinusDstAlpha;
    default: return std::nullopt;
    }
}

std::optional<ParticleSystem::Config> ParticleSystem::Config::fromPlist(const PlistValue& root, std::string* error,
                                                                        std::string* warning)
{
    // Accepts a null `error`, and returns the empty result so that each check can end with `return
    // fail(...)`.
    auto fail = [error](std::string reason) -> std::optional<Config> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (root.type != PlistValue::Type::Dict) return fail("the root is not a dictionary");
    // The one key that must be present; the others have defaults.
    if (!root.find("maxParticles")) return fail("no maxParticles");

    NumberReader n(root);
    Config c;
    float maxParticles = n.get("maxParticles", 0.f);
    if (maxParticles < 0.f) return fail("negative maxParticles");
    // The limit is applied while the value is still a float, which keeps the cast within int's
    // range: 800 becomes 500, and 20.7 becomes 20.
    c.maxParticles = static_cast<int>(std::min(maxParticles, static_cast<float>(kMaxParticles)));
    if (maxParticles > static_cast<float>(kMaxParticles) && warning) {
        char asked[32];
        std::snprintf(asked, sizeof asked, "%g", static_cast<double>(maxParticles));
        *warning = "maxParticles " + std::string(asked) + " is more than can be drawn; " +
                   std::to_string(kMaxParticles) + " are used";
    }
    c.duration = n.get("duration", -1.f);
    float typeNumber = n.get("emitterType", 0.f);
    std::optional<int> type = toInt(typeNumber);
    // An empty optional differs from both 0 and 1, so a number too large for int is refused here
    // as well. Fractions are cut first: 1.5 counts as 1.
    if (type != 0 && type != 1) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(typeNumber));
        return fail(std::string("unknown emitterType ") + shown);
    }
    c.mode = type == 1 ? Mode::Radial : Mode::Gravity;

    c.life = n.get("particleLifespan", 0.f);
    c.lifeVar = n.get("particleLifespanVariance", 0.f);
    c.angle = n.get("angle", 0.f);
    c.angleVar = n.get("angleVariance", 0.f);
    c.sourcePositionVar = {n.get("sourcePositionVariancex", 0.f), n.get("sourcePositionVariancey", 0.f)};
    c.startColor = n.color("startColor", {});
    c.startColorVar = n.color("startColorVariance", {});
    c.endColor = n.color("finishColor", {});
    c.endColorVar = n.color("finishColorVariance", {});
    c.startSize = n.get("startParticleSize", 0.f);
    c.startSizeVar = n.get("startParticleSizeVariance", 0.f);
    c.endSize = n.get("finishParticleSize", -1.f);
    c.endSizeVar = n.get("finishParticleSizeVariance", 0.f);
    c.startSpin = n.get("rotationStart", 0.f);
    c.startSpinVar = n.get("rotationStartVariance", 0.f);
    c.endSpin = n.get("rotationEnd", 0.f);
    c.endSpinVar = n.get("rotationEndVariance", 0.f);

    // Both modes' values are read whatever the mode, so a malformed number fails the file even if
    // its mode does not use it.
    c.gravity = {n.get("gravityx", 0.f), n.get("gravityy", 0.f)};
    c.speed = n.get("speed", 0.f);
    c.speedVar = n.get("speedVariance", 0.f);
    c.radialAccel = n.get("radialAcceleration", 0.f);
    c.radialAccelVar = n.get("radialAccelVariance", 0.f);
    c.tangentialAccel = n.get("tangentialAcceleration", 0.f);
    c.tangentialAccelVar = n.get("tangentialAccelVariance", 0.f);

    c.maxRadius = n.get("maxRadius", 0.f);
    c.maxRadiusVar = n.get("maxRadiusVariance", 0.f);
    c.minRadius = n.get("minRadius", 0.f);
    c.minRadiusVar = n.get("minRadiusVariance", 0.f);
    c.rotatePerSecond = n.get("rotatePerSecond", 0.f);
    c.rotatePerSecondVar = n.get("rotatePerSecondVariance", 0.f);

    // Unknown factors fall back to premultiplied "over". Colours are premultiplied everywhere, so a
    // source factor of src-alpha would apply alpha twice: it becomes one ((src alpha, one minus src
    // alpha) is plain "over", (src alpha, one) additive).
    auto factor = [&](const char* key, float fallback) -> std::optional<BlendFactor> {
        std::optional<int> gl = toInt(n.get(key, fallback));
        return gl ? blendFactorFromGl(*gl) : std::nullopt;
    };
    BlendFactor src = factor("blendFuncSource", 1.f).value_or(BlendFactor::One);
    BlendFactor dst = factor("blendFuncDestination", 771.f).value_or(BlendFactor::OneMinusSrcAlpha);
    if (src == BlendFactor::SrcAlpha) src = BlendFactor::One;
    c.blend = {src, dst};

    // Must stay after the last numeric read, since later bad keys would go unnoticed.
    if (!n.badKey().empty()) return fail(n.badKey() + " is not a number");

    if (const PlistValue* v = root.find("textureFileName"); v && v->type == PlistValue::Type::String)
        c.textureFileName = v->string;
    if (const PlistValue* v = root.find("textureImageData")) {
        // Written as a base64 <string> by most tools, sometimes as <data>.
        if (v->type == PlistValue::Type::Data) {
            c.textureImageData = v->data;
        } else if (v->type == PlistValue::Type::String) {
            // Text that does not decode leaves the bytes empty, which loadTexture() treats as
            // having no embedded picture.
            if (auto bytes = PlistReader::decodeBase64(v->string)) c.textureImageData = std::move(*bytes);
        }
    }
    return c;
}

} // namespace engine
