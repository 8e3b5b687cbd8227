#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class Sprite;

// A tappable picture inside a Menu. It shows its pressed picture while a finger is on it.
class MenuItemImage : public Node {
public:
    using Handler = std::function<void(Node* sender)>;
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Handler handler);

    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void selected();
    void unselected();
    // Calls the handler with this item as the sender.
    void activate();


protected:
    MenuItemImage() = default;
    Sprite* replaceImage(Sprite* old, const std::string& file);
    Sprite* m_normal = nullptr;
    Sprite* m_selected = nullptr;
    Handler m_handler;
    bool m_enabled = true;
    bool m_isSelected = false;
};

} // namespace engine
