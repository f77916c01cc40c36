#pragma once
// Simple CPU particles: a burst and/or a steady rate from the object's position, each particle flying off
// inside a cone, pulled down by gravity, shrinking and fading over its life. Particles live in world space,
// so moving the emitter leaves them behind. Stepped by the render system in the animation phase, drawing
// from the world's random generator (a seeded run repeats exactly).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSystem.h"

namespace eng {

class ParticleSystem final : public Behaviour<ParticleSystem> {
public:
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;
        float lifetime = 1;
    };

    float duration = 1.0f;  // seconds of emission per run (per cycle when looping)
    bool looping = false;
    bool playOnAwake = true;       // plays each time its object becomes active
    bool destroyWhenDone = false;  // removes its object once it has stopped and its last particle is gone
    int burstCount = 0;            // particles at the start of each cycle
    float rate = 10.0f;            // particles per second while emitting
    float lifetime = 1.0f;         // seconds
    float startSpeed = 2.0f;
    float speedSpread = 0.0f;    // each particle's speed is startSpeed +- up to this
    Vec3 direction{0, 1, 0};     // the cone's axis, in the object's local frame
    float spreadAngle = 25.0f;   // the cone's half-angle in degrees; 180 sprays every way
    float shapeRadius = 0.0f;    // particles start anywhere within this distance of the object
    float gravity = 0.0f;        // downward acceleration, units per second squared
    float startSize = 0.2f;      // world units
    float endSizeFactor = 0.0f;  // size at the end of a life relative to the start (1 keeps it)
    Vec4 startColor{1, 1, 1, 1};
    bool fadeOut = true;  // alpha falls to 0 over a life
    int maxParticles = 256;

    // Starts a run from its first burst; does nothing while already playing or when the object is inactive.
    void Play();
    // Ends emission; live particles fly on until their lives end unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // From Play until a stop, or until a non-looping run has ended and its last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || time_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Vec4 ColorOf(const Particle& p) const;

    // One step of `dt` game seconds (the render system calls it every frame).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "ParticleSystem"; }

private:
    friend class RenderSystem;
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool pendingBurst_ = false;
    bool played_ = false;  // has run since it last became active: a finished run may remove the object
    float time_ = 0;       // into the current cycle
    float emitDebt_ = 0;   // fractional particles carried between frames
    RegistrySlot slot_;
};

}  // namespace eng
