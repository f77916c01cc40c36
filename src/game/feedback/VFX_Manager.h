#pragma once
// Visual effects by name: a copy of the effect's template at a world position, at the top of the scene.
// Each template plays once and removes itself; nothing here keeps what it made.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class VFX_Manager {
public:
    struct VFX {
        std::string name;           // matched exactly; the first record of a name wins
        eng::Ref<eng::Object> vfx;  // the effect's template; may be empty
    };

    std::vector<VFX> VFX_Effects;

    // The effect made, or nullptr when the name or its template is missing.
    eng::Object* SpawnVfx(const std::string& vfxName, const eng::Vec3& spawnPosition);
    // `spawnRotation` in Euler degrees.
    eng::Object* SpawnVfx(const std::string& vfxName, const eng::Vec3& spawnPosition,
                          const eng::Vec3& spawnRotation);

private:
    eng::Object* Spawn(const std::string& vfxName, const eng::Vec3& position, const eng::Quat& rotation);
};

}  // namespace game
