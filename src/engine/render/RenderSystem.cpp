#include "engine/render/RenderSystem.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

template <class T>
void RenderSystem::Insert(std::vector<T*>& list, T& item) {
    if (item.slot_.index >= 0) return;
    item.slot_.index = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderSystem::Erase(std::vector<T*>& list, T& item) {
    const int i = item.slot_.index;
    if (i < 0) return;
    // Swap with the last: order in the list means nothing.
    T* last = list.back();
    list[static_cast<std::size_t>(i)] = last;
    last->slot_.index = i;
    list.pop_back();
    item.slot_.index = -1;
}

void RenderSystem::Add(MeshRenderer& r) {
    Insert(meshes_, r);
}
void RenderSystem::Remove(MeshRenderer& r) {
    Erase(meshes_, r);
}
void RenderSystem::Add(LineRenderer& r) {
    Insert(lines_, r);
}
void RenderSystem::Remove(LineRenderer& r) {
    Erase(lines_, r);
}
void RenderSystem::Add(ParticleSystem& p) {
    Insert(particles_, p);
}
void RenderSystem::Remove(ParticleSystem& p) {
    Erase(particles_, p);
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const float dt = world_.deltaTime();
    // By index: an effect that finishes only asks for its object's destruction, which waits for the purge.
    for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->Simulate(dt);
}

}  // namespace eng
