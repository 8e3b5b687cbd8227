#pragma once

#include "engine/app/Application.h"

namespace littlepie {

// The application object the engine drives: it sets the screen up, starts the music and the splash
// screen, and pauses and resumes everything when the app leaves and comes back.
class GameApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace littlepie
