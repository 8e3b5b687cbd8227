#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_3_Oven.h"

#include <array>
#include <vector>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The pie step: the child carries dough from the bowl to the board and rolls it out with the pin,
// lays the sheet into the dish as the crust, rolls a second sheet and cuts it along seven rows with
// the pastry wheel, pours the apple filling and the crumble topping, lays the cut lattice over them,
// dips the brush in egg wash and glazes the top, then bakes the pie in the oven.
class PlayArea_6 : public engine::Layer {
public:
    static engine::Scene* scene();
    static PlayArea_6* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Called by timers and action call-backs.
    void indication_set();
    void compliteTOOL();
    void item_animation();
    void image_anim();
    void pice_animation();
    void cutter_aim();
    void complite_image_aim();
    void reset();
    void tool_complite_prtl();
    void set_position();
    void complite_brush();
    void complite_baking();

    // Appends the checkpoints of a straight row from a to b to the current row's list (n steps) and
    // returns a copy of that list.
    std::vector<engine::Vec2> fillPoints(engine::Vec2 a, engine::Vec2 b, int n);

    static constexpr int kRowLists = 50;

private:
    PlayArea_6();

    void buildSprites();
    void parkHand();
    // Hints 6 and 7 bring the marker over the dish; its turning goes on whatever happens to the show.
    void showMarkerLater(engine::Vec2 at, float delay);
    void stopSlide(engine::Sprite* tool);
    // The release rules of whatever the finger holds, for a lifted or a cancelled touch.
    void letGo();
    void burst(const char* plist, engine::Vec2 at, int z);

    // Dough ball, rolling and crust.
    void takeDoughBall();
    void moveDoughBall();
    void dropDoughBall();
    void startRolling();
    void roll();
    void stopRolling();
    void stopRollSound();
    void touchSheet();
    void moveSheet();
    void layCrust();
    // Cutting and strips.
    void takeCutter();
    void cutMove();
    void cutRowDone();
    void moveStrip();
    void letGoOfStrip();
    // Filling, topping and egg wash.
    void takeFillingBowl();
    void moveFillingBowl();
    void pourFilling();
    void takeToppingBowl();
    void moveToppingBowl();
    void pourTopping();
    void takeBrush();
    void moveBrush();
    void letGoOfBrush();
    void stopBrushSound();
    // Oven.
    bool pressOvenSwitch();
    void tapOvenDoor();
    void takePie();
    void movePie();
    void takePieOut();

    KitchenSceneFrame m_frame;
    Oven m_oven;

    engine::Vec2 dragOrigin;
    int dragTool = 0;
    int cutRow = 0;
    float rowStartX = 0.f;
    float rowEndX = 0.f;
    int stripStage = 0;
    int ovenPhase = 0;
    int hintStep = 0;
    unsigned rollSoundId = 0;
    int brushSoundOn = 0;
    unsigned brushSoundId = 0;
    int brushState = 0;
    std::array<std::vector<engine::Vec2>, kRowLists> cutRows{};

    engine::Sprite* board = nullptr;
    engine::Sprite* doughSheet = nullptr;
    engine::Sprite* rollingPin = nullptr;
    engine::Sprite* toppingBowl = nullptr;
    engine::Sprite* toppingPour = nullptr;
    engine::Sprite* brushThumb = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* doughBowl = nullptr;
    engine::Sprite* doughInBowl = nullptr;
    engine::Sprite* doughBowlRim = nullptr;
    engine::Sprite* doughBall = nullptr;
    engine::Sprite* pieDish = nullptr;
    engine::Sprite* crustInDish = nullptr;
    engine::Sprite* fillingBowl = nullptr;
    engine::Sprite* fillingPour = nullptr;
    engine::Sprite* fillingInDish = nullptr;
    engine::Sprite* toppingInDish = nullptr;
    engine::Sprite* stripInHand = nullptr;
    engine::Sprite* eggBowl = nullptr;
    engine::Sprite* pieTop = nullptr;
    engine::Sprite* pie = nullptr;
};

} // namespace littlepie
