#pragma once
// The embedded analytics back end: both services write their calls as JSON lines, one file each, through
// background writers. One line per call:
//   {"time": <unix seconds>, "run": "<run id>", "op": "<operation>", "id": "<identifier>", "value":
//   <number|null>}
// with "status" added to progression lines. Nothing is sent anywhere.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/PublisherAnalytics.h"
#include "game/analytics/JsonLinesWriter.h"

namespace game {

class JsonLinesAnalytics final : public eng::PublisherAnalytics, public eng::GameAnalytics {
public:
    static constexpr const char* kPublisherFile = "publisher-events.jsonl";
    static constexpr const char* kGameAnalyticsFile = "game-analytics-events.jsonl";

    JsonLinesAnalytics(const std::filesystem::path& publisherFile,
                       const std::filesystem::path& gameAnalyticsFile,
                       std::size_t capacity = JsonLinesWriter::kDefaultCapacity);

    // The publisher's service.
    void GameplayStarted() override;
    void TutorialStepStarted(int step) override;
    void TutorialStepCompleted() override;
    void Progression(const std::string& status, const std::string& name, int score) override;
    // The game-analytics service.
    void Initialize() override;
    void DesignEvent(const std::string& id) override;
    void DesignEvent(const std::string& id, double value) override;

    // Distinguishes this run's lines from earlier runs' in the same files.
    const std::string& runId() const { return runId_; }
    JsonLinesWriter& publisherWriter() { return publisher_; }
    JsonLinesWriter& gameAnalyticsWriter() { return gameAnalytics_; }

    // One line, as written (no line break). A value that is not finite is written as null.
    static std::string FormatLine(double unixSeconds, std::string_view run, std::string_view op,
                                  std::string_view id, std::optional<double> value,
                                  std::string_view status = {});
    // A JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
    static std::string Quote(std::string_view text);

private:
    void Write(JsonLinesWriter& writer, std::string_view op, std::string_view id, std::optional<double> value,
               std::string_view status = {});

    std::string runId_;
    JsonLinesWriter publisher_;
    JsonLinesWriter gameAnalytics_;
};

// Creates both files' writers under `dataDir` and installs them as the two analytics services. Keys for a
// networked service come from the environment (CHECKPOINT_ANALYTICS_KEY, CHECKPOINT_ANALYTICS_SECRET); only
// their presence is ever logged.
std::shared_ptr<JsonLinesAnalytics> InstallFileAnalytics(const std::filesystem::path& dataDir);

}  // namespace game
