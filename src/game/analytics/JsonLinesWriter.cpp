/*
 * Moves lines from callers to an append-mode file through one queue guarded by a mutex. Push adds
 * under the lock, then either wakes the worker loop or, without a worker, drains the queue itself.
 * Both paths swap the whole queue out while locked and write after unlocking, so disk time never
 * holds up another Push. The file is closed by the side that does the writing.
 */
#include "game/analytics/JsonLinesWriter.h"

#include <cstdio>

#include "engine/core/Compat.h"
#include "engine/core/Debug.h"

namespace game {
namespace {
// The first drop is reported, then one report per this many more.
constexpr std::uint64_t kDropReportEvery = 1000;
}  // namespace

// The open uses file_, not the moved-from parameter, which relies on file_ being declared before
// out_. A capacity of 0 becomes 1, since otherwise every line would be dropped.
JsonLinesWriter::JsonLinesWriter(std::filesystem::path file, std::size_t capacity)
    : file_(std::move(file)), capacity_(capacity == 0 ? 1 : capacity), out_(std::fopen(file_.c_str(), "ab")) {
    // Said once here, on the game thread: the lines of a file that cannot be opened are lost.
    if (!out_) eng::Debug::LogWarning("Analytics: cannot write " + file_.filename().string());
    if (eng::kWorkerThreads) thread_ = std::thread([this] { Run(); });
}

JsonLinesWriter::~JsonLinesWriter() {
    {
        // Clearing the pause matters without a worker: WriteQueued returns early while paused, and
        // the queued lines would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        paused_ = false;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        // The worker drains the queue and closes the file before it ends, so closing it here too
        // would be a double close.
        thread_.join();
        return;
    }
    WriteQueued();
    if (out_) std::fclose(out_);
}

bool JsonLinesWriter::Push(std::string line) {
    std::uint64_t dropped = 0;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() < capacity_) {
            queue_.push_back(std::move(line));
        } else {
            dropped = ++dropped_;
        }
    }
    if (dropped == 0) {
        if (thread_.joinable())
            wake_.notify_one();
        else
            WriteQueued();
        return true;
    }
    // With 1000 as the interval this reports drops 1, 1001, 2001 and so on.
    if (dropped % kDropReportEvery == 1)
        eng::Debug::LogWarning("Analytics: " + std::to_string(dropped) + " events dropped, the writer of " +
                               file_.filename().string() + " is behind");
    return false;
}

std::uint64_t JsonLinesWriter::droppedCount() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void JsonLinesWriter::SetPausedForTest(bool paused) {
    {
        std::lock_guard lock(mutex_);
        paused_ = paused;
    }
    if (thread_.joinable())
        wake_.notify_one();
    else
        WriteQueued();
}

void JsonLinesWriter::WriteQueued() {
    std::deque<std::string> taken;
    {
        std::lock_guard lock(mutex_);
        if (paused_) return;
        taken.swap(queue_);
    }
    WriteLines(out_, taken);
}

void JsonLinesWriter::WriteLines(std::FILE* out, const std::deque<std::string>& lines) {
    if (!out || lines.empty()) return;
    for (const std::string& line : lines) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    }
    std::fflush(out);
}

void JsonLinesWriter::Run() {
    std::FILE* out = out_;
    for (;;) {
        std::deque<std::string> taken;
        bool stop = false;
        {
            std::unique_lock lock(mutex_);
            // Stopping overrides a pause. The swap below still takes the last lines, and they are
            // written before the loop breaks.
            wake_.wait(lock, [this] { return stopping_ || (!paused_ && !queue_.empty()); });
            taken.swap(queue_);
            stop = stopping_;
        }
        WriteLines(out, taken);
        if (stop) break;
    }
    if (out) std::fclose(out);
}

}  // namespace game
