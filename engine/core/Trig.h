#pragma once

#include <cmath>

namespace engine {

// Sine and cosine of a float angle, worked out in double and rounded once. The C libraries' float
// versions (glibc's, musl's in a WebAssembly build, a phone's) may differ in the last bit, which
// moves the odd edge pixel of a turned sprite; the double ones round to the same float.
inline float sinOf(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float cosOf(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }

} // namespace engine
