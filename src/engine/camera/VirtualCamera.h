#pragma once
// A virtual camera: a pose (its own transform), a lens and a shake, competing by priority to drive the main
// camera through the CameraBrain. With `follow` set it keeps its offset to the target; with `lookAt` set it
// aims at it. Both are applied to its own transform in the camera phase, so scene code reading the camera's
// position sees where it looks from.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

// What a virtual camera hands to the brain, and what the brain writes to the main camera.
struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 40.0f;
};

// The shape of a camera's shake at gain 1; the gains on the camera scale it.
struct NoiseProfile {
    Vec3 positionAmplitude{0.1f};  // metres along the camera's own axes
    Vec3 rotationAmplitude{1.0f};  // degrees of pitch, yaw, roll
    float frequency = 2.0f;        // noise cycles per second
};

class VirtualCamera : public Behaviour<VirtualCamera> {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // World-space offset from `follow`; left empty, it is taken from the pose when the follow is first used.
    std::optional<Vec3> followOffset;
    // Seconds to close all but 1% of a follow gap; 0 keeps the offset rigidly.
    float damping = 0.0f;
    float fieldOfView = 40.0f;
    // The shake: 0 keeps the camera still. Only the live camera's shake reaches the main camera.
    float noiseAmplitudeGain = 0.0f;
    float noiseFrequencyGain = 1.0f;
    NoiseProfile noise;

    int priority() const { return priority_; }
    // Assigning a different value makes this camera the newest at that priority (it wins ties).
    void SetPriority(int priority);
    // Larger is newer; renewed by a change of priority and by becoming enabled and active.
    std::uint64_t stamp() const { return stamp_; }

    // The pose and lens with the shake added.
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "VirtualCamera"; }

private:
    friend class VirtualCameraSystem;
    // Follow, aim and the shake's clock; once per camera phase.
    void Advance(float deltaTime);

    int priority_ = 0;
    std::uint64_t stamp_ = 0;
    double noiseTime_ = 0;
};

}  // namespace eng
