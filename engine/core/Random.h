#pragma once

#include <cstdint>

namespace engine {

// The engine's one source of random numbers; tests and the headless runner seed it.
class Random {
public:
    // The seed a process starts with.
    static constexpr uint32_t kDefaultSeed = 5489u;
    static void seed(uint32_t value);
    // Uniform integer in [lo, hi], both included.
    static int nextInt(int lo, int hi);
    // Uniform float in [0, 1).
    static float nextFloat();
    // Uniform float in [-1, 1).
    static float nextMinus1To1();
};

} // namespace engine
