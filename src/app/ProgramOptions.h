#pragma once
// The command line of the checkpoint program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ProgramOptions {
    bool headless = false;   // step the game without window, GL or audio
    double seconds = 0;      // stop after this much game time (0 = run until quit)
    std::string screenshot;  // render offscreen and save the last frame here (.png)
    int width = 540, height = 960;
    bool sizeGiven = false;  // --size was given: a replay must not meet another size
    std::optional<std::uint64_t> seed;
    std::string scene;    // an index or a name
    std::string dataDir;  // where the saved state lives ("" = the platform's folder)
    bool resetProgress = false;
    bool yes = false;  // answer yes to questions (reset progress)
    bool bench = false;
    bool debug = false;       // show the developer aids (frame rate)
    int frames = 0;           // stop after this many frames (0 = no limit); --bench defaults to 300
    bool autoplay = false;    // a bot plays through the joystick and the buttons
    bool stateHash = false;   // print a hash of the saved and the gameplay state at the end
    std::string record;       // write the run's inputs here, frame by frame
    std::string replay;       // play the inputs (and the seed and size) of a recorded run
    bool printSaves = false;  // print the money total and tutorial step as they reach the file
    bool help = false;
    bool version = false;

    struct Result;
    // Parses the arguments after the program name.
    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

struct ProgramOptions::Result {
    ProgramOptions options;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

}  // namespace app
