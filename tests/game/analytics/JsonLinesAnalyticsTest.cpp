/*
 * Checks analytics events from the call down to the text on disk. A test makes its calls on the
 * file services, on the bare writer or through the events manager, then destroys or clears those
 * services so that queued lines are written, and only then reads the files back. FlatJson decodes
 * the lines, so escaping is judged by the decoded value and not by its spelling. The fixture
 * provides a scratch directory and afterwards clears the process-wide services and the key
 * variables, which would otherwise carry over into the next test.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/PublisherAnalytics.h"
#include "game/GameTestSupport.h"
#include "game/analytics/JsonLinesAnalytics.h"
#include "game/analytics/JsonLinesWriter.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/diagnostics/BuildDebugger.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A strict reader for the flat objects the writer makes: string, number and null values.
using JsonValue = std::variant<std::nullptr_t, double, std::string>;
using JsonObject = std::map<std::string, JsonValue>;

// A cursor over one line: the helpers move i_ forward as they consume text. A helper that fails
// may leave it part way, which does not matter because Parse then gives up on the whole text.
class FlatJson {
public:
    static std::optional<JsonObject> Parse(const std::string& text) {
        FlatJson p(text);
        JsonObject out;
        if (!p.Eat('{')) return std::nullopt;
        // The body runs before the comma is tested, so at least one member is required: {} is
        // refused, and so is a comma with no member after it.
        do {
            std::string key;
            JsonValue value;
            if (!p.String(key) || !p.Eat(':') || !p.Value(value)) return std::nullopt;
            out[key] = value;
        } while (p.Eat(','));
        if (!p.Eat('}')) return std::nullopt;
        // Only spaces and tabs may follow the closing brace, so two objects run together on one
        // line are refused.
        p.Space();
        if (p.i_ != text.size()) return std::nullopt;
        return out;
    }

private:
    explicit FlatJson(const std::string& t) : t_(t) {}
    void Space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
    }
    bool Eat(char c) {
        Space();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Value(JsonValue& v) {
        Space();
        // compare cuts its range at the end of the text, so a rest shorter than four characters is
        // simply unequal.
        if (t_.compare(i_, 4, "null") == 0) {
            i_ += 4;
            v = nullptr;
            return true;
        }
        if (i_ < t_.size() && t_[i_] == '"') {
            std::string s;
            if (!String(s)) return false;
            v = s;
            return true;
        }
        // The string's closing null character stops strtod at the end of the text. For "2.5}" it
        // consumes three characters and leaves the brace to Parse.
        const char* start = t_.c_str() + i_;
        char* end = nullptr;
        const double d = std::strtod(start, &end);
        if (end == start) return false;
        i_ += static_cast<std::size_t>(end - start);
        v = d;
        return true;
    }
    // Four hex digits give at most 0xFFFF, so three bytes are enough. 0xE9 takes the middle
    // branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Appends to out without clearing it, so callers pass in an empty string. Text that ends
    // before the closing quote is a failure.
    bool String(std::string& out) {
        if (!Eat('"')) return false;
        while (i_ < t_.size()) {
            // Without the cast, the bytes of an accented letter could be negative as plain char
            // and be refused below as control characters.
            const unsigned char c = static_cast<unsigned char>(t_[i_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;  // raw control characters are not allowed
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= t_.size()) return false;
            const char e = t_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (i_ + 4 > t_.size()) return false;
                    AppendUtf8(out, static_cast<unsigned>(std::stoul(t_.substr(i_, 4), nullptr, 16)));
                    i_ += 4;
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }
    // A reference, not a copy: the text must outlive the reader, which holds because Parse keeps
    // its reader local.
    const std::string& t_;
    std::size_t i_ = 0;
};

// A file that cannot be opened gives an empty list, so a missing file shows up as a wrong line
// count.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class JsonLinesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running side by side out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("checkpoint-analytics-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The services go first, since installed ones may still have lines to write into the
        // directory removed below.
        eng::PublisherAnalytics::SetCurrent(nullptr);
        eng::GameAnalytics::SetCurrent(nullptr);
        ::unsetenv("CHECKPOINT_ANALYTICS_KEY");
        ::unsetenv("CHECKPOINT_ANALYTICS_SECRET");
        fs::remove_all(dir);
        GameTest::TearDown();
    }
    fs::path dir;
};

TEST_F(JsonLinesTest, EachCallIsOneParseableLineInItsServicesFile) {
    // Holds a quote, a line break, a backslash, a tab, a control character and a two-byte letter.
    // An unescaped line break would split the event over two lines and fail the count below.
    const std::string awkward = "say \"hi\"\nback\\slash \t\x01 caf\xc3\xa9";
    std::string run;
    {
        JsonLinesAnalytics files(dir / "p.jsonl", dir / "g.jsonl");
        // Copied out now because the object is gone by the time the files are read.
        run = files.runId();
        files.GameplayStarted();
        files.TutorialStepStarted(12);
        files.Progression("Start", awkward, 0);
        files.Initialize();
        files.DesignEvent("GameplayStarted");
        files.DesignEvent(awkward, 2.5);
    }  // flushed here
    struct Expected {
        const char* op;
        std::string id;
        JsonValue value;
    };
    // A call without a number must write null, while Progression's 0 must come back as 0.0, so
    // zero and absent stay distinct. A call without an identifier writes an empty one.
    const std::vector<Expected> publisherLines = {
        {"GameplayStarted", "", nullptr}, {"TutorialStepStarted", "", 12.0}, {"Progression", awkward, 0.0}};
    const std::vector<Expected> gameLines = {{"Initialize", "", nullptr},
                                             {"DesignEvent", "GameplayStarted", nullptr},
                                             {"DesignEvent", awkward, 2.5}};
    const std::pair<fs::path, const std::vector<Expected>*> files[] = {{dir / "p.jsonl", &publisherLines},
                                                                       {dir / "g.jsonl", &gameLines}};
    for (const auto& [file, expected] : files) {
        const auto lines = Lines(file);
        // Must stop the test on a mismatch, since the loop indexes the expected list by line
        // number.
        ASSERT_EQ(lines.size(), expected->size()) << file;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const auto object = FlatJson::Parse(lines[i]);
            ASSERT_TRUE(object.has_value());
            EXPECT_EQ(std::get<std::string>(object->at("op")), (*expected)[i].op);
            EXPECT_EQ(std::get<std::string>(object->at("id")), (*expected)[i].id);
            EXPECT_EQ(object->at("value"), (*expected)[i].value);
            EXPECT_EQ(std::get<std::string>(object->at("run")), run);
            EXPECT_GT(std::get<double>(object->at("time")), 1.6e9);  // unix seconds
        }
    }
    // Only the Progression line, third in the publisher file, is checked for its status.
    EXPECT_EQ(std::get<std::string>(FlatJson::Parse(Lines(dir / "p.jsonl")[2])->at("status")), "Start");
}

TEST_F(JsonLinesTest, TextThatIsNotUtf8StillMakesValidJson) {
    // The explicit length covers 4 + 2 + 4 + 1 = 11 bytes. The two bytes that form no valid UTF-8
    // each turn into U+FFFD (EF BF BD), while 0x7F is valid and passes through. JSON has no
    // infinity, so the value becomes null.
    const auto object = FlatJson::Parse(
        JsonLinesAnalytics::FormatLine(1.7e9, "r", "DesignEvent", std::string("bad \xff\xc3 end\x7f", 11),
                                       std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(std::get<std::string>(object->at("id")), "bad \xef\xbf\xbd\xef\xbf\xbd end\x7f");
    EXPECT_EQ(object->at("value"), JsonValue(nullptr));
}

TEST_F(JsonLinesTest, AFullQueueDropsAndCountsWithoutBlocking) {
    constexpr std::size_t kCapacity = 8;
    LogCapture log;
    {
        JsonLinesWriter writer(dir / "w.jsonl", kCapacity);
        // Paused before the first push; otherwise lines could be written out meanwhile, making
        // room, and the accepted count would depend on timing.
        writer.SetPausedForTest(true);
        int accepted = 0;
        for (int i = 0; i < 1005; ++i) accepted += writer.Push("{\"n\": " + std::to_string(i) + "}") ? 1 : 0;
        EXPECT_EQ(accepted, static_cast<int>(kCapacity));
        // 1005 pushes less 8 places leave 997 drops, short of the thousand more that a second
        // warning would take.
        EXPECT_EQ(writer.droppedCount(), 1005u - kCapacity);
    }  // destruction resumes the writer and writes what was queued
    EXPECT_EQ(Lines(dir / "w.jsonl").size(), kCapacity);
    // The first line is event 0, so a full queue refuses the newcomer and keeps the oldest.
    EXPECT_EQ(Lines(dir / "w.jsonl").front(), "{\"n\": 0}");
    // Reported at the first drop and once per thousand after it, not per event.
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(JsonLinesTest, KeysNeverReachTheLogOrTheFiles) {
    const std::string key = "k3y-VALUE-7f1d", secret = "s3cr3t-VALUE-91ab";
    ::setenv("CHECKPOINT_ANALYTICS_KEY", key.c_str(), 1);
    ::setenv("CHECKPOINT_ANALYTICS_SECRET", secret.c_str(), 1);
    LogCapture log;
    // The text is static, so messages from an earlier test could still be in it.
    BuildDebugger::myLog.clear();
    world.BuildScene([](eng::World& w) { w.CreateObject("Development").AddComponent<BuildDebugger>(); });
    world.Step();  // the on-screen log listens from here on
    // Installed only after the variables are set and both logs listen, so that its messages are
    // part of the text searched below.
    InstallFileAnalytics(dir);
    world.BuildScene(
        [](eng::World& w) { w.CreateObject("TandrelEventsManager").AddComponent<TandrelEventsManager>(); });
    world.Step();
    auto& m = *TandrelEventsManager::instance;
    m.CallGameplayStarted();
    m.CallTutorialStepStarted(1, "Point");
    m.CustomEvent_Tandrel("Lane", 0);
    eng::PublisherAnalytics::SetCurrent(nullptr);  // flush both files
    eng::GameAnalytics::SetCurrent(nullptr);

    std::vector<std::string> everything = log.logs;
    everything.insert(everything.end(), log.warnings.begin(), log.warnings.end());
    everything.insert(everything.end(), log.errors.begin(), log.errors.end());
    everything.push_back(BuildDebugger::myLog);
    for (const char* file : {JsonLinesAnalytics::kPublisherFile, JsonLinesAnalytics::kGameAnalyticsFile})
        for (const std::string& line : Lines(dir / file)) everything.push_back(line);
    // This check and the next prove that both logs really received text; the search below would
    // pass just as well on empty logs.
    EXPECT_NE(std::find(log.logs.begin(), log.logs.end(), "networked analytics configured"), log.logs.end());
    EXPECT_NE(BuildDebugger::myLog.find("GameplayStarted"), std::string::npos);
    for (const std::string& text : everything) {
        // Both test strings contain this word, so one search covers the two and also finds a
        // fragment that includes it.
        EXPECT_EQ(text.find("VALUE"), std::string::npos) << text;
    }
}

TEST_F(JsonLinesTest, WithoutKeysNothingNetworkedIsNotedAndTheFilesStillFill) {
    LogCapture log;
    world.BuildScene(
        [](eng::World& w) { w.CreateObject("TandrelEventsManager").AddComponent<TandrelEventsManager>(); });
    // SetUp does not create this subdirectory, so the lines counted below also show that the
    // install makes it.
    InstallFileAnalytics(dir / "nested");
    world.Step();
    TandrelEventsManager::instance->CallGameplayStarted();
    eng::PublisherAnalytics::SetCurrent(nullptr);
    eng::GameAnalytics::SetCurrent(nullptr);
    for (const std::string& line : log.logs) EXPECT_EQ(line.find("networked"), std::string::npos) << line;
    EXPECT_EQ(Lines(dir / "nested" / JsonLinesAnalytics::kPublisherFile).size(), 1u);
    // One line leaves no room for an Initialize entry: the manager's scene is built before the
    // file services are installed.
    EXPECT_EQ(Lines(dir / "nested" / JsonLinesAnalytics::kGameAnalyticsFile).size(), 1u);  // the design event
}

}  // namespace
}  // namespace game::test
