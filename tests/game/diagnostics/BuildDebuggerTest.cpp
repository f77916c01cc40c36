/*
 * Checks the on-screen log: messages sent through eng::Debug reach a BuildDebugger, which puts
 * them newest first into one static string and shortens that string by whole code points. The
 * fixture makes a debugger and empties the string before each test; the tests then log and compare
 * the text. ValidUtf8 judges the result without using the debugger's own helpers.
 */
#include <string>

#include "engine/core/Debug.h"
#include "game/GameTestSupport.h"
#include "game/diagnostics/BuildDebugger.h"

namespace game::test {
namespace {

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of its sequence: 0xE2 shifted right by 4 is 14, so 3
        // bytes. A continuation byte in this place matches no case and gives 0, which is how a cut
        // through the front of a sequence shows.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The second test catches a sequence cut off at the end of the string.
        if (n == 0 || i + n > s.size()) return false;
        // The remaining bytes must have the form 10xxxxxx.
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

class BuildDebuggerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::Debug::SetEcho(false);
        // The log is static and would otherwise still hold the text of an earlier test.
        BuildDebugger::myLog.clear();
        world.BuildScene(
            [&](eng::World& w) { debugger = &w.CreateObject("Development").AddComponent<BuildDebugger>(); });
    }
    void TearDown() override {
        // Echo is a global switch too, so it is turned on again for the tests that follow.
        eng::Debug::SetEcho(true);
        GameTest::TearDown();
    }
    BuildDebugger* debugger = nullptr;
};

TEST_F(BuildDebuggerTest, NewestMessageComesFirst) {
    eng::Debug::Log("first");
    eng::Debug::LogWarning("second");
    EXPECT_EQ(BuildDebugger::myLog, "second\nfirst\n");
    EXPECT_EQ(debugger->output, "second");
}

TEST_F(BuildDebuggerTest, ALongLogKeepsItsNewestCharactersCutBetweenCodePoints) {
    // Messages of 7 code points in 1, 2, 3 and 4 bytes each, so a byte cut would split sequences.
    const std::string pieces[] = {"a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x9a\x97"};
    std::string newest;
    // 900 messages of 7 code points, line break included, make 6300, enough to force cuts. The
    // starting piece rotates with i, so cuts meet sequences of different lengths.
    for (int i = 0; i < 900; ++i) {
        std::string message;
        for (int k = 0; k < 6; ++k) message += pieces[(i + k) % 4];
        eng::Debug::Log(message);
        newest = message;
    }
    const std::string& log = BuildDebugger::myLog;
    EXPECT_TRUE(ValidUtf8(log));
    // With a start position of 0, rfind looks only at the beginning, so this is a prefix test that
    // doesn't search the long log.
    EXPECT_EQ(log.rfind(newest + "\n", 0), 0u);  // starts with the newest message
    const std::size_t count = BuildDebugger::CodePointCount(log);
    EXPECT_LE(count, BuildDebugger::kMaxCodePoints);
    EXPECT_GE(count, BuildDebugger::kKeptCodePoints);

    // Right after a cut the log holds exactly the newest 4000 code points.
    BuildDebugger::myLog = std::string(4995, 'x');
    // 4995 + 7 makes 5002 code points, which triggers a cut to 4000: the 7 new ones in front and
    // 3993 of the old.
    eng::Debug::Log(
        "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac");  // 6 + line break
    EXPECT_EQ(BuildDebugger::CodePointCount(BuildDebugger::myLog), BuildDebugger::kKeptCodePoints);
    EXPECT_TRUE(ValidUtf8(BuildDebugger::myLog));
    // Six signs of 3 bytes and the line break are 19 bytes.
    EXPECT_EQ(BuildDebugger::myLog.substr(0, 19),
              "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\n");
}

TEST_F(BuildDebuggerTest, MessagesWhileDisabledNeverArrive) {
    // Disabling the component and deactivating its object must each stop the messages, and one
    // missed in the meantime is not delivered later.
    debugger->SetEnabled(false);
    eng::Debug::Log("unseen");
    debugger->SetEnabled(true);
    eng::Debug::Log("seen");
    debugger->gameObject().SetActive(false);
    eng::Debug::Log("unseen too");
    EXPECT_EQ(BuildDebugger::myLog, "seen\n");
}

TEST_F(BuildDebuggerTest, CodePointHelpersNeverSplitASequence) {
    const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x97z";  // a é € 🚗 z
    EXPECT_EQ(BuildDebugger::CodePointCount(text), 5u);
    const char* prefixes[] = {"", "a", "a\xc3\xa9", "a\xc3\xa9\xe2\x82\xac",
                              "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x97"};
    // Index n in the table is the prefix of n code points, so the helper must count characters and
    // not bytes: n = 3 gives 6 bytes. Asking for more than the 5 there are returns the whole text.
    for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(BuildDebugger::FirstCodePoints(text, n), prefixes[n]) << n;
    EXPECT_EQ(BuildDebugger::FirstCodePoints(text, 9), text);
}

}  // namespace
}  // namespace game::test
