#pragma once
// The live renderers of a world (on active objects and enabled), kept so that collecting a frame never walks
// the object tree; it also steps the particle effects in the animation phase. A renderer joins in its
// OnEnable and leaves in its OnDisable, so one on an object marked for destruction stays listed until the
// purge: the collection checks for those only while there may be some.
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

    // Whether an object was marked for destruction since the last purge: until the next one, listed
    // renderers may be on such objects.
    bool mayListDestroyed() const { return destroyedSincePurge_; }

    void OnPhase(FramePhase phase) override;
    void OnObjectDestroyed(Object&) override { destroyedSincePurge_ = true; }

private:
    World& world_;
    bool destroyedSincePurge_ = false;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace eng
