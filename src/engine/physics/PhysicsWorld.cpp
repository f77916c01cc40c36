#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

constexpr std::uint8_t kTrigger = 1;
constexpr std::uint8_t kMovable = 2;
constexpr std::uint8_t kLarge = 4;  // covers too many cells to be listed in each
constexpr std::uint32_t kUnranked = ~std::uint32_t{0};

// Below this many colliders one sweep costs less than filling a grid (and a game's scenes are this small).
constexpr std::size_t kGridFrom = 256;

// Ids 3 and 7 give 3 * 2^32 + 7 = 12884901895. LowId and HighId read them back, so a pair can be
// dropped without touching its pointers.
std::uint64_t PairKey(std::uint32_t low, std::uint32_t high) {
    return (std::uint64_t{low} << 32) | high;
}
std::uint32_t LowId(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t HighId(std::uint64_t key) {
    return static_cast<std::uint32_t>(key);
}

// A cell a few times as wide as a typical collider: most cover one to four cells and share them with few
// others, and the cells are few enough to walk cheaply.
constexpr float kCellPerWidth = 2.5f;
// The typical width is the median of this many colliders, spread through the list.
constexpr std::size_t kWidthSamples = 63;
// The grid never has more cells than this many per collider, however spread out they are.
constexpr std::size_t kCellsPerCollider = 4;
// A collider covering more cells than this is not listed in them but looks into them itself.
constexpr int kLargeCells = 16;

std::size_t BodySlot(const Object* object, std::size_t mask) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    return static_cast<std::size_t>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;

// --- registration ---

void PhysicsWorld::Register(Collider& c) {
    if (RegistryAdd(colliders_, c, &Collider::slot_)) sweepRank_.push_back(kUnranked);
}

void PhysicsWorld::Unregister(Collider& c) {
    const int slot = c.slot_.index;
    if (!RegistryRemove(colliders_, c, &Collider::slot_)) return;
    // The list moved its last collider into the gap; its rank follows it.
    sweepRank_[static_cast<std::size_t>(slot)] = sweepRank_.back();
    sweepRank_.pop_back();
    dropped_.push_back(c.id());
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
    if (++bodyObjects_[&object] == 1) bodyTableStale_ = true;
}

void PhysicsWorld::RemoveBodyObject(const Object& object) {
    auto it = bodyObjects_.find(&object);
    if (it != bodyObjects_.end() && --it->second <= 0) {
        bodyObjects_.erase(it);
        bodyTableStale_ = true;
    }
}

const Object* PhysicsWorld::BodyOf(const Object& object) const {
    if (bodyObjects_.empty()) return nullptr;
    if (bodyTableStale_) {
        std::size_t size = 8;
        while (size < bodyObjects_.size() * 2) size *= 2;
        bodyTable_.assign(size, nullptr);
        for (const auto& [body, count] : bodyObjects_) {
            std::size_t slot = BodySlot(body, size - 1);
            while (bodyTable_[slot]) slot = (slot + 1) & (size - 1);
            bodyTable_[slot] = body;
        }
        bodyTableStale_ = false;
    }
    const std::size_t mask = bodyTable_.size() - 1;
    for (const Object* o = &object; o; o = o->parentObject())
        for (std::size_t slot = BodySlot(o, mask); bodyTable_[slot]; slot = (slot + 1) & mask)
            if (bodyTable_[slot] == o) return o;
    return nullptr;
}

void PhysicsWorld::OnObjectPurged(Object& object) {
    // The components' own hooks have unregistered them already; this keeps the lists safe regardless.
    for (auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get())) Unregister(*c);
        if (auto* b = dynamic_cast<Rigidbody*>(component.get()))
            RegistryRemove(bodies_, *b, &Rigidbody::slot_);
    }
    if (bodyObjects_.erase(&object)) bodyTableStale_ = true;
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
        // Cleared for kinematic and inactive bodies too, so accelerations do not pile up and burst
        // out when the body becomes dynamic again.
        body->pendingAcceleration_ = Vec3(0);
        if (body->isKinematic || !body->isActiveAndEnabled()) continue;
        // Velocity is updated before position. From rest, gravity -9.81 and dt 0.02 give a
        // velocity of -0.1962 and a move of -0.003924 in this same pass.
        body->velocity += (added + (body->useGravity ? gravity : Vec3(0))) * dt;
        if (body->velocity != Vec3(0)) body->transform().Translate(body->velocity * dt);
    }
}

