/*
 * Writes a run's inputs as text and reads them back under strict checks. InputRecorder turns
 * stepped frames into change lines, leaving out frames that bring nothing new, and Close adds the
 * end line. Read opens and checks the file, then hands its bytes to Parse, which takes lines from
 * LineSource and fills the map of changes that At later expands to single frames. BoundInput
 * belongs before both the game and the recorder, since the reader refuses values outside the
 * limits it enforces. The writer and the reader share the magic word, the version and
 * RecordingLimits, so a change to the format must touch both.
 */
#include "app/InputRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Compat.h"  // floating-point std::from_chars

namespace app {
namespace {

constexpr const char* kMagic = "checkpoint-inputs";
constexpr int kVersion = 1;

// 17 significant digits are enough for a double to read back bit for bit; with fewer, a replay's
// steps would drift from the recorded ones.
std::string Exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// A float needs 9 significant digits for the same round trip, which keeps its words shorter than a
// double's.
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
    // Reached for a value outside the three phases; the word written is still one that ParsePhase
    // accepts.
    return "up";
}

bool ParsePhase(std::string_view word, eng::PointerEvent::Phase& phase) {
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

// The whole word as a number: no sign where none may be ("-1" is no seed), nothing after it, nothing
// infinite or not a number.
template <typename T>
bool Number(std::string_view word, T& out) {
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    const auto [p, ec] = std::from_chars(word.data(), end, out);
    // "12x" parses as 12 but leaves p on the x, and a number too large for T sets ec; both are
    // refused.
    if (ec != std::errc() || p != end) return false;
    // from_chars accepts the words "inf" and "nan", so they have to be turned away here.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Both bounds are allowed values. On false, out may already hold the rejected number, so a caller
// must give up rather than go on using it.
template <typename T>
bool NumberIn(std::string_view word, T low, T high, T& out) {
    return Number(word, out) && out >= low && out <= high;
}

// Capitals are refused too, so a hash has a single spelling and can be compared as text.
bool IsHash(std::string_view word) {
    if (word.size() != 16) return false;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Splits at runs of spaces and tabs. The views point into the caller's line and go stale when the
// next line is read, so whatever outlives the line must be copied into a string.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Lines from a source that may be anything: each at most a recording's longest line, together at most the
// limit, and only text.
class LineSource {
public:
    // End means the source stopped right after a newline or was empty; Unfinished means it stopped
    // in the middle of a line.
    enum class Got { Line, End, TooLong, TooBig, ControlByte, Unfinished };

    LineSource(std::streambuf& in, std::uintmax_t limit) : in_(in), limit_(limit) {}

    Got Next(std::string& line) {
        line.clear();
        for (;;) {
            const auto c = in_.sbumpc();
            if (c == std::streambuf::traits_type::eof()) return line.empty() ? Got::End : Got::Unfinished;
            // Newlines count as well. A source of exactly the limit passes, and the first byte
            // beyond it ends the reading, so memory stays bounded whatever the source claims about
            // its size.
            if (++bytes_ > limit_) return Got::TooBig;
            const char ch = std::streambuf::traits_type::to_char_type(c);
            if (ch == '\n') return Got::Line;
            // Without the cast, bytes from 0x80 up, as in UTF-8 text, would be negative where char
            // is signed and be taken for control bytes.
            if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\r') {
                control_ = static_cast<unsigned char>(ch);
                return Got::ControlByte;
            }
            // The newline has its place in kLineBytes: kLineBytes - 1 characters before it still
            // fit, and one more is refused before it is stored.
            if (line.size() + 1 >= RecordingLimits::kLineBytes) return Got::TooLong;
            line.push_back(ch);
        }
    }
    unsigned control() const { return control_; }

private:
    std::streambuf& in_;
    std::uintmax_t limit_;
    std::uintmax_t bytes_ = 0;
    unsigned control_ = 0;
};

// A file read through its descriptor, so that what was checked (a regular file) is what is read.
class FileBuffer : public std::streambuf {
public:
    // Borrows the descriptor: the caller keeps it open while reading and closes it afterwards.
    explicit FileBuffer(int fd) : fd_(fd) {}

protected:
    int_type underflow() override {
        ssize_t n;
        // A signal can interrupt a read before any byte arrives; that is no end of file, so the
        // read is tried again.
        do n = ::read(fd_, buffer_, sizeof buffer_);
        while (n < 0 && errno == EINTR);
        // A read error ends the input just as the end of file does. If it strikes before the end
        // line, Parse reports the recording as cut short.
        if (n <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        // Going through to_int_type keeps a byte of 0xFF from looking like eof.
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int fd_;
    char buffer_[1 << 16];
};

}  // namespace

InputRecording::Frame InputRecording::At(int frame) const {
    Frame out;
    // upper_bound finds the first change after the frame, so the one before it is in force. With
    // changes at 0, 5 and 9, frame 7 finds 9 and steps back to 5, taking its dt and axis but not
    // its pointer events.
    auto it = changes.upper_bound(frame);
    // Before the first change nothing is in force: the result has a dt of 0 and no pointer events.
    if (it == changes.begin()) return out;
    // Every change carries the step and axis in force from it on.
    const Frame& latest = std::prev(it)->second;
    out.dt = latest.dt;
    out.input.moveAxis = latest.input.moveAxis;
    if (std::prev(it)->first == frame) out.input.pointers = latest.input.pointers;
    return out;
}

bool InputRecording::Read(const std::string& file, InputRecording& out, std::string& why) {
    // Not blocking: a FIFO would wait here for a writer before it could be refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    // Closes the descriptor on each return below, including the one that waits for Parse to
    // finish.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the name is pointed elsewhere meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = file + " is not a regular file, so not a recording";
        return false;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > RecordingLimits::kFileBytes) {
        why = file + " holds " + std::to_string(status.st_size) + " bytes, more than a recording can (" +
              std::to_string(RecordingLimits::kFileBytes) + ")";
        return false;
    }
    // The size is checked again while reading: a file may grow, and some files report none.
    FileBuffer buffer(fd);
    return Parse(buffer, file, RecordingLimits::kFileBytes, out, why);
}

bool InputRecording::Parse(std::streambuf& in, const std::string& name, std::uintmax_t byteLimit,
                           InputRecording& out, std::string& why) {
    using Limits = RecordingLimits;
    // Starts from a fresh recording, so nothing of an earlier read survives. Parsing fills it as
    // it goes: after a failure it may be half filled and must not be used.
    out = InputRecording{};
    LineSource source(in, byteLimit);
    std::string line;
    int number = 0;
    bool sawMagic = false, sawSeed = false, sawSize = false, sawScene = false, sawStart = false,
         sawEnd = false;
    // The axis and dt live outside the loop because a frame line may leave them out; each stored
    // frame then gets the last values given.
    eng::Vec2 axis{0};
    double dt = 0;
    int lastFrame = -1;
    // Returns false so that a check can fill in the reason and leave in one statement.
    const auto fail = [&](const std::string& what) {
        why = name + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    // The header must be whole before the first frame: a replay needs all of it to make the same game.
    const auto headerDone = [&]() -> std::string {
        if (!sawSeed) return "the header gives no seed";
        if (!sawSize) return "the header gives no size";
        if (!sawStart) return "the header gives no start-state";
        return "";
    };
    for (;;) {
        const LineSource::Got got = source.Next(line);
        if (got == LineSource::Got::End) break;
        // Blank and comment lines count too, so the number in a message matches what a text editor
        // shows.
        ++number;
        switch (got) {
            case LineSource::Got::TooBig:
                why = name + ": more than the " + std::to_string(byteLimit) + " bytes a recording can hold";
                return false;
            case LineSource::Got::TooLong:
                return fail("longer than any line of a recording (" + std::to_string(Limits::kLineBytes) +
                            " bytes)");
            case LineSource::Got::ControlByte:
                return fail(source.control() == 0
                                ? std::string("holds a NUL byte: not a text recording")
                                : "holds the control byte " + std::to_string(source.control()) +
                                      ": not a text recording");
            case LineSource::Got::Unfinished:
                return fail("the last line has no end of line: the file was cut short");
            default:
                break;
        }
        std::string_view text(line);
        // Comments go before the split into words, so one may follow an item on the same line.
        if (const auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        // Accepts files whose lines end in CR LF; the newline itself is already gone.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        const std::vector<std::string_view> words = Words(text);
        if (words.empty()) continue;
        const std::string_view word = words[0];
        const std::size_t count = words.size();
        // The first line with any words must name the format and version, before anything else is
        // interpreted.
        if (!sawMagic) {
            int version = 0;
            if (word != kMagic || count != 2 || !Number(words[1], version))
                return fail("not a checkpoint input recording");
            if (version != kVersion)
                return fail("recording version " + std::to_string(version) + " is not known");
            sawMagic = true;
            continue;
        }
        if (sawEnd) return fail("nothing may follow the end line");
        const bool header = word == "seed" || word == "size" || word == "scene" || word == "start-state";
        // lastFrame stays at -1 until a frame line is accepted, so it also tells whether the
        // header is over.
        if (header && lastFrame >= 0)
            return fail(std::string(word) + " belongs in the header, before the frames");
        if (word == "seed") {
            if (sawSeed) return fail("seed given twice");
            if (count != 2 || !Number(words[1], out.seed))
                return fail("seed wants a whole number of zero or more");
            sawSeed = true;
        } else if (word == "size") {
            if (sawSize) return fail("size given twice");
            if (count != 3 || !NumberIn(words[1], Limits::kMinScreen, Limits::kMaxScreen, out.width) ||
                !NumberIn(words[2], Limits::kMinScreen, Limits::kMaxScreen, out.height))
                return fail("size wants a width and a height between " + std::to_string(Limits::kMinScreen) +
                            " and " + std::to_string(Limits::kMaxScreen));
            sawSize = true;
        } else if (word == "scene") {
            if (sawScene) return fail("scene given twice");
            if (count != 2) return fail("scene wants one name or index");
            out.scene = words[1];
            sawScene = true;
        } else if (word == "start-state") {
            if (sawStart) return fail("start-state given twice");
            if (count != 2 || !IsHash(words[1])) return fail("start-state wants a hash of 16 hex digits");
            out.startState = words[1];
            sawStart = true;
        } else if (word == "end") {
            if (const std::string missing = headerDone(); !missing.empty()) return fail(missing);
            if (count != 2 || !NumberIn(words[1], 0, Limits::kFrames, out.frames))
                return fail("end wants a frame count of at most " + std::to_string(Limits::kFrames));
            // frames is a count and lastFrame an index from 0: after frame 9 the end must say at
            // least 10, while a run without frame lines may end at 0.
            if (out.frames <= lastFrame) return fail("the end comes before the last frame");
            sawEnd = true;
        } else if (word == "f") {
            if (const std::string missing = headerDone(); !missing.empty()) return fail(missing);
            int index = -1;
            if (count < 2 || !NumberIn(words[1], 0, Limits::kFrames - 1, index))
                return fail("a frame wants its number, below " + std::to_string(Limits::kFrames));
            // Rising numbers mean that no change can overwrite an earlier one in the map; gaps are
            // normal, for frames that changed nothing.
            if (index <= lastFrame) return fail("frames must be numbered upwards");
            lastFrame = index;
            Frame frame;
            bool sawDt = false, sawAxis = false;
            for (std::size_t i = 2; i < count;) {
                const std::string_view item = words[i];
                // The words after this item, checked before any of them is read. In "f 3 dt 0.016
                // axis 0 1" there are 7 words: dt at 2 has 4 left, axis at 4 has 2, and i then
                // reaches 7.
                const std::size_t left = count - i - 1;
                if (item == "dt") {
                    if (sawDt || left < 1 || !NumberIn(words[i + 1], Limits::kMinStep, Limits::kMaxStep, dt))
                        return fail("dt wants one step in seconds, from 1/1000 to 1/3");
                    sawDt = true;
                    i += 2;
                } else if (item == "axis") {
                    if (sawAxis || left < 2 || !NumberIn(words[i + 1], -1.0f, 1.0f, axis.x) ||
                        !NumberIn(words[i + 2], -1.0f, 1.0f, axis.y))
                        return fail("axis wants two numbers from -1 to 1");
                    sawAxis = true;
                    i += 3;
                } else {
                    eng::PointerEvent e;
                    if (!ParsePhase(item, e.phase)) return fail("unknown item " + std::string(item));
                    if (frame.input.pointers.size() >= static_cast<std::size_t>(Limits::kPointerEvents))
                        return fail("more than " + std::to_string(Limits::kPointerEvents) +
                                    " pointer events in one frame");
                    const float far = Limits::kMaxCoordinate;
                    // An id of -1 is the lowest allowed, the same floor that BoundInput applies.
                    if (left < 3 || !NumberIn(words[i + 1], -1, std::numeric_limits<int>::max(), e.id) ||
                        !NumberIn(words[i + 2], -far, far, e.position.x) ||
                        !NumberIn(words[i + 3], -far, far, e.position.y))
                        return fail(std::string(item) + " wants an id and a place");
                    frame.input.pointers.push_back(e);
                    i += 4;
                }
            }
            // dt is 0 until a line gives one, and an accepted step is at least kMinStep, so this
            // can fail only while no frame has given a step.
            if (!(dt > 0)) return fail("the first frame must give its dt");
            frame.dt = dt;
            frame.input.moveAxis = axis;
            out.changes[index] = std::move(frame);
        } else {
            return fail("unknown line " + std::string(word));
        }
    }
    if (!sawMagic) {
        why = name + ": empty, not a checkpoint input recording";
        return false;
    }
    // The source ended on a whole line, which alone does not prove a whole recording: a file cut
    // exactly between two lines is caught here.
    if (!sawEnd) {
        why = name + ": cut short: no end line" +
              (lastFrame >= 0 ? " after frame " + std::to_string(lastFrame)
                              : std::string(" after the header")) +
              " (the recording run was stopped, or the file lost its tail)";
        return false;
    }
    return true;
}

namespace {
// Zero for what is not a number or too small to print back exactly, else within [-limit, limit].
float Bounded(float v, float limit) {
    // Negative zero also comes out as plain zero, since its magnitude is below the smallest normal
    // float.
    if (!std::isfinite(v) || std::fabs(v) < std::numeric_limits<float>::min()) return 0;
    return std::clamp(v, -limit, limit);
}
}  // namespace

void BoundInput(eng::InputFrame& input, std::vector<eng::PointerEvent>& waiting) {
    using Limits = RecordingLimits;
    input.moveAxis = {Bounded(input.moveAxis.x, 1), Bounded(input.moveAxis.y, 1)};
    if (!waiting.empty()) {
        // Events held back from earlier frames are older, so they go in front; otherwise an up
        // could overtake its own down.
        input.pointers.insert(input.pointers.begin(), waiting.begin(), waiting.end());
        waiting.clear();
    }
    for (eng::PointerEvent& e : input.pointers) {
        e.id = std::max(e.id, -1);
        e.position = {Bounded(e.position.x, Limits::kMaxCoordinate),
                      Bounded(e.position.y, Limits::kMaxCoordinate)};
    }
    const auto most = static_cast<std::size_t>(Limits::kPointerEvents);
    // A frame within the limit keeps all its moves; thinning out starts only when there are too
    // many events.
    if (input.pointers.size() <= most) return;
    // From the last event back: a move whose pointer moves again later, with nothing else of that pointer
    // between, shows the game nothing the later move does not.
    std::vector<eng::PointerEvent> kept;
    // Ids whose next later event is a move. For down, move A, move B, up of one pointer, the walk
    // keeps up, keeps B, drops A and keeps down. Another pointer's events in between make no
    // difference.
    std::set<int> movesAgain;
    for (auto e = input.pointers.rbegin(); e != input.pointers.rend(); ++e) {
        const bool move = e->phase == eng::PointerEvent::Phase::Move;
        if (!(move && movesAgain.count(e->id))) kept.push_back(*e);
        if (move)
            movesAgain.insert(e->id);
        else
            movesAgain.erase(e->id);
    }
    std::reverse(kept.begin(), kept.end());
    if (kept.size() > most) {
        // With 20 events left, the first 16 are fed now and the last 4 wait, so arrival order
        // holds across frames.
        waiting.assign(kept.begin() + static_cast<std::ptrdiff_t>(most), kept.end());
        kept.resize(most);
    }
    input.pointers = std::move(kept);
}

// Closes without an end line, so a recording abandoned before Close reads as cut short.
InputRecorder::~InputRecorder() {
    if (out_) std::fclose(out_);
}

// Starting again closes any file still open, without an end line. True means the file was created;
// a failure to write the header shows in error() and at Close.
bool InputRecorder::Open(const std::string& file, const InputRecording& header) {
    if (out_) std::fclose(out_);
    error_.clear();
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        error_ = std::strerror(errno);
        return false;
    }
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n" + "seed " +
                       std::to_string(header.seed) + "\n" + "size " + std::to_string(header.width) + " " +
                       std::to_string(header.height) + "\n";
    if (!header.scene.empty()) text += "scene " + header.scene + "\n";
    text += "start-state " + header.startState + "\n";
    Write(text);
    // No real step is negative, so the first frame handed in is sure to write its dt, which Parse
    // demands.
    dt_ = -1;
    axis_ = eng::Vec2(0);
    return true;
}

void InputRecorder::Write(const std::string& text) {
    // After the first failure nothing more is written, so error_ keeps the original cause and no
    // later line lands behind a gap.
    if (!out_ || !error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) error_ = std::strerror(errno);
}

// Expects input that BoundInput has already limited, and rising indices. The comparison with the
// last written values is exact: with a constant dt and an idle player, frame 0 is the only line.
void InputRecorder::Frame(int index, double dt, const eng::InputFrame& input) {
    if (!out_) return;
    const bool newDt = dt != dt_, newAxis = input.moveAxis != axis_ || index == 0;
    if (!newDt && !newAxis && input.pointers.empty()) return;
    std::string text = "f " + std::to_string(index);
    if (newDt) text += " dt " + Exact(dt);
    // The axis is written on every change line, so a line reads alone.
    text += " axis " + Exact(input.moveAxis.x) + " " + Exact(input.moveAxis.y);
    for (const eng::PointerEvent& e : input.pointers)
        text += std::string(" ") + PhaseName(e.phase) + " " + std::to_string(e.id) + " " +
                Exact(e.position.x) + " " + Exact(e.position.y);
    text += "\n";
    Write(text);
    dt_ = dt;
    axis_ = input.moveAxis;
}

// frames is the number of frames stepped, which must exceed the last index written. When no file
// is open, the result tells whether the last Open or Close left an error.
bool InputRecorder::Close(int frames) {
    if (!out_) return error_.empty();
    Write("end " + std::to_string(frames) + "\n");
    // What the buffer still holds reaches the file only now: a full disk shows here.
    if (std::fflush(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    // Closing can fail as well, and the file is gone either way, so out_ is cleared whatever the
    // result.
    if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    out_ = nullptr;
    return error_.empty();
}

}  // namespace app
