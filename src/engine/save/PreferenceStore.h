#pragma once
// The persistent key-value store behind the game's saved state.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Whether the game's writes reach lasting storage, so that the game can tell the player when they do not.
enum class SaveStatus {
    Saving,      // every write reaches the file
    Pending,     // some writes wait for the file (another program holds it, or writing fails); retried
    ReadOnly,    // the file was loaded but may not be written: nothing from this run is saved
    Locked,      // another program kept the file locked at start: play runs from memory, the file untouched
    MemoryOnly,  // no file could be used at all: play runs from memory
};

// A flat namespace of case-sensitive keys, each holding one int32, float or string.
// A key holds one value of one kind: writing another kind replaces it, and reading it under
// another kind returns the caller's default. Reads see every value written before them. Main thread only.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Ends one step of the saved state (the world calls it at the end of every frame): a store that keeps
    // the values elsewhere writes everything since the last call together, so that whenever the program
    // dies it comes back to the state at the end of one frame, never to a mix of two.
    virtual void Commit() {}
    // Called when the app pauses or quits: a store that buffers anything makes it durable here.
    virtual void Flush() {}
    // A store that keeps nothing beyond the run says so only when it stands in for a file that failed.
    virtual SaveStatus saveStatus() const { return SaveStatus::Saving; }

    // The store the game uses: an in-memory one until the program installs the real one.
    // The reference stays valid until the next SetCurrent.
    static PreferenceStore& Current();
    // Null puts back a fresh in-memory store (tests use this to drop a file-backed one).
    static void SetCurrent(std::shared_ptr<PreferenceStore> store);
};

}  // namespace eng
