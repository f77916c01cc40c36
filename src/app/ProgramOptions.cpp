#include "app/ProgramOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace app {
namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for doubles accepts no leading '+'; neither do we.
        auto [p, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && p == end && std::isfinite(out);
    } else {
        auto [p, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && p == end;
    }
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    }
    return true;
}
}  // namespace

std::string ProgramOptions::Usage() {
    return "usage: checkpoint [options]\n"
           "  --headless            run the game without window, graphics or sound\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE.png render offscreen and save the last frame\n"
           "  --size WxH            window or image size in pixels (default 540x960)\n"
           "  --seed N              repeat a run: seed the random generator (fresh by default)\n"
           "  --scene INDEX|NAME    start in this scene\n"
           "  --data-dir DIR        keep the saved state in DIR\n"
           "  --reset-progress      delete the saved state (asks first; --yes does not ask)\n"
           "  --yes                 answer yes to questions\n"
           "  --bench               time drawing a 500-object scene offscreen\n"
           "  --debug               show the frame rate\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

ProgramOptions::Result ProgramOptions::Parse(const std::vector<std::string>& args) {
    Result r;
    ProgramOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Takes the option's value from "--name=value" or from the next argument.
        const auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        const auto flag = [&](bool& out) {
            if (inlineValue) {
                r.error = name + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string v;
        if (name == "--headless") {
            if (!flag(o.headless)) return r;
        } else if (name == "--reset-progress") {
            if (!flag(o.resetProgress)) return r;
        } else if (name == "--yes") {
            if (!flag(o.yes)) return r;
        } else if (name == "--bench") {
            if (!flag(o.bench)) return r;
        } else if (name == "--debug") {
            if (!flag(o.debug)) return r;
        } else if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return r;
        } else if (name == "--version") {
            if (!flag(o.version)) return r;
        } else if (name == "--seconds") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.seconds) || o.seconds <= 0) {
                r.error = "--seconds wants a positive number, not \"" + v + "\"";
                return r;
            }
        } else if (name == "--frames") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames <= 0) {
                r.error = "--frames wants a positive whole number, not \"" + v + "\"";
                return r;
            }
        } else if (name == "--screenshot") {
            if (!value(v)) return r;
            if (v.size() <= 4 || !EndsWith(v, ".png")) {
                r.error = "--screenshot wants a file name ending in .png, not \"" + v + "\"";
                return r;
            }
            o.screenshot = v;
        } else if (name == "--size") {
            if (!value(v)) return r;
            const std::size_t x = v.find_first_of("xX");
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                r.error = "--size wants WIDTHxHEIGHT between 16 and 8192, not \"" + v + "\"";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (name == "--seed") {
            if (!value(v)) return r;
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                r.error = "--seed wants a whole number of zero or more, not \"" + v + "\"";
                return r;
            }
            o.seed = seed;
        } else if (name == "--scene") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--scene wants an index or a name";
                return r;
            }
            o.scene = v;
        } else if (name == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir wants a folder";
                return r;
            }
            o.dataDir = v;
        } else {
            r.error = (name.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + args[i];
            return r;
        }
    }
    if (o.headless && (o.bench || !o.screenshot.empty())) {
        r.error = "--headless draws nothing, so it cannot go with --bench or --screenshot";
        return r;
    }
    if (o.bench && o.frames == 0) o.frames = 300;
    return r;
}

}  // namespace app
