#pragma once

#include "engine/audio/AudioEngine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A sound player without a sound card: it records every call as a line and models playback, so a
// test knows which effects are still sounding. Lengths come from a lookup (seconds; 0 if unknown).
class RecordingAudio : public AudioEngine {
public:
    using LengthLookup = std::function<double(const std::string& file)>;
    explicit RecordingAudio(LengthLookup lengths = {});

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }

    uint32_t playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void update(float dt) override;

    // Every call as a trace line: "music play BG.mp3", "effect play click.mp3", "effect stop 3" ...
    const std::vector<std::string>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }
    // Told about each line as it is recorded.
    void setListener(std::function<void(const std::string&)> listener) { m_listener = std::move(listener); }

    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
        double played = 0.0;   // seconds of it heard so far
        double length = 0.0;   // 0 = unknown: it plays until stopped
    };
    // Effects still sounding, by id.
    const std::map<uint32_t, Effect>& playing() const { return m_playing; }
    bool isPlaying(uint32_t id) const { return m_playing.count(id) != 0; }
    const std::string& musicFile() const { return m_music; }
    bool isMusicPaused() const { return m_musicPaused; }

private:
    void record(std::string line);
    LengthLookup m_lengths;
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_listener;
    std::map<uint32_t, Effect> m_playing;
    uint32_t m_nextId = 1;
    std::string m_music;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
};

} // namespace engine
