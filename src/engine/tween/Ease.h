#pragma once
// The classic Penner easing curves on t in [0, 1]. Evaluate is inline because every running tween calls it
// once a frame; the names live in the .cpp because only scene loading and logs need them.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>

namespace eng {

// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// The tween library's default when a caller names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1] (NaN reads as 0); the ends are exactly 0 and 1 for every curve.
inline float Evaluate(Ease ease, float t);
// "Linear", "InSine", ... as scene data and logs spell them; "" for a value outside the enumeration.
std::string_view EaseName(Ease ease);
// Exact, case-sensitive match of EaseName; nullopt for anything else.
std::optional<Ease> EaseFromName(std::string_view name);

namespace ease_detail {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kBack = 1.70158f;
inline constexpr float kBackInOut = kBack * 1.525f;
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticInOutPeriod = 0.45f;

inline float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Penner's elastic with amplitude 1, so the phase shift is a quarter period.
inline float InElastic(float t, float period) {
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period * 0.25f) * (2.0f * kPi) / period);
}

inline float OutElastic(float t, float period) {
    return std::exp2(-10.0f * t) * std::sin((t - period * 0.25f) * (2.0f * kPi) / period) + 1.0f;
}

inline float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

}  // namespace ease_detail

inline float Evaluate(Ease ease, float t) {
    using namespace ease_detail;
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // In-out curves run the in curve on the first half and the out curve on the second, each scaled by 1/2.
    const float h = 2.0f * t;
    const float r = 1.0f - t;
    const float hr = 2.0f - h;  // 2 (1 - t), the in curve's input mirrored for the second half
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - r * r;
        case Ease::InOutQuad:
            return t < 0.5f ? 0.5f * h * h : 1.0f - 0.5f * hr * hr;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - r * r * r;
        case Ease::InOutCubic:
            return t < 0.5f ? 0.5f * h * h * h : 1.0f - 0.5f * hr * hr * hr;
        case Ease::InQuart:
            return (t * t) * (t * t);
        case Ease::OutQuart:
            return 1.0f - (r * r) * (r * r);
        case Ease::InOutQuart:
            return t < 0.5f ? 0.5f * (h * h) * (h * h) : 1.0f - 0.5f * (hr * hr) * (hr * hr);
        case Ease::InQuint:
            return (t * t) * (t * t) * t;
        case Ease::OutQuint:
            return 1.0f - (r * r) * (r * r) * r;
        case Ease::InOutQuint:
            return t < 0.5f ? 0.5f * (h * h) * (h * h) * h : 1.0f - 0.5f * (hr * hr) * (hr * hr) * hr;
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(10.0f * (h - 1.0f))
                            : 1.0f - 0.5f * std::exp2(10.0f * (1.0f - h));
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - r * r);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - h * h))
                            : 0.5f * (1.0f + std::sqrt(1.0f - hr * hr));
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(h, kElasticInOutPeriod)
                            : 0.5f * OutElastic(h - 1.0f, kElasticInOutPeriod) + 0.5f;
        case Ease::InBack:
            return InBack(t, kBack);
        case Ease::OutBack:
            return 1.0f - InBack(r, kBack);
        case Ease::InOutBack:
            return t < 0.5f ? 0.5f * InBack(h, kBackInOut) : 1.0f - 0.5f * InBack(hr, kBackInOut);
        case Ease::InBounce:
            return 1.0f - OutBounce(r);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - h)) : 0.5f * OutBounce(h - 1.0f) + 0.5f;
    }
    return t;  // a value outside the enumeration eases linearly
}

}  // namespace eng
