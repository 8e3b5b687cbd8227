#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"

#include <memory>
#include <vector>

namespace engine {

class Layer;
class Node;

// Delivers touches and the back key to the layers of the running scene. A touch that begins on an
// enabled, visible item of a visible menu belongs to that menu for its whole gesture; other touches
// go to every touch-enabled layer, in drawing order. One finger per gesture: a touch that begins
// while another touch that no menu claimed is down is ignored for its whole life (neither menus nor
// layers hear its began, moves, end or cancel); a touch a menu claimed does not count. A menu holds
// one touch at a time: while one of its items is pressed, it claims no other touch.
class TouchDispatcher {
public:
    void touchBegan(Node& scene, int id, Vec2 viewPoint);
    void touchMoved(Node& scene, int id, Vec2 viewPoint);
    void touchEnded(Node& scene, int id, Vec2 viewPoint, bool cancelled = false);
    void backKey(Node& scene);
    // Forget every gesture (the scene was replaced).
    void reset();
    // While disabled (scene transitions) no touch is delivered.
    void setDispatchEvents(bool enabled) { m_enabled = enabled; }
    bool isDispatchEvents() const { return m_enabled; }

private:
    struct Gesture {
        std::unique_ptr<Touch> touch;
        Layer* menu = nullptr; // the claiming menu, if any (retained while the gesture lasts)
        bool ignored = false;  // began while another finger held the layers: nobody hears it
    };
    // True while a touch that reached the layers is down.
    bool layersHeld() const;
    Gesture* find(int id);
    bool m_enabled = true;
    std::vector<Gesture> m_gestures;
};

} // namespace engine
