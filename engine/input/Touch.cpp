/*
 * Converts the stored touch position through the Director on each call.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(m_location); }

} // namespace engine
