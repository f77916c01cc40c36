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
//   end N                        the run stepped N frames
//
// Numbers are written so that they read back exactly.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "engine/input/InputState.h"
#include "engine/math/Math.h"

namespace app {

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

    // Reads a file; on failure returns false and says why.
    static bool Read(const std::string& file, InputRecording& out, std::string& why);
};

// Writes a recording as the run goes; each frame is written when it is stepped.
class InputRecorder {
public:
    // False when the file cannot be created.
    bool Open(const std::string& file, const InputRecording& header);
    void Frame(int index, double dt, const eng::InputFrame& input);
    void Close(int frames);
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
    double dt_ = -1;
    eng::Vec2 axis_{0};
};

}  // namespace app