void PhysicsWorld::UpdateContacts() {
    BuildProxies();
    ApplyDrops();
    FindPairs();

    // Refs, unlike the raw pointers in Pair, can be tested after a callback has destroyed a
    // collider.
    struct Event {
        Ref<Collider> a, b;
        bool enter;
    };
    std::vector<Event> exits, enters;
    std::size_t i = 0, j = 0;
    // Both lists are sorted by key, so one walk finds the differences. With keys 5, 9 in contacts_
    // and 9, 12 in found_, 5 becomes an exit, 9 is passed over and 12 becomes an enter.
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
    // Done before delivery, so callbacks that ask for contactCount() see the new contacts.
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
    proxies_.resize(colliders_.size());
    std::size_t count = 0;
    Vec3 sum(0), sumSquares(0);
    Vec3 lowest(std::numeric_limits<float>::max()), highest(std::numeric_limits<float>::lowest());
    for (std::uint32_t k = 0; k < colliders_.size(); ++k) {
        Collider* c = colliders_[k];
        if (!c->isActiveAndEnabled()) {  // marked for destruction, not yet purged
            dropped_.push_back(c->id());
            continue;
        }
        Proxy& p = proxies_[count++];
        p.body = BodyOf(c->gameObject());
        if (p.body) {
            // Bodies move from pass to pass: a kept shape would only cost its check.
            p.shape = c->WorldShape();
            p.bounds = p.shape.bounds();
        } else {
            const Collider::Placed& placed = c->placed();
            p.shape = placed.shape;
            p.bounds = placed.bounds;
        }
        p.collider = c;
        p.id = c->id();
        p.slot = k;
        p.trigger = c->isTrigger();
        const Vec3 mid = p.shape.center;
        sum += mid;
        sumSquares += mid * mid;
        lowest = glm::min(lowest, mid);
        highest = glm::max(highest, mid);
    }
    proxies_.resize(count);
    entries_.clear();
    if (count == 0) return;

    // The axes by how far the colliders spread along them, the widest first.
    const float n = static_cast<float>(count);
    const Vec3 variance = sumSquares / n - (sum / n) * (sum / n);
    int axes[3] = {0, 1, 2};
    std::stable_sort(axes, axes + 3, [&](int a, int b) { return variance[a] > variance[b]; });
    const bool axesChanged = !std::equal(axes, axes + 3, axes_);
    std::copy(axes, axes + 3, axes_);
    const bool sweep = count < kGridFrom;
    // A sweep takes the entries in last sweep's order, those it did not see after them.
    byRank_.assign(sweep ? ranked_ : 0, kUnranked);
    unranked_.clear();
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t rank = sweepRank_[proxies_[k].slot];
        if (rank < byRank_.size() && byRank_[rank] == kUnranked)
            byRank_[rank] = k;
        else
            unranked_.push_back(k);
    }
    auto add = [&](std::uint32_t k) {
        const Proxy& p = proxies_[k];
        const Bounds& b = p.bounds;
        Entry& e = entries_.emplace_back();
        for (int i = 0; i < 3; ++i) {
            e.lo[i] = b.min[axes[i]];
            e.hi[i] = b.max[axes[i]];
        }
        e.proxy = k;
        e.flags = (p.trigger ? kTrigger : 0) | (p.body ? kMovable : 0);
    };
    for (const std::uint32_t k : byRank_)
        if (k != kUnranked) add(k);
    for (const std::uint32_t k : unranked_) add(k);
    if (sweep) {
        SortForSweep(axesChanged);
        for (std::uint32_t k = 0; k < count; ++k) sweepRank_[proxies_[entries_[k].proxy].slot] = k;
        ranked_ = count;
    } else {
        ranked_ = 0;
        PlaceGrid({lowest[axes[0]], lowest[axes[1]]}, {highest[axes[0]], highest[axes[1]]});
    }
}

