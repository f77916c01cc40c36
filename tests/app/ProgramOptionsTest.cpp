/*
 * Checks how ProgramOptions::Parse turns an argument list into either filled options or an error
 * text. Most tests walk a table of argument lists, so a new rule usually needs only a new row. The
 * last test works in a real temporary folder, because whether two names mean the same file depends
 * on the file system and the current directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ProgramOptions.h"

namespace app {
namespace {

// An argument list that must parse, with a check that looks at just the fields that row is about.
struct GoodCase {
    std::vector<std::string> args;
    std::function<void(const ProgramOptions&)> check;
};

TEST(ProgramOptionsTest, GoodArgumentsParse) {
    const GoodCase cases[] = {
        {{},
         [](const ProgramOptions& o) {
             EXPECT_EQ(o.width, 540);
             EXPECT_EQ(o.height, 960);
             EXPECT_FALSE(o.headless);
             // Zero means that no length was asked for. It cannot be mistaken for a request, since
             // "--seconds 0" is refused in the table of bad arguments.
             EXPECT_EQ(o.seconds, 0);
             // Zero is a valid seed, as a later row shows, so a missing seed needs the empty
             // optional rather than a special number.
             EXPECT_FALSE(o.seed.has_value());
         }},
        {{"--headless", "--seconds", "2.5"},
         [](const ProgramOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_DOUBLE_EQ(o.seconds, 2.5);
         }},
        {{"--seconds=3"}, [](const ProgramOptions& o) { EXPECT_DOUBLE_EQ(o.seconds, 3); }},
        {{"--screenshot", "/tmp/a.PNG", "--size", "320x480"},
         [](const ProgramOptions& o) {
             // The capital extension is accepted and the path is kept as typed. The bad table
             // refuses another extension and a bare ".png" with no name before it.
             EXPECT_EQ(o.screenshot, "/tmp/a.PNG");
             EXPECT_EQ(o.width, 320);
             EXPECT_EQ(o.height, 480);
         }},
        {{"--seed", "18446744073709551615"},
         [](const ProgramOptions& o) { EXPECT_EQ(*o.seed, 18446744073709551615ull); }},
        {{"--seed", "0"}, [](const ProgramOptions& o) { EXPECT_EQ(*o.seed, 0u); }},
        {{"--scene", "2"}, [](const ProgramOptions& o) { EXPECT_EQ(o.scene, "2"); }},
        {{"--scene", "Showcase"}, [](const ProgramOptions& o) { EXPECT_EQ(o.scene, "Showcase"); }},
        {{"--data-dir", "saves", "--reset-progress", "--yes"},
         [](const ProgramOptions& o) {
             EXPECT_EQ(o.dataDir, "saves");
             EXPECT_TRUE(o.resetProgress);
             EXPECT_TRUE(o.yes);
         }},
        {{"--bench"},
         [](const ProgramOptions& o) {
             EXPECT_TRUE(o.bench);
             // The bench fills in its own frame count when none is given; the next row shows that
             // an explicit --frames wins.
             EXPECT_EQ(o.frames, 300);
         }},
        {{"--bench", "--frames", "20"}, [](const ProgramOptions& o) { EXPECT_EQ(o.frames, 20); }},
        {{"--size", "16x8192"},
         [](const ProgramOptions& o) {
             // This flag tells a size that was asked for from the default one. The row also sits
             // at a height that is still accepted, 8192.
             EXPECT_TRUE(o.sizeGiven);
             EXPECT_EQ(o.height, 8192);
         }},
        {{"--record", "run.rec", "--headless", "--seconds", "7200"},
         [](const ProgramOptions& o) { EXPECT_FALSE(o.sizeGiven); }},
        {{"--help"}, [](const ProgramOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const ProgramOptions& o) { EXPECT_TRUE(o.version); }},
        {{"-h"}, [](const ProgramOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--headless", "--autoplay", "--state-hash", "--record", "run.rec"},
         [](const ProgramOptions& o) {
             EXPECT_TRUE(o.autoplay);
             EXPECT_TRUE(o.stateHash);
             EXPECT_EQ(o.record, "run.rec");
             EXPECT_TRUE(o.replay.empty());
         }},
        {{"--replay=run.rec", "--record", "again.rec"},
         [](const ProgramOptions& o) {
             EXPECT_EQ(o.replay, "run.rec");
             EXPECT_EQ(o.record, "again.rec");
             // Replaying and recording may go together when the files differ, but --autoplay with
             // --replay is refused below.
             EXPECT_FALSE(o.autoplay);
         }},
    };
    for (const GoodCase& c : cases) {
        const auto r = ProgramOptions::Parse(c.args);
        // The checks run inside lambdas shared by one loop, so the trace is what tells which
        // argument list failed. The assertion after it ends the whole test at the first list that
        // does not parse.
        SCOPED_TRACE(testing::PrintToString(c.args));
        ASSERT_TRUE(r.ok()) << r.error;
        c.check(r.options);
    }
}

TEST(ProgramOptionsTest, BadArgumentsAreRefusedWithAReason) {
    // Some rows are refused for the combination alone, such as --headless with --screenshot or
    // --bench. The last two sit just past the recording limit: 7200 seconds at 60 frames a second
    // is 432000 frames, so 432001 frames and 7200.5 seconds are both too long, while exactly 7200
    // seconds passes above.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"--seconds"},
        {"--seconds", "abc"},
        {"--seconds", "-1"},
        {"--seconds", "0"},
        {"--seconds", "nan"},
        {"--seconds", "2s"},
        {"--frames", "1.5"},
        {"--size", "540"},
        {"--size", "540x"},
        {"--size", "0x960"},
        {"--size", "540x960x2"},
        {"--size", "99999x960"},
        {"--seed", "-3"},
        {"--seed", "12a"},
        {"--screenshot", "shot.jpg"},
        {"--screenshot", ".png"},
        {"--scene", ""},
        {"--data-dir"},
        {"--headless=yes"},
        {"--headless", "--screenshot", "a.png"},
        {"--headless", "--bench"},
        {"--autoplay=1"},
        {"--record"},
        {"--record", ""},
        {"--autoplay", "--replay", "run.rec"},
        {"--record", "run.rec", "--replay", "run.rec"},
        {"--seconds", "1", "--seconds"},
        {"--record", "run.rec", "--frames", "432001"},
        {"--record", "run.rec", "--headless", "--seconds", "7200.5"},
    };
    for (const auto& args : cases) {
        const auto r = ProgramOptions::Parse(args);
        EXPECT_FALSE(r.ok()) << testing::PrintToString(args);
        EXPECT_FALSE(r.error.empty());
    }
}

// One rule for every option, values and flags alike.
TEST(ProgramOptionsTest, AnOptionGivenTwiceIsRefusedByName) {
    // The name is the one the error must use. Both spellings of a value count as the same option,
    // repeating the same value is no excuse, and -h is reported under its long name.
    const struct {
        std::vector<std::string> args;
        std::string name;
    } cases[] = {
        {{"--seconds", "5", "--seconds", "1"}, "--seconds"},
        {{"--seed=1", "--headless", "--seed", "1"}, "--seed"},
        {{"--record", "a.rec", "--record=b.rec"}, "--record"},
        {{"--headless", "--frames", "2", "--headless"}, "--headless"},
        {{"-h", "--help"}, "--help"},
    };
    for (const auto& c : cases) {
        const auto r = ProgramOptions::Parse(c.args);
        EXPECT_EQ(r.error, c.name + " was given twice") << testing::PrintToString(c.args);
    }
}

// The same file under another spelling, through a link, or not made yet but where the other one is.
TEST(ProgramOptionsTest, RecordingOverTheReplayedFileIsRefusedHoweverItIsNamed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("cp-options-" + std::to_string(::getpid()));
    // A leftover folder with the same process id would make the link calls below throw, because
    // their targets would already exist.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    const fs::path replay = dir / "run.rec";
    std::ofstream(replay) << "x";
    // A hard link has a path of its own that resolves to nothing else, so comparing cleaned-up
    // paths is not enough to catch it. The symbolic links cover the file itself and a folder on
    // the way to it.
    fs::create_hard_link(replay, dir / "hard.rec");
    fs::create_symlink(replay, dir / "soft.rec");
    fs::create_directory_symlink(dir, dir / "here");
    const fs::path cwd = fs::current_path();
    // The relative names below resolve against the current directory. That setting belongs to the
    // whole process, so it is put back before the folder is deleted and other tests run.
    fs::current_path(dir);
    for (const std::string& record :
         {std::string("./run.rec"), std::string("run.rec"), (dir / "sub" / ".." / "run.rec").string(),
          std::string("hard.rec"), std::string("soft.rec"), std::string("here/run.rec"),
          std::string("sub/../here/./run.rec")}) {
        const auto r = ProgramOptions::Parse({"--headless", "--record", record, "--replay", "run.rec"});
        EXPECT_EQ(r.error, "--record and --replay cannot use the same file") << record;
    }
    // Neither made yet: still one file.
    EXPECT_FALSE(ProgramOptions::Parse({"--record", "./gone.rec", "--replay", "gone.rec"}).ok());
    // Files of their own, made already or not.
    for (const std::string& record :
         {std::string("sub/run.rec"), std::string("new.rec"), std::string("./run")}) {
        // The same file name in another folder, and a name that is only the beginning of the
        // replay's, must not be taken for the same file.
        const auto r = ProgramOptions::Parse({"--headless", "--record", record, "--replay", "run.rec"});
        EXPECT_TRUE(r.ok()) << record << ": " << r.error;
    }
    fs::current_path(cwd);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
