#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

constexpr std::uint8_t kTrigger = 1;
constexpr std::uint8_t kMovable = 2;

std::uint64_t PairKey(std::uint32_t low, std::uint32_t high) {
    return (std::uint64_t{low} << 32) | high;
}
std::uint32_t LowId(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t HighId(std::uint64_t key) {
    return static_cast<std::uint32_t>(key);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;

// --- registration ---

void PhysicsWorld::Register(Collider& c) {
    if (!RegistryAdd(colliders_, c, &Collider::slot_)) return;
    orderStale_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!RegistryRemove(colliders_, c, &Collider::slot_)) return;
    dropped_.push_back(c.id());
    orderStale_ = true;
}

void PhysicsWorld::DropContacts(const Collider& c) {
    dropped_.push_back(c.id());
}

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    if (!RegistryAdd(bodies_, body, &Rigidbody::slot_)) return;
    AddBodyObject(body.gameObject());
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
    if (!RegistryRemove(bodies_, body, &Rigidbody::slot_)) return;
    RemoveBodyObject(body.gameObject());
}

void PhysicsWorld::AddBodyObject(const Object& object) {
    ++bodyObjects_[&object];
}

void PhysicsWorld::RemoveBodyObject(const Object& object) {
    auto it = bodyObjects_.find(&object);
    if (it != bodyObjects_.end() && --it->second <= 0) bodyObjects_.erase(it);
}

const Object* PhysicsWorld::BodyOf(const Object& object) const {
    if (bodyObjects_.empty()) return nullptr;
    for (const Object* o = &object; o; o = o->parentObject())
        if (bodyObjects_.count(o)) return o;
    return nullptr;
}

void PhysicsWorld::OnObjectPurged(Object& object) {
    // The components' own hooks have unregistered them already; this keeps the lists safe regardless.
    for (auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get())) Unregister(*c);
        if (auto* b = dynamic_cast<Rigidbody*>(component.get()))
            RegistryRemove(bodies_, *b, &Rigidbody::slot_);
    }
    bodyObjects_.erase(&object);
}

void PhysicsWorld::OnActiveChanged(Object& object, bool activeInTree) {
    if (activeInTree) return;
    for (auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get())) Unregister(*c);
}

// --- the pass ---

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Physics) Simulate(world_.deltaTime());
}

void PhysicsWorld::Simulate(float deltaTime) {
    IntegrateBodies(deltaTime);
    UpdateContacts();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    for (Rigidbody* body : bodies_) {
        const Vec3 added = body->pendingAcceleration_;
        body->pendingAcceleration_ = Vec3(0);
        if (body->isKinematic || !body->isActiveAndEnabled()) continue;
        body->velocity += (added + (body->useGravity ? gravity : Vec3(0))) * dt;
        if (body->velocity != Vec3(0)) body->transform().Translate(body->velocity * dt);
    }
}

void PhysicsWorld::UpdateContacts() {
    BuildProxies();
    ApplyDrops();
    FindPairs();

    struct Event {
        Ref<Collider> a, b;
        bool enter;
    };
    std::vector<Event> exits, enters;
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
            exits.push_back({contacts_[i].a, contacts_[i].b, false});
            ++i;
        } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
            enters.push_back({found_[j].a, found_[j].b, true});
            ++j;
        } else {
            ++i, ++j;
        }
    }
    contacts_.swap(found_);

    // Callbacks may disable, destroy or re-enable anything; each delivery re-checks both sides.
    for (auto* events : {&exits, &enters})
        for (Event& e : *events) {
            if (!e.a || !e.b) continue;
            Deliver(*e.a, *e.b, e.enter);
            if (!e.a || !e.b) continue;
            Deliver(*e.b, *e.a, e.enter);
        }
}

void PhysicsWorld::BuildProxies() {
    const std::vector<Collider*>& source = orderStale_ ? colliders_ : order_;
    proxies_.resize(source.size());
    std::size_t count = 0;
    bool skipped = false;
    Vec3 sum(0), sumSquares(0);
    for (Collider* c : source) {
        if (!c->isActiveAndEnabled()) {  // marked for destruction, not yet purged
            dropped_.push_back(c->id());
            skipped = true;
            continue;
        }
        Proxy& p = proxies_[count++];
        p.shape = c->WorldShape();
        p.collider = c;
        p.body = BodyOf(c->gameObject());
        const Vec3 mid = p.shape.center;
        sum += mid;
        sumSquares += mid * mid;
    }
    proxies_.resize(count);
    entries_.clear();
    if (count == 0) return;

    // Sweep along the axis on which the colliders are most spread out.
    const float n = static_cast<float>(count);
    const Vec3 variance = sumSquares / n - (sum / n) * (sum / n);
    const int axis = variance.x >= variance.y && variance.x >= variance.z ? 0
                     : variance.z >= variance.y                           ? 2
                                                                          : 1;
    const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
    entries_.resize(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        const Proxy& p = proxies_[k];
        const Bounds b = p.shape.bounds();
        const std::uint8_t flags = (p.collider->isTrigger() ? kTrigger : 0) | (p.body ? kMovable : 0);
        entries_[k] = {
            b.min[axis], b.max[axis], {b.min[other1], b.min[other2]}, {b.max[other1], b.max[other2]},
            k,           flags};
    }
    if (orderStale_ || axis != sweepAxis_) {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.min < b.min; });
    } else {
        // Insertion sort: close to linear on last pass's order.
        for (std::size_t i = 1; i < count; ++i) {
            if (entries_[i - 1].min <= entries_[i].min) continue;
            const Entry moving = entries_[i];
            std::size_t j = i;
            for (; j > 0 && entries_[j - 1].min > moving.min; --j) entries_[j] = entries_[j - 1];
            entries_[j] = moving;
        }
    }
    sweepAxis_ = axis;
    order_.clear();
    for (const Entry& e : entries_) order_.push_back(proxies_[e.proxy].collider);
    orderStale_ = skipped;
}

