#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "app/InputRecording.h"
#include "engine/core/Compat.h"  // floating-point std::from_chars

namespace app {
namespace {
// The whole text must be one number that fits T. "12x" fails because reading stops before the end,
// yet out already holds 12 by then, so callers must go by the return value.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading '+'; neither do we.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan". NaN would slip past a later "<= 0" test, since
    // comparisons with NaN are false.
    if constexpr (std::is_floating_point_v<T>)
        return ec == std::errc() && p == end && std::isfinite(out);
    else
        return ec == std::errc() && p == end;
}

// Only s is lowered, so the suffix must be given in lower case: "Shot.PNG" ends with ".png".
bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which is
        // undefined.
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    }
    return true;
}

// The values arrive as text and are checked here, so every bad value gets a message that says what is wanted.
struct Texts {
    std::string seconds, frames, screenshot, size, seed, scene, dataDir, record, replay;
};

// Builds the command line. Texts receive the values; flags go straight into the options.
void Describe(CLI::App& cli, ProgramOptions& o, Texts& t) {
    cli.set_help_flag();  // --help is an ordinary flag: main prints the usage itself
    cli.allow_windows_style_options(false);
    const auto flag = [&](const char* name, bool& out, const char* what) {
        cli.add_flag(name, out, what)->disable_flag_override();
    };
    const auto value = [&](const char* name, std::string& out, const char* what) {
        // A repeat is refused after parsing (with every other option's), so CLI11 may keep the last.
        cli.add_option(name, out, what)
            ->expected(1)
            ->allow_extra_args(false)
            ->type_name("")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    flag("--headless", o.headless, "run the game without window, graphics or sound");
    value("--seconds", t.seconds, "stop after S seconds of game time");
    value("--frames", t.frames, "stop after N frames");
    value("--screenshot", t.screenshot, "render offscreen and save the last frame (FILE.png)");
    value("--size", t.size, "window or image size in pixels, WxH (default 540x960)");
    value("--seed", t.seed, "repeat a run: seed the random generator (fresh by default)");
    value("--scene", t.scene, "start in this scene, by index or name");
    value("--data-dir", t.dataDir, "keep the saved state in DIR");
    flag("--reset-progress", o.resetProgress, "delete the saved state (asks first; --yes does not ask)");
    flag("--yes", o.yes, "answer yes to questions");
    flag("--autoplay", o.autoplay, "let a bot play (through the joystick and the buttons)");
    flag("--state-hash", o.stateHash, "print a hash of the saved and the gameplay state at the end");
    value("--record", t.record, "write the run's inputs to FILE");
    value("--replay", t.replay, "play back the inputs recorded in FILE");
    flag("--print-saves", o.printSaves,
         "print the money total and tutorial step each time they reach the file");
    flag("--bench", o.bench, "time drawing a 500-object scene offscreen");
    flag("--debug", o.debug, "show the frame rate");
    flag("-h,--help", o.help, "show this text");
    flag("--version", o.version, "show the version");
}

// Whether two names lead to one file: the same file under two spellings or links, or a file not yet made
// whose path resolves to the other's.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
    if (ec) return a == b;
    const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
    if (ec) return a == b;
    return left == right;
}

