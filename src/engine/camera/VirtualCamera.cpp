#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <cstdint>

#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Shared by every world: only the order of stamps matters.
std::uint64_t nextStamp = 0;

// A lattice gradient in [-1, 1] for integer i on channel `seed`.
float LatticeGradient(std::int64_t i, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ (seed * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}

// Smooth 1D gradient noise, roughly in [-1, 1], the same for the same inputs.
float GradientNoise(double x, std::uint32_t seed) {
    const double cell = std::floor(x);
    const auto i = static_cast<std::int64_t>(cell);
    const float f = static_cast<float>(x - cell);
    const float d0 = LatticeGradient(i, seed) * f;
    const float d1 = LatticeGradient(i + 1, seed) * (f - 1.0f);
    const float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    return 2.0f * (d0 + (d1 - d0) * u);
}

// Each channel reads the noise at its own phase so the six never cross zero together.
float Channel(double t, std::uint32_t channel) {
    return GradientNoise(t + 0.618 * channel, channel + 1);
}

}  // namespace

void VirtualCamera::SetPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    stamp_ = ++nextStamp;
}

void VirtualCamera::OnEnable() {
    stamp_ = ++nextStamp;
    world().GetSystem<VirtualCameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    world().GetSystem<VirtualCameraSystem>().Remove(*this);
}

void VirtualCamera::Advance(float deltaTime) {
    Transform& self = transform();
    if (Transform* target = follow.get()) {
        if (!followOffset) followOffset = self.position() - target->position();
        const Vec3 goal = target->position() + *followOffset;
        if (damping <= 0.0f) {
            self.SetPosition(goal);
        } else {
            // ln(0.01): after `damping` seconds 1% of the gap is left, whatever the frame rate.
            const float keep = std::exp(-4.60517f * deltaTime / damping);
            self.SetPosition(goal + (self.position() - goal) * keep);
        }
    }
    if (Transform* target = lookAt.get()) {
        const Vec3 direction = target->position() - self.position();
        if (glm::length(direction) > 1e-5f) self.SetRotation(math::LookRotation(direction));
    }
    noiseTime_ += static_cast<double>(deltaTime) * noise.frequency * noiseFrequencyGain;
}

CameraState VirtualCamera::State() const {
    const Transform& self = transform();
    CameraState state{self.position(), self.rotation(), fieldOfView};
    if (noiseAmplitudeGain == 0.0f) return state;
    const Vec3 shift(Channel(noiseTime_, 0), Channel(noiseTime_, 1), Channel(noiseTime_, 2));
    const Vec3 turn(Channel(noiseTime_, 3), Channel(noiseTime_, 4), Channel(noiseTime_, 5));
    state.position += state.rotation * (shift * noise.positionAmplitude * noiseAmplitudeGain);
    state.rotation =
        glm::normalize(state.rotation * math::FromEuler(turn * noise.rotationAmplitude * noiseAmplitudeGain));
    return state;
}

}  // namespace eng
