#pragma once
// A run's inputs, frame by frame, as a small text file: what a player's bug report carries so the run can be
// played again. The format (one item per line, '#' starts a comment):
//
//   checkpoint-inputs 1          the format and its version
//   seed N                       the random generator's seed
//   size W H                     the screen in UI pixels
//   scene NAME                   the first scene, when one was asked for
//   start-state HASH             the hash of the saved state the run started from
//   f N [dt S] [axis X Y] [down|move|up ID X Y]...
//                                frame N (0 = the first stepped frame): a new step length in seconds, a new
//                                movement axis, then the pointer events in arrival order; dt and axis hold
//                                until replaced, and frames that change nothing are left out
//   end N                        the run stepped N frames; always the last line, so that a file without it
//                                is known to be cut short
//
// Numbers are written so that they read back exactly. A recording arrives from outside (a bug report, a
// download), so the reader trusts nothing in it: it must be a whole recording, and every number must lie
// within what this program records (RecordingLimits).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/math/Math.h"

namespace app {

// What a recording made by this program can hold. The program keeps its runs within these (it steps, sizes
// and feeds nothing else), and the reader refuses anything beyond them.
struct RecordingLimits {
    // Two hours of play at 60 frames a second: far longer than any session a bug report needs.
    static constexpr int kFrames = 2 * 60 * 60 * 60;
    // Pointer events fed in one frame; a burst beyond it waits for the next frame.
    static constexpr int kPointerEvents = 16;
    // The step of one frame: the window's measured frame time lies in this range.
    static constexpr double kMinStep = 1.0 / 1000;
    static constexpr double kMaxStep = 1.0 / 3;  // a long stall does not jump the game forward further
    // The screen, as --size takes it.
    static constexpr int kMinScreen = 16;
    static constexpr int kMaxScreen = 8192;
    // A pointer position, in UI pixels either side of the screen's origin (a dragged mouse leaves the
    // window).
    static constexpr float kMaxCoordinate = 65536;

    // The longest line the writer makes, each number as wide as it prints one.
    static constexpr std::size_t kNumberChars = 24;  // "%.17g" of a double: sign, 17 digits, point, exponent
    static constexpr std::size_t kEventChars = 5 + 12 + 2 * (1 + kNumberChars);    // " move -2147483648 X Y"
    static constexpr std::size_t kLineBytes = 2 + 10                               // "f 2147483647"
                                              + 4 + kNumberChars                   // " dt S"
                                              + 5 + 2 * (1 + kNumberChars)         // " axis X Y"
                                              + kPointerEvents * kEventChars + 1;  // the events, the newline
    // Every frame on its own longest line, the header and the end line. Real recordings stay far below: a
    // minute of the bot's play is about 43 kB, two hours of a joystick moved on every frame about 20 MB.
    static constexpr std::uintmax_t kFileBytes = (static_cast<std::uintmax_t>(kFrames) + 8) * kLineBytes;
};

struct InputRecording {
    std::uint64_t seed = 0;
    int width = 540, height = 960;
    std::string scene;
    std::string startState;
    int frames = 0;  // frames stepped
    struct Frame {
        double dt = 0;
        eng::InputFrame input;
    };
    // Only the frames where something changes, each with the dt and axis in force from it on; the frames
    // between repeat them with no pointer events.
    std::map<int, Frame> changes;

    // The frame's step and input, carrying dt and the axis forward from the last change.
    Frame At(int frame) const;

    // Reads a recording from a regular file; on failure returns false and says why.
    static bool Read(const std::string& file, InputRecording& out, std::string& why);
    // Reads a recording from any source, refusing it once more than `byteLimit` bytes arrive; `name` begins
    // each reason.
    static bool Parse(std::streambuf& in, const std::string& name, std::uintmax_t byteLimit,
                      InputRecording& out, std::string& why);
};

// Keeps one frame's input within what a recording holds: the axis within [-1, 1], every position finite and
// within reach, and at most kPointerEvents events (first dropping each move that a later move of the same
// pointer replaces; a burst still beyond that waits in `waiting` for the next frames). The program feeds the
// game what this leaves, recorded or not, so that a recorded run and its replay are the same game.
void BoundInput(eng::InputFrame& input, std::vector<eng::PointerEvent>& waiting);

// Writes a recording as the run goes; each frame is written when it is stepped. A write that fails (a full
// disk) is kept, not hidden: Close then says the recording could not be written.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False when the file cannot be created; error() says why.
    bool Open(const std::string& file, const InputRecording& header);
    void Frame(int index, double dt, const eng::InputFrame& input);
    // Writes the end line and closes the file; false when any of the recording could not be written.
    bool Close(int frames);
    bool isOpen() const { return out_ != nullptr; }
    // The first failure, or "".
    const std::string& error() const { return error_; }

private:
    void Write(const std::string& text);

    std::FILE* out_ = nullptr;
    std::string error_;
    double dt_ = -1;
    eng::Vec2 axis_{0};
};

}  // namespace app
