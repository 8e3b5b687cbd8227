#pragma once

#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// The sound player of the desktop shell: SDL2_mixer, MP3 music and effects. Each effect plays on a
// mixing channel of its own; more channels are made when all are busy, so no effect is dropped.
// Without an audio device it warns once and stays silent, still handing out fresh ids.
// One instance at a time (SDL_mixer is process-wide).
class SdlMixerAudio : public engine::AudioEngine {
public:
    // Opens the default audio device. File names are resolved through the director's FileUtils.
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // False when there is no audio device: every call then only keeps its books.
    bool isOpen() const { return m_open; }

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

    // Whether effect `id` is still sounding.
    bool isEffectPlaying(uint32_t id) const;
    // Mixing channels allocated so far.
    int channelCount() const { return m_channels; }
    // The channel effect `id` plays on, or -1.
    int channelOf(uint32_t id) const;

private:
    static void onChannelFinished(int channel);
    Mix_Chunk* chunkFor(const std::string& file);
    int freeChannel();
    void tell(const std::string& line);

    bool m_open = false;
    bool m_audioSubsystem = false;
    int m_channels = 0;
    Mix_Music* m_music = nullptr;
    // Decoded effects by file name; a null entry is a file that could not be read (not retried).
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    // Which channel each recent effect went to, and which effect each channel was given last.
    std::unordered_map<uint32_t, int> m_idChannel;
    std::vector<uint32_t> m_lastIdOnChannel;
    uint32_t m_nextId = 1;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    std::function<void(const std::string&)> m_listener;
};

} // namespace platform
