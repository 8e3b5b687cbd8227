#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One finger. Locations are in view pixels, origin top-left, y down; Director::convertToGL turns
// them into design units (y up).
class Touch {
public:
    Touch(int id, Vec2 locationInView) : m_id(id), m_location(locationInView), m_previous(locationInView), m_start(locationInView) {}

    int getId() const { return m_id; }
    Vec2 getLocationInView() const { return m_location; }
    Vec2 getPreviousLocationInView() const { return m_previous; }
    Vec2 getStartLocationInView() const { return m_start; }
    // The location in design units (y up).
    Vec2 getLocation() const;
    void moveTo(Vec2 locationInView) { m_previous = m_location; m_location = locationInView; }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

} // namespace engine
