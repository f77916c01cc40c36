/*
 * Keeps one object on the navigation mesh and walks it along a planned list of corners. A plan
 * projects the target onto the mesh, finds a corridor of polygons, turns it into corners and
 * stores the length left after each one. Each step moves along those corners and works out the
 * distance left from the stored lengths. Positions are written through Place, which remembers the
 * result so that Sync can tell the agent's own moves from someone else's.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

namespace eng {
namespace {

constexpr float kArrived = 1e-3f;  // closer than this to the end of the path counts as there
constexpr float kMoved = 1e-3f;    // the object moved by someone else

}  // namespace

void NavMeshAgent::OnEnable() {
    DropPath();
    velocity_ = Vec3(0);
    currentSpeed_ = 0;
    warned_ = false;
    polygon_ = 0;
    NavMeshSystem& system = world().GetSystem<NavMeshSystem>();
    system.Register(*this);
    generation_ = system.generation();
    placed_ = transform().position();
    needsSnap_ = true;
    // While the scene is still being put together the mesh waits for the navigation phase, and so does the
    // snap.
    if (system.ready()) Snap(system, placed_);
}

void NavMeshAgent::OnDisable() {
    velocity_ = Vec3(0);
    currentSpeed_ = 0;
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        if (!warned_)
            Debug::LogWarning("NavMeshAgent on \"" + gameObject().name() +
                              "\": SetDestination ignored while the agent is disabled");
        warned_ = true;
        return false;
    }
    NavMeshSystem& system = world().GetSystem<NavMeshSystem>();
    // Must come before Sync: a build raises the generation, and Sync compares against it to put
    // the agent on a polygon of the new mesh before planning starts there.
    system.EnsureBuilt();
    const bool stale = Sync(system);
    // Asked again for the same point: the path being walked is still the right one.
    if (!stale && hasTarget_ && target == target_) return true;
    return Plan(system, target);
}

void NavMeshAgent::ResetPath() {
    DropPath();
    velocity_ = Vec3(0);
    currentSpeed_ = 0;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!isActiveAndEnabled()) return false;
    NavMeshSystem& system = world().GetSystem<NavMeshSystem>();
    system.EnsureBuilt();
    Sync(system);
    Snap(system, position);
    ResetPath();
    return true;
}

bool NavMeshAgent::Sync(NavMeshSystem& system) {
    bool stale = false;
    if (generation_ != system.generation()) {
        generation_ = system.generation();
        needsSnap_ = true;
        stale = true;
    }
    const Vec3 now = transform().position();
    // While the agent stands still placed_ does not follow small outside moves, so nudges add up
    // until together they pass the threshold.
    if (!needsSnap_ && glm::distance(now, placed_) > kMoved) {
        needsSnap_ = true;
        stale = true;
    }
    if (needsSnap_) Snap(system, now);
    return stale;
}

void NavMeshAgent::Snap(NavMeshSystem& system, const Vec3& position) {
    needsSnap_ = false;
    Vec3 point = position;
    NavPolyRef polygon = 0;
    if (system.hasNavMesh() && system.mesh().Nearest(position, point, polygon)) {
        polygon_ = polygon;
        Place(point);
        return;
    }
    polygon_ = 0;
    Place(position);
}

bool NavMeshAgent::Plan(NavMeshSystem& system, const Vec3& target) {
    const Vec3 from = placed_;
    if (!system.hasNavMesh()) {
        // Without a mesh the path is one level segment: from height 0, a target of (5, 2, 1) ends
        // at (5, 0, 1).
        corners_.assign({from, Vec3(target.x, from.y, target.z)});
        segmentPolygons_.clear();
        corridor_.clear();
    } else {
        const NavMesh& mesh = system.mesh();
        Vec3 end;
        NavPolyRef endPolygon = 0;
        if (!polygon_ || !mesh.Nearest(target, end, endPolygon)) {
            DropPath();
            return false;
        }
        // A target moving within the polygon the path already ends on keeps the rest of the corridor: only
        // the corners are found again.
        bool reused = false;
        if (hasPath_ && !corridor_.empty() && corridor_.back() == endPolygon) {
            auto here = std::find(corridor_.begin(), corridor_.end(), polygon_);
            if (here != corridor_.end()) {
                // With a corridor of 7, 9, 12 and the agent on 9, this leaves 9, 12.
                corridor_.erase(corridor_.begin(), here);
                reused = true;
            }
        }
        if ((!reused && !mesh.FindCorridor(polygon_, from, endPolygon, end, corridor_)) ||
            !mesh.StraightPath(from, end, corridor_, corners_, segmentPolygons_)) {
            DropPath();
            return false;
        }
        corners_.front() = from;
    }
    target_ = target;
    hasTarget_ = true;
    destination_ = corners_.back();
    lengthAfter_.assign(corners_.size(), 0);
    // Sums from the last corner back: segments of 3 and 4 give 7, 4, 0. Decrementing inside the
    // test keeps the unsigned index from wrapping, and a single corner skips the loop.
    for (std::size_t i = corners_.size() - 1; i-- > 0;)
        lengthAfter_[i] = lengthAfter_[i + 1] + glm::distance(corners_[i], corners_[i + 1]);
    segment_ = 0;
    hasPath_ = true;
    remaining_ = lengthAfter_.front();
    // A target already underfoot arrives here, so SetDestination can return true with hasPath()
    // false.
    Settle();
    return true;
}

void NavMeshAgent::Step(NavMeshSystem& system, float dt) {
    if (Sync(system) && hasPath_) Plan(system, target_);
    velocity_ = Vec3(0);
    if (isStopped) currentSpeed_ = 0;
    if (!hasPath_ || isStopped || dt <= 0) return;
    const float toStop = remaining_ - std::max(stoppingDistance, 0.0f);
    if (toStop <= 0) {
        currentSpeed_ = 0;
        return;
    }
    if (acceleration > 0) {
        // Brakes so as to come to rest where it stops.
        const float wanted = std::min(speed, std::sqrt(2 * acceleration * toStop));
        // With acceleration 8 and 0.25 left, wanted is at most sqrt(2 * 8 * 0.25) = 2, so braking
        // follows from the shrinking distance, while speeding up is limited per step.
        currentSpeed_ = wanted > currentSpeed_ ? std::min(wanted, currentSpeed_ + acceleration * dt) : wanted;
    } else {
        currentSpeed_ = speed;
    }
    float step = std::min(currentSpeed_ * dt, toStop);
    if (step <= 0) return;

    const Vec3 start = placed_;
    Vec3 position = start;
    while (segment_ + 1 < corners_.size()) {
        const Vec3& next = corners_[segment_ + 1];
        const float d = glm::distance(position, next);
        // A step of 1 with 0.4 to the corner carries 0.6 into the next segment. A zero-length
        // segment fails this test and is passed over, so the division never sees d = 0.
        if (step < d) {
            position += (next - position) * (step / d);
            break;
        }
        position = next;
        step -= d;
        ++segment_;
    }
    // Past the last segment there is no entry, so the corridor's end is used; in straight lines
    // without a mesh both lists are empty and polygon_ stays as it was.
    if (segment_ < segmentPolygons_.size())
        polygon_ = segmentPolygons_[segment_];
    else if (!corridor_.empty())
        polygon_ = corridor_.back();
    remaining_ = RemainingFrom(position);
    Place(position);
    velocity_ = (placed_ - start) / dt;
    Turn(segment_ + 1 < corners_.size() ? corners_[segment_ + 1] - position : position - start, dt);
    Settle();
}

float NavMeshAgent::RemainingFrom(const Vec3& position) const {
    if (segment_ + 1 >= corners_.size()) return 0;
    return glm::distance(position, corners_[segment_ + 1]) + lengthAfter_[segment_ + 1];
}

void NavMeshAgent::Settle() {
    if (!hasPath_) return;
    if (remaining_ <= kArrived) {
        Arrive();
        return;
    }
    // Rounding must not leave the agent a hair beyond its stopping distance for ever.
    if (remaining_ <= stoppingDistance + kArrived) remaining_ = std::min(remaining_, stoppingDistance);
}

void NavMeshAgent::Arrive() {
    Place(destination_);
    if (!segmentPolygons_.empty()) polygon_ = segmentPolygons_.back();
    // DropPath clears the target flag; restoring it lets SetDestination with the same target
    // return at once instead of planning again.
    const bool keepTarget = hasTarget_;
    DropPath();
    hasTarget_ = keepTarget;
    currentSpeed_ = 0;
}

// Leaves destination_, polygon_, velocity_ and currentSpeed_ alone, so callers that also halt the
// agent reset the last two themselves.
void NavMeshAgent::DropPath() {
    hasPath_ = false;
    hasTarget_ = false;
    remaining_ = 0;
    segment_ = 0;
    corners_.clear();
    lengthAfter_.clear();
    segmentPolygons_.clear();
    corridor_.clear();
}

void NavMeshAgent::Place(const Vec3& position) {
    transform().SetPosition(position);
    // Read back instead of copied, so that a difference the transform introduces is not mistaken
    // for an outside move.
    placed_ = transform().position();
}

void NavMeshAgent::Turn(const Vec3& direction, float dt) {
    if (angularSpeed <= 0) return;
    const Vec3 flat(direction.x, 0, direction.z);
    const float length = glm::length(flat);
    if (length < 1e-5f) return;
    const Quat goal = math::LookRotation(flat / length);
    const Quat now = transform().rotation();
    const float angle = math::Angle(now, goal);
    const float turn = angularSpeed * dt;
    // At 120 degrees per second and a dt of 0.1 the turn is 12; from 90 degrees off, that is a
    // fraction of 12 / 90. An angle of 0 takes the first branch and is never divided by.
    transform().SetRotation(angle <= turn ? goal : math::Slerp(now, goal, turn / angle));
}

}  // namespace eng
