/*
 * Ties a sound effect to an interval action: starting the action plays the file and keeps the id,
 * and stopping it uses that id to cut the sound off.
 */
#include "app/Sound.h"
#include "app/SoundCueAction.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace littlepie {

SoundCueAction* SoundCueAction::create(const std::string& fileName, float duration)
{
    auto* cue = new SoundCueAction();
    if (!cue->initWithFileAndDuration(fileName, duration)) {
        cue->release();
        return nullptr;
    }
    // The caller owns no reference: it must run or retain the cue before the autorelease takes
    // effect.
    cue->autorelease();
    return cue;
}

bool SoundCueAction::initWithFileAndDuration(const std::string& file, float duration)
{
    if (!initWithDuration(duration)) {
        fileName.clear();
        return false;
    }
    fileName = file;
    return true;
}

void SoundCueAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    // Each start overwrites the id, so a later stop reaches just the latest effect.
    effectId = playEffect(fileName);
}

void SoundCueAction::stop()
{
    engine::ActionInterval::stop();
    // Cuts off a sound longer than the cue; one that already ended is ignored by the player.
    if (effectId != 0)
        if (engine::AudioEngine* audio = engine::Director::getInstance()->getAudio()) audio->stopEffect(effectId);
}

SoundCueAction* SoundCueAction::reverse() const { return create(fileName, getDuration()); }

// The copy takes file and duration but not the id, so stopping it cannot silence this cue's sound.
SoundCueAction* SoundCueAction::clone() const { return create(fileName, getDuration()); }

} // namespace littlepie
