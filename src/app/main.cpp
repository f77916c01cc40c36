// The checkpoint program: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/ProgramOptions.h"

// Returns 2 for a bad command line, with the error and usage on stderr, 0 for help or version, and
// otherwise what Run returns. Help wins over version when both are set, and neither constructs a
// Program.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ProgramOptions::Result parsed = app::ProgramOptions::Parse(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "checkpoint: %s\n%s", parsed.error.c_str(),
                     app::ProgramOptions::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::ProgramOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("checkpoint %s\n", CHECKPOINT_VERSION);
        return 0;
    }
    app::Program program(parsed.options);
    return program.Run();
}
