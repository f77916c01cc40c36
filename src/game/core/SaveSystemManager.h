#pragma once
// The only way the game touches the saved state: typed saves and loads over the preference store.
// Bools are stored as integers (1/0); vectors as one float per component under key + "_x", "_y", "_z".
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/math/Math.h"

namespace game {

class SaveSystemManager : public eng::Behaviour<SaveSystemManager> {
public:
    // While false every save does nothing and every load returns its default.
    static inline bool saveSystemEnabled = true;

    static void SaveField(const std::string& key, int value);
    static void SaveField(const std::string& key, float value);
    static void SaveField(const std::string& key, const std::string& value);
    static void SaveField(const std::string& key, const char* value) { SaveField(key, std::string(value)); }
    static void SaveField(const std::string& key, bool value);
    static void SaveField(const std::string& key, const eng::Vec3& value);
    static void SaveField(const std::string& key, const eng::Vec2& value);
    // Any other kind stores nothing.
    template <class T>
    static void SaveField(const std::string&, const T&) {
        eng::Debug::LogError("[SAVE] - Incorrect Data Type!");
    }

    static int LoadField(const std::string& key, int defaultValue);
    static float LoadField(const std::string& key, float defaultValue);
    static std::string LoadField(const std::string& key, const std::string& defaultValue);
    static std::string LoadField(const std::string& key, const char* defaultValue) {
        return LoadField(key, std::string(defaultValue));
    }
    static bool LoadField(const std::string& key, bool defaultValue);
    static eng::Vec3 LoadField(const std::string& key, const eng::Vec3& defaultValue);
    static eng::Vec2 LoadField(const std::string& key, const eng::Vec2& defaultValue);
    // Any other kind reads the kind's zero value, not the default.
    template <class T>
    static T LoadField(const std::string&, const T&) {
        eng::Debug::LogError("[LOAD] - Incorrect Data Type!");
        return T{};
    }

    // An integer that play keeps within [min, max]: a saved value outside it (an edited or damaged file)
    // is brought to the nearest bound, with a warning in the log.
    static int LoadClamped(const std::string& key, int defaultValue, int min, int max);

    // Removes every entry of the store, whatever the switch says.
    static void ClearAllData();

    std::string_view TypeName() const override { return "SaveSystemManager"; }
};

}  // namespace game
