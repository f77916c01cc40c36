/*
 * Passes typed saves and loads to the current preference store, fetched anew on each call. Saves
 * and loads test the switch before they touch the store, while ClearAllData skips that test. Bools
 * and vectors are built from plain numbers, so a load must read the same keys and number type that
 * its save wrote.
 */
#include "game/core/SaveSystemManager.h"

#include "engine/save/PreferenceStore.h"

namespace game {
namespace {
eng::PreferenceStore& Store() {
    return eng::PreferenceStore::Current();
}
}  // namespace

void SaveSystemManager::SaveField(const std::string& key, int value) {
    if (saveSystemEnabled) Store().SetInt(key, value);
}
void SaveSystemManager::SaveField(const std::string& key, float value) {
    if (saveSystemEnabled) Store().SetFloat(key, value);
}
void SaveSystemManager::SaveField(const std::string& key, const std::string& value) {
    if (saveSystemEnabled) Store().SetString(key, value);
}
void SaveSystemManager::SaveField(const std::string& key, bool value) {
    if (saveSystemEnabled) Store().SetInt(key, value ? 1 : 0);
}
// One vector becomes three separate entries: the key "pos" writes pos_x, pos_y and pos_z, and
// nothing under pos itself.
void SaveSystemManager::SaveField(const std::string& key, const eng::Vec3& v) {
    if (!saveSystemEnabled) return;
    Store().SetFloat(key + "_x", v.x);
    Store().SetFloat(key + "_y", v.y);
    Store().SetFloat(key + "_z", v.z);
}
void SaveSystemManager::SaveField(const std::string& key, const eng::Vec2& v) {
    if (!saveSystemEnabled) return;
    Store().SetFloat(key + "_x", v.x);
    Store().SetFloat(key + "_y", v.y);
}

int SaveSystemManager::LoadField(const std::string& key, int defaultValue) {
    return saveSystemEnabled ? Store().GetInt(key, defaultValue) : defaultValue;
}
float SaveSystemManager::LoadField(const std::string& key, float defaultValue) {
    return saveSystemEnabled ? Store().GetFloat(key, defaultValue) : defaultValue;
}
std::string SaveSystemManager::LoadField(const std::string& key, const std::string& defaultValue) {
    return saveSystemEnabled ? Store().GetString(key, defaultValue) : defaultValue;
}
bool SaveSystemManager::LoadField(const std::string& key, bool defaultValue) {
    if (!saveSystemEnabled) return defaultValue;
    // Any stored integer but 0 reads as true.
    return Store().GetInt(key, defaultValue ? 1 : 0) != 0;
}
eng::Vec3 SaveSystemManager::LoadField(const std::string& key, const eng::Vec3& d) {
    if (!saveSystemEnabled) return d;
    // Components fall back one by one: if just _y is missing, y comes from the default while x and
    // z come from the store.
    return {Store().GetFloat(key + "_x", d.x), Store().GetFloat(key + "_y", d.y),
            Store().GetFloat(key + "_z", d.z)};
}
eng::Vec2 SaveSystemManager::LoadField(const std::string& key, const eng::Vec2& d) {
    if (!saveSystemEnabled) return d;
    return {Store().GetFloat(key + "_x", d.x), Store().GetFloat(key + "_y", d.y)};
}

// With bounds 0 to 5, a stored 12 gives 5 and a stored -3 gives 0. The default goes through the
// same check. The stored entry stays as it is, so the warning returns at the next load unless the
// key has been saved again in between.
int SaveSystemManager::LoadClamped(const std::string& key, int defaultValue, int min, int max) {
    const int value = LoadField(key, defaultValue);
    if (value >= min && value <= max) return value;
    const int clamped = value < min ? min : max;
    eng::Debug::LogWarning("[LOAD] - \"" + key + "\" holds " + std::to_string(value) + ", outside " +
                           std::to_string(min) + " to " + std::to_string(max) + "; using " +
                           std::to_string(clamped));
    return clamped;
}

void SaveSystemManager::ClearAllData() {
    Store().DeleteAll();
    eng::Debug::Log("All Data Cleared!");
}

}  // namespace game
