/*
 * Turns each tween request into a TweenSetup and hands it to the current world's TweenSystem,
 * whose handle goes back to the caller; no value is animated here. Transform tweens are told apart
 * by their kind, while property tweens bring a getter and setter that are adapted to Vec4, the one
 * value type the setup carries. The setup's count, amount and vector fields change meaning with
 * the kind, so a change to what one kind stores must be matched where the system reads it.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace eng::Tween {

namespace {

// Looked up on every call and not cached, so a tween, kill or query goes to whichever world is
// current at that moment.
TweenSystem& Tweens() {
    return World::Current().GetSystem<TweenSystem>();
}

// For kinds whose target fits in one Vec4. The count stays 0 except for the axis kinds, which use
// it for the axis index.
TweenHandle Add(Transform& t, TweenKind kind, float duration, Vec4 end, int count = 0) {
    TweenSetup setup;
    setup.kind = kind;
    setup.duration = duration;
    setup.end = end;
    setup.count = count;
    return Tweens().AddTransformTween(t, setup);
}

// The target sits in x whichever axis is meant, and count selects the axis: MoveY to 5 stores end
// (5, 0, 0, 0) with count 1.
TweenHandle Axis(Transform& t, TweenKind kind, int axis, float end, float duration) {
    return Add(t, kind, duration, Vec4(end, 0, 0, 0), axis);
}

// Adds to the end point a height, carried in amount, and the number of jumps, carried in count.
TweenHandle AddJump(Transform& t, TweenKind kind, Vec3 end, float height, int count, float duration) {
    TweenSetup setup;
    setup.kind = kind;
    setup.duration = duration;
    setup.end = Vec4(end, 0);
    setup.amount = height;
    setup.count = count;
    return Tweens().AddTransformTween(t, setup);
}

// A shake has no end value to set: strength travels in vector, vibrato in count and randomness in
// amount.
TweenHandle AddShake(Transform& t, TweenKind kind, float duration, Vec3 strength, int vibrato,
                     float randomness, bool fadeOut) {
    TweenSetup setup;
    setup.kind = kind;
    setup.duration = duration;
    setup.vector = strength;
    setup.count = vibrato;
    setup.amount = randomness;
    setup.fadeOut = fadeOut;
    return Tweens().AddTransformTween(t, setup);
}

}  // namespace

TweenHandle Move(Transform& t, Vec3 end, float duration) {
    return Add(t, TweenKind::Move, duration, Vec4(end, 0));
}
TweenHandle LocalMove(Transform& t, Vec3 end, float duration) {
    return Add(t, TweenKind::LocalMove, duration, Vec4(end, 0));
}
TweenHandle MoveX(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::MoveAxis, 0, end, duration);
}
TweenHandle MoveY(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::MoveAxis, 1, end, duration);
}
TweenHandle MoveZ(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::MoveAxis, 2, end, duration);
}
TweenHandle LocalMoveX(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::LocalMoveAxis, 0, end, duration);
}
TweenHandle LocalMoveY(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::LocalMoveAxis, 1, end, duration);
}
TweenHandle LocalMoveZ(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::LocalMoveAxis, 2, end, duration);
}
TweenHandle Jump(Transform& t, Vec3 end, float height, int count, float duration) {
    return AddJump(t, TweenKind::Jump, end, height, count, duration);
}
TweenHandle LocalJump(Transform& t, Vec3 end, float height, int count, float duration) {
    return AddJump(t, TweenKind::LocalJump, end, height, count, duration);
}

// The Euler angles are passed on as given, with no conversion to a quaternion or wrapping here.
TweenHandle Rotate(Transform& t, Vec3 endEuler, float duration) {
    return Add(t, TweenKind::Rotate, duration, Vec4(endEuler, 0));
}
TweenHandle LocalRotate(Transform& t, Vec3 endEuler, float duration) {
    return Add(t, TweenKind::LocalRotate, duration, Vec4(endEuler, 0));
}
TweenHandle RotateBy(Transform& t, Vec3 localAxis, float degrees, float duration) {
    TweenSetup setup;
    setup.kind = TweenKind::RotateBy;
    setup.duration = duration;
    // A zero axis gives no direction to turn about, so it is replaced by math::kUp. Any other axis
    // keeps its length: (0, 2, 0) has a dot product of 4 and is passed on unnormalized.
    setup.vector = glm::dot(localAxis, localAxis) > 0 ? localAxis : math::kUp;
    setup.amount = degrees;
    return Tweens().AddTransformTween(t, setup);
}
TweenHandle LookAt(Transform& t, Vec3 point, float duration) {
    return Add(t, TweenKind::LookAt, duration, Vec4(point, 0));
}

TweenHandle Scale(Transform& t, Vec3 end, float duration) {
    return Add(t, TweenKind::Scale, duration, Vec4(end, 0));
}
// Spreads one factor over the three axes, so 2 becomes (2, 2, 2), and shares the Scale kind with
// the overload above.
TweenHandle Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec3(uniform), duration);
}
TweenHandle ScaleX(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::ScaleAxis, 0, end, duration);
}
TweenHandle ScaleY(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::ScaleAxis, 1, end, duration);
}
TweenHandle ScaleZ(Transform& t, float end, float duration) {
    return Axis(t, TweenKind::ScaleAxis, 2, end, duration);
}
// Here amount holds the elasticity, where jumps use it for height and shakes for randomness.
TweenHandle PunchScale(Transform& t, Vec3 strength, float duration, int vibrato, float elasticity) {
    TweenSetup setup;
    setup.kind = TweenKind::PunchScale;
    setup.duration = duration;
    setup.vector = strength;
    setup.count = vibrato;
    setup.amount = elasticity;
    return Tweens().AddTransformTween(t, setup);
}
TweenHandle ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    return AddShake(t, TweenKind::ShakePosition, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                       bool fadeOut) {
    return AddShake(t, TweenKind::ShakeScale, duration, strength, vibrato, randomness, fadeOut);
}

// Tweens one float of any object by widening it to a Vec4 whose x alone matters. The callbacks are
// moved into the closures, which then own them; whatever they capture by reference or pointer must
// outlive the tween.
TweenHandle Float(const Entity& target, const void* identity, std::function<float()> get,
                  std::function<void(float)> set, float end, float duration) {
    TweenSetup setup;
    setup.kind = TweenKind::Generic;
    setup.duration = duration;
    setup.end = Vec4(end, 0, 0, 0);
    return Tweens().AddGenericTween(
        &target, identity, setup, [get = std::move(get)] { return Vec4(get ? get() : 0.0f, 0, 0, 0); },
        [set = std::move(set)](const Vec4& v) {
            // Calling an empty std::function throws, so a missing setter drops the value, just as
            // a missing getter reads as 0.
            if (set) set(v.x);
        });
}

// Same scheme as Float, but the four components pass through unchanged, so alpha is tweened along
// with the colour. A missing getter starts from all zeros.
TweenHandle Color(const Entity& target, const void* identity, std::function<Vec4()> get,
                  std::function<void(Vec4)> set, Vec4 end, float duration) {
    TweenSetup setup;
    setup.kind = TweenKind::Generic;
    setup.duration = duration;
    setup.end = end;
    return Tweens().AddGenericTween(
        &target, identity, setup, [get = std::move(get)] { return get ? get() : Vec4(0); },
        [set = std::move(set)](const Vec4& v) {
            if (set) set(v);
        });
}

// The start is known up front and stored in from, so no getter is passed, and no identity either.
// The owner is a pointer, unlike the target of Float and Color, because it may be left out.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                  const Entity* owner) {
    TweenSetup setup;
    setup.kind = TweenKind::Value;
    setup.duration = duration;
    setup.from = Vec4(from, 0, 0, 0);
    setup.end = Vec4(to, 0, 0, 0);
    return Tweens().AddGenericTween(owner, nullptr, setup, nullptr,
                                    [onUpdate = std::move(onUpdate)](const Vec4& v) {
                                        if (onUpdate) onUpdate(v.x);
                                    });
}

// The address is what gets passed on, so this needs the very Transform given when the tween was
// created; a copy with equal values is a different key.
int Kill(const Transform& t) {
    return Tweens().Kill(&t);
}
int Kill(const void* identity) {
    return Tweens().Kill(identity);
}
bool IsTweening(const Transform& t) {
    return Tweens().IsTweening(&t);
}
bool IsTweening(const void* identity) {
    return Tweens().IsTweening(identity);
}
void Reserve(int tweens, int sequences) {
    Tweens().Reserve(tweens, sequences);
}

}  // namespace eng::Tween
