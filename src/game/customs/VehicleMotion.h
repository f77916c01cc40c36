#pragma once
// The moves every vehicle of a lane makes, whatever it is: driving to its place in the line, and the run of
// an accepted smuggler through the barrier.
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace eng {
class BoxCollider;
class Transform;
}  // namespace eng

namespace game {

// Drives the vehicle to `place` (local to its line) with its collider off. The collider comes back only at
// rest, so a vehicle arriving at the scanner registers there; a new order always wins over a move still
// running.
void DriveToPlace(eng::Transform& vehicle, eng::BoxCollider* collider, const eng::Vec3& place, float duration,
                  eng::Ease ease);

// The smuggler's run: the vehicle rears up, squashes and, after a short pause, drives straight to `exitAt`,
// where it is destroyed. `onSquashed` runs as it squashes, while the vehicle still exists.
void SmashOut(eng::Transform& vehicle, const eng::Vec3& exitAt, float driveTime,
              std::function<void()> onSquashed = {});

}  // namespace game