void PhysicsWorld::SortForSweep(bool axesChanged) {
    auto byMin = [](const Entry& a, const Entry& b) { return a.lo[0] < b.lo[0]; };
    const std::size_t ranked = entries_.size() - unranked_.size();
    if (axesChanged || ranked == 0) {
        std::sort(entries_.begin(), entries_.end(), byMin);
        return;
    }
    // Insertion sort on last sweep's order: close to linear. The new ones are sorted apart and merged in.
    for (std::size_t i = 1; i < ranked; ++i) {
        if (entries_[i - 1].lo[0] <= entries_[i].lo[0]) continue;
        const Entry moving = entries_[i];
        std::size_t j = i;
        for (; j > 0 && entries_[j - 1].lo[0] > moving.lo[0]; --j) entries_[j] = entries_[j - 1];
        entries_[j] = moving;
    }
    if (unranked_.empty()) return;
    const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(ranked);
    std::sort(middle, entries_.end(), byMin);
    merged_.resize(entries_.size());
    std::merge(entries_.begin(), middle, middle, entries_.end(), merged_.begin(), byMin);
    entries_.swap(merged_);
}

// Removes the pairs of dropped colliders before UpdateContacts reads any pointer in contacts_.
// Sorting the ids once allows a binary search per pair, and repeated ids do no harm.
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

std::uint16_t PhysicsWorld::Grid::Cell(int axis, float at) const {
    // Clamped: the edge cells hold whatever lies beyond, so every collider has a cell (NaN takes the first).
    const float t = (at - origin[axis]) * inverseCell;
    if (!(t > 0)) return 0;
    const int last = cells[axis] - 1;
    return static_cast<std::uint16_t>(t >= static_cast<float>(last) ? last : static_cast<int>(t));
}

// `lo` and `hi`: the range of the colliders' centres on the two grid axes.
void PhysicsWorld::PlaceGrid(const float (&lo)[2], const float (&hi)[2]) {
    // The cell: a typical collider's width across the grid (a median, which a few floors do not move).
    widths_.clear();
    const std::size_t stride = entries_.size() / kWidthSamples + 1;
    for (std::size_t k = 0; k < entries_.size(); k += stride) {
        const Entry& e = entries_[k];
        widths_.push_back(std::max(e.hi[0] - e.lo[0], e.hi[1] - e.lo[1]));
    }
    const auto middle = widths_.begin() + static_cast<std::ptrdiff_t>(widths_.size() / 2);
    std::nth_element(widths_.begin(), middle, widths_.end());
    float cell = *middle * kCellPerWidth;
    // The grid spans the colliders' centres, with no more cells than the colliders allow.
    float span[2];
    for (int i = 0; i < 2; ++i) span[i] = hi[i] >= lo[i] ? hi[i] - lo[i] : 0.0f;
    const double allowed = static_cast<double>(entries_.size() * kCellsPerCollider);
    const double wanted =
        (static_cast<double>(span[0]) / cell + 1) * (static_cast<double>(span[1]) / cell + 1);
    if (!(wanted <= allowed)) cell = std::max(span[0], span[1]) / static_cast<float>(std::sqrt(allowed));
    if (!(cell > 1e-6f) || !std::isfinite(cell)) cell = 1;
    grid_.inverseCell = 1 / cell;
    for (int i = 0; i < 2; ++i) {
        grid_.origin[i] = hi[i] >= lo[i] ? lo[i] : 0.0f;
        const double cells = std::floor(static_cast<double>(span[i]) * grid_.inverseCell) + 1;
        grid_.cells[i] = static_cast<int>(std::clamp(cells, 1.0, 65535.0));
    }
    while (static_cast<double>(grid_.cells[0]) * grid_.cells[1] > allowed + 1) {
        // Rounding left a few too many: halve the longer side.
        int& longer = grid_.cells[0] >= grid_.cells[1] ? grid_.cells[0] : grid_.cells[1];
        longer = (longer + 1) / 2;
    }
}

