#pragma once
// A preference store that lives only as long as the program: for tests, and for when no file can be used.
#include <unordered_map>
#include <variant>

#include "engine/save/PreferenceStore.h"

namespace eng {

class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Entries = std::unordered_map<std::string, Value>;

    MemoryPreferenceStore() = default;
    // A store in place of a file that could not be used reports so to the game.
    explicit MemoryPreferenceStore(SaveStatus reported) : reported_(reported) {}

    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    SaveStatus saveStatus() const override { return reported_; }

    // For a store that keeps these entries somewhere else as well.
    void Set(const std::string& key, Value value);
    const Value* Find(const std::string& key) const;
    const Entries& entries() const { return entries_; }

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;

    Entries entries_;
    SaveStatus reported_ = SaveStatus::Saving;
};

}  // namespace eng
