#pragma once
// The physics service. Each physics pass moves dynamic bodies, then recomputes every overlap from the
// current world transforms and reports the changes: all exits, then all enters, each in collider creation
// order, to both sides.
//
// A pair reports when both colliders are enabled on active objects, at least one is a trigger and at least
// one is movable (under a Rigidbody or a CharacterController); colliders of the same body never pair.
// A collider that is disabled, deactivated, destroyed or switches its trigger flag drops its pairs without
// an exit; one that is enabled, activated or created while overlapping gets an enter at the next pass.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Shape.h"

namespace eng {

class Collider;
class Rigidbody;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec3 gravity{0, -9.81f, 0};  // for bodies with useGravity

    // One pass: bodies move by `deltaTime`, then contacts are updated and delivered.
    void Simulate(float deltaTime);

    // Whether any enabled solid collider on an active object in `mask` overlaps `query` (triggers ignored).
    bool OverlapAny(const Shape& query, LayerMask mask) const;
    // Those colliders, in creation order.
    void Overlap(const Shape& query, LayerMask mask, std::vector<Collider*>& out) const;

    // Pairs touching as of the last pass.
    std::size_t contactCount() const { return contacts_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    void OnPhase(FramePhase phase) override;
    void OnObjectPurged(Object& object) override;
    void OnActiveChanged(Object& object, bool activeInTree) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    struct Proxy {
        Shape shape;  // copied from the collider's kept one: the pairing reads them out of list order
        Bounds bounds;
        Collider* collider;
        const Object* body;  // nullptr: static
        std::uint32_t id;    // the collider's, kept here so that pairing never reads the collider
        std::uint32_t slot;  // its place in colliders_
        bool trigger;
    };
    // A proxy as the broad phase sees it: its bounds, the axis on which the colliders spread most first
    // (the sweep's, and the grid's first), then the next (the grid's second).
    struct Entry {
        float lo[3], hi[3];
        std::uint32_t proxy;
        std::uint16_t cells[4];  // the grid cells it covers: first x, first y, last x, last y
        std::uint8_t flags;
    };
    struct Pair {
        std::uint64_t key;  // lower id in the high half: sorting by key is creation order
        Collider* a;
        Collider* b;
    };
    // A uniform grid across the two axes on which the colliders spread most (the ground, in a game).
    struct Grid {
        float origin[2];
        float inverseCell;
        int cells[2];
        std::uint16_t Cell(int axis, float at) const;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void DropContacts(const Collider& collider);
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);
    void AddBodyObject(const Object& object);
    void RemoveBodyObject(const Object& object);
    // The nearest of the object and its ancestors that holds a Rigidbody or a CharacterController.
    const Object* BodyOf(const Object& object) const;
    // Solid colliders, other than `self` and its body's own, whose bounds meet `region`.
    void GatherSolids(const Bounds& region, const Collider& self, std::vector<Shape>& out) const;

    void IntegrateBodies(float deltaTime);
    void UpdateContacts();
    void BuildProxies();
    void ApplyDrops();
    void PlaceGrid(const float (&lo)[2], const float (&hi)[2]);
    void FillCells();
    void FindPairs();
    // A small scene's pairs: one sweep along the first axis, in last pass's order sorted afresh.
    void SortForSweep(bool axesChanged);
    void Sweep();
    // A large scene's pairs: from the grid.
    void GridPairs();
    // Adds the pair if their shapes touch (their bounds do, and at least one is a trigger and one movable).
    void AddIfTouching(const Entry& a, const Entry& b);
    void Deliver(Collider& self, Collider& other, bool enter);

    World& world_;
    std::vector<Collider*> colliders_;
    // Each collider's place in the last sweep's order, beside it in colliders_: colliders move little
    // between passes, so that order is nearly sorted for the next.
    std::vector<std::uint32_t> sweepRank_;
    std::size_t ranked_ = 0;  // entries in the last sweep; none after a pass that used the grid
    int axes_[3] = {-1, -1, -1};
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const Object*, int> bodyObjects_;
    // The keys of bodyObjects_ in an open-addressed table of a power-of-two size (empty slots null),
    // rebuilt when they change: every pass looks up every collider's object and ancestors.
    mutable std::vector<const Object*> bodyTable_;
    mutable bool bodyTableStale_ = false;
    std::vector<std::uint32_t> dropped_;
    std::vector<Pair> contacts_;  // sorted by key
    // Scratch reused from pass to pass.
    std::vector<Proxy> proxies_;
    std::vector<Entry> entries_;
    std::vector<Entry> merged_;
    std::vector<std::uint32_t> byRank_, unranked_, triggerRanks_;
    std::vector<float> widths_;
    Grid grid_{};
    std::vector<std::uint32_t> cellStart_;  // cells + 1 offsets into cellEntries_
    std::vector<std::uint32_t> front_, back_;
    std::vector<Entry> cellEntries_;    // each cell's triggers first, then the rest
    std::vector<std::uint32_t> large_;  // entries covering too many cells to be listed in each
    std::vector<Pair> found_;
};

}  // namespace eng
