#pragma once
// What one of our toolchains lacks, mended in one place, and the switches that differ between builds.
// The web toolchain's libc++ 13 has coroutines only under std::experimental and no floating-point
// std::to_chars or std::from_chars; the browser has no worker threads unless the page is cross-origin
// isolated.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
// The shortest text that reads back as the same double, in fixed or scientific notation, whichever is
// shorter (fixed on a tie), as the standard's plain overload writes it.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char best[400];
    if (std::isnan(value) || std::isinf(value)) {
        std::snprintf(best, sizeof best, "%s%s", std::signbit(value) ? "-" : "",
                      std::isnan(value) ? "nan" : "inf");
    } else {
        char scientific[40];
        int digits = 1;
        for (; digits < 17; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
            if (std::strtod(scientific, nullptr) == value) break;
        }
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        std::snprintf(best, sizeof best, "%.*f", decimals, value);
        if (std::strlen(scientific) < std::strlen(best)) std::strcpy(best, scientific);
    }
    const std::size_t length = std::strlen(best);
    if (length > static_cast<std::size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, best, length);
    return {first + length, errc{}};
}

// Reads a number as the standard's general format does: no leading whitespace or '+', no hexadecimal.
template <class T>
inline from_chars_result FromCharsCompat(const char* first, const char* last, T& value,
                                         T (*parse)(const char*, char**)) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);  // "0x1p3" reads as 0, as it does in the general format
    char* end = nullptr;
    errno = 0;
    const T read = parse(text.c_str(), &end);
    if (end == text.c_str() || std::isspace(static_cast<unsigned char>(text[digits])))
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return FromCharsCompat<double>(first, last, value, std::strtod);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return FromCharsCompat<float>(first, last, value, std::strtof);
}
}  // namespace std
#endif

namespace eng {
// Work that natively runs on a worker thread (the UI atlas, the synthesised clips, the analytics and save
// writers) runs on the game thread, inline or spread across frames, where there are no threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif
// Built with AddressSanitizer, whose own heap must see every allocation it is to check.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
// The browser's file system has no shared memory for a write-ahead journal: the store keeps a rollback
// journal there.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kWriteAheadJournal = false;
#else
inline constexpr bool kWriteAheadJournal = true;
#endif
}  // namespace eng
