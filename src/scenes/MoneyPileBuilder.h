#pragma once
// A money pile on a pallet: a trigger box and a grid of cash bundles, two wide and three deep, which the
// pile shows as its amount fills.
#include <string>

#include "engine/core/World.h"

namespace game {
class MoneyPile;
}

namespace scenes {

game::MoneyPile& BuildMoneyPile(eng::World& w, eng::Object* parent, const std::string& name,
                                const eng::Vec3& at, int layers = 4);

}  // namespace scenes
