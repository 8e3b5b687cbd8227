#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator()
{
    static std::mt19937 gen(Random::kDefaultSeed);
    return gen;
}
} // namespace

void Random::seed(uint32_t value) { generator().seed(value); }

int Random::nextInt(int lo, int hi)
{
    // Drawn by hand rather than with uniform_int_distribution, whose algorithm differs between
    // standard libraries: a seed must give the same game everywhere.
    uint32_t span = static_cast<uint32_t>(hi - lo) + 1u;
    return lo + static_cast<int>(generator()() % span);
}

float Random::nextFloat() { return static_cast<float>(generator()() >> 8) / 16777216.f; }

float Random::nextMinus1To1() { return nextFloat() * 2.f - 1.f; }

} // namespace engine
