#pragma once
// A character that walks the navigation mesh. A path is found at once when a destination is set, so
// remainingDistance() is right straight away and never reads 0 short of the destination. The agent moves in
// the navigation phase along the path's corners, turns toward its motion, and stops once the path left is no
// longer than stoppingDistance; with a stopping distance of 0 it ends exactly on the destination, reading 0.
//
// Disabled, it leaves the object alone, ignores new destinations and keeps its last readings. Enabled, it
// stands on the walkable point nearest to where the object is, with no path. Moving the object by other means
// puts the agent there (on the nearest walkable point) and re-plans its path from there.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshSystem;

class NavMeshAgent final : public Behaviour<NavMeshAgent> {
public:
    float speed = 3.5f;          // metres per second along the path
    float angularSpeed = 120;    // degrees per second of turning toward the motion; 0 never turns
    float acceleration = 8;      // speeds up and brakes at this rate; 0 or less: full speed at once
    float stoppingDistance = 0;  // stops once the path left is this short
    bool isStopped = false;      // holds the agent where it stands; the path is kept

    // Heads for the walkable point nearest `target` (however far off). False when ignored or no path exists.
    bool SetDestination(const Vec3& target);
    void ResetPath();
    // Puts the agent on the walkable point nearest `position`, without a path.
    bool Warp(const Vec3& position);

    // Length of the path left; 0 with no path and on arrival at the destination.
    float remainingDistance() const { return remaining_; }
    bool hasPath() const { return hasPath_; }
    // The walkable point the path ends at (the nearest reachable one to the target asked for).
    const Vec3& destination() const { return destination_; }
    // Zero while the agent is not moving the object.
    const Vec3& velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "NavMeshAgent"; }

private:
    friend class NavMeshSystem;
    void Step(NavMeshSystem& system, float dt);
    // Catches up with a rebuilt mesh, a pending snap or a move made by someone else; true when the path is
    // stale.
    bool Sync(NavMeshSystem& system);
    void Snap(NavMeshSystem& system, const Vec3& position);
    bool Plan(NavMeshSystem& system, const Vec3& target);
    void Settle();
    void Arrive();
    void DropPath();
    void Place(const Vec3& position);
    void Turn(const Vec3& direction, float dt);
    float RemainingFrom(const Vec3& position) const;

    std::vector<Vec3> corners_;                // the path, first corner where it was planned from
    std::vector<float> lengthAfter_;           // path length from each corner to the end
    std::vector<NavPolyRef> segmentPolygons_;  // the polygon under each segment
    std::vector<NavPolyRef> corridor_;
    std::size_t segment_ = 0;  // the segment being walked
    Vec3 target_{0};           // as asked, before projection
    Vec3 destination_{0};
    Vec3 placed_{0};  // where the agent last put the object
    Vec3 velocity_{0};
    float remaining_ = 0;
    float currentSpeed_ = 0;
    NavPolyRef polygon_ = 0;
    std::uint64_t generation_ = 0;
    bool hasPath_ = false;
    bool hasTarget_ = false;
    bool needsSnap_ = false;
    bool warned_ = false;
};

}  // namespace eng
