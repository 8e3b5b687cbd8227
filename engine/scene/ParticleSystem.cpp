#include "engine/scene/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/PngCodec.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleConfig.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <set>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
// An embedded picture larger than this when inflated is not a particle texture.
constexpr size_t kMaxInflatedBytes = 64u << 20;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A particle file is read anew for every system made from it (a sparkle at every right move), so a
// damaged one would be reported each time: each problem is said once for its asset folder.
void reportOnce(const std::string& line)
{
    static std::mutex mutex;
    static std::set<std::string> said;
    std::string key = Director::getInstance()->getFileUtils().assetRoot() + '\n' + line;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!said.insert(std::move(key)).second) return;
    }
    FileUtils::reportProblem(line);
}

// value ± variance, uniformly.
float vary(float value, float variance) { return value + variance * Random::nextMinus1To1(); }

Color4F varyColor(const Color4F& c, const Color4F& v)
{
    // One draw per channel, in a fixed order, so a seed gives the same colours everywhere.
    float r = clamp01(vary(c.r, v.r));
    float g = clamp01(vary(c.g, v.g));
    float b = clamp01(vary(c.b, v.b));
    float a = clamp01(vary(c.a, v.a));
    return {r, g, b, a};
}

bool isPng(const std::vector<uint8_t>& bytes)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// gzip or zlib stream -> bytes; nothing if it is neither or is damaged.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& in)
{
    z_stream s{};
    // 15 + 32: any window size, gzip or zlib header detected automatically.
    if (inflateInit2(&s, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
        if (out.size() > kMaxInflatedBytes) rc = Z_DATA_ERROR;
        // No progress with input left means the stream is cut short.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0)) rc = Z_DATA_ERROR;
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

// Embedded picture bytes (gzip-compressed or plain PNG) -> a new texture; null for anything else.
Texture* decodeEmbedded(const std::vector<uint8_t>& bytes)
{
    std::optional<std::vector<uint8_t>> png;
    if (isPng(bytes)) {
        png = bytes;
    } else {
        png = inflateBytes(bytes);
        if (png && !isPng(*png)) png.reset();
    }
    if (!png) return nullptr;
    auto image = PngCodec::decode(png->data(), png->size());
    if (!image) return nullptr;
    return new Texture(image->width, image->height, std::move(image->pixels));
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem()
{
    if (m_texture) m_texture->release();
    delete m_config;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    std::string why;
    auto bytes = Director::getInstance()->getFileUtils().readAsset(plistFile, &why);
    if (!bytes) {
        reportOnce("ParticleSystem: cannot read \"" + plistFile + "\" (" + why + ")");
        return false;
    }
    std::string error, warning;
    auto root = PlistReader::parse(bytes->data(), bytes->size(), &error);
    std::optional<Config> config;
    if (root) config = Config::fromPlist(*root, &error, &warning);
    if (!config) {
        reportOnce("ParticleSystem: \"" + plistFile + "\" is not an emitter description (" + error + ")");
        return false;
    }
    if (!warning.empty()) reportOnce("ParticleSystem: \"" + plistFile + "\": " + warning);
    m_config = new Config(std::move(*config));
    m_particles.reserve(static_cast<size_t>(m_config->maxParticles));
    m_texture = loadTexture(plistFile);
    return true;
}

Texture* ParticleSystem::loadTexture(const std::string& plistFile)
{
    Director* director = Director::getInstance();
    std::string name = m_config->textureFileName;
    if (!name.empty() && name.front() != '/') {
        auto slash = plistFile.rfind('/');
        if (slash != std::string::npos) name = plistFile.substr(0, slash + 1) + name;
    }
    // The named file wins; the embedded picture is the fallback, so a missing file is only
    // reported when there is nothing else to show.
    std::error_code ec;
    bool fileExists = !name.empty() && std::filesystem::is_regular_file(director->getFileUtils().fullPathForFilename(name), ec);
    if (!fileExists && !m_config->textureImageData.empty()) {
        if (Texture* texture = decodeEmbedded(m_config->textureImageData)) {
            texture->setName(plistFile);
            return texture;
        }
        if (name.empty()) {
            reportOnce("ParticleSystem: \"" + plistFile + "\" has an embedded picture that is not a usable PNG");
            return nullptr;
        }
    }
    if (name.empty()) return nullptr;
    Texture* texture = director->getTextureCache().addImage(name);
    if (texture) texture->retain();
    return texture;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem()
{
    m_active = false;
    m_elapsed = m_config->duration;
    m_emitCounter = 0.f;
}

void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
}

void ParticleSystem::addParticle()
{
    const Config& c = *m_config;
    Particle p;
    p.timeToLive = std::max(0.f, vary(c.life, c.lifeVar));
    p.start = m_position;
    p.pos.x = vary(0.f, c.sourcePositionVar.x);
    p.pos.y = vary(0.f, c.sourcePositionVar.y);

    Color4F startColor = varyColor(c.startColor, c.startColorVar);
    Color4F endColor = varyColor(c.endColor, c.endColorVar);
    float startSize = std::max(0.f, vary(c.startSize, c.startSizeVar));
    float endSize = c.endSize == -1.f ? startSize : std::max(0.f, vary(c.endSize, c.endSizeVar));
    float startSpin = vary(c.startSpin, c.startSpinVar);
    float endSpin = vary(c.endSpin, c.endSpinVar);
    // A particle born dead still gets removed on its first update; it must not divide by zero.
    float perSecond = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    p.color = startColor;
    p.deltaColor = {(endColor.r - startColor.r) * perSecond, (endColor.g - startColor.g) * perSecond,
                    (endColor.b - startColor.b) * perSecond, (endColor.a - startColor.a) * perSecond};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * perSecond;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    float direction = vary(c.angle, c.angleVar) * kDegToRad;
    if (c.mode == Config::Mode::Gravity) {
        float speed = vary(c.speed, c.speedVar);
        p.dir = Vec2(cosOf(direction), sinOf(direction)) * speed;
        p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        float startRadius = vary(c.maxRadius, c.maxRadiusVar);
        float endRadius = vary(c.minRadius, c.minRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angle = direction;
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVar) * kDegToRad;
    }
    m_particles.push_back(p);
}

bool ParticleSystem::updateParticle(Particle& p, float dt)
{
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.f) return false;
    const Config& c = *m_config;
    if (c.mode == Config::Mode::Gravity) {
        // Radial and tangential accelerations act about the point where the particle was born.
        Vec2 radial;
        float length = p.pos.length();
        if (length > 0.f) radial = p.pos * (1.f / length);
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-cosOf(p.angle) * p.radius, -sinOf(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

void ParticleSystem::update(float dt)
{
    const Config& c = *m_config;
    if (m_active) {
        float rate = c.emissionRate();
        if (rate > 0.f) {
            float period = 1.f / rate;
            if (m_particles.size() < static_cast<size_t>(c.maxParticles)) m_emitCounter += dt;
            while (m_particles.size() < static_cast<size_t>(c.maxParticles) && m_emitCounter > period) {
                addParticle();
                m_emitCounter -= period;
            }
        }
        m_elapsed += dt;
        if (c.duration != -1.f && c.duration < m_elapsed) stopSystem();
    }

    // Compact in place so the survivors keep their drawing order (oldest first).
    size_t alive = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        if (updateParticle(m_particles[i], dt)) {
            if (alive != i) m_particles[alive] = m_particles[i];
            ++alive;
        }
    }
    m_particles.resize(alive);

    if (!m_active && m_particles.empty() && m_autoRemove && m_parent) {
        // The parent may hold the last reference and we are inside our own update: let the pool
        // delete us at the end of the frame instead of now.
        retain();
        autorelease();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    // Particles are drawn in the parent's space, which draw() alone cannot recover exactly.
    m_parentToWorld = parentToWorld;
    Node::visit(renderer, parentToWorld);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!m_texture || m_texture->isEmpty()) return;
    float w = static_cast<float>(m_texture->width());
    float h = static_cast<float>(m_texture->height());
    DrawQuad quad;
    quad.texture = m_texture;
    quad.source = Rect(0.f, 0.f, w, h);
    quad.blend = m_config->blend;
    for (const Particle& p : m_particles) {
        if (p.size <= 0.f) continue;
        float scale = p.size / w;
        // Clockwise degrees, as for nodes.
        float radians = -p.rotation * kDegToRad;
        float cosR = cosOf(radians), sinR = sinOf(radians);
        Vec2 at = p.start + p.pos;
        AffineTransform local{cosR * scale, sinR * scale, -sinR * scale, cosR * scale, at.x, at.y};
        // The texture's centre sits on the particle.
        local.tx -= local.a * w * 0.5f + local.c * h * 0.5f;
        local.ty -= local.b * w * 0.5f + local.d * h * 0.5f;
        quad.transform = m_parentToWorld.concat(local);
        float a = clamp01(p.color.a);
        quad.color = Color4F{clamp01(p.color.r) * a, clamp01(p.color.g) * a, clamp01(p.color.b) * a, a};
        renderer.drawQuad(quad);
    }
}

} // namespace engine
