/*
 * Converts easing curves to and from their text names through one table indexed by the
 * enumeration's numeric value, so both directions share the same spelling.
 */
#include "engine/tween/Ease.h"

#include <array>

namespace eng {

namespace {

// In enumeration order; the static_assert keeps the two from drifting apart.
// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on
static_assert(kNames.back() == "InOutBounce");

}  // namespace

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A number cast from outside the enumeration gets an empty view instead of a read past the
    // table.
    if (index >= kNames.size()) return {};
    return kNames[index];
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The position found is itself the enumeration value: "InQuad" matches at index 4, which is
    // Ease::InQuad.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace eng
