#include "game/feedback/VFX_Manager.h"

namespace game {

eng::Object* VFX_Manager::SpawnVfx(const std::string&, const eng::Vec3&) { return nullptr; }
eng::Object* VFX_Manager::SpawnVfx(const std::string&, const eng::Vec3&, const eng::Vec3&) { return nullptr; }

}  // namespace game
