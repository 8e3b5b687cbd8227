#pragma once

#include "engine/app/Application.h"

#include <string>

namespace littlepie {

// The application object the engine drives: it sets the screen up, starts the music and the splash
// screen, and pauses and resumes everything when the app leaves and comes back.
class GameApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A developer start: the launch runs as usual, then opens the named screen (one of
    // sceneNames()) instead of the splash. Empty means the splash. Set before the launch.
    static void setStartScene(const std::string& name);
    static const std::string& startScene();
};

} // namespace littlepie