void PhysicsWorld::FillCells() {
    const std::size_t width = static_cast<std::size_t>(grid_.cells[0]);
    const std::size_t cells = width * static_cast<std::size_t>(grid_.cells[1]);
    cellStart_.assign(cells + 1, 0);
    large_.clear();
    for (std::uint32_t k = 0; k < entries_.size(); ++k) {
        Entry& e = entries_[k];
        e.cells[0] = grid_.Cell(0, e.lo[0]);
        e.cells[1] = grid_.Cell(1, e.lo[1]);
        e.cells[2] = grid_.Cell(0, e.hi[0]);
        e.cells[3] = grid_.Cell(1, e.hi[1]);
        if ((e.cells[2] - e.cells[0] + 1) * (e.cells[3] - e.cells[1] + 1) > kLargeCells) {
            e.flags |= kLarge;
            large_.push_back(k);
            continue;
        }
        for (std::size_t y = e.cells[1]; y <= e.cells[3]; ++y)
            for (std::size_t x = e.cells[0]; x <= e.cells[2]; ++x) ++cellStart_[y * width + x + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    // Triggers from the front of each cell, the rest from the back, so that a cell's pairs are all found
    // from its triggers.
    front_.assign(cellStart_.begin(), cellStart_.end() - 1);
    back_.assign(cellStart_.begin() + 1, cellStart_.end());
    cellEntries_.resize(cellStart_[cells]);
    for (const Entry& listed : entries_) {
        if (listed.flags & kLarge) continue;
        const Entry e =
            listed;  // in registers: the stores below could alias the list as far as the compiler knows
        std::vector<std::uint32_t>& cursor = e.flags & kTrigger ? front_ : back_;
        const bool forward = (e.flags & kTrigger) != 0;
        for (std::size_t y = e.cells[1]; y <= e.cells[3]; ++y)
            for (std::size_t x = e.cells[0]; x <= e.cells[2]; ++x) {
                std::uint32_t& at = cursor[y * width + x];
                cellEntries_[forward ? at++ : --at] = e;
            }
    }
}

namespace {

// Whether two entries can pair (their bounds meet, and one is a trigger and one movable) and cell (x, y)
// is where the overlap of their bounds begins, so that a pair sharing several cells is taken once.
template <class E>
bool Candidate(const E& a, const E& b, unsigned x, unsigned y) {
    // Without branches: most candidates fail here, and unpredictably. The tests are combined as integers:
    // clang, the web build's compiler, refuses '&' on bools.
    const auto in = [](bool test) { return static_cast<unsigned>(test); };
    return (in(b.lo[0] <= a.hi[0]) & in(a.lo[0] <= b.hi[0]) & in(b.lo[1] <= a.hi[1]) &
            in(a.lo[1] <= b.hi[1]) & in(b.lo[2] <= a.hi[2]) & in(a.lo[2] <= b.hi[2]) &
            in(((a.flags | b.flags) & kMovable) != 0) & in(((a.flags | b.flags) & kTrigger) != 0) &
            in(std::max(a.cells[0], b.cells[0]) == x) & in(std::max(a.cells[1], b.cells[1]) == y)) != 0;
}

}  // namespace

void PhysicsWorld::AddIfTouching(const Entry& ei, const Entry& ej) {
    const Proxy& pi = proxies_[ei.proxy];
    const Proxy& pj = proxies_[ej.proxy];
    if (pi.body && pi.body == pj.body) return;
    if (!Shape::Overlap(pi.shape, pj.shape)) return;
    if (pi.id < pj.id)
        found_.push_back({PairKey(pi.id, pj.id), pi.collider, pj.collider});
    else
        found_.push_back({PairKey(pj.id, pi.id), pj.collider, pi.collider});
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    if (entries_.size() < 2) return;
    if (ranked_ > 0)
        Sweep();
    else
        GridPairs();
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Sweep() {
    // Every pair needs a trigger. Each pair is found from its member that comes first in sweep order: a
    // trigger looks at everything after it, anything else only at the triggers after it.
    triggerRanks_.clear();
    for (std::uint32_t k = 0; k < entries_.size(); ++k)
        if (entries_[k].flags & kTrigger) triggerRanks_.push_back(k);
    auto consider = [&](const Entry& ei, const Entry& ej) {
        // Without branches: most candidates fail here, and unpredictably.
        const bool candidate = (ej.lo[1] <= ei.hi[1]) & (ei.lo[1] <= ej.hi[1]) & (ej.lo[2] <= ei.hi[2]) &
                               (ei.lo[2] <= ej.hi[2]) & (((ei.flags | ej.flags) & kMovable) != 0);
        if (candidate) AddIfTouching(ei, ej);
    };
    const std::size_t count = entries_.size();
    std::size_t nextTrigger = 0;  // the first trigger after the current entry
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& ei = entries_[i];
        while (nextTrigger < triggerRanks_.size() && triggerRanks_[nextTrigger] <= i) ++nextTrigger;
        if (ei.flags & kTrigger) {
            for (std::size_t j = i + 1; j < count && entries_[j].lo[0] <= ei.hi[0]; ++j)
                consider(ei, entries_[j]);
        } else {
            for (std::size_t t = nextTrigger; t < triggerRanks_.size(); ++t) {
                const Entry& ej = entries_[triggerRanks_[t]];
                if (ej.lo[0] > ei.hi[0]) break;
                consider(ei, ej);
            }
        }
    }
}

void PhysicsWorld::GridPairs() {
    FillCells();
    // Every pair needs a trigger, and each cell lists its triggers first.
    const std::size_t width = static_cast<std::size_t>(grid_.cells[0]);
    for (unsigned y = 0; y < static_cast<unsigned>(grid_.cells[1]); ++y)
        for (unsigned x = 0; x < width; ++x) {
            const std::size_t c = y * width + x;
            const Entry* begin = cellEntries_.data() + cellStart_[c];
            const Entry* end = cellEntries_.data() + cellStart_[c + 1];
            for (const Entry* i = begin; i + 1 < end && (i->flags & kTrigger); ++i)
                for (const Entry* j = i + 1; j < end; ++j)
                    if (Candidate(*i, *j, x, y)) AddIfTouching(*i, *j);
        }
    // Large colliders meet each other directly and the rest in the cells they cover.
    for (std::size_t l = 0; l < large_.size(); ++l) {
        const Entry& e = entries_[large_[l]];
        for (std::size_t m = l + 1; m < large_.size(); ++m) {
            const Entry& other = entries_[large_[m]];
            if (Candidate(e, other, std::max(e.cells[0], other.cells[0]),
                          std::max(e.cells[1], other.cells[1])))
                AddIfTouching(e, other);
        }
        for (unsigned y = e.cells[1]; y <= e.cells[3]; ++y)
            for (unsigned x = e.cells[0]; x <= e.cells[2]; ++x) {
                const std::size_t c = y * width + x;
                for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k)
                    if (Candidate(e, cellEntries_[k], x, y)) AddIfTouching(e, cellEntries_[k]);
            }
    }
}

// Tells each active component on self's object about other, not just the collider itself.
void PhysicsWorld::Deliver(Collider& self, Collider& other, bool enter) {
    if (!self.isActiveAndEnabled() || !other.isActiveAndEnabled()) return;
    // The list may grow while the callbacks run.
    std::vector<Ref<Component>> targets;
    targets.reserve(self.gameObject().components().size());
    for (auto& c : self.gameObject().components()) targets.emplace_back(c.get());
    for (auto& target : targets) {
        Component* c = target.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Repeated before each callback, since the one before may have disabled either collider;
        // the remaining components then hear nothing.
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
        const Collider::Placed& placed = c->placed();
        if (placed.bounds.Overlaps(region) && Shape::Overlap(query, placed.shape)) return true;
    }
    return false;
}

void PhysicsWorld::Overlap(const Shape& query, LayerMask mask, std::vector<Collider*>& out) const {
    const Bounds region = query.bounds();
    const std::size_t first = out.size();
    for (Collider* c : colliders_) {
        if (c->isTrigger() || !mask.Contains(c->gameObject().layer()) || !c->isActiveAndEnabled()) continue;
        const Collider::Placed& placed = c->placed();
        if (placed.bounds.Overlaps(region) && Shape::Overlap(query, placed.shape)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

void PhysicsWorld::GatherSolids(const Bounds& region, const Collider& self, std::vector<Shape>& out) const {
    const Object* selfBody = BodyOf(self.gameObject());
    for (const Collider* c : colliders_) {
        if (c == &self || c->isTrigger() || !c->isActiveAndEnabled()) continue;
        const Collider::Placed& placed = c->placed();
        // The body last: most solids are out of the region.
        if (placed.bounds.Overlaps(region) && (!selfBody || BodyOf(c->gameObject()) != selfBody))
            out.push_back(placed.shape);
    }
}

}  // namespace eng
