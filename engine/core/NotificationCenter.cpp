/*
 * Keeps observers in one list in order of adding and calls those whose name matches,
 * synchronously, inside postNotification.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance()
{
    static NotificationCenter center;
    return center;
}

int NotificationCenter::addObserver(const std::string& name, Observer observer)
{
    int handle = m_nextHandle++;
    m_entries.push_back(Entry{handle, name, std::move(observer)});
    return handle;
}

void NotificationCenter::removeObserver(int handle)
{
    // An unknown handle removes nothing.
    std::erase_if(m_entries, [handle](const Entry& e) { return e.handle == handle; });
}

void NotificationCenter::postNotification(const std::string& name)
{
    // An observer may add or remove observers; call a snapshot.
    std::vector<Observer> observers;
    // Because of the copy, an observer removed during the post is still called, and one added
    // waits for the next post.
    for (const Entry& e : m_entries)
        if (e.name == name && e.observer) observers.push_back(e.observer);
    for (auto& observer : observers) observer();
}

} // namespace engine
