/*
 * Records analytics calls as JSON objects, one per line, in two files: one for publisher events
 * and one for game analytics events. The event methods go through Write, which stamps the time and
 * the run id and pushes FormatLine's result to the chosen file's writer. The run id is made once
 * per object, so lines in the two files can be matched by run. InstallFileAnalytics creates one
 * object and sets it as the current service behind both interfaces.
 */
#include "game/analytics/JsonLinesAnalytics.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/core/Compat.h"  // floating-point std::to_chars
#include "engine/core/Debug.h"

namespace game {
namespace {

constexpr const char* kKeyVariable = "CHECKPOINT_ANALYTICS_KEY";
constexpr const char* kSecretVariable = "CHECKPOINT_ANALYTICS_SECRET";

// The clock is mixed into the seed so that ids still differ between runs where random_device
// repeats its sequence. The buffer holds 16 zero-padded hex digits and the terminator.
std::string MakeRunId() {
    std::random_device device;
    std::mt19937_64 mix(
        device() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mix()));
    return text;
}

double UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A lower second byte would be an overlong form of a code point below 0x800, which fits in
        // two bytes.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // Anything higher would pass U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Has to precede the reads below: a sequence cut off by the end of the text is rejected before
    // its missing bytes are touched.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// A variable that is set but empty counts as absent.
bool EnvironmentHas(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& publisherFile,
                                       const std::filesystem::path& gameAnalyticsFile, std::size_t capacity)
    : runId_(MakeRunId()), publisher_(publisherFile, capacity), gameAnalytics_(gameAnalyticsFile, capacity) {}

std::string JsonLinesAnalytics::Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            // Room for the backslash, the u, four hex digits and the terminator.
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
        i += length;
    }
    out.push_back('"');
    return out;
}

std::string JsonLinesAnalytics::FormatLine(double unixSeconds, std::string_view run, std::string_view op,
                                           std::string_view id, std::optional<double> value,
                                           std::string_view status) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", unixSeconds);
    std::string number = "null";
    // JSON has no NaN or infinity, so those are written as null, just like a missing value.
    if (value && std::isfinite(*value)) {
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, *value);
        // to_chars writes no terminator, so result.ptr marks where the digits end. The shortest
        // form of a double fits well within 32 characters.
        number.assign(digits, result.ptr);
    }
    std::string line = "{\"time\": ";
    line += time;
    line += ", \"run\": " + Quote(run);
    line += ", \"op\": " + Quote(op);
    line += ", \"id\": " + Quote(id);
    line += ", \"value\": " + number;
    // The key is left out altogether when there is no status, unlike value, which is present even
    // when null.
    if (!status.empty()) line += ", \"status\": " + Quote(status);
    line += "}";
    return line;
}

// The time is read here, at the call, so a line carries the moment of its event and not of any
// later file write.
void JsonLinesAnalytics::Write(JsonLinesWriter& writer, std::string_view op, std::string_view id,
                               std::optional<double> value, std::string_view status) {
    writer.Push(FormatLine(UnixSeconds(), runId_, op, id, value, status));
}

void JsonLinesAnalytics::GameplayStarted() {
    Write(publisher_, "GameplayStarted", "", std::nullopt);
}
void JsonLinesAnalytics::TutorialStepStarted(int step) {
    Write(publisher_, "TutorialStepStarted", "", step);
}
void JsonLinesAnalytics::TutorialStepCompleted() {
    Write(publisher_, "TutorialStepCompleted", "", std::nullopt);
}
// The name goes into the id field. A score of 0 is written as 0, not null, because the optional
// holds a value.
void JsonLinesAnalytics::Progression(const std::string& status, const std::string& name, int score) {
    Write(publisher_, "Progression", name, score, status);
}

void JsonLinesAnalytics::Initialize() {
    Write(gameAnalytics_, "Initialize", "", std::nullopt);
}
void JsonLinesAnalytics::DesignEvent(const std::string& id) {
    Write(gameAnalytics_, "DesignEvent", id, std::nullopt);
}
void JsonLinesAnalytics::DesignEvent(const std::string& id, double value) {
    Write(gameAnalytics_, "DesignEvent", id, value);
}

std::shared_ptr<JsonLinesAnalytics> InstallFileAnalytics(const std::filesystem::path& dataDir) {
    std::error_code ec;
    // With the error_code overload a failure to create the directory does not throw, and ec is not
    // looked at, so installation carries on.
    std::filesystem::create_directories(dataDir, ec);
    auto service = std::make_shared<JsonLinesAnalytics>(dataDir / JsonLinesAnalytics::kPublisherFile,
                                                        dataDir / JsonLinesAnalytics::kGameAnalyticsFile);
    eng::PublisherAnalytics::SetCurrent(service);
    eng::GameAnalytics::SetCurrent(service);

    // No networked service is built: keys only change what is noted, and never appear themselves.
    const bool key = EnvironmentHas(kKeyVariable);
    const bool secret = EnvironmentHas(kSecretVariable);
    if (key && secret) {
        eng::Debug::Log("networked analytics configured");
    } else if (key || secret) {
        // Only one of the pair being set earns a warning, which gives the variables' names and not
        // their values; with neither set, nothing is logged.
        eng::Debug::LogWarning(std::string("networked analytics needs both ") + kKeyVariable + " and " +
                               kSecretVariable);
    }
    return service;
}

}  // namespace game
