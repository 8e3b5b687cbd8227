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
    // The step the next button opens. Null for the last step, which has no dimming backdrop and no
    // next button.
    const char* nextStep = nullptr;
    const char* nextClick = "click.mp3";

    // When the step's first guidance calls come, in seconds from the start; a second call (the dough
    // step's indication_set after its set_hint) only where the delay is not negative.
    float firstGuidanceDelay = 0.f;
    float secondGuidanceDelay = -1.f;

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

// One row of a step's hint table: what the hand shows, and an optional spoken line that comes with
// it. Positions are in the step layer's units.
struct Hint {
    enum class Kind { None, Move, Tap };
    Kind kind = Kind::None;
    engine::Vec2 from; // the move's start, or the tapped point
    engine::Vec2 to;
    float glide = 0.8f;
    const char* voice = nullptr;
    float voiceDuration = 0.f;
    float voiceDelay = 0.5f;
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
    // own sprites must already be there. Every step names its first guidance operation (its
    // indication_set or set_hint), so a guidance it has can never be skipped quietly; the dough step
    // also names the second. The delays come from the step's row.
    template <class Step>
    void finish(Step* step, void (Step::*firstGuidance)(), void (Step::*secondGuidance)() = nullptr)
    {
        if (!m_data.markerAmongOwnSprites)
            addTargetMarker();
        addOverlayAndHand();
        step->scheduleOnce(firstGuidance, m_data.firstGuidanceDelay);
        if (secondGuidance && m_data.secondGuidanceDelay >= 0.f)
            step->scheduleOnce(secondGuidance, m_data.secondGuidanceDelay);
        startVoiceOver();
        squeeze();
    }

    // The hint hand's verbs. Each first ends whatever hint the hand was showing and gives it back its
    // own scale, so hints never pile up however often a step re-arms them; asked for the very hint it
    // is showing, the hand simply goes on with it.
    // From `from` to `to` in `glide` seconds, again and again: a 1 s pause (hand out of sight),
    // then the move, then hidden. The hand is visible for the move.
    void moveHint(engine::Vec2 from, engine::Vec2 to, float glide = 0.8f);
    // On `at` at once, pulsing up and down.
    void tapHint(engine::Vec2 at);
    // One row of a hint table: its spoken line (if any) and its hand.
    void showHint(const Hint& hint);
    // The hand stops and waits far away (still visible, as the steps expect); the step's pending
    // guidance call is cancelled so it cannot bring the hand back.
    template <class Step>
    void parkHand(Step* step, void (Step::*pendingGuidance)(), engine::Vec2 farAway)
    {
        step->unschedule(pendingGuidance);
        parkHand(farAway);
    }
    void parkHand(engine::Vec2 farAway);
    // A spoken line after `delay` seconds, as a cue on the next button (on the backdrop in a step
    // without one). Another line still waiting or playing from an earlier call is stopped first; the
    // same line goes on.
    void speak(const std::string& file, float duration, float delay);

    // Stores the first touch of the set in touchPoint, in the step layer's space.
    engine::Vec2 locate(const std::vector<engine::Touch*>& touches);
    // Touch began: locate, then a tap on the shown next button opens the next step. The step's own
    // tests run after this for the same touch.
    void touchBegan(const std::vector<engine::Touch*>& touches);
    // Touch ended: locate and write the touch position to the log.
    void touchEnded(const std::vector<engine::Touch*>& touches);
    // Back to the title screen, once.
    void backKey();
    // The common part of compliteTOOL: dimming backdrop and a pulsing next button. Only the first
    // call does anything, so a completion reached twice still pulses once.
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
    void stopHint();
    bool showingAlready(Hint::Kind kind, engine::Vec2 from, engine::Vec2 to, float glide) const;
    void squeeze();

    KitchenStepData m_data;
    engine::Layer* m_layer = nullptr;
    int m_pulsePause = -1;
    // What the hand shows now (kind None when it shows nothing), and the last spoken line.
    Hint m_shown;
    std::string m_speaking;
};

} // namespace littlepie
