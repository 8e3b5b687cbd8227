#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Named notifications for whoever wants to hear about them (the rendering context coming back
// posts "event_come_to_foreground"). Observers are called in the order they were added.
class NotificationCenter {
public:
    using Observer = std::function<void()>;
    static NotificationCenter& getInstance();

    // Returns a handle for removeObserver.
    int addObserver(const std::string& name, Observer observer);
    void removeObserver(int handle);
    void postNotification(const std::string& name);

private:
    struct Entry {
        int handle;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> m_entries;
    int m_nextHandle = 1;
};

} // namespace engine
