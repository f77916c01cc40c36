#pragma once
// Tween functions on the current world's tween system. Transform tweens share the transform as their
// target: kill and query it with that transform. Generic tweens name an `identity` (the image, group,
// material or slider they animate) for kill and query, and a `target` whose life they must not outlive.
//
// All run on game time with kDefaultEase unless told otherwise; the start value is taken when the tween
// begins (after its delay), the end value when it is made.
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace eng::Tween {

// World writes: a moving parent does not carry the item. Local writes follow the parent.
TweenHandle Move(Transform& t, Vec3 end, float duration);
TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
TweenHandle MoveX(Transform& t, float end, float duration);
TweenHandle MoveY(Transform& t, float end, float duration);
TweenHandle MoveZ(Transform& t, float end, float duration);
TweenHandle LocalMoveX(Transform& t, float end, float duration);
TweenHandle LocalMoveY(Transform& t, float end, float duration);
TweenHandle LocalMoveZ(Transform& t, float end, float duration);
// The straight line to `end` plus `count` arcs about `height` high; lands exactly on `end`.
TweenHandle Jump(Transform& t, Vec3 end, float height, int count, float duration);
TweenHandle LocalJump(Transform& t, Vec3 end, float height, int count, float duration);

// Euler goals in degrees, reached the shortest way.
TweenHandle Rotate(Transform& t, Vec3 endEuler, float duration);
TweenHandle LocalRotate(Transform& t, Vec3 endEuler, float duration);
// Adds `degrees` about `localAxis` to the local rotation it has when it begins.
TweenHandle RotateBy(Transform& t, Vec3 localAxis, float degrees, float duration);
// Faces `point` as seen from where the object is when the tween begins.
TweenHandle LookAt(Transform& t, Vec3 point, float duration);

// Local scale.
TweenHandle Scale(Transform& t, Vec3 end, float duration);
TweenHandle Scale(Transform& t, float uniform, float duration);
TweenHandle ScaleX(Transform& t, float end, float duration);
TweenHandle ScaleY(Transform& t, float end, float duration);
TweenHandle ScaleZ(Transform& t, float end, float duration);
// Out by `strength`, swinging back to exactly the start scale; about vibrato x duration swings, at least
// one; elasticity (0..1) is how far the swings pass the start.
TweenHandle PunchScale(Transform& t, Vec3 strength, float duration, int vibrato = 10, float elasticity = 1);
// Random offsets up to `strength` per axis, about vibrato x duration direction changes, each new direction
// within `randomness` degrees of the reverse of the last; ends exactly at the start. Position is local.
TweenHandle ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

// Another module's property (UI fill, colour, group alpha, material floats, sliders).
TweenHandle Float(const Entity& target, const void* identity, std::function<float()> get,
                  std::function<void(float)> set, float end, float duration);
TweenHandle Color(const Entity& target, const void* identity, std::function<Vec4()> get,
                  std::function<void(Vec4)> set, Vec4 end, float duration);
// A plain number from `from` to `to`; dropped with `owner` when one is given. Reached by its handle only.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                  const Entity* owner = nullptr);

// Kills without completions; values stay where they are. Returns how many were live.
int Kill(const Transform& t);
int Kill(const void* identity);
// True while any tween on the target is delayed, running or looping, and the target is alive.
bool IsTweening(const Transform& t);
bool IsTweening(const void* identity);
// A capacity hint: pre-allocates, and the store still grows past it.
void Reserve(int tweens, int sequences);

}  // namespace eng::Tween
