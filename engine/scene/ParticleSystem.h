#pragma once

#include "engine/core/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture;

// Particles described by a ".plist" emitter file (gravity or radial mode). The system updates every
// frame while running, hidden or not; a duration of -1 emits for ever. A system with a finite
// duration removes itself from its parent once its last particle has died (auto-remove, on by
// default); with auto-remove off it stays, idle, until resetSystem starts it again.
// Particles live in the parent's space: each one is born at the node's position at that moment and
// does not follow the node when it moves afterwards. The node's own scale and rotation do not apply
// to them. Without a usable picture the particles are simulated but draw nothing.
class ParticleSystem : public Node {
public:
    // Nothing if the file is missing or not an emitter description (one log line). The picture is
    // the file's textureFileName (next to the description), else its embedded textureImageData.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    // Starts the per-frame update.
    void onEnter() override;
    // Emits (maxParticles / particleLifespan a second while active) and moves the particles.
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // True while emitting: until the duration has passed or stopSystem.
    bool isActive() const { return m_active; }
    size_t particleCount() const { return m_particles.size(); }
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Emits again from the start of its duration, as if just created; living particles finish their
    // lives. Meant for a system kept with auto-remove off (one that removed itself is gone).
    void resetSystem();
    // Off: the system stays in its parent once it has stopped and its particles have died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }

    struct Config; // the emitter description, read from the file (ParticleConfig.h)
    const Config& getConfig() const { return *m_config; }
    // The particles' picture; null or empty when the file has none that loads.
    Texture* getTexture() const { return m_texture; }

protected:
    ParticleSystem();
    bool initWithFile(const std::string& plistFile);
    Texture* loadTexture(const std::string& plistFile);

    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
    };
    void addParticle();
    // False once the particle has died.
    bool updateParticle(Particle& p, float dt);

    Config* m_config = nullptr;
    Texture* m_texture = nullptr;
    std::vector<Particle> m_particles;
    float m_elapsed = 0.f;
    float m_emitCounter = 0.f;
    bool m_active = true;
    bool m_autoRemove = true;
    AffineTransform m_parentToWorld;
};

} // namespace engine
