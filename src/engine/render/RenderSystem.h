#pragma once
// The live renderers of a world (on active objects and enabled), kept so that collecting a frame never walks
// the object tree; it also steps the particle effects in the animation phase.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

class MeshRenderer;
class LineRenderer;
class ParticleSystem;

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world) : world_(world) {}

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(LineRenderer& r);
    void Remove(LineRenderer& r);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    void OnPhase(FramePhase phase) override;

private:
    World& world_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace eng
