#include "app/Sound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace littlepie {

uint32_t playEffect(const std::string& file)
{
    engine::AudioEngine* audio = engine::Director::getInstance()->getAudio();
    return audio ? audio->playEffect(file, false) : 0u;
}

void stopAllEffects()
{
    if (engine::AudioEngine* audio = engine::Director::getInstance()->getAudio()) audio->stopAllEffects();
}

} // namespace littlepie
