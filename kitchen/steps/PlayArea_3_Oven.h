#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Layer;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace littlepie {

// The kitchen oven: its body, its door, the switch and the panel on its control column, and the
// gauge that fills while it bakes. It knows how its parts look and react; the step that uses it
// decides when (the order of door, dish and switch, the hints and the sounds).
//
// The parts keep their state in their looks, as the steps read it: the switch reacts only while its
// opacity is the used mark (254) and has tag 1 once the baking time is over; the door reacts only
// while fully opaque. Every picture change re-initialises the sprite, which makes it fully opaque
// again, so a switch that has just been turned on does not react a second time.
class Oven {
public:
    // Body and closed door at `at`, the switch and the panel on the body, the empty gauge at
    // `gaugeAt` on the layer, all at z 10. The gauge comes last, so at equal z it draws over the door.
    void build(engine::Layer* layer, engine::Vec2 at, engine::Vec2 gaugeAt);
    // Body and door glide together, after `delay` seconds.
    void slideTo(engine::Vec2 to, float seconds, float delay = 0.f);

    // `layerPoint` in the step layer's units, tested in the body's own units as the switch is its child.
    bool switchContains(engine::Vec2 layerPoint) const;
    bool switchReacts() const;
    bool bakingOver() const;
    // The switch may be pressed now (the door has closed over the food).
    void armSwitch();
    // On picture; the gauge fills to the top in `seconds`.
    void switchOn(float seconds);
    // The baking time is over: the switch may be pressed again, to turn the oven off.
    void markBakingOver();
    // Off picture, empty gauge.
    void switchOff();

    bool doorContains(engine::Vec2 layerPoint) const;
    bool doorReacts() const;
    // Picture changes only; the step says where the door stands in the drawing order.
    void openDoor();
    void closeDoor();
    // The door takes no more taps.
    void retireDoor();

    engine::Sprite* oven = nullptr;
    engine::Sprite* ovenDoor = nullptr;
    engine::Sprite* ovenSwitch = nullptr;
    engine::Sprite* ovenPanel = nullptr;
    engine::ProgressTimer* bakeGauge = nullptr;
};

} // namespace littlepie
