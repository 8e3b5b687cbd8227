#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The sound player: one music track and any number of effects. File names are asset names
// ("BG.mp3"); a missing file plays nothing and is not an error. Volumes are 0..1.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;

    // Starts an effect and returns its id; ids are never 0 and never reused.
    virtual uint32_t playEffect(const std::string& file, bool loop = false) = 0;
    // Stops that effect if it still plays; an unknown or finished id is ignored.
    virtual void stopEffect(uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Applies to every effect, playing or started later.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    // Game time advanced by the loop; backends that model playback use it.
    virtual void update(float dt) { (void)dt; }
};

} // namespace engine
