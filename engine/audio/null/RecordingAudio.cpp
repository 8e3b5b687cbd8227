/*
 * Keeps a model of what would be sounding and writes a trace line for each play, stop, pause,
 * resume or volume call. Those calls change the state first and then go through record, so a
 * listener already sees the new state. Effects live in a map by id until they are stopped or
 * update finds them played out; neither update nor the natural end of an effect writes a line.
 */
#include "engine/audio/null/RecordingAudio.h"

#include <cstdio>

namespace engine {

namespace {
// %g gives six significant digits, so 0.7f appears as "0.7" and 1.f as "1".
std::string number(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}
} // namespace

RecordingAudio::RecordingAudio(LengthLookup lengths) : m_lengths(std::move(lengths)) {}

void RecordingAudio::record(std::string line)
{
    // The listener runs before the line is stored and moved from, so lines() does not contain it
    // yet.
    if (m_listener) m_listener(line);
    m_lines.push_back(std::move(line));
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    m_music = file;
    m_musicPaused = false;
    record("music play " + file + (loop ? " loop" : ""));
}

void RecordingAudio::stopBackgroundMusic()
{
    m_music.clear();
    record("music stop");
}

void RecordingAudio::pauseBackgroundMusic()
{
    m_musicPaused = true;
    record("music pause");
}

void RecordingAudio::resumeBackgroundMusic()
{
    m_musicPaused = false;
    record("music resume");
}

void RecordingAudio::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = volume;
    record("music volume " + number(volume));
}

uint32_t RecordingAudio::playEffect(const std::string& file, bool loop)
{
    uint32_t id = m_nextId++;
    Effect e;
    e.file = file;
    e.loop = loop;
    // Without a lookup the length is 0, which update takes as unknown.
    e.length = m_lengths ? m_lengths(file) : 0.0;
    m_playing[id] = e;
    record("effect play " + file + (loop ? " loop" : ""));
    return id;
}

void RecordingAudio::stopEffect(uint32_t id)
{
    m_playing.erase(id);
    // Recorded even when the id was not playing.
    record("effect stop " + std::to_string(id));
}

void RecordingAudio::stopAllEffects()
{
    m_playing.clear();
    record("effect stopall");
}

void RecordingAudio::pauseAllEffects()
{
    for (auto& [id, e] : m_playing) e.paused = true;
    record("effect pauseall");
}

void RecordingAudio::resumeAllEffects()
{
    for (auto& [id, e] : m_playing) e.paused = false;
    record("effect resumeall");
}

void RecordingAudio::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    record("effect volume " + number(volume));
}

void RecordingAudio::update(float dt)
{
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        Effect& e = it->second;
        if (!e.paused) e.played += dt;
        // With length 0.5 and steps of 0.25, the second update reaches 0.5 and erases the effect.
        if (!e.loop && e.length > 0.0 && e.played >= e.length)
            it = m_playing.erase(it);
        else
            ++it;
    }
}

} // namespace engine