// Checks and converts the values; returns the reason for the first bad one, or "".
std::string Convert(const CLI::App& cli, const Texts& t, ProgramOptions& o) {
    // One rule for every option: given twice is a mistake to point out, not a choice to guess at.
    for (const CLI::Option* option : cli.get_options())
        if (option->count() > 1) return option->get_name() + " was given twice";
    const auto given = [&](const char* name) { return cli.count(name) > 0; };
    if (given("--seconds") && (!ParseNumber(t.seconds, o.seconds) || o.seconds <= 0))
        return "--seconds wants a positive number, not \"" + t.seconds + "\"";
    if (given("--frames") && (!ParseNumber(t.frames, o.frames) || o.frames <= 0))
        return "--frames wants a positive whole number, not \"" + t.frames + "\"";
    if (given("--screenshot")) {
        if (t.screenshot.size() <= 4 || !EndsWith(t.screenshot, ".png"))
            return "--screenshot wants a file name ending in .png, not \"" + t.screenshot + "\"";
        o.screenshot = t.screenshot;
    }
    if (given("--size")) {
        const std::size_t x = t.size.find_first_of("xX");
        int w = 0, h = 0;
        if (x == std::string::npos || !ParseNumber(t.size.substr(0, x), w) ||
            !ParseNumber(t.size.substr(x + 1), h) || w < RecordingLimits::kMinScreen ||
            h < RecordingLimits::kMinScreen || w > RecordingLimits::kMaxScreen ||
            h > RecordingLimits::kMaxScreen)
            return "--size wants WIDTHxHEIGHT between " + std::to_string(RecordingLimits::kMinScreen) +
                   " and " + std::to_string(RecordingLimits::kMaxScreen) + ", not \"" + t.size + "\"";
        o.width = w;
        o.height = h;
        o.sizeGiven = true;
    }
    if (given("--seed")) {
        std::uint64_t seed = 0;
        if (!ParseNumber(t.seed, seed))
            return "--seed wants a whole number of zero or more, not \"" + t.seed + "\"";
        o.seed = seed;
    }
    const auto text = [&](const char* name, const std::string& in, std::string& out, const char* wanted) {
        if (!given(name)) return std::string();
        if (in.empty()) return std::string(name) + " wants " + wanted;
        out = in;
        return std::string();
    };
    for (const std::string& why :
         {text("--scene", t.scene, o.scene, "an index or a name"),
          text("--data-dir", t.dataDir, o.dataDir, "a folder"),
          text("--record", t.record, o.record, "a file"), text("--replay", t.replay, o.replay, "a file")})
        if (!why.empty()) return why;
    if (o.headless && (o.bench || !o.screenshot.empty()))
        return "--headless draws nothing, so it cannot go with --bench or --screenshot";
    if (o.autoplay && !o.replay.empty())
        return "--replay plays recorded inputs, so it cannot go with --autoplay";
    if (!o.record.empty() && !o.replay.empty() && SameFile(o.record, o.replay))
        return "--record and --replay cannot use the same file";
    // A stepped frame is a sixtieth of a second of game time.
    if (!o.record.empty() &&
        (o.frames > RecordingLimits::kFrames || o.seconds * 60 > RecordingLimits::kFrames))
        return "--record holds at most " + std::to_string(RecordingLimits::kFrames) + " frames (" +
               std::to_string(RecordingLimits::kFrames / 60) + " seconds of game time)";
    return "";
}

// CLI11's own messages, in our words for the common cases.
std::string Explain(const CLI::ParseError& e, const std::vector<std::string>& args) {
    const std::string what = e.what();
    const auto mentions = [&](const std::string& name) { return what.find(name) != std::string::npos; };
    for (const std::string& a : args) {
        // "--size=10" gives "--size"; without an equals sign the whole argument is kept.
        const std::string name = a.substr(0, a.find('='));
        if (mentions("not expected") && mentions(a))
            return (a.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + a;
        // Only long options are matched from here on, and without their dashes, so the message may
        // write the name either way.
        if (name.rfind("--", 0) != 0 || !mentions(name.substr(2))) continue;
        if (mentions("flag override")) return name + " takes no value";
        if (mentions("required") || mentions("Expected")) return name + " needs a value";
    }
    return what;
}
}  // namespace

// The options and texts are throwaway targets for the bindings. They are declared before cli
// because it holds references to them.
std::string ProgramOptions::Usage() {
    ProgramOptions o;
    Texts t;
    CLI::App cli("The checkpoint game.", "checkpoint");
    Describe(cli, o, t);
    return cli.help();
}

// Flags are written into r.options during the parse, so after an error the options may be half
// filled; use them only when ok(). --help and --version do not end the checks early: a bad value
// beside them is still an error.
ProgramOptions::Result ProgramOptions::Parse(const std::vector<std::string>& args) {
    Result r;
    Texts t;
    CLI::App cli("The checkpoint game.", "checkpoint");
    Describe(cli, r.options, t);
    // CLI11 reads the arguments back to front.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        r.error = Explain(e, args);
        // ok() means an empty error, so a failure without text would pass for success.
        if (r.error.empty()) r.error = "bad arguments";
        return r;
    }
    r.error = Convert(cli, t, r.options);
    if (!r.ok()) return r;
    // Convert refuses an explicit 0, so 0 here means --frames was not given. "--bench --frames 50"
    // keeps 50.
    if (r.options.bench && r.options.frames == 0) r.options.frames = 300;
    return r;
}

}  // namespace app
