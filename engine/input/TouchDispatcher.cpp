/*
 * Turns raw finger events into calls on menus and layers of a scene. touchBegan decides who owns a
 * finger and records it in m_gestures; touchMoved and touchEnded look the finger up by id and
 * follow that decision, so an id with no record is dropped. The layer list is rebuilt from the
 * scene on each delivery, so a layer added in mid-gesture can hear moves without having heard the
 * began.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

// Layers in drawing order, skipping invisible subtrees' menus (a hidden menu takes no touch).
void collectLayers(Node& node, bool visible, std::vector<RefPtr<Layer>>& out)
{
    // A parent goes in before its children. Layers that aren't menus are listed even when hidden;
    // a menu needs its whole chain of ancestors visible.
    for (Node* child : node.getChildren()) {
        bool childVisible = visible && child->isVisible();
        if (auto* layer = dynamic_cast<Layer*>(child)) {
            if (!layer->isMenu() || childVisible) out.emplace_back(layer);
        }
        collectLayers(*child, childVisible, out);
    }
}

std::vector<RefPtr<Layer>> layersOf(Node& scene)
{
    std::vector<RefPtr<Layer>> layers;
    collectLayers(scene, scene.isVisible(), layers);
    return layers;
}

} // namespace

TouchDispatcher::Gesture* TouchDispatcher::find(int id)
{
    for (Gesture& g : m_gestures)
        if (g.touch->getId() == id) return &g;
    return nullptr;
}

bool TouchDispatcher::layersHeld() const
{
    // Ignored touches don't count: if finger 1 holds the layers, finger 2 is ignored and finger 1
    // lifts, a new finger 3 reaches the layers although 2 is still down.
    return std::any_of(m_gestures.begin(), m_gestures.end(), [](const Gesture& g) { return !g.menu && !g.ignored; });
}

void TouchDispatcher::touchBegan(Node& scene, int id, Vec2 viewPoint)
{
    if (!m_enabled || find(id)) return;
    if (layersHeld()) {
        // Remembered, so that its moves and its lift are swallowed too.
        m_gestures.push_back(Gesture{std::make_unique<Touch>(id, viewPoint), nullptr, true});
        return;
    }
    Vec2 world = Director::getInstance()->convertToGL(viewPoint);
    Gesture gesture{std::make_unique<Touch>(id, viewPoint), nullptr};
    auto layers = layersOf(scene);
    // Menus first, the top-most (last drawn) first.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        auto* menu = dynamic_cast<Menu*>(it->get());
        // A menu holds one press at a time: another finger does not take over the item it holds.
        bool pressed = std::any_of(m_gestures.begin(), m_gestures.end(), [menu](const Gesture& g) { return menu && g.menu == menu; });
        if (menu && menu->isTouchEnabled() && !pressed && menu->claimTouch(world)) {
            // The gesture keeps a raw pointer, so it takes a reference by hand; touchEnded or
            // reset gives it back.
            menu->retain();
            gesture.menu = menu;
            break;
        }
    }
    // Stored before any layer is called, so that a handler asking about this finger finds it. The
    // Touch is on the heap, so its address survives growth of the vector.
    m_gestures.push_back(std::move(gesture));
    if (m_gestures.back().menu) return;
    std::vector<Touch*> touches{m_gestures.back().touch.get()};
    for (auto& layer : layers)
        if (!layer->isMenu() && layer->isTouchEnabled() && layer->isRunning()) layer->onTouchesBegan(touches);
}

void TouchDispatcher::touchMoved(Node& scene, int id, Vec2 viewPoint)
{
    Gesture* g = find(id);
    if (!g) return;
    // Updated even while disabled or ignored, which keeps the previous location right for later
    // moves.
    g->touch->moveTo(viewPoint);
    if (!m_enabled || g->ignored) return;
    if (g->menu) {
        static_cast<Menu*>(g->menu)->moveTouch(Director::getInstance()->convertToGL(viewPoint));
        return;
    }
    std::vector<Touch*> touches{g->touch.get()};
    for (auto& layer : layersOf(scene))
        if (!layer->isMenu() && layer->isTouchEnabled() && layer->isRunning()) layer->onTouchesMoved(touches);
}

void TouchDispatcher::touchEnded(Node& scene, int id, Vec2 viewPoint, bool cancelled)
{
    auto it = std::find_if(m_gestures.begin(), m_gestures.end(), [id](const Gesture& g) { return g.touch->getId() == id; });
    if (it == m_gestures.end()) return;
    // Taken out of the list before any handler runs, so a handler that calls back in sees the
    // finger as lifted.
    Gesture gesture = std::move(*it);
    m_gestures.erase(it);
    gesture.touch->moveTo(viewPoint);
    if (gesture.menu) {
        // Take a local reference before dropping the gesture's, or the menu could die before
        // endTouch.
        RefPtr<Layer> menu(gesture.menu);
        gesture.menu->release();
        if (m_enabled) static_cast<Menu*>(menu.get())->endTouch(Director::getInstance()->convertToGL(viewPoint), cancelled);
        return;
    }
    if (!m_enabled || gesture.ignored) return;
    std::vector<Touch*> touches{gesture.touch.get()};
    for (auto& layer : layersOf(scene)) {
        if (layer->isMenu() || !layer->isTouchEnabled() || !layer->isRunning()) continue;
        if (cancelled)
            layer->onTouchesCancelled(touches);
        else
            layer->onTouchesEnded(touches);
    }
}

void TouchDispatcher::backKey(Node& scene)
{
    if (!m_enabled) return;
    // The key is not claimed: each running layer with the keypad enabled hears it.
    for (auto& layer : layersOf(scene))
        if (layer->isKeypadEnabled() && layer->isRunning()) layer->onBackKey();
}

void TouchDispatcher::reset()
{
    for (Gesture& g : m_gestures)
        if (g.menu) g.menu->release();
    m_gestures.clear();
}

} // namespace engine
