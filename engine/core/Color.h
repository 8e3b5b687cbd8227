#pragma once

#include <cstdint>

namespace engine {

// An RGB tint; white leaves a picture as it is.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4F {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace engine
