#pragma once

#include <initializer_list>

namespace engine {
class Layer;
class Node;
} // namespace engine

namespace littlepie {

// The wide-screen squeeze, the last step of building a full-screen scene: the layer is drawn at
// 0.75 of its width about its centre, and the backdrops that must still span the screen are
// stretched by 1.35 to make up for it.
void applyWideScreenSqueeze(engine::Layer* layer, std::initializer_list<engine::Node*> fullWidthBackdrops);

} // namespace littlepie
