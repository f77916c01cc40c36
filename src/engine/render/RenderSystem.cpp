#include "engine/render/RenderSystem.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

void RenderSystem::Add(MeshRenderer& r) {
    RegistryAdd(meshes_, r, &MeshRenderer::slot_);
}
void RenderSystem::Remove(MeshRenderer& r) {
    RegistryRemove(meshes_, r, &MeshRenderer::slot_);
}
void RenderSystem::Add(LineRenderer& r) {
    RegistryAdd(lines_, r, &LineRenderer::slot_);
}
void RenderSystem::Remove(LineRenderer& r) {
    RegistryRemove(lines_, r, &LineRenderer::slot_);
}
void RenderSystem::Add(ParticleSystem& p) {
    RegistryAdd(particles_, p, &ParticleSystem::slot_);
}
void RenderSystem::Remove(ParticleSystem& p) {
    RegistryRemove(particles_, p, &ParticleSystem::slot_);
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render) destroyedSincePurge_ = false;  // the render phase follows the purge
    if (phase != FramePhase::Animation) return;
    const float dt = world_.deltaTime();
    // By index: an effect that finishes only asks for its object's destruction, which waits for the purge.
    for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->Simulate(dt);
}

}  // namespace eng
