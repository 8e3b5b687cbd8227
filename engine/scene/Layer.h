#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A full-window node that can take touches and the back key. It is placed by its bottom-left corner
// and scales about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Touches arrive only while enabled; disabling mid-gesture stops delivering that gesture.
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setKeypadEnabled(bool enabled) { m_keypadEnabled = enabled; }
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Touch call-backs: the touches that changed, locations in view pixels (see Touch).
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }
    // The device back key.
    virtual void onBackKey() {}

    // A menu claims touches that begin on one of its items, ahead of other layers.
    virtual bool isMenu() const { return false; }

protected:
    Layer() = default;
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

} // namespace engine