void PhysicsWorld::ApplyDrops() {
    if (dropped_.empty()) return;
    std::sort(dropped_.begin(), dropped_.end());
    auto isDropped = [&](std::uint32_t id) {
        return std::binary_search(dropped_.begin(), dropped_.end(), id);
    };
    std::erase_if(contacts_,
                  [&](const Pair& p) { return isDropped(LowId(p.key)) || isDropped(HighId(p.key)); });
    dropped_.clear();
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    // Every pair needs a trigger. Each pair is found from its member that comes first in sweep order: a
    // trigger looks at everything after it, anything else only at the triggers after it.
    triggerRanks_.clear();
    for (std::uint32_t k = 0; k < entries_.size(); ++k)
        if (entries_[k].flags & kTrigger) triggerRanks_.push_back(k);
    auto consider = [&](const Entry& ei, const Entry& ej) {
        // Without branches: most candidates fail here, and unpredictably.
        const bool candidate = (ej.lo[0] <= ei.hi[0]) & (ei.lo[0] <= ej.hi[0]) & (ej.lo[1] <= ei.hi[1]) &
                               (ei.lo[1] <= ej.hi[1]) & (((ei.flags | ej.flags) & kMovable) != 0);
        if (!candidate) return;
        const Proxy& pi = proxies_[ei.proxy];
        const Proxy& pj = proxies_[ej.proxy];
        if (pi.body && pi.body == pj.body) return;
        if (!Shape::Overlap(pi.shape, pj.shape)) return;
        Collider* a = pi.collider;
        Collider* b = pj.collider;
        if (a->id() > b->id()) std::swap(a, b);
        found_.push_back({PairKey(a->id(), b->id()), a, b});
    };
    const std::size_t count = entries_.size();
    std::size_t nextTrigger = 0;  // the first trigger after the current entry
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& ei = entries_[i];
        while (nextTrigger < triggerRanks_.size() && triggerRanks_[nextTrigger] <= i) ++nextTrigger;
        if (ei.flags & kTrigger) {
            for (std::size_t j = i + 1; j < count && entries_[j].min <= ei.max; ++j)
                consider(ei, entries_[j]);
        } else {
            for (std::size_t t = nextTrigger; t < triggerRanks_.size(); ++t) {
                const Entry& ej = entries_[triggerRanks_[t]];
                if (ej.min > ei.max) break;
                consider(ei, ej);
            }
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, bool enter) {
    if (!self.isActiveAndEnabled() || !other.isActiveAndEnabled()) return;
    // The list may grow while the callbacks run.
    std::vector<Ref<Component>> targets;
    targets.reserve(self.gameObject().components().size());
    for (auto& c : self.gameObject().components()) targets.emplace_back(c.get());
    for (auto& target : targets) {
        Component* c = target.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!self.isActiveAndEnabled() || !other.isActiveAndEnabled()) return;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

// --- queries ---

bool PhysicsWorld::OverlapAny(const Shape& query, LayerMask mask) const {
    const Bounds region = query.bounds();
    for (const Collider* c : colliders_) {
        if (c->isTrigger() || !mask.Contains(c->gameObject().layer()) || !c->isActiveAndEnabled()) continue;
        const Shape s = c->WorldShape();
        if (s.bounds().Overlaps(region) && Shape::Overlap(query, s)) return true;
    }
    return false;
}

void PhysicsWorld::Overlap(const Shape& query, LayerMask mask, std::vector<Collider*>& out) const {
    const Bounds region = query.bounds();
    const std::size_t first = out.size();
    for (Collider* c : colliders_) {
        if (c->isTrigger() || !mask.Contains(c->gameObject().layer()) || !c->isActiveAndEnabled()) continue;
        const Shape s = c->WorldShape();
        if (s.bounds().Overlaps(region) && Shape::Overlap(query, s)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

void PhysicsWorld::GatherSolids(const Bounds& region, const Collider& self, std::vector<Shape>& out) const {
    const Object* selfBody = BodyOf(self.gameObject());
    for (const Collider* c : colliders_) {
        if (c == &self || c->isTrigger() || !c->isActiveAndEnabled()) continue;
        if (selfBody && BodyOf(c->gameObject()) == selfBody) continue;
        const Shape s = c->WorldShape();
        if (s.bounds().Overlaps(region)) out.push_back(s);
    }
}

}  // namespace eng
