#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
} // namespace engine

namespace littlepie {

// The settings button in the corner of every cooking step: a tap fans out buttons to go back to
// the title, switch sound effects and music, and share a picture of the kitchen.
class SettingPannel : public engine::Layer {
public:
    static SettingPannel* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Every button calls this; they are told apart by tag.
    void menuCallback(engine::Node* sender);

    bool isPanelOpen() const { return panelOpen; }

    static constexpr int kSettingsTag = 1001;
    static constexpr int kLevelTag = 1002;
    static constexpr int kVolumeTag = 1003;
    static constexpr int kShareTag = 1004;
    static constexpr int kMusicTag = 1005;

protected:
    SettingPannel() = default;
    void applySoundSwitch();
    void applyMusicSwitch();
    void bounce(engine::MenuItemImage* button);
    void openPanel();
    void closePanel();
    void saveSnapshot();
    void recordTouch(const std::vector<engine::Touch*>& touches);

    engine::Size winSize;
    float sx = 1.f;
    float sy = 1.f;
    bool panelOpen = false;
    // Whether the panel has a share button (the host may offer no sharing).
    bool shareShown = true;
    engine::Vec2 touchLocation;
    engine::MenuItemImage* settingsButton = nullptr;
    engine::MenuItemImage* levelButton = nullptr;
    engine::MenuItemImage* volumeButton = nullptr;
    engine::MenuItemImage* shareButton = nullptr;
    engine::MenuItemImage* musicButton = nullptr;
    engine::Menu* menu = nullptr;
};

} // namespace littlepie
