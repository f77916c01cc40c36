#pragma once
// The construction pad every paid-for thing uses: a plate with the price still to pay, a bar of the share
// paid and the lock's level over a trigger volume the player stands in. Its root, named after the site,
// is the prefix of its saved keys.
#include "scenes/Progression.h"
#include "scenes/SceneKit.h"

namespace game {
class Construction;
}

namespace scenes {

struct PadPlan {
    progression::Site site;
    Vec3 at;              // the pad's centre on the ground
    const char* caption;  // what it builds, on the plate
    Vec3 footprint{0};    // the hologram's box (centre offset from the pad, then size); zero: none
    Vec3 footprintAt{0};
    bool kick = false;  // move the player out of the building's way
    Vec3 kickTo{0};     // where, relative to the pad
};

// The pad under `parent` (its root named after the site, the pad its child); `built` shows when it is paid.
game::Construction& ConstructionPad(eng::World& w, eng::Object* parent, const PadPlan& plan,
                                    eng::Object& built);

}  // namespace scenes
