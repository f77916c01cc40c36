#pragma once
// Appends text lines to a file from a background thread, so the game never waits on the disk (where there
// are no worker threads, at once on the caller's). The queue is
// bounded: a line that does not fit is dropped and counted, and Push never blocks on the writer. What is
// queued is written out when the writer is destroyed.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace game {

class JsonLinesWriter {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;

    explicit JsonLinesWriter(std::filesystem::path file, std::size_t capacity = kDefaultCapacity);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Queues one line (without its line break); false when the queue was full and the line was dropped.
    bool Push(std::string line);
    std::uint64_t droppedCount() const;
    const std::filesystem::path& file() const { return file_; }

    // Test hook: a paused writer takes nothing from the queue until it is resumed (or destroyed).
    void SetPausedForTest(bool paused);

private:
    void Run();
    // Without a worker thread: writes out what is queued, unless paused.
    void WriteQueued();
    static void WriteLines(std::FILE* out, const std::deque<std::string>& lines);

    std::filesystem::path file_;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::uint64_t dropped_ = 0;
    bool paused_ = false;
    bool stopping_ = false;
    std::FILE* out_ = nullptr;  // used by the writer thread only once it runs (or by the caller's)
    std::thread thread_;
};

}  // namespace game
