#include "game/feedback/HapticManager.h"

namespace game {

void HapticManager::PlayHaptic(const std::string&) {}

}  // namespace game
