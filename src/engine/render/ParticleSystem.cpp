/*
 * Runs a particle effect: Play arms a run, Simulate ages and moves the live particles and then
 * emits new ones, and Stop or OnDisable ends it. playing_ tells whether a run is under way, while
 * played_ remembers a started run until its last particle is gone, which is when the object may be
 * destroyed. New particles come from Emit, which keeps their number within maxParticles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

void ParticleSystem::Play() {
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    played_ = true;
    // Left to the next Simulate, which emits after its ageing loop, so burst particles start at
    // age 0 rather than dt.
    pendingBurst_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    pendingBurst_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? math::Clamp01(p.age / p.lifetime) : 1.0f;
    return startSize * math::Lerp(1.0f, endSizeFactor, t);
}

Vec4 ParticleSystem::ColorOf(const Particle& p) const {
    Vec4 c = startColor;
    if (fadeOut && p.lifetime > 0) c.a *= 1.0f - math::Clamp01(p.age / p.lifetime);
    return c;
}

void ParticleSystem::Simulate(float dt) {
    if (gameObject().destroyed()) return;

    const Vec3 pull(0, -gravity * dt, 0);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, as the particle swapped in from the end has not been aged yet.
            p = particles_.back();  // order means nothing; the swap keeps runs repeatable
            particles_.pop_back();
            continue;
        }
        p.velocity += pull;
        p.position += p.velocity * dt;
        ++i;
    }

    if (playing_) {
        if (pendingBurst_) {
            pendingBurst_ = false;
            Emit(burstCount);
        }
        const float before = time_;
        time_ += dt;
        // The rate only counts the part of this frame that falls inside the run.
        const float emitting = looping ? dt : std::max(0.0f, std::min(time_, duration) - before);
        // The fraction carries over: rate 10 at dt 0.25 adds 2.5, emits 2 and keeps 0.5 for the
        // next frame.
        emitDebt_ += rate * emitting;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (looping && duration > 0) {
            // A long frame can cross several cycles, each with its own burst: duration 1 and time_
            // 2.5 emit two and leave 0.5.
            while (time_ >= duration) {
                time_ -= duration;
                Emit(burstCount);
            }
        }
        // A one-shot run counts as playing until its particles are gone, so Play is ignored until
        // then.
        if (!looping && time_ >= duration && particles_.empty()) playing_ = false;
    }

    // Also reached after Stop(false), once the remaining particles have died. Clearing played_
    // first lets this happen once per run.
    if (!playing_ && played_ && particles_.empty()) {
        played_ = false;
        if (destroyWhenDone) world().Destroy(gameObject());
    }
}

void ParticleSystem::Emit(int count) {
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    Random& random = world().random();
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : math::kUp;
    // Two directions across the axis, to turn a cone sample into a direction.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? math::kUp : math::kRight;
    const Vec3 across1 = glm::normalize(glm::cross(axis, helper));
    const Vec3 across2 = glm::cross(axis, across1);
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // A uniform cosine spreads directions evenly over the cone's cap; a uniform angle would
        // crowd them near the axis.
        const float cosTheta = random.Range(cosSpread, 1.0f);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = glm::radians(random.Range(0.0f, 360.0f));
        const Vec3 local = axis * cosTheta + (across1 * std::cos(phi) + across2 * std::sin(phi)) * sinTheta;
        Particle p;
        p.lifetime = lifetime;
        p.position = origin;
        if (shapeRadius > 0) {
            const Vec3 offset(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f));
            if (glm::length(offset) > 1e-6f)
                p.position += rotation * glm::normalize(offset) * (shapeRadius * random.Value());
        }
        const float speed = startSpeed + (speedSpread > 0 ? random.Range(-speedSpread, speedSpread) : 0.0f);
        p.velocity = rotation * local * speed;
        particles_.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
    // A hidden effect starts over when it is shown again.
    Stop(true);
    // Hiding is not finishing: with played_ still set, a later Simulate would take the cleared
    // list for a completed run and could destroy the object.
    played_ = false;
}

}  // namespace eng
