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
        Shape shape;
        Collider* collider;
        const Object* body;  // nullptr: static
    };
    struct Entry {  // a proxy as the sweep sees it: its extent on the sweep axis, then on the other two
        float min, max;
        float lo[2], hi[2];
        std::uint32_t proxy;
        std::uint8_t flags;
    };
    struct Pair {
        std::uint64_t key;  // lower id in the high half: sorting by key is creation order
        Collider* a;
        Collider* b;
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
    void FindPairs();
    void Deliver(Collider& self, Collider& other, bool enter);

    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const Object*, int> bodyObjects_;
    std::vector<std::uint32_t> dropped_;
    std::vector<Pair> contacts_;  // sorted by key
    // The sweep order of the last pass; colliders move little between passes, so it stays nearly sorted.
    std::vector<Collider*> order_;
    bool orderStale_ = true;
    int sweepAxis_ = -1;
    // Scratch reused from pass to pass.
    std::vector<Proxy> proxies_;
    std::vector<Entry> entries_;
    std::vector<Pair> found_;
    std::vector<std::uint32_t> triggerRanks_;
};

}  // namespace eng
