#include "engine/core/Random.h"

namespace eng {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(engine_));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Draw in [0, 1] inclusive so both ends can come up.
    const double u = static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(min + (max - min) * u);
}

}  // namespace eng
