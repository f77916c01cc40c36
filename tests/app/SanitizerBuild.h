#pragma once
// Whether this test program runs under the address sanitizer, where a game frame costs several times what
// it costs in the plain tree: the longest tests play less there and keep all of it in the plain tree.
namespace app {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

}  // namespace app
