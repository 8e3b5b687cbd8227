#pragma once

namespace engine {

// The game's application object. The platform creates exactly one and calls its handlers: launch
// once, then background and foreground any number of times.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Called once, when the first rendering surface exists.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static Application* s_instance;
};

} // namespace engine
