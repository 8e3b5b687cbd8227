#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

#include <initializer_list>

namespace engine {

class MenuItemImage;

// Holds menu items. Its origin is the window centre, so items are placed relative to it. A touch that
// begins on an enabled, visible item of a visible menu is the menu's: other layers do not see it,
// and the item fires when the finger is lifted over it.
class Menu : public Layer {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    bool isMenu() const override { return true; }
    // The item under a point in world (design) coordinates, if enabled and visible.
    MenuItemImage* itemForTouch(Vec2 worldPoint) const;

    // Used by the touch dispatcher.
    bool claimTouch(Vec2 worldPoint);
    void moveTouch(Vec2 worldPoint);
    void endTouch(Vec2 worldPoint, bool cancelled);

protected:
    Menu() = default;
    // The item under the finger; held so that removing it mid-press is safe.
    RefPtr<MenuItemImage> m_tracked;
};

} // namespace engine
