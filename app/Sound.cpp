/*
 * Forwards each call to the director's sound player, fetched anew every time, so a player that
 * appears or goes away later is respected.
 */
#include "app/Sound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace littlepie {

uint32_t playEffect(const std::string& file)
{
    engine::AudioEngine* audio = engine::Director::getInstance()->getAudio();
    // The 0 doubles as the id stopEffect skips, so callers can store and stop it unchecked.
    return audio ? audio->playEffect(file, false) : 0u;
}

uint32_t playLoopingEffect(const std::string& file)
{
    engine::AudioEngine* audio = engine::Director::getInstance()->getAudio();
    return audio ? audio->playEffect(file, true) : 0u;
}

void stopEffect(uint32_t id)
{
    engine::AudioEngine* audio = engine::Director::getInstance()->getAudio();
    if (audio && id != 0)
        audio->stopEffect(id);
}

void stopAllEffects()
{
    if (engine::AudioEngine* audio = engine::Director::getInstance()->getAudio()) audio->stopAllEffects();
}

} // namespace littlepie
