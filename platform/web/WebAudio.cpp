/*
 * Turns the engine's sound calls into calls on the page's audio object, writing a trace line for
 * each play, stop, pause, resume and volume call. Both play calls go through provide(), which must
 * hand a file's bytes to the page before the page is told to play it by name. Whether that worked
 * is remembered per file and shared by music and effects. The trace does not depend on the
 * outcome, so a missing sound is still traced as played.
 */
#include "platform/web/WebAudio.h"

#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

// The page's half (audio.js, Module.littlepieAudio). Each call does nothing when the page has no
// Web Audio.
EM_JS(void, littlepie_js_audio_load, (const char* name, const uint8_t* bytes, int size), {
    if (Module.littlepieAudio) Module.littlepieAudio.load(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
// A uint32_t crosses into JavaScript as a signed number, so ids from 2147483648 up arrive
// negative; >>> 0 restores them. The stop call does the same, so both use one key for an effect.
EM_JS(void, littlepie_js_audio_effect, (uint32_t id, const char* name, int loop), {
    if (Module.littlepieAudio) Module.littlepieAudio.playEffect(id >>> 0, UTF8ToString(name), !!loop);
});
EM_JS(void, littlepie_js_audio_stop, (uint32_t id), {
    if (Module.littlepieAudio) Module.littlepieAudio.stopEffect(id >>> 0);
});
EM_JS(void, littlepie_js_audio_all, (int what), {
    var a = Module.littlepieAudio;
    if (!a) return;
    if (what == 0) a.stopAllEffects();
    else if (what == 1) a.pauseAllEffects();
    else a.resumeAllEffects();
});
EM_JS(void, littlepie_js_audio_music, (const char* name, int loop), {
    if (Module.littlepieAudio) Module.littlepieAudio.playMusic(UTF8ToString(name), !!loop);
});
EM_JS(void, littlepie_js_audio_music_do, (int what), {
    var a = Module.littlepieAudio;
    if (!a) return;
    if (what == 0) a.stopMusic();
    else if (what == 1) a.pauseMusic();
    else a.resumeMusic();
});
EM_JS(void, littlepie_js_audio_volume, (int music, float volume), {
    var a = Module.littlepieAudio;
    if (!a) return;
    if (music) a.setMusicVolume(volume);
    else a.setEffectsVolume(volume);
});

namespace platform {

namespace {

// The scripts above compare against these numbers as literals, so a value changed here must be
// changed there too.
enum AllEffects { kStopAll = 0, kPauseAll = 1, kResumeAll = 2 };
enum MusicCall { kStopMusic = 0, kPauseMusic = 1, kResumeMusic = 2 };

std::string number(float v)
{
    // %g drops trailing zeros: 0.5 gives "0.5" and 1 gives "1".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

} // namespace

void WebAudio::tell(const std::string& line)
{
    if (m_listener) m_listener(line);
}

bool WebAudio::provide(const std::string& file)
{
    auto it = m_provided.find(file);
    // Failures are remembered as well, so a missing file is neither read nor reported again on
    // later plays.
    if (it != m_provided.end()) return it->second;
    std::string why;
    auto bytes = engine::Director::getInstance()->getFileUtils().readAsset(file, &why);
    // A sound that is not there is silence, as on a phone; one that is there and cannot be read
    // is a damaged install and says so, once.
    if (!bytes && why != engine::FileUtils::kNoSuchFile)
        engine::FileUtils::reportProblem("sound: cannot read " + file + " (" + why + ")");
    bool ok = bytes && !bytes->empty();
    // The script slices the heap, which copies, so the bytes may be freed when this function
    // returns.
    if (ok) littlepie_js_audio_load(file.c_str(), bytes->data(), int(bytes->size()));
    m_provided[file] = ok;
    return ok;
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    tell("music play " + file + (loop ? " loop" : ""));
    // A track that cannot be provided stops the current one, so the old music does not play on in
    // its place.
    if (provide(file))
        littlepie_js_audio_music(file.c_str(), loop ? 1 : 0);
    else
        littlepie_js_audio_music_do(kStopMusic);
}

void WebAudio::stopBackgroundMusic()
{
    tell("music stop");
    littlepie_js_audio_music_do(kStopMusic);
}

void WebAudio::pauseBackgroundMusic()
{
    tell("music pause");
    littlepie_js_audio_music_do(kPauseMusic);
}

void WebAudio::resumeBackgroundMusic()
{
    tell("music resume");
    littlepie_js_audio_music_do(kResumeMusic);
}

void WebAudio::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    // The trace carries the volume asked for, the page the clamped one: 1.5 is traced as 1.5 but
    // played and stored as 1.
    tell("music volume " + number(volume));
    littlepie_js_audio_volume(1, m_musicVolume);
}

void WebAudio::announceFolder(const std::string& file)
{
    // The name is recorded before the folder is known, so a file that no search folder serves is
    // not looked up again either.
    if (!m_announced.insert(file).second) return;
    const std::string folder = engine::Director::getInstance()->getFileUtils().searchFolderFor(file);
    if (!folder.empty()) tell("asset " + file + " from " + folder);
}

uint32_t WebAudio::playEffect(const std::string& file, bool loop)
{
    // The id is taken before the file is checked, so a silent effect uses one up too: if the first
    // effect is missing it gets 1, and the next gets 2.
    uint32_t id = m_nextId++;
    // This comes before the play line so that the trace names the folder first.
    announceFolder(file);
    const bool playable = provide(file);
    tell("effect play " + file + (loop ? " loop" : ""));
    if (playable) littlepie_js_audio_effect(id, file.c_str(), loop ? 1 : 0);
    return id;
}

void WebAudio::stopEffect(uint32_t id)
{
    tell("effect stop " + std::to_string(id));
    littlepie_js_audio_stop(id);
}

void WebAudio::stopAllEffects()
{
    tell("effect stopall");
    littlepie_js_audio_all(kStopAll);
}

void WebAudio::pauseAllEffects()
{
    tell("effect pauseall");
    littlepie_js_audio_all(kPauseAll);
}

void WebAudio::resumeAllEffects()
{
    tell("effect resumeall");
    littlepie_js_audio_all(kResumeAll);
}

void WebAudio::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
    tell("effect volume " + number(volume));
    littlepie_js_audio_volume(0, m_effectsVolume);
}

} // namespace platform
