/*
 * Checks that input written through InputRecorder comes back unchanged from InputRecording, and
 * that damaged, oversized or endless recordings are refused with a message naming the trouble.
 * Most tests go through a temporary file: the recorder is opened with a header, given frames in
 * rising order and closed with the frame count, and then the file is read back. Hand-written texts
 * take the same reading path through ReadText, while ParseEndless feeds the parser straight from a
 * generated stream. The last test covers BoundInput, which fits live input to the limits a
 * recording has and carries surplus pointer events over to the next frame.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "app/InputRecording.h"

namespace app {
namespace {

// The process id keeps test programs running side by side off each other's files. Within one
// program only the name tells files apart, so a test holding two at once must name them
// differently.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("cp-rec-" + std::to_string(::getpid()) + "-" + name);
}

// The header of a recording as the program writes it.
const std::string kHeader = "checkpoint-inputs 1\nseed 4\nsize 540 960\nstart-state 0123456789abcdef\n";

// What a read gave: the reader's verdict and the message it left. Tests look at the message for a
// part of the text, because it also carries the path, which changes with the process id.
struct Outcome {
    bool ok;
    std::string why;
};

// Reads a file for its verdict alone; the parsed recording is dropped. Tests that need the frames
// call InputRecording::Read themselves.
Outcome ReadFile(const std::filesystem::path& file) {
    InputRecording read;
    std::string why;
    const bool ok = InputRecording::Read(file.string(), read, why);
    return {ok, why};
}

// Puts the text through the real file path, so the checks made on the file itself run as well as
// the parser.
Outcome ReadText(const std::string& text) {
    const auto file = TempFile("text.rec");
    // Binary mode keeps carriage returns and NUL bytes as given. The stream is a temporary, so it
    // is flushed and closed at the end of this statement, before ReadFile opens the same path.
    std::ofstream(file, std::ios::binary) << text;
    const Outcome out = ReadFile(file);
    std::filesystem::remove(file);
    return out;
}

// A source without end: `head` once, then line(0), line(1), ... for as long as it is read, never held whole.
class EndlessSource : public std::streambuf {
public:
    // The head may be empty, in which case reading starts at line(0). What `line` returns must
    // never be empty, since underflow hands out the first character of each piece.
    EndlessSource(std::string head, std::function<std::string(long)> line)
        : pending_(std::move(head)), line_(std::move(line)) {}

protected:
    // Called by the stream buffer when the current piece is used up. The next piece is swapped
    // into current_ before setg, because the get pointers refer to that string's own storage and
    // must stay valid until the next call. It never returns end of file, so only the parser's own
    // limits can stop the reading.
    int_type underflow() override {
        if (pending_.empty()) pending_ = line_(next_++);
        current_.swap(pending_);
        pending_.clear();
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        // to_int_type keeps a byte such as 0xFF from being taken for the end-of-file value.
        return traits_type::to_int_type(current_[0]);
    }

private:
    // pending_ is the text to serve next, and current_ the piece being read. Changing current_
    // outside underflow would leave the get pointers dangling.
    std::string pending_, current_;
    std::function<std::string(long)> line_;
    long next_ = 0;
};

// Runs the parser on a source that does not end, under a byte limit chosen by the caller.
// "endless" stands where a file's path would and shows up in the messages.
Outcome ParseEndless(const std::string& head, std::function<std::string(long)> line, std::uintmax_t limit) {
    EndlessSource source(head, std::move(line));
    InputRecording read;
    std::string why;
    const bool ok = InputRecording::Parse(source, "endless", limit, read, why);
    return {ok, why};
}

TEST(InputRecordingTest, WrittenFramesReadBackExactlyAndHoldTheirStepAndAxis) {
    const auto file = TempFile("round.rec");
    InputRecording header;
    // The largest unsigned 64-bit value, 2^64 - 1, which would be lost if the seed passed through
    // a signed or floating type on the way.
    header.seed = 18446744073709551615ull;
    header.width = 320;
    header.height = 480;
    header.scene = "Game";
    header.startState = "0123456789abcdef";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(file.string(), header));
    eng::InputFrame still;
    eng::InputFrame walk;
    // Values without a short decimal form, here and in the 1/3 below, show that enough digits are
    // written: the comparisons after reading are exact, not approximate.
    walk.moveAxis = {0.1f, -0.70258522f};
    eng::InputFrame press = walk;
    press.pointers = {{eng::PointerEvent::Phase::Down, 0, {270.25f, 901.1f}},
                      {eng::PointerEvent::Phase::Up, -1, {1.0f / 3.0f, 2.0f}}};
    recorder.Frame(0, 1.0 / 60.0, still);
    recorder.Frame(1, 1.0 / 60.0, still);  // nothing changes: not written
    recorder.Frame(2, 1.0 / 60.0, walk);
    recorder.Frame(3, 1.0 / 30.0, press);
    // The step and axis are those of frame 3 and there are no pointer events, so this frame adds
    // no line either. The presses of frame 3 need no line to end them.
    recorder.Frame(4, 1.0 / 30.0, walk);
    // The count is the run's length, not the number of Frame calls: frames 5 to 8 were never
    // passed in, yet they belong to the recording and can be asked for.
    EXPECT_TRUE(recorder.Close(9)) << recorder.error();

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

    // Frame 1 has no line of its own, so At answers from the change at frame 0.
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

// The extremes a recording may hold are written and read back: the longest line, the widest numbers.
TEST(InputRecordingTest, TheFullestFrameTheProgramCanRecordReadsBack) {
    using Limits = RecordingLimits;
    const auto file = TempFile("fullest.rec");
    InputRecording header;
    header.startState = "fedcba9876543210";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(file.string(), header));
    eng::InputFrame fullest;
    fullest.moveAxis = {-0.123456791f, -1.17549435e-38f};
    // Ids counting down from the largest int are ten digits each, and the coordinates carry a sign
    // and many digits, so the line comes out close to the longest one the reader has to accept.
    for (int i = 0; i < Limits::kPointerEvents; ++i)
        fullest.pointers.push_back({eng::PointerEvent::Phase::Move,
                                    std::numeric_limits<int>::max() - i,
                                    {-Limits::kMaxCoordinate, -1.23456791e-05f}});
    // The highest frame number allowed, 431999 with a limit of 432000, and a step a hair above the
    // smallest one, 1/1000, that needs 17 significant digits. Being the first frame written, it
    // must also carry its dt.
    recorder.Frame(Limits::kFrames - 1, 0.0010000000000000002, fullest);
    ASSERT_TRUE(recorder.Close(Limits::kFrames)) << recorder.error();
    InputRecording read;
    std::string why;
    ASSERT_TRUE(InputRecording::Read(file.string(), read, why)) << why;
    EXPECT_EQ(read.frames, Limits::kFrames);
    const InputRecording::Frame last = read.At(Limits::kFrames - 1);
    EXPECT_EQ(last.input.moveAxis, fullest.moveAxis);
    EXPECT_EQ(last.input.pointers.size(), fullest.pointers.size());
    std::filesystem::remove(file);
}

TEST(InputRecordingTest, BadRecordingsAreRefusedWithTheLineAtFault) {
    const std::string f0 = "f 0 dt 0.016 axis 0 0\n";
    // One line with 17 pointer events, one more than a frame may hold.
    const std::string events17 = [] {
        std::string line = "f 0 dt 0.016 axis 0 0";
        for (int i = 0; i < 17; ++i) line += " move 0 1 1";
        return line + "\n";
    }();
    // Texts with NUL bytes give their length outright, because a string built from a bare literal
    // stops at the first NUL: 12 characters, the NUL and 10 more make 23. Such a length has to be
    // counted again whenever its literal changes.
    const struct {
        std::string text, reason;
    } cases[] = {
        // Not a recording, or a version not known.
        {"", "not a checkpoint input recording"},
        {"something else 1\n", "not a checkpoint input recording"},
        {"checkpoint-inputs 7\n", "version 7"},
        {"checkpoint-inputs 1 2\n", ":1: not a checkpoint input recording"},
        // Cut short: the header alone, frames without the end, the end line without its newline.
        {kHeader, "cut short: no end line after the header"},
        {kHeader + f0 + "f 40 axis 1 0\n", "cut short: no end line after frame 40"},
        {kHeader + f0 + "end 4", ":6: the last line has no end of line"},
        {kHeader + f0 + "f 1 axis 1", ":6: the last line has no end of line"},
        // Not text.
        {kHeader + std::string("f 0 dt 0.016\0 axis 0 0\n", 23) + "end 1\n", ":5: holds a NUL byte"},
        {std::string("checkpoint-inputs 1\n\0\0\0\0", 24), ":2: holds a NUL byte"},
        {kHeader + "f 0 dt 0.016 axis 0 0\x1b\nend 1\n", ":5: holds the control byte 27"},
        // The header: whole, once each, and within bounds.
        {"checkpoint-inputs 1\nsize 540 960\nstart-state 0123456789abcdef\n" + f0 + "end 1\n",
         ":4: the header gives no seed"},
        {"checkpoint-inputs 1\nseed 4\nstart-state 0123456789abcdef\nend 0\n",
         ":4: the header gives no size"},
        {"checkpoint-inputs 1\nseed 4\nsize 540 960\n" + f0 + "end 1\n",
         ":4: the header gives no start-state"},
        {"checkpoint-inputs 1\nseed many\n", ":2: seed"},
        {"checkpoint-inputs 1\nseed -1\n", ":2: seed wants a whole number of zero or more"},
        {"checkpoint-inputs 1\nseed 18446744073709551616\n", ":2: seed"},
        {"checkpoint-inputs 1\nseed 4 5\n", ":2: seed"},
        {"checkpoint-inputs 1\nseed 4\nseed 4\n", ":3: seed given twice"},
        {"checkpoint-inputs 1\nsize 5 5\n", ":2: size"},
        {"checkpoint-inputs 1\nsize 99999999 960\n",
         ":2: size wants a width and a height between 16 and 8192"},
        {"checkpoint-inputs 1\nsize 540 2147483647\n", ":2: size"},
        {"checkpoint-inputs 1\nsize 540 2147483648\n", ":2: size"},
        {"checkpoint-inputs 1\nsize 540\n", ":2: size"},
        {"checkpoint-inputs 1\nscene\n", ":2: scene wants one name"},
        {"checkpoint-inputs 1\nstart-state 0123\n", ":2: start-state wants a hash"},
        {"checkpoint-inputs 1\nstart-state 0123456789ABCDEF\n", ":2: start-state wants a hash"},
        {kHeader + f0 + "seed 5\nend 1\n", ":6: seed belongs in the header"},
        // Frames: numbered upwards within a recording's length, each item once and within bounds.
        {kHeader + "f 0 axis 1 1\n", ":5: the first frame must give its dt"},
        {kHeader + "f 0 dt 0.016 axis 1\n", ":5: axis"},
        {kHeader + "f 0 dt 0.016 axis 1 1.5\n", ":5: axis wants two numbers from -1 to 1"},
        {kHeader + "f 0 dt 0.016 axis nan 0\n", ":5: axis"},
        {kHeader + "f 0 dt 0.016 axis 0 0 axis 0 0\n", ":5: axis"},
        {kHeader + "f 0 dt -1\n", ":5: dt"},
        {kHeader + "f 0 dt 1e-300 axis 0 0\n", ":5: dt wants one step in seconds, from 1/1000 to 1/3"},
        {kHeader + "f 0 dt 0.5 axis 0 0\n", ":5: dt"},
        {kHeader + "f 0 dt inf axis 0 0\n", ":5: dt"},
        {kHeader + "f 0 dt 0.016 dt 0.016\n", ":5: dt"},
        {kHeader + "f 3 dt 0.016\nf 2 axis 0 0\n", ":6: frames must be numbered upwards"},
        {kHeader + "f -1 dt 0.016\n", ":5: a frame wants its number, below 432000"},
        {kHeader + "f +1 dt 0.016\n", ":5: a frame wants its number"},
        {kHeader + "f 2147483646 dt 0.016 axis 0 0\n", ":5: a frame wants its number, below 432000"},
        {kHeader + "f 2147483647 dt 0.016 axis 0 0\n", ":5: a frame wants its number, below 432000"},
        {kHeader + "f 2147483648 dt 0.016 axis 0 0\n", ":5: a frame wants its number"},
        {kHeader + "f 432000 dt 0.016 axis 0 0\nend 432001\n", ":5: a frame wants its number"},
        {kHeader + "f 0 dt 0.016 tap 0 1 1\n", ":5: unknown item tap"},
        {kHeader + "f 0 dt 0.016 down 0 1\n", ":5: down wants"},
        {kHeader + "f 0 dt 0.016 down -2 1 1\n", ":5: down wants an id and a place"},
        {kHeader + "f 0 dt 0.016 down 0 1 65537\n", ":5: down wants an id and a place"},
        {kHeader + "f 0 dt 0.016 move 0 inf 1\n", ":5: move wants"},
        {kHeader + events17, ":5: more than 16 pointer events in one frame"},
        // The end: a count within a recording's length, after the last frame, and the last line.
        {kHeader + f0 + "end 2147483647\n", ":6: end wants a frame count of at most 432000"},
        {kHeader + f0 + "end -1\n", ":6: end"},
        {kHeader + "f 9 dt 0.016 axis 0 0\nend 9\n", ":6: the end comes before the last frame"},
        {kHeader + f0 + "end 1\nf 1 axis 0 0\nend 2\n", ":7: nothing may follow the end line"},
        {kHeader + f0 + "end 1\nend 1\n", ":7: nothing may follow the end line"},
        {kHeader + "whatever\n", ":5: unknown line"},
    };
    for (const auto& c : cases) {
        const Outcome out = ReadText(c.text);
        EXPECT_FALSE(out.ok) << c.text;
        // The text is matched anywhere in the message, as the path comes before the line number.
        // Checking the reason as well as the refusal shows that the case failed for its own fault
        // and not for some earlier one.
        EXPECT_NE(out.why.find(c.reason), std::string::npos) << c.text << " gave: " << out.why;
    }
    // Nothing creates this file, so the message must speak of reading it and not of its contents.
    const Outcome missing = ReadFile(TempFile("never-written.rec"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.why.find("cannot read"), std::string::npos) << missing.why;
}

TEST(InputRecordingTest, AWholeRecordingReadsWithCommentsBlankLinesAndCarriageReturns) {
    // substr(20) drops the first line of kHeader, "checkpoint-inputs 1" and its newline, because
    // the text supplies that line itself with a comment after it. A change to that first line must
    // change the 20 too.
    const Outcome out =
        ReadText("# a bug report\r\ncheckpoint-inputs 1  # the format\n\n" + kHeader.substr(20) +
                 "scene Game\r\nf 0 dt 0.02 axis 0 0\nf 40 axis 1 0 # walks\nend 41\n# thanks\n");
    EXPECT_TRUE(out.ok) << out.why;
    // No frame lines are needed when the end line says 0. The end line alone sets this apart from
    // a bare header, which is refused as cut short.
    EXPECT_TRUE(ReadText(kHeader + "end 0\n").ok);  // a run that quit before its first frame
}

// A recording made by the program, cut anywhere before its end line, is known to be cut short.
TEST(InputRecordingTest, ARecordingCutAnywhereIsRefusedAsCutShort) {
    const auto file = TempFile("whole.rec");
    InputRecording header;
    header.startState = "0123456789abcdef";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(file.string(), header));
    // The axis moves from frame to frame, so the frames are written and not skipped as unchanged.
    // That also makes the file long enough for the unsigned size in the cutting loop to go down by
    // 331 without wrapping below zero.
    for (int i = 0; i < 3600; ++i) {
        eng::InputFrame walk;
        walk.moveAxis = {std::sin(i * 0.01f), 0.5f};
        recorder.Frame(i, 1.0 / 60.0, walk);
    }
    ASSERT_TRUE(recorder.Close(3600));
    std::ifstream in(file, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    // The whole file has to read well first, or the refusals below would say nothing about the
    // cuts.
    ASSERT_TRUE(ReadFile(file).ok);
    const auto cut = TempFile("cut.rec");
    // Every cut from the end line back to the middle of the file, at and between line ends.
    for (std::size_t size = whole.size() - 1; size > whole.size() / 2; size -= 331) {
        // The first cut takes off only the final newline, so even a complete "end 3600" is refused
        // without it: a number at the very end of a file may have lost digits.
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, size);
        const Outcome out = ReadFile(cut);
        EXPECT_FALSE(out.ok) << size;
        EXPECT_NE(out.why.find("cut short"), std::string::npos) << size << " gave: " << out.why;
    }
    // The first half of the lines, ending at a line's end.
    const std::size_t half = whole.rfind('\n', whole.size() / 2) + 1;
    // This file ends with a whole line, so only the missing end line can give it away, and the
    // message must be the one that names the last frame read.
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, half);
    EXPECT_NE(ReadFile(cut).why.find("cut short: no end line after frame"), std::string::npos);
    std::filesystem::remove(cut);
    std::filesystem::remove(file);
}

TEST(InputRecordingTest, WhatIsNotARegularFileIsRefusedWithoutReadingIt) {
    const auto fifo = TempFile("fifo.rec");
    // mkfifo fails if the path already exists, so the FIFO has to be removed at the end of the
    // test, like the folder.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = TempFile("folder.rec");
    std::filesystem::create_directories(folder);
    // /dev/zero would never end; a FIFO without a writer would block the open.
    for (const std::filesystem::path& file : {std::filesystem::path("/dev/zero"), fifo, folder}) {
        const Outcome out = ReadFile(file);
        EXPECT_FALSE(out.ok) << file;
        EXPECT_NE(out.why.find("is not a regular file"), std::string::npos) << file << " gave: " << out.why;
    }
    std::filesystem::remove(fifo);
    std::filesystem::remove(folder);
}

TEST(InputRecordingTest, ALargerFileThanARecordingCanBeIsRefusedBeforeItIsRead) {
    // Sparse: a gigabyte on paper, nothing on the disk.
    const auto file = TempFile("huge.rec");
    std::ofstream(file) << kHeader;
    // One byte past the limit pins down the boundary, and the gigabyte shows that the refusal does
    // not depend on being close to it. Both entries need the same type for the braced list to work
    // in the loop.
    for (const std::uintmax_t size : {RecordingLimits::kFileBytes + 1, std::uintmax_t{1} << 30}) {
        std::filesystem::resize_file(file, size);
        const Outcome out = ReadFile(file);
        EXPECT_FALSE(out.ok);
        EXPECT_NE(out.why.find("bytes, more than a recording can"), std::string::npos) << out.why;
    }
    std::filesystem::remove(file);
}

TEST(InputRecordingTest, AnEndlessSourceIsRefusedAtALimitARealRecordingNeverReaches) {
    // Left without a newline, so that each use can either carry on with this fifth line or end it.
    const std::string start = kHeader + "f 0 dt 0.016666666666666666 axis 0 0";
    // One endless line of pointer events.
    const Outcome line = ParseEndless(
        start, [](long) { return " move 0 1 1"; }, RecordingLimits::kFileBytes);
    EXPECT_FALSE(line.ok);
    EXPECT_NE(line.why.find(":5: longer than any line of a recording"), std::string::npos) << line.why;
    // Endless frame lines stop at the last frame a recording can have.
    const Outcome frames = ParseEndless(
        start + "\n", [](long i) { return "f " + std::to_string(i + 1) + " axis 0 0\n"; },
        RecordingLimits::kFileBytes);
    EXPECT_FALSE(frames.ok);
    EXPECT_NE(frames.why.find(":432005: a frame wants its number, below 432000"), std::string::npos)
        << frames.why;
    // Endless comments stop at the byte limit.
    const Outcome comments = ParseEndless(
        start + "\n", [](long) { return "# more\n"; }, 1 << 20);
    EXPECT_FALSE(comments.ok);
    // 1 << 20 is 1048576, so the message quotes the limit that was passed in and not a fixed one.
    // Comments count towards the bytes although they add no frames.
    EXPECT_NE(comments.why.find("endless: more than the 1048576 bytes a recording can hold"),
              std::string::npos)
        << comments.why;
}

TEST(InputRecordingTest, ARecordingThatCannotBeWrittenSaysSo) {
    InputRecording header;
    header.startState = "0123456789abcdef";
    InputRecorder full;
    // On Linux /dev/full opens normally and fails each write with ENOSPC, so the trouble comes
    // after a successful Open and has to be kept until Close can report it.
    ASSERT_TRUE(full.Open("/dev/full", header));
    eng::InputFrame walk;
    for (int i = 0; i < 10; ++i) {
        // A new axis value each time gives every frame something to write.
        walk.moveAxis.x = static_cast<float>(i) / 10;
        full.Frame(i, 1.0 / 60.0, walk);
    }
    EXPECT_FALSE(full.Close(10));
    EXPECT_NE(full.error().find("No space left"), std::string::npos) << full.error();

    // The parent folder does not exist, so here it is Open itself that must fail and leave the
    // system's reason in error().
    InputRecorder nowhere;
    EXPECT_FALSE(nowhere.Open((TempFile("no-such-folder") / "run.rec").string(), header));
    EXPECT_NE(nowhere.error().find("No such file"), std::string::npos) << nowhere.error();
}

TEST(InputRecordingTest, InputIsKeptWithinWhatARecordingHolds) {
    using Phase = eng::PointerEvent::Phase;
    // Events that did not fit, handed from one BoundInput call to the next. The same vector has to
    // be passed for every frame, or the surplus is lost.
    std::vector<eng::PointerEvent> waiting;
    // An ordinary frame is left as it is.
    eng::InputFrame ordinary;
    ordinary.moveAxis = {0.5f, -1};
    ordinary.pointers = {{Phase::Down, 0, {10, 20}}, {Phase::Move, 0, {11, 21}}, {Phase::Move, 0, {12, 22}}};
    eng::InputFrame bounded = ordinary;
    // Both moves of pointer 0 must survive: moves are merged only when the frame holds too many
    // events, not whenever two follow each other.
    BoundInput(bounded, waiting);
    EXPECT_EQ(bounded.moveAxis, ordinary.moveAxis);
    ASSERT_EQ(bounded.pointers.size(), 3u);
    EXPECT_EQ(bounded.pointers[2].position, ordinary.pointers[2].position);
    EXPECT_TRUE(waiting.empty());

    // Numbers no recording holds.
    eng::InputFrame wild;
    wild.moveAxis = {std::numeric_limits<float>::quiet_NaN(), 3};
    wild.pointers = {{Phase::Down, -7, {1e9f, -std::numeric_limits<float>::infinity()}}};
    BoundInput(wild, waiting);
    // Not-a-number becomes 0, while 3 is out of range and is brought down to 1.
    EXPECT_EQ(wild.moveAxis, eng::Vec2(0, 1));
    // -1 is the lowest id the reader accepts; it refuses -2.
    EXPECT_EQ(wild.pointers[0].id, -1);
    // A finite coordinate is clamped to the limit, but an infinite one becomes 0 and not the
    // negative limit.
    EXPECT_EQ(wild.pointers[0].position, eng::Vec2(RecordingLimits::kMaxCoordinate, 0));

    // A burst: a finger's moves give way to its last one; twenty taps fit over two frames, in order.
    eng::InputFrame burst;
    burst.pointers.push_back({Phase::Down, 1, {0, 0}});
    for (int i = 1; i <= 40; ++i) burst.pointers.push_back({Phase::Move, 1, {float(i), 0}});
    for (int i = 0; i < 20; ++i) burst.pointers.push_back({Phase::Down, 100 + i, {1, 1}});
    burst.pointers.push_back({Phase::Up, 1, {40, 0}});
    // The burst is 1 + 40 + 20 + 1 = 62 events. With the 40 moves reduced to the last, 23 are
    // left: the press, the move to x = 40 and taps 100 to 113 fill the 16 places, and 7 wait.
    BoundInput(burst, waiting);
    ASSERT_EQ(burst.pointers.size(), static_cast<std::size_t>(RecordingLimits::kPointerEvents));
    EXPECT_EQ(burst.pointers[1].phase, Phase::Move);
    EXPECT_EQ(burst.pointers[1].position.x, 40);
    EXPECT_EQ(burst.pointers[2].id, 100);
    ASSERT_EQ(waiting.size(), 7u);  // taps 114 to 119 and the finger's lift
    eng::InputFrame next;
    next.pointers = {{Phase::Up, 100, {1, 1}}};
    // Waiting events go ahead of the frame's own, so 7 + 1 = 8 come out and the lift of pointer
    // 100 is last. Putting new events first could deliver a lift before the press it belongs to.
    BoundInput(next, waiting);
    ASSERT_EQ(next.pointers.size(), 8u);
    EXPECT_EQ(next.pointers[0].id, 114);
    EXPECT_EQ(next.pointers[6].id, 1);
    EXPECT_EQ(next.pointers[6].phase, Phase::Up);
    EXPECT_EQ(next.pointers[7].id, 100);
    EXPECT_TRUE(waiting.empty());
}

}  // namespace
}  // namespace app
