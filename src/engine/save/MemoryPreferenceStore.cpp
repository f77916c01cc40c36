/*
 * Holds the values in a hash map of variants. The typed setters go through Set, which replaces the
 * old value together with its kind, and the typed getters through Get, which falls back to the
 * default. Kinds are not converted: after SetInt of 3, GetFloat on that key with default 1 returns
 * 1.
 */
#include "engine/save/MemoryPreferenceStore.h"

#include <utility>

namespace eng {

void MemoryPreferenceStore::Set(const std::string& key, Value value) {
    entries_[key] = std::move(value);
}

// The pointer leads into the map. It survives the adding of other keys, but not the erasing of its
// own key or a clear.
const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

template <class T>
T MemoryPreferenceStore::Get(const std::string& key, const T& defaultValue) const {
    const Value* value = Find(key);
    if (!value) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : defaultValue;  // written under another kind
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}
std::int32_t MemoryPreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Get(key, defaultValue);
}
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}
bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}
void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    entries_.erase(key);
}
void MemoryPreferenceStore::DeleteAll() {
    entries_.clear();
}

}  // namespace eng
