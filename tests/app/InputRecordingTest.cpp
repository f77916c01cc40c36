#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/InputRecording.h"

namespace app {
namespace {

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("cp-rec-" + std::to_string(::getpid()) + "-" + name);
}

TEST(InputRecordingTest, WrittenFramesReadBackExactlyAndHoldTheirStepAndAxis) {
    const auto file = TempFile("round.rec");
    InputRecording header;
    header.seed = 18446744073709551615ull;
    header.width = 320;
    header.height = 480;
    header.scene = "Game";
    header.startState = "0123456789abcdef";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(file.string(), header));
    eng::InputFrame still;
    eng::InputFrame walk;
    walk.moveAxis = {0.1f, -0.70258522f};
    eng::InputFrame press = walk;
    press.pointers = {{eng::PointerEvent::Phase::Down, 0, {270.25f, 901.1f}},
                      {eng::PointerEvent::Phase::Up, -1, {1.0f / 3.0f, 2.0f}}};
    recorder.Frame(0, 1.0 / 60.0, still);
    recorder.Frame(1, 1.0 / 60.0, still);  // nothing changes: not written
    recorder.Frame(2, 1.0 / 60.0, walk);
    recorder.Frame(3, 1.0 / 30.0, press);
    recorder.Frame(4, 1.0 / 30.0, walk);
    recorder.Close(9);

    InputRecording read;
    std::string why;
    ASSERT_TRUE(InputRecording::Read(file.string(), read, why)) << why;
    EXPECT_EQ(read.seed, header.seed);
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 480);
    EXPECT_EQ(read.scene, "Game");
    EXPECT_EQ(read.startState, header.startState);
    EXPECT_EQ(read.frames, 9);
    EXPECT_EQ(read.changes.size(), 3u);  // frames 0, 2 and 3

    EXPECT_EQ(read.At(1).dt, 1.0 / 60.0);
    EXPECT_EQ(read.At(1).input.moveAxis, eng::Vec2(0));
    EXPECT_EQ(read.At(2).input.moveAxis, walk.moveAxis);
    const InputRecording::Frame pressed = read.At(3);
    EXPECT_EQ(pressed.dt, 1.0 / 30.0);
    ASSERT_EQ(pressed.input.pointers.size(), 2u);
    EXPECT_EQ(pressed.input.pointers[0].phase, eng::PointerEvent::Phase::Down);
    EXPECT_EQ(pressed.input.pointers[0].position, press.pointers[0].position);
    EXPECT_EQ(pressed.input.pointers[1].id, -1);
    EXPECT_EQ(pressed.input.pointers[1].position, press.pointers[1].position);
    // Later frames keep the step and the axis but not the presses.
    const InputRecording::Frame later = read.At(8);
    EXPECT_EQ(later.dt, 1.0 / 30.0);
    EXPECT_EQ(later.input.moveAxis, walk.moveAxis);
    EXPECT_TRUE(later.input.pointers.empty());
    std::filesystem::remove(file);
}

TEST(InputRecordingTest, DamagedFilesAreRefusedWithTheLineAtFault) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a checkpoint input recording"},
        {"something else 1\n", "not a checkpoint input recording"},
        {"checkpoint-inputs 7\n", "version 7"},
        {"checkpoint-inputs 1\nseed many\n", ":2: seed"},
        {"checkpoint-inputs 1\nsize 5 5\n", ":2: size"},
        {"checkpoint-inputs 1\nf 0 axis 1 1\n", ":2: the first frame must give its dt"},
        {"checkpoint-inputs 1\nf 0 dt 0.016 axis 1\n", ":2: axis"},
        {"checkpoint-inputs 1\nf 0 dt -1\n", ":2: dt"},
        {"checkpoint-inputs 1\nf 3 dt 0.016\nf 2 axis 0 0\n", ":3: frames must be numbered upwards"},
        {"checkpoint-inputs 1\nf 0 dt 0.016 tap 0 1 1\n", ":2: unknown item tap"},
        {"checkpoint-inputs 1\nf 0 dt 0.016 down 0 1\n", ":2: down wants"},
        {"checkpoint-inputs 1\nwhatever\n", ":2: unknown line"},
    };
    const auto file = TempFile("bad.rec");
    for (const auto& [text, reason] : cases) {
        std::ofstream(file) << text;
        InputRecording read;
        std::string why;
        EXPECT_FALSE(InputRecording::Read(file.string(), read, why)) << text;
        EXPECT_NE(why.find(reason), std::string::npos) << text << " gave: " << why;
    }
    std::filesystem::remove(file);
    std::string why;
    InputRecording read;
    EXPECT_FALSE(InputRecording::Read(file.string(), read, why));
    EXPECT_NE(why.find("cannot read"), std::string::npos);
}

TEST(InputRecordingTest, ARunCutShortKeepsTheFramesItWrote) {
    const auto file = TempFile("cut.rec");
    std::ofstream(file) << "checkpoint-inputs 1  # a comment\nseed 4\nf 0 dt 0.02 axis 0 0\nf 40 axis 1 0\n";
    InputRecording read;
    std::string why;
    ASSERT_TRUE(InputRecording::Read(file.string(), read, why)) << why;
    EXPECT_EQ(read.frames, 41);
    EXPECT_EQ(read.seed, 4u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace app
