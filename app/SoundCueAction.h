#pragma once

#include "engine/actions/Action.h"

#include <cstdint>
#include <string>

namespace littlepie {

// Plays one sound effect for as long as the action lasts: the effect starts with the action and is
// stopped by id when the action ends or its node's actions are stopped. Put it in a sequence to
// speak a voice-over at a given moment; the next action waits for the full duration.
class SoundCueAction : public engine::ActionInterval {
public:
    // Autoreleased; nullptr if it cannot be set up.
    static SoundCueAction* create(const std::string& fileName, float duration);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    // The same sound for the same time (a sound is not played backwards).
    SoundCueAction* reverse() const override;
    SoundCueAction* clone() const override;

    const std::string& getFileName() const { return fileName; }
    // The id the sound player gave the effect; 0 until the cue has started.
    uint32_t getID() const { return effectId; }

    bool initWithFileAndDuration(const std::string& file, float duration);

protected:
    SoundCueAction() = default;

    std::string fileName;
    uint32_t effectId = 0;
};

} // namespace littlepie
