/*
 * Both public overloads turn their arguments into a quaternion and share one linear search by
 * name, which copies the template it finds. A failed lookup logs a warning and returns null, so
 * callers must check before using the result.
 */
#include "game/feedback/VFX_Manager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace game {

eng::Object* VFX_Manager::SpawnVfx(const std::string& vfxName, const eng::Vec3& spawnPosition) {
    return Spawn(vfxName, spawnPosition, eng::Quat(1, 0, 0, 0));
}

eng::Object* VFX_Manager::SpawnVfx(const std::string& vfxName, const eng::Vec3& spawnPosition,
                                   const eng::Vec3& spawnRotation) {
    return Spawn(vfxName, spawnPosition, eng::math::FromEuler(spawnRotation));
}

eng::Object* VFX_Manager::Spawn(const std::string& vfxName, const eng::Vec3& position,
                                const eng::Quat& rotation) {
    for (const VFX& effect : VFX_Effects) {
        if (effect.name != vfxName) continue;
        if (!effect.vfx) {
            // The search ends here: a later record of the same name is not tried.
            eng::Debug::LogWarning("Fvx not attached on " + effect.name);
            return nullptr;
        }
        return &effect.vfx->world().Instantiate(*effect.vfx, position, rotation, nullptr);
    }
    eng::Debug::LogWarning("Vfx " + vfxName + " Not Found!");
    return nullptr;
}

}  // namespace game
