/*
 * Shows one of two child sprites, normal or pressed, and runs a handler when the item fires.
 * Setting a picture swaps its sprite and then applies the current state again through selected or
 * unselected, so a swap during a press keeps the right picture showing.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage, Handler handler)
{
    auto* item = new MenuItemImage();
    item->m_anchor = Vec2(0.5f, 0.5f);
    item->m_handler = std::move(handler);
    item->setNormalImage(normalImage);
    item->setSelectedImage(selectedImage.empty() ? normalImage : selectedImage);
    item->autorelease();
    return item;
}

Sprite* MenuItemImage::replaceImage(Sprite* old, const std::string& file)
{
    if (old) removeChild(old, true);
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(0.f, 0.f);
    addChild(sprite);
    return sprite;
}

void MenuItemImage::setNormalImage(const std::string& file)
{
    m_normal = replaceImage(m_normal, file);
    // Only the normal picture sets the item's size, and with it the area Menu tests for touches.
    setContentSize(m_normal->getContentSize());
    m_isSelected ? selected() : unselected();
}

void MenuItemImage::setSelectedImage(const std::string& file)
{
    m_selected = replaceImage(m_selected, file);
    m_isSelected ? selected() : unselected();
}

void MenuItemImage::selected()
{
    m_isSelected = true;
    if (m_normal) m_normal->setVisible(m_selected == nullptr);
    if (m_selected) m_selected->setVisible(true);
}

void MenuItemImage::unselected()
{
    m_isSelected = false;
    if (m_normal) m_normal->setVisible(true);
    if (m_selected) m_selected->setVisible(false);
}

void MenuItemImage::activate()
{
    if (!m_enabled || !m_handler) return;
    // Held for the call, because the handler may remove this item from its menu and drop the last
    // other reference.
    RefPtr<Node> keep(this);
    m_handler(this);
}

} // namespace engine
