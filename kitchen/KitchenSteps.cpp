/*
 * Holds the table that sets the cooking steps apart: each row pairs a step's name with its scene
 * factory and its kitchen settings. A step's constructor looks up its row by name and hands it to
 * its KitchenSceneFrame, which keeps its own copy. The rows are chained by nextStep, so those
 * strings have to match names in the table; the chain goes from PlayArea_3 straight to PlayArea_5.
 */
#include "kitchen/KitchenSteps.h"

#include "app/SceneDirectory.h"
#include "kitchen/steps/PlayArea_1.h"
#include "kitchen/steps/PlayArea_2.h"
#include "kitchen/steps/PlayArea_3.h"
#include "kitchen/steps/PlayArea_5.h"
#include "kitchen/steps/PlayArea_6.h"
#include "kitchen/steps/PlayArea_7.h"

#include <cstdio>
#include <cstdlib>

namespace littlepie {

namespace {

// The hint hand and the marker wait this far outside the kitchen until a step uses them.
constexpr engine::Vec2 kFarAway{211351136.f, 1352131.f};
constexpr engine::Vec2 kMarkerFarAway{21234.f, 5435.f};

KitchenStepData eggs()
{
    KitchenStepData d;
    d.nextStep = "PlayArea_2";
    d.voiceFile = "Step1.mp3";
    d.voiceDuration = 1.54f;
    d.voiceDelay = 0.5f;
    d.firstGuidanceDelay = 0.5f;
    d.markerPosition = {500.f, 282.1f};
    d.markerZ = 10;
    d.markerVisible = false;
    // The marker starts hidden, so this delay of zero or more is what asks for it to be shown, 1 s
    // in.
    d.markerShowAfter = 1.f;
    d.handParking = {23535.f, 35231.f};
    d.handZ = 100;
    return d;
}

KitchenStepData apples()
{
    KitchenStepData d;
    d.nextStep = "PlayArea_3";
    d.voiceFile = "Step4.mp3";
    d.voiceDuration = 1.54f;
    d.voiceDelay = 0.5f;
    d.firstGuidanceDelay = 1.f;
    // The step shows the marker itself once the apples are in reach.
    d.markerPosition = {479.09f, 219.2f};
    d.markerZ = 10;
    d.markerVisible = false;
    d.handParking = kFarAway;
    d.handZ = 100;
    return d;
}

KitchenStepData filling()
{
    KitchenStepData d;
    d.nextStep = "PlayArea_5";
    d.voiceFile = "Step6.mp3";
    d.voiceDuration = 1.38f;
    d.voiceDelay = 0.8f;
    d.firstGuidanceDelay = 1.f;
    // Far to the right of the 1024-unit-wide kitchen: the marker is visible but out of sight until
    // it is moved.
    d.markerPosition = {55007.4f, 395.92f};
    d.markerZ = 0;
    d.markerVisible = true;
    d.handParking = kFarAway;
    d.handZ = 200;
    return d;
}

KitchenStepData dough()
{
    KitchenStepData d;
    d.nextStep = "PlayArea_6";
    // No voice at the start: the dough step's own guidance speaks.
    d.firstGuidanceDelay = 1.f;  // set_hint
    // Takes effect only if the step also passes a second guidance method to finish().
    d.secondGuidanceDelay = 1.5f; // indication_set
    d.markerPosition = {606.84f, 482.74f};
    d.markerZ = 0;
    d.markerVisible = false;
    // finish() then skips addTargetMarker(), so the step has to call it itself while building its
    // sprites.
    d.markerAmongOwnSprites = true;
    d.handParking = kFarAway;
    d.handZ = 200;
    return d;
}

KitchenStepData pie()
{
    KitchenStepData d;
    d.nextStep = "PlayArea_7";
    d.nextClick = "click1.mp3";
    d.voiceFile = "Step14.mp3";
    d.voiceDuration = 1.62f;
    d.voiceDelay = 0.5f;
    d.firstGuidanceDelay = 1.2f;
    d.markerPosition = kMarkerFarAway;
    d.markerZ = 10;
    d.markerVisible = true;
    d.markerAmongOwnSprites = true;
    d.handParking = kFarAway;
    d.handZ = 200;
    return d;
}

KitchenStepData serving()
{
    KitchenStepData d;
    // The last step: no next button, no dimming backdrop, no hint hand.
    d.nextStep = nullptr;
    d.voiceFile = "Step22.mp3";
    d.voiceDuration = 1.36f;
    d.voiceDelay = 1.8f;
    // With nextStep null there is no next button to carry the voice cue, so the background does.
    d.voiceOn = KitchenStepData::VoiceOn::Background;
    d.firstGuidanceDelay = 1.9f; // set_hint
    d.markerPosition = kMarkerFarAway;
    d.markerZ = 10;
    d.markerVisible = true;
    d.hasHintHand = false;
    d.cookBody = "main-character1.png";
    d.cookInSubLayer = true;
    return d;
}

} // namespace

const std::vector<KitchenStep>& kitchenSteps()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::vector<KitchenStep> steps = {
        {"PlayArea_1", &PlayArea_1::scene, eggs()},
        {"PlayArea_2", &PlayArea_2::scene, apples()},
        {"PlayArea_3", &PlayArea_3::scene, filling()},
        {"PlayArea_5", &PlayArea_5::scene, dough()},
        {"PlayArea_6", &PlayArea_6::scene, pie()},
        {"PlayArea_7", &PlayArea_7::scene, serving()},
    };
    return steps;
}

const KitchenStepData& kitchenStepData(std::string_view name)
{
    for (const KitchenStep& step : kitchenSteps())
        if (name == step.name)
            return step.data;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::fprintf(stderr, "littlepie: no cooking step is called %.*s\n", int(name.size()), name.data());
    std::abort();
}

engine::Scene* makeStepScene(std::string_view name)
{
    // A null scene is not fatal here, unlike a missing row in kitchenStepData().
    if (engine::Scene* scene = makeSceneNamed(name))
        return scene;
    return titleScene();
}

} // namespace littlepie
