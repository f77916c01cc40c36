#pragma once
// Whether this test program runs under the address sanitizer, where a game frame costs several times what
// it costs in the plain tree: the longest tests play less there and keep all of it in the plain tree.
#include "engine/core/Compat.h"

namespace app {

inline constexpr bool kSanitizerBuild = eng::kAddressSanitizer;

}  // namespace app
