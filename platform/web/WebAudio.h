#pragma once

#include "engine/audio/AudioEngine.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform {

// The sound player of the browser shell: Web Audio, driven by audio.js on the page. Files are read
// through the director's FileUtils (so the voice pack's search folders apply), handed to the page
// once each and decoded there by decodeAudioData; an effect asked for before its sound is decoded
// starts when it is, unless it was stopped meanwhile. Ids are counted here: never 0, never reused,
// whether or not the page can make a sound at all.
class WebAudio : public engine::AudioEngine {
public:
    WebAudio() = default;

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

    // Told about every call as a trace line, worded as the recording player words them
    // ("music play BG.mp3 loop", "effect play click.mp3", "effect stop 3").
    void setListener(std::function<void(const std::string&)> listener) { m_listener = std::move(listener); }

private:
    // Hands the file's bytes to the page the first time it is asked for; false when there is no
    // such file (or it cannot be read), which plays nothing.
    bool provide(const std::string& file);
    // An effect that a search folder (the language's voice pack) serves says which, once, as the
    // headless runner's trace does ("asset Step1.mp3 from voice/de").
    void announceFolder(const std::string& file);
    void tell(const std::string& line);

    // By file name: whether the page has the bytes (false: the file is missing or unreadable).
    std::unordered_map<std::string, bool> m_provided;
    std::unordered_set<std::string> m_announced;
    uint32_t m_nextId = 1;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    std::function<void(const std::string&)> m_listener;
};

} // namespace platform
