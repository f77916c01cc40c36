#pragma once
// Visual effects by name: a copy of the effect's template at a world position.
#include <string>

#include "engine/core/Object.h"

namespace game {

class VFX_Manager {
public:
    eng::Object* SpawnVfx(const std::string& vfxName, const eng::Vec3& spawnPosition);
    eng::Object* SpawnVfx(const std::string& vfxName, const eng::Vec3& spawnPosition, const eng::Vec3& spawnRotation);
};

}  // namespace game
