#pragma once
// The scene's navigation mesh and the agents that walk on it. The mesh is built from the active walkable and
// obstacle boxes when first needed after a scene load (the first path asked for, or the first navigation
// phase with agents) and again after it is marked out of date. Without walkable ground agents walk in
// straight lines on their own horizontal plane.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshAgent;

class NavMeshSystem : public WorldSystem {
public:
    explicit NavMeshSystem(World& world);
    ~NavMeshSystem() override;

    NavBuildSettings settings;  // read at each build

    // The mesh is rebuilt the next time it is needed.
    void MarkDirty() { dirty_ = true; }
    // Builds now if out of date; false when there is no walkable ground.
    bool EnsureBuilt();
    bool hasNavMesh() const { return !mesh_.empty(); }
    const NavMesh& mesh() const { return mesh_; }
    int buildCount() const { return builds_; }
    // The walkable point nearest to `p`; false without a mesh.
    bool NearestPoint(const Vec3& p, Vec3& point);

    void OnPhase(FramePhase phase) override;
    void OnSceneLoaded() override;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool ready() const { return !dirty_; }
    // Changes with every build, so agents know their polygons are stale.
    std::uint64_t generation() const { return generation_; }

    World& world_;
    NavMesh mesh_;
    std::vector<Ref<NavMeshAgent>> agents_;
    bool dirty_ = true;
    bool fallbackLogged_ = false;
    int builds_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace eng
