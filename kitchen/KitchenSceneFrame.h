#pragma once

#include "engine/core/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Layer;
class Node;
class Scene;
class Sprite;
class Touch;
} // namespace engine

namespace littlepie {

class SettingPannel;

// What one cooking step changes in the kitchen around it. All positions are design units.
struct KitchenStepData {
    // The scene the next button opens. Null for the last step, which has no dimming backdrop and no
    // next button.
    engine::Scene* (*nextScene)() = nullptr;
    const char* nextClick = "click.mp3";

    // The spoken instruction at the start; no file means the step speaks later on its own.
    enum class VoiceOn { NextButton, Background };
    std::string voiceFile;
    float voiceDuration = 0.f;
    float voiceDelay = 0.f;
    VoiceOn voiceOn = VoiceOn::NextButton;

    // The turning drop marker. markerShowAfter < 0: nobody shows it at start. A step that places the
    // marker among its own sprites calls addTargetMarker() itself.
    engine::Vec2 markerPosition;
    int markerZ = 0;
    bool markerVisible = true;
    float markerShowAfter = -1.f;
    bool markerAmongOwnSprites = false;

    // The pointing hand, parked far off-screen until the step's guidance uses it.
    bool hasHintHand = true;
    engine::Vec2 handParking;
    int handZ = 100;

    // The cook: body picture, and whether it sits in its own layer that slides in from the left.
    std::string cookBody = "main-character.png";
    bool cookInSubLayer = false;
};

// One of a step's first guidance calls (its indication_set or set_hint) and how long after the
// start it comes. The step names the operation itself when it hands the call to finish(), so a
// guidance the step has can never be skipped quietly.
template <class Step>
struct GuidanceCall {
    void (Step::*operation)() = nullptr;
    float delay = 0.f;
};

// The kitchen every cooking step stands in: backdrop, blinking cook, table, settings panel, drop
// marker, hint hand, opening voice-over, completion overlay with the next button, back key and the
// touch conventions. A step layer owns one, builds its own sprites between buildKitchen() and
// finish(), and forwards its touches and back key here. The frame owns nothing: every sprite is a
// child of the step layer (or of the cook layer) and the pointers below stay valid while it lives.
class KitchenSceneFrame {
public:
    explicit KitchenSceneFrame(const KitchenStepData& data) : m_data(data) {}

    // A sprite with the game's scale, placed at a design position and added to `parent`.
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 position,
                                     int z = 0);

    // Input on, settings panel, background, cook, table and the blink. `layer` is the step layer,
    // already initialised.
    void buildKitchen(engine::Layer* layer);
    // The drop marker at its place, turning. finish() calls it unless the step placed it itself.
    void addTargetMarker();
    // Marker, overlay, hint hand, first guidance, voice-over and the wide-screen squeeze; the step's
    // own sprites must already be there. Every step starts at least one guidance call; a step with
    // two (set_hint, then indication_set) passes both.
    template <class Step>
    void finish(Step* step, GuidanceCall<Step> firstGuidance, GuidanceCall<Step> secondGuidance = {})
    {
        if (!m_data.markerAmongOwnSprites)
            addTargetMarker();
        addOverlayAndHand();
        for (const GuidanceCall<Step>& call : {firstGuidance, secondGuidance})
            if (call.operation)
                step->scheduleOnce(call.operation, call.delay);
        startVoiceOver();
        squeeze();
    }

    // Stores the first touch of the set in touchPoint, in the step layer's space.
    engine::Vec2 locate(const std::vector<engine::Touch*>& touches);
    // Touch began: locate, then a tap on the shown next button opens the next step. The step's own
    // tests run after this for the same touch.
    void touchBegan(const std::vector<engine::Touch*>& touches);
    // Touch ended: locate and write the touch position to the log.
    void touchEnded(const std::vector<engine::Touch*>& touches);
    // Back to the title screen, once.
    void backKey();
    // The common part of compliteTOOL: dimming backdrop and a pulsing next button.
    void showCompletionOverlay();

    const KitchenStepData& data() const { return m_data; }
    engine::Layer* layer() const { return m_layer; }
    // The pause after each pulse of the next button (0 or 1 s); -1 until the overlay shows.
    int pulsePause() const { return m_pulsePause; }

    engine::Vec2 touchPoint;
    SettingPannel* settingsPanel = nullptr;
    engine::Sprite* background = nullptr;
    engine::Layer* cookLayer = nullptr; // only when the cook slides in
    engine::Sprite* eyeWhites = nullptr;
    engine::Sprite* cookBody = nullptr;
    engine::Sprite* eyeball1 = nullptr;
    engine::Sprite* eyeball2 = nullptr;
    engine::Sprite* eyelid = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* targetMarker = nullptr;
    engine::Sprite* dimmingBackdrop = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* hintHand = nullptr;

private:
    void addOverlayAndHand();
    void startVoiceOver();
    void squeeze();

    KitchenStepData m_data;
    engine::Layer* m_layer = nullptr;
    int m_pulsePause = -1;
};

} // namespace littlepie
