#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen; the director runs one at a time.
class Scene : public Node {
public:
    static Scene* create();
    // A new scene whose only child is `child` (an empty scene when `child` is null, as when a
    // screen's set-up failed).
    static Scene* createWith(Node* child);
    bool init() override;
    // A transition shows two scenes for a while and then hands over to the new one.
    virtual bool isTransition() const { return false; }
    // The scene a transition hands over to (null for a plain scene).
    virtual Scene* getInScene() const { return nullptr; }

protected:
    Scene() = default;
};

} // namespace engine
