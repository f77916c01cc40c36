#include "app/InputRecording.h"

#include <cstdio>
#include <iterator>
#include <sstream>

namespace app {
namespace {

constexpr const char* kMagic = "checkpoint-inputs";
constexpr int kVersion = 1;

std::string Exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Exact(float v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

const char* PhaseName(eng::PointerEvent::Phase phase) {
    switch (phase) {
        case eng::PointerEvent::Phase::Down:
            return "down";
        case eng::PointerEvent::Phase::Move:
            return "move";
        case eng::PointerEvent::Phase::Up:
            return "up";
    }
    return "up";
}

bool ParsePhase(const std::string& word, eng::PointerEvent::Phase& phase) {
    if (word == "down")
        phase = eng::PointerEvent::Phase::Down;
    else if (word == "move")
        phase = eng::PointerEvent::Phase::Move;
    else if (word == "up")
        phase = eng::PointerEvent::Phase::Up;
    else
        return false;
    return true;
}

}  // namespace

InputRecording::Frame InputRecording::At(int frame) const {
    Frame out;
    auto it = changes.upper_bound(frame);
    if (it == changes.begin()) return out;
    // Every change carries the step and axis in force from it on.
    const Frame& latest = std::prev(it)->second;
    out.dt = latest.dt;
    out.input.moveAxis = latest.input.moveAxis;
    if (std::prev(it)->first == frame) out.input.pointers = latest.input.pointers;
    return out;
}

bool InputRecording::Read(const std::string& file, InputRecording& out, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot read " + file;
        return false;
    }
    out = InputRecording{};
    std::string line;
    int number = 0;
    bool sawMagic = false;
    eng::Vec2 axis{0};
    double dt = 0;
    int lastFrame = -1;
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        const auto fail = [&](const std::string& what) {
            why = file + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (!sawMagic) {
            int version = 0;
            if (word != kMagic || !(words >> version)) return fail("not a checkpoint input recording");
            if (version != kVersion)
                return fail("recording version " + std::to_string(version) + " is not known");
            sawMagic = true;
            continue;
        }
        if (word == "seed") {
            if (!(words >> out.seed)) return fail("seed wants a number");
        } else if (word == "size") {
            if (!(words >> out.width >> out.height) || out.width < 16 || out.height < 16)
                return fail("size wants a width and a height");
        } else if (word == "scene") {
            words >> out.scene;
        } else if (word == "start-state") {
            words >> out.startState;
        } else if (word == "end") {
            if (!(words >> out.frames) || out.frames < 0) return fail("end wants a frame count");
        } else if (word == "f") {
            int index = -1;
            if (!(words >> index) || index <= lastFrame) return fail("frames must be numbered upwards");
            lastFrame = index;
            Frame frame;
            while (words >> word) {
                if (word == "dt") {
                    if (!(words >> dt) || !(dt > 0) || dt > 1) return fail("dt wants a step in seconds");
                } else if (word == "axis") {
                    if (!(words >> axis.x >> axis.y)) return fail("axis wants two numbers");
                } else {
                    eng::PointerEvent e;
                    if (!ParsePhase(word, e.phase)) return fail("unknown item " + word);
                    if (!(words >> e.id >> e.position.x >> e.position.y))
                        return fail(word + " wants an id and a place");
                    frame.input.pointers.push_back(e);
                }
            }
            if (!(dt > 0)) return fail("the first frame must give its dt");
            frame.dt = dt;
            frame.input.moveAxis = axis;
            out.changes[index] = std::move(frame);
        } else {
            return fail("unknown line " + word);
        }
    }
    if (!sawMagic) {
        why = file + ": empty, not a checkpoint input recording";
        return false;
    }
    if (out.frames == 0 && lastFrame >= 0) out.frames = lastFrame + 1;  // a run cut short keeps what it wrote
    return true;
}

bool InputRecorder::Open(const std::string& file, const InputRecording& header) {
    out_.open(file, std::ios::trunc);
    if (!out_) return false;
    out_ << kMagic << " " << kVersion << "\n"
         << "seed " << header.seed << "\n"
         << "size " << header.width << " " << header.height << "\n";
    if (!header.scene.empty()) out_ << "scene " << header.scene << "\n";
    if (!header.startState.empty()) out_ << "start-state " << header.startState << "\n";
    dt_ = -1;
    axis_ = eng::Vec2(0);
    return true;
}

void InputRecorder::Frame(int index, double dt, const eng::InputFrame& input) {
    if (!out_.is_open()) return;
    const bool newDt = dt != dt_, newAxis = input.moveAxis != axis_ || index == 0;
    if (!newDt && !newAxis && input.pointers.empty()) return;
    out_ << "f " << index;
    if (newDt) out_ << " dt " << Exact(dt);
    // The axis is written on every change line, so a line reads alone.
    out_ << " axis " << Exact(input.moveAxis.x) << " " << Exact(input.moveAxis.y);
    for (const eng::PointerEvent& e : input.pointers)
        out_ << " " << PhaseName(e.phase) << " " << e.id << " " << Exact(e.position.x) << " "
             << Exact(e.position.y);
    out_ << "\n";
    dt_ = dt;
    axis_ = input.moveAxis;
}

void InputRecorder::Close(int frames) {
    if (!out_.is_open()) return;
    out_ << "end " << frames << "\n";
    out_.close();
}

}  // namespace app
