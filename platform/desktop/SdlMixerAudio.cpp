#include "platform/desktop/SdlMixerAudio.h"

#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 512;

// The effect id sounding on each channel, 0 for none. The mixer's channel-finished call-back runs
// on the audio thread (and, for a halt, inside the halting call on the main thread, with the mixer
// locked), so it only ever clears one atomic: no lock it could wait for.
std::array<std::atomic<uint32_t>, kMaxChannels> g_playing{};

int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

std::string number(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

std::string fullPath(const std::string& file)
{
    return engine::Director::getInstance()->getFileUtils().fullPathForFilename(file);
}

// Standard error sent nowhere while it lives. The sound libraries below SDL print their own lines
// (many of them) when there is no sound card; our one warning says all that matters.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError()
    {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

} // namespace

SdlMixerAudio::SdlMixerAudio()
{
    for (auto& id : g_playing) id.store(0);
    int started;
    {
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        std::fprintf(stderr, "littlepie: no sound (%s); the game runs silent\n", SDL_GetError());
        return;
    }
    m_audioSubsystem = true;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        std::fprintf(stderr, "littlepie: SDL_mixer cannot decode MP3 (%s)\n", Mix_GetError());
    int opened;
    {
        QuietStandardError quiet;
        opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
    }
    if (opened != 0) {
        std::fprintf(stderr, "littlepie: no audio device (%s); the game runs silent\n", Mix_GetError());
        return;
    }
    m_open = true;
    m_channels = Mix_AllocateChannels(kInitialChannels);
    m_lastIdOnChannel.assign(size_t(m_channels), 0);
    Mix_ChannelFinished(&SdlMixerAudio::onChannelFinished);
    Mix_Volume(-1, mixVolume(m_effectsVolume));
    Mix_VolumeMusic(mixVolume(m_musicVolume));
}

SdlMixerAudio::~SdlMixerAudio()
{
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [file, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (m_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::onChannelFinished(int channel)
{
    if (channel >= 0 && channel < kMaxChannels) g_playing[size_t(channel)].store(0);
}

void SdlMixerAudio::tell(const std::string& line)
{
    if (m_listener) m_listener(line);
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    tell("music play " + file + (loop ? " loop" : ""));
    if (!m_open) return;
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_music = Mix_LoadMUS(fullPath(file).c_str());
    if (!m_music) return;
    Mix_VolumeMusic(mixVolume(m_musicVolume));
    Mix_PlayMusic(m_music, loop ? -1 : 1);
    // Some decoders reset the volume when a track starts.
    Mix_VolumeMusic(mixVolume(m_musicVolume));
}

void SdlMixerAudio::stopBackgroundMusic()
{
    tell("music stop");
    if (!m_open) return;
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

void SdlMixerAudio::pauseBackgroundMusic()
{
    tell("music pause");
    if (m_open) Mix_PauseMusic();
}

void SdlMixerAudio::resumeBackgroundMusic()
{
    tell("music resume");
    if (m_open) Mix_ResumeMusic();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    tell("music volume " + number(volume));
    if (m_open) Mix_VolumeMusic(mixVolume(m_musicVolume));
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& file)
{
    auto it = m_chunks.find(file);
    if (it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath(file).c_str());
    m_chunks[file] = chunk;
    return chunk;
}

int SdlMixerAudio::freeChannel()
{
    // A channel is free once its finished call-back has run; the atomic says so, Mix_Playing is
    // only a second opinion.
    for (int ch = 0; ch < m_channels; ++ch)
        if (g_playing[size_t(ch)].load() == 0 && Mix_Playing(ch) == 0) return ch;
    if (m_channels >= kMaxChannels) return -1;
    int first = m_channels;
    m_channels = Mix_AllocateChannels(std::min(m_channels * 2, kMaxChannels));
    m_lastIdOnChannel.resize(size_t(m_channels), 0);
    return first < m_channels ? first : -1;
}

uint32_t SdlMixerAudio::playEffect(const std::string& file, bool loop)
{
    uint32_t id = m_nextId++;
    tell("effect play " + file + (loop ? " loop" : ""));
    if (!m_open) return id;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return id;
    int ch = freeChannel();
    if (ch < 0) {
        std::fprintf(stderr, "littlepie: all %d sound channels are busy; %s not played\n", m_channels, file.c_str());
        return id;
    }
    // The id goes in before the sound starts: a very short sound may end, and clear it, before
    // Mix_PlayChannel even returns.
    g_playing[size_t(ch)].store(id);
    Mix_Volume(ch, mixVolume(m_effectsVolume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) {
        g_playing[size_t(ch)].store(0);
        return id;
    }
    m_idChannel.erase(m_lastIdOnChannel[size_t(ch)]);
    m_lastIdOnChannel[size_t(ch)] = id;
    m_idChannel[id] = ch;
    return id;
}

int SdlMixerAudio::channelOf(uint32_t id) const
{
    auto it = m_idChannel.find(id);
    return it == m_idChannel.end() ? -1 : it->second;
}

bool SdlMixerAudio::isEffectPlaying(uint32_t id) const
{
    int ch = channelOf(id);
    return ch >= 0 && g_playing[size_t(ch)].load() == id;
}

void SdlMixerAudio::stopEffect(uint32_t id)
{
    tell("effect stop " + std::to_string(id));
    int ch = channelOf(id);
    if (ch < 0) return;
    // Only the main thread starts sounds, so nothing newer can take the channel between this test
    // and the halt; if the sound ends in between, halting an idle channel does nothing.
    if (g_playing[size_t(ch)].load() == id) Mix_HaltChannel(ch);
    m_idChannel.erase(id);
    m_lastIdOnChannel[size_t(ch)] = 0;
}

void SdlMixerAudio::stopAllEffects()
{
    tell("effect stopall");
    if (!m_open) return;
    Mix_HaltChannel(-1);
    m_idChannel.clear();
    std::fill(m_lastIdOnChannel.begin(), m_lastIdOnChannel.end(), 0);
}

void SdlMixerAudio::pauseAllEffects()
{
    tell("effect pauseall");
    if (m_open) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAllEffects()
{
    tell("effect resumeall");
    if (m_open) Mix_Resume(-1);
}

void SdlMixerAudio::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
    tell("effect volume " + number(volume));
    if (m_open) Mix_Volume(-1, mixVolume(m_effectsVolume));
}

} // namespace platform
