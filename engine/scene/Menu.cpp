/*
 * Follows one press over the items of a menu: claimTouch starts it, moveTouch shifts the pressed
 * look as the finger slides, and endTouch fires the item still under the finger. All three share
 * m_tracked, which is null while the finger is off every item.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItemImage*> items)
{
    auto* menu = new Menu();
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    Size win = Director::getInstance()->getWinSize();
    // Placed by its corner at the window centre, so the window centre is the items' origin.
    menu->setPosition(win.width * 0.5f, win.height * 0.5f);
    menu->setTouchEnabled(true);
    int z = 0;
    for (MenuItemImage* item : items)
        if (item) menu->addChild(item, z);
    menu->autorelease();
    return menu;
}

MenuItemImage* Menu::itemForTouch(Vec2 worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Walked from the back, since later children are drawn on top: where two items overlap, the
    // upper one gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::claimTouch(Vec2 worldPoint)
{
    if (!isVisible() || !isRunning()) return false;
    m_tracked = itemForTouch(worldPoint);
    if (!m_tracked) return false;
    m_tracked->selected();
    return true;
}

void Menu::moveTouch(Vec2 worldPoint)
{
    if (m_tracked && m_tracked->getParent() != this) m_tracked = nullptr;
    MenuItemImage* now = itemForTouch(worldPoint);
    if (now == m_tracked.get()) return;
    if (m_tracked) m_tracked->unselected();
    m_tracked = now;
    if (m_tracked) m_tracked->selected();
}

void Menu::endTouch(Vec2 worldPoint, bool cancelled)
{
    // Taken out of m_tracked first, so the handler run by activate finds no press in progress,
    // while this reference keeps the item alive.
    RefPtr<MenuItemImage> item = std::move(m_tracked);
    m_tracked = nullptr;
    // An item taken out of the menu while pressed does not fire.
    if (!item || item->getParent() != this) return;
    item->unselected();
    if (!cancelled && itemForTouch(worldPoint) == item.get()) item->activate();
}

} // namespace engine
