#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "kitchen/KitchenSceneFrame.h"

#include <array>
#include <cstdint>

namespace engine {
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The apple step: the child takes an apple from the glass bowl to the plate, rubs its skin off with
// the peeler, cuts it in seven knife strokes and carries the pieces into the steel bowl; twice, one
// apple after the other.
class PlayArea_2 : public engine::Layer {
public:
    static engine::Scene* scene();
    static PlayArea_2* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Called by timers and by the drop and the strokes.
    void indication_set();
    void compliteTOOL();
    void reset();
    void photo_init();
    void set_position();

    static constexpr int kPeelSpotCount = 75;

private:
    PlayArea_2();

    void parkHand();
    void pickBowlApple(int number);
    void dropAppleOnPlate();
    void deliverPieces();
    // Peeling.
    void addPeelSpots();
    void pickUpPeeler();
    void peelMove();
    void finishPeeling();
    void putPeelerBack();
    // Cutting.
    void takeKnife();
    void cutMove();
    void releaseKnife();
    void finishStroke();

    KitchenSceneFrame m_frame;

    int dragTool = 0; // 0 nothing, 1 a bowl apple, 2 the peeler, 3 the knife, 4 the pieces
    int progress = 0; // the carried apple's number, the spots passed, or the current stroke
    int pathStep = 0;
    int pathLength = 0;
    int deliveries = 0;
    int hintStep = 0;
    bool peelSoundOn = false;
    uint32_t peelSoundId = 0;
    int knifeArmed = 0;
    std::array<engine::Vec2, 50> cutPath{};
    engine::Vec2 dragOrigin;
    engine::Vec2 peelTouch;
    engine::Vec2 peelPrevTouch;
    engine::Vec2 lastStamp;

    engine::Sprite* plate = nullptr;
    engine::Sprite* glassBowl = nullptr;
    std::array<engine::Sprite*, 5> bowlApples{};
    engine::Sprite* glassBowlRim = nullptr;
    engine::Sprite* cutApple = nullptr;
    engine::Sprite* wholeApple = nullptr;
    engine::Sprite* knife = nullptr;
    engine::Sprite* peeler = nullptr;
    engine::Sprite* steelBowl = nullptr;
    engine::Sprite* bowlPieces = nullptr;
    engine::Sprite* steelBowlRim = nullptr;
    engine::Sprite* carriedPieces = nullptr;
    engine::Sprite* sparkAnchor = nullptr;
    engine::Sprite* eraserBrush = nullptr;
    engine::RenderTexture* peelLayer = nullptr;
    std::array<engine::Sprite*, kPeelSpotCount> peelSpots{};
    engine::ParticleSystem* peelSparks = nullptr;
};

} // namespace littlepie
