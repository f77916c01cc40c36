/*
 * Rebuilds the mesh from the active marker boxes when it is out of date, and steps the registered
 * agents in the navigation phase. A build attempt raises the generation even when it fails,
 * because the previous polygons are gone either way. Agents register when enabled and are held
 * through Ref, so the loop checks each entry for null before stepping it.
 */
#include "engine/nav/NavMeshSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWalkable.h"

namespace eng {
namespace {

template <class T>
std::vector<NavBox> ActiveBoxes(const World& world) {
    std::vector<NavBox> boxes;
    for (T* marker : world.FindObjectsOfType<T>())
        if (marker->isActiveAndEnabled()) boxes.push_back(marker->WorldBox());
    return boxes;
}

}  // namespace

NavMeshSystem::NavMeshSystem(World& world) : world_(world) {}
NavMeshSystem::~NavMeshSystem() = default;

bool NavMeshSystem::EnsureBuilt() {
    if (!dirty_) return hasNavMesh();
    // Cleared before building so that a failed build is not tried again every frame; the next
    // attempt waits for MarkDirty or a scene load.
    dirty_ = false;
    ++generation_;
    ++builds_;
    const std::vector<NavBox> walkables = ActiveBoxes<NavWalkable>(world_);
    if (walkables.empty()) {
        mesh_.Clear();
        if (!fallbackLogged_) {
            Debug::LogWarning("Navigation: no walkable ground in the scene; agents walk in straight lines");
            fallbackLogged_ = true;
        }
        return false;
    }
    if (!mesh_.Build(walkables, ActiveBoxes<NavObstacle>(world_), settings)) {
        Debug::LogError(
            "Navigation: the walkable ground left no room to walk; agents walk in straight lines");
        return false;
    }
    fallbackLogged_ = false;
    return true;
}

bool NavMeshSystem::NearestPoint(const Vec3& p, Vec3& point) {
    NavPolyRef polygon = 0;
    return EnsureBuilt() && mesh_.Nearest(p, point, polygon);
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
    for (auto& a : agents_)
        if (a.get() == &agent) return;
    agents_.emplace_back(agent);
}

void NavMeshSystem::Unregister(NavMeshAgent& agent) {
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == &agent; });
}

void NavMeshSystem::OnPhase(FramePhase phase) {
    // With no agents registered, this phase never triggers a build.
    if (phase != FramePhase::Navigation || agents_.empty()) return;
    EnsureBuilt();
    const float dt = world_.deltaTime();
    // Stepping an agent only moves its own transform, so the list does not change under the loop.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* agent = agents_[i].get(); agent && agent->isActiveAndEnabled())
            agent->Step(*this, dt);
}

void NavMeshSystem::OnSceneLoaded() {
    mesh_.Clear();
    dirty_ = true;
    fallbackLogged_ = false;
    // Only dead references go: live agents register in OnEnable alone, so dropping them here would
    // leave them unstepped until enabled again.
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
}

}  // namespace eng
