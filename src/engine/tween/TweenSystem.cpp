#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Debug.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// Elapsed time within this much of the duration counts as the end, so that summed frame steps land on it.
constexpr float kEndSlack = 1e-5f;

// How many tweens ahead of the one stepped the pass asks for a transform.
constexpr std::size_t kPrefetchAhead = 16;

// A lane word: the ease in the low byte, then the way back of a ping-pong, a move of the whole position,
// and the sign bit for a running transform tween (the only kind whose clock the pass steps four at a time).
constexpr std::int32_t kEaseBits = 0xFF;
constexpr std::int32_t kBackward = 0x100;
constexpr std::int32_t kPositionMove = 0x200;
constexpr std::int32_t kLocal = 0x400;  // of a position move: the local position
constexpr std::int32_t kRunningTransform = std::numeric_limits<std::int32_t>::min();

// Four lanes of floats or of lane words and masks (0 or all ones), as GCC and clang vectors: SSE here,
// WebAssembly SIMD on the web, plain code where neither is enabled.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

F4 Splat(float x) {
    return F4{x, x, x, x};
}
I4 Splat(std::int32_t x) {
    return I4{x, x, x, x};
}
template <class V, class T>
V Load(const T* at) {
    V v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
template <class T, class V>
void Store(T* at, const V& v) {
    std::memcpy(at, &v, sizeof v);
}
bool All(const I4& mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) == 0xF;
#else
    return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
#endif
}
// `mask ? x : y` lane by lane.
F4 Select(const I4& mask, const F4& x, const F4& y) {
    return reinterpret_cast<F4>((mask & reinterpret_cast<I4>(x)) | (~mask & reinterpret_cast<I4>(y)));
}

// Evaluate's ends around a curve worked out on four lanes: 0 below 0 (and for NaN), 1 from 1 on.
F4 Ends(const F4& t, const F4& curve) {
    const F4 zero = Splat(0.0f), one = Splat(1.0f);
    return Select(t > zero, Select(t >= one, one, curve), zero);
}

// The curves the game's tweens use most, on four lanes with the same operations, in the same order, as
// Evaluate (so the same values to the bit); false for a curve only Evaluate works out.
bool EvaluateFour(Ease ease, const F4& t, F4& out) {
    const F4 one = Splat(1.0f), half = Splat(0.5f), two = Splat(2.0f);
    const F4 r = one - t;
    const F4 h = two * t;
    const F4 hr = two - h;
    const I4 firstHalf = t < half;
    switch (ease) {
        case Ease::Linear:
            out = Ends(t, t);
            return true;
        case Ease::InQuad:
            out = Ends(t, t * t);
            return true;
        case Ease::OutQuad:
            out = Ends(t, one - r * r);
            return true;
        case Ease::InOutQuad:
            out = Ends(t, Select(firstHalf, half * h * h, one - half * hr * hr));
            return true;
        case Ease::InCubic:
            out = Ends(t, t * t * t);
            return true;
        case Ease::OutCubic:
            out = Ends(t, one - r * r * r);
            return true;
        case Ease::InOutCubic:
            out = Ends(t, Select(firstHalf, half * h * h * h, one - half * hr * hr * hr));
            return true;
        default:
            return false;
    }
}

// Serials are unique across worlds, so a handle from another world never reaches a tween here.
std::uint32_t nextSerial = 1;

// Serial 0 means "no tween" in a handle, so it is skipped when the counter wraps: after 4294967295
// the next serial is 1.
std::uint32_t NewSerial() {
    if (nextSerial == 0) nextSerial = 1;
    return nextSerial++;
}

// Rotations are stored as Vec4 so that they fit the same start and end fields as positions and
// scales. Here w goes last, while the quaternion is built with w first.
Vec4 FromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat ToQuat(const Vec4& v) {
    return {v.w, v.x, v.y, v.z};
}

// a at 0 and exactly b at 1.
Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
    // Weighting both ends lands on b without the rounding that a + (b - a) * t can leave. Nothing
    // clamps t, so an eased value above 1 would carry on past b.
    return a * (1.0f - t) + b * t;
}
Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}
float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

// A pure function of its inputs, so a shake can be worked out again at any progress without stored
// state. The top 24 bits fit a float exactly, giving 0 up to but not including 1.
float Hash01(std::uint32_t seed, std::uint32_t index, std::uint32_t salt) {
    std::uint32_t h = seed ^ (index * 0x9E3779B9u) ^ (salt * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// A uniform height z and a uniform angle around it spread directions evenly over the sphere. It
// uses both salt and salt + 1, so callers must space their salts: ShakeOffset takes 0 and 1 here,
// then 2 and 3, and keeps 4 for the angle. The max guards the root against a tiny negative from
// rounding.
Vec3 RandomUnit(std::uint32_t seed, std::uint32_t index, std::uint32_t salt) {
    const float z = Hash01(seed, index, salt) * 2.0f - 1.0f;
    const float phi = Hash01(seed, index, salt + 1) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// The parity of a whole, non-negative count of plays, as fmod(ended, 2) gives it: every double from 2^53
// on is even.
int Parity(double ended) {
    return ended < 9007199254740992.0 ? static_cast<int>(static_cast<std::int64_t>(ended) & 1) : 0;
}

// Ten per second over 0.5 s gives 5; over 0.03 s it rounds to 0 and is raised to 1. The shapes
// divide by this count, so it must stay at least 1.
int Swings(int vibrato, float duration) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Punch: `swings` bumps with shrinking size, the first towards the strength, later ones alternately past
// the start by `elasticity`; 0 at both ends.
float PunchShape(float u, int swings, float elasticity) {
    const float s = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(swings);
    // At u = 1, s equals swings, so k is held to the last bump and the sine ends at about 0. With
    // 4 swings, u = 0.375 and elasticity 1: s = 1.5, k = 1, size = 0.75, and the result is -0.75.
    const int k = std::min(static_cast<int>(s), swings - 1);
    const float size = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
    const float sign = (k % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return sign * size * std::sin(3.14159265f * (s - static_cast<float>(k)));
}

// Shake: the offset (each axis within [-1, 1] of the strength) at progress u. The path runs from the start
// through `changes` points and back; each new direction turns away from the reverse of the last one by up
// to `randomness` degrees, so 0 alternates along the strength axis.
Vec3 ShakeOffset(float u, int changes, float randomness, bool fadeOut, std::uint32_t seed) {
    // One more segment than points, because the path also has to leave the start and return to it.
    // On the first segment `from` stays 0, and on the last `to` stays 0.
    const int segments = changes + 1;
    const float s = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(segments);
    const int k = std::min(static_cast<int>(s), segments - 1);
    const float f = s - static_cast<float>(k);
    auto size = [&](int j) {
        // With 5 changes the points shrink from 5/5 at the first to 1/5 at the last.
        return fadeOut ? static_cast<float>(changes - j + 1) / static_cast<float>(changes) : 1.0f;
    };
    Vec3 from{0}, to{0};
    if (randomness <= 0) {
        // With 3 changes and fadeOut the points are 1, -2/3 and 1/3 on all axes at once, which is
        // the line along the strength.
        if (k >= 1) from = Vec3((k % 2 == 1 ? 1.0f : -1.0f) * size(k));
        if (k + 1 <= changes) to = Vec3(((k + 1) % 2 == 1 ? 1.0f : -1.0f) * size(k + 1));
    } else {
        // Directions live on the unit sphere; sqrt(3) maps the diagonal onto the strength's corner.
        constexpr float kCorner = 1.7320508f;
        Vec3 dir = RandomUnit(seed, 0, 0);
        // Each direction depends on the one before, so the chain is rebuilt from the first point
        // up to the end of the current segment. The same seed gives the same chain on every call,
        // which keeps the path continuous between frames.
        for (int j = 1; j <= k + 1 && j <= changes; ++j) {
            if (j > 1) {
                dir = -dir;
                Vec3 side = glm::cross(dir, RandomUnit(seed, static_cast<std::uint32_t>(j), 2));
                // The random vector was nearly parallel to dir and gives no usable axis. The
                // fallback crosses with up, or with right when dir itself is close to vertical.
                if (glm::dot(side, side) < 1e-8f)
                    side = glm::cross(dir, std::abs(dir.y) < 0.9f ? math::kUp : math::kRight);
                const float angle =
                    (Hash01(seed, static_cast<std::uint32_t>(j), 4) * 2.0f - 1.0f) * randomness;
                // Normalizing stops rounding errors from building up along the chain.
                dir = glm::normalize(math::AngleAxis(angle, side) * dir);
            }
            // A diagonal direction has about 0.577 per axis and reaches 1 on each; a direction
            // straight along x would reach 1.73 and is cut to 1, so no axis exceeds its strength.
            const Vec3 point = glm::clamp(dir * kCorner, Vec3(-1.0f), Vec3(1.0f)) * size(j);
            if (j == k) from = point;
            if (j == k + 1) to = point;
        }
    }
    // The slope is 0 at both ends of a segment, so the item slows into each turn instead of
    // snapping round.
    const float smooth = f * f * (3.0f - 2.0f * f);
    return Mix(from, to, smooth);
}

// Jump: the height above the straight line, `count` arcs of peak 1.
float JumpArc(float e, int count) {
    // With 2 arcs, e = 0.25 gives phase 0.5 and height 1, and e = 0.5 gives phase 1 and height 0,
    // the touchdown between them. Values of e outside 0..1 are clamped, so the arc adds no height
    // there.
    const float phase = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(count);
    const float f =
        phase >= static_cast<float>(count) ? 0.0f : phase - static_cast<float>(static_cast<int>(phase));
    return 4.0f * f * (1.0f - f);
}

// Slerp with the angle taken once when the tween starts.
Quat SlerpPrepared(const Vec4& a, const Vec4& b, float angle, float invSin, float e) {
    // PrepareRotation sets the angle to 0 for nearly equal rotations, where dividing by the sine
    // would be unstable. A plain mix is not unit length, hence the normalize.
    if (angle <= 0) return glm::normalize(ToQuat(Mix(a, b, e)));
    return ToQuat(a * (std::sin((1.0f - e) * angle) * invSin) + b * (std::sin(e * angle) * invSin));
}

// A whole-position move's write: Mix on four lanes at once (the fourth unused), the same values to the bit.
void MovePosition(Transform* t, const Vec4& from, const Vec4& to, bool local, float e) {
    const F4 p = Load<F4>(&from) * Splat(1.0f - e) + Load<F4>(&to) * Splat(e);
    const Vec3 v(p[0], p[1], p[2]);
    if (!local && t->parent())
        t->SetPosition(v);
    else
        t->SetLocalPosition(v);
}

// For a component the tween also ends when its game object is destroyed. An entity that is neither
// a component nor an object gives null, and then the life token alone guards it.
const Object* OwnerObject(const Entity* target) {
    if (auto* c = dynamic_cast<const Component*>(target)) return &c->gameObject();
    return dynamic_cast<const Object*>(target);
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens) Advance(world_.deltaTime());
}

void TweenSystem::Reserve(int tweens, int sequences) {
    // Sequences are accepted for the call's sake; nothing here builds them.
    (void)sequences;
    if (tweens <= 0) return;
    reserved_ = std::max(reserved_, tweens);
    slots_.reserve(static_cast<std::size_t>(reserved_));
    blocks_.reserve((static_cast<std::size_t>(reserved_) + kLanes - 1) / kLanes);
    free_.reserve(static_cast<std::size_t>(reserved_));
    heads_.reserve(static_cast<std::size_t>(reserved_));
    grewPastReserve_ = false;
}

std::uint32_t TweenSystem::Allocate(const TweenSetup& setup, const void* identity) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        cold_.emplace_back();
    }
    ++inUse_;
    if (reserved_ > 0 && inUse_ > reserved_ && !grewPastReserve_) {
        grewPastReserve_ = true;
        Debug::Log("Tweens: more than the " + std::to_string(reserved_) +
                   " reserved are live; the store grows");
    }
    Slot& s = slots_[index];
    s = Slot{};
    s.kind = setup.kind;
    s.vector = setup.vector;
    s.amount = setup.amount;
    s.count = setup.count;
    s.fadeOut = setup.fadeOut;
    s.serial = NewSerial();
    s.state = State::Waiting;
    if (entries_ % kLanes == 0) blocks_.emplace_back();
    const std::size_t pos = entries_++;
    s.pos = static_cast<std::uint32_t>(pos);
    cold_[index].identity = identity;
    SlotAt(pos) = index;
    Elapsed(pos) = 0;
    Duration(pos) = setup.duration;
    InvDuration(pos) = setup.duration > 0 ? 1.0f / setup.duration : 0.0f;
    Target(pos) = nullptr;
    From(pos) = Vec4(0);
    To(pos) = setup.end;
    Refresh(s);
    if (identity) Link(index);
    return index;
}

TweenHandle TweenSystem::AddTransformTween(Transform& target, const TweenSetup& setup) {
    const std::uint32_t index = Allocate(setup, &target);
    Slot& s = slots_[index];
    s.transform = &target;
    Target(s.pos) = &target;
    s.owner = &target.object();
    cold_[index].token = target.object().lifeToken();
    s.token = cold_[index].token.get();
    switch (setup.kind) {
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            To(s.pos) = FromQuat(math::FromEuler(Vec3(setup.end)));
            break;
        case TweenKind::Jump:
        case TweenKind::LocalJump:
            s.count = std::max(1, setup.count);
            break;
        case TweenKind::PunchScale:
            s.count = Swings(setup.count, setup.duration);
            break;
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale:
            s.count = Swings(setup.count, setup.duration);
            s.seed = static_cast<std::uint32_t>(world_.random().Range(0, 0x7FFFFFFF));
            break;
        default:
            break;
    }
    return {index, s.serial};
}

TweenHandle TweenSystem::AddGenericTween(const Entity* target, const void* identity, const TweenSetup& setup,
                                         std::function<Vec4()> get, std::function<void(const Vec4&)> set) {
    const std::uint32_t index = Allocate(setup, identity);
    Slot& s = slots_[index];
    if (setup.kind == TweenKind::Value) From(s.pos) = setup.from;
    Cold& c = cold_[index];
    c.get = std::move(get);
    c.set = std::move(set);
    if (target) {
        c.token = target->lifeToken();
        s.token = c.token.get();
        s.owner = OwnerObject(target);
    }
    return {index, s.serial};
}

// --- handles ---

TweenSystem::Slot* TweenSystem::Find(TweenHandle h) {
    // A killed slot is still found until Compact frees it, which is why callers that care test for
    // Dead themselves.
    if (h.serial() == 0 || h.slot() >= slots_.size()) return nullptr;
    Slot& s = slots_[h.slot()];
    return s.serial == h.serial() && s.state != State::Free ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(TweenHandle h) const {
    return const_cast<TweenSystem*>(this)->Find(h);
}

void TweenSystem::SetEase(TweenHandle h, Ease e) {
    if (Slot* s = Find(h)) {
        s->ease = e;
        Refresh(*s);
    }
}

void TweenSystem::SetDelay(TweenHandle h, float seconds) {
    Slot* s = Find(h);
    // Once the tween has begun its start value is captured, so a delay can no longer apply. While
    // it waits, the new delay replaces what was left of the old one.
    if (!s || s->state != State::Waiting) return;
    s->delay = std::max(0.0f, seconds);
}

void TweenSystem::SetLoops(TweenHandle h, int loops, LoopType type) {
    Slot* s = Find(h);
    if (!s || s->state == State::Dead) return;
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
    Refresh(*s);
}

void TweenSystem::SetCompletion(TweenHandle h, std::function<void()> action) {
    Slot* s = Find(h);
    if (!s || s->state == State::Dead) return;
    cold_[h.slot()].complete = std::move(action);
}

bool TweenSystem::IsActive(TweenHandle h) const {
    const Slot* s = Find(h);
    return s && s->state != State::Dead && TargetAlive(*s);
}

void TweenSystem::Kill(TweenHandle h) {
    Slot* s = Find(h);
    if (s && s->state != State::Dead) MarkDead(*s);
}

// --- kill and query by target ---

bool TweenSystem::TargetAlive(const Slot& s) {
    // The token is tested first because the owner is a raw pointer: once the token reports its
    // target gone, the owner must not be read.
    if (s.token && !s.token->target) return false;
    return !s.owner || !s.owner->destroyed();
}

void TweenSystem::MarkDead(Slot& s) {
    s.state = State::Dead;
    Refresh(s);
    dirty_ = true;
}

void TweenSystem::Refresh(const Slot& s) {
    // Without branches: a ping-pong's way flips at nearly every end of a play, which no predictor follows.
    const bool backward = s.loopType == LoopType::Yoyo && (s.cycle & 1);
    const bool running = s.state == State::Running && s.transform;
    std::int32_t lane = (static_cast<std::int32_t>(s.ease) & kEaseBits) | (backward ? kBackward : 0) |
                        (running ? kRunningTransform : 0);
    if (s.kind == TweenKind::Move) lane |= kPositionMove;
    if (s.kind == TweenKind::LocalMove) lane |= kPositionMove | kLocal;
    Lane(s.pos) = lane;
}

int TweenSystem::Kill(const void* identity) {
    if (!identity) return 0;
    auto it = heads_.find(identity);
    if (it == heads_.end()) return 0;
    int killed = 0;
    for (std::int32_t i = it->second; i >= 0; i = slots_[static_cast<std::size_t>(i)].idNext) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.state == State::Dead) continue;
        // Tweens whose target is already gone are stopped too but not counted, matching what
        // IsTweening reports.
        if (TargetAlive(s)) ++killed;
        MarkDead(s);
    }
    return killed;
}

bool TweenSystem::IsTweening(const void* identity) const {
    if (!identity) return false;
    auto it = heads_.find(identity);
    if (it == heads_.end()) return false;
    for (std::int32_t i = it->second; i >= 0; i = slots_[static_cast<std::size_t>(i)].idNext) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.state != State::Dead && TargetAlive(s)) return true;
    }
    return false;
}

// Puts the slot at the front of its identity's list. The map holds the head's index, and -1 ends
// the list in both directions.
void TweenSystem::Link(std::uint32_t index) {
    Slot& s = slots_[index];
    auto [it, inserted] = heads_.try_emplace(cold_[index].identity, static_cast<std::int32_t>(index));
    s.idPrev = -1;
    s.idNext = -1;
    if (inserted) return;
    s.idNext = it->second;
    slots_[static_cast<std::size_t>(it->second)].idPrev = static_cast<std::int32_t>(index);
    it->second = static_cast<std::int32_t>(index);
}

void TweenSystem::Unlink(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.idPrev >= 0) {
        slots_[static_cast<std::size_t>(s.idPrev)].idNext = s.idNext;
    } else if (s.idNext >= 0) {
        // The slot was the head, so the next one takes over. If it was alone, the map entry goes
        // as well, and a lookup then finds nothing.
        heads_[cold_[index].identity] = s.idNext;
    } else {
        heads_.erase(cold_[index].identity);
    }
    if (s.idNext >= 0) slots_[static_cast<std::size_t>(s.idNext)].idPrev = s.idPrev;
    s.idPrev = s.idNext = -1;
}

// --- the pass ---

void TweenSystem::OnObjectDestroyed(Object& object) {
    Kill(&object.transform());
}

void TweenSystem::OnObjectPurged(Object& object) {
    // Covers tweens keyed on the transform. Generic tweens owned by the object have their own
    // identity and are stopped by TargetAlive at their next step.
    Kill(&object.transform());
}

// Flattened so that the step, the writes and the easing curve are compiled into one loop.
[[gnu::flatten]] void TweenSystem::Advance(float dt) {
    // Tweens added from here on (by completions) first update in the next pass.
    const std::size_t count = entries_;
    for (std::size_t pos = 0; pos < count; pos += kLanes) {
        // The transforms lie scattered over the heap: ask for them a few tweens ahead (a generic tween's
        // null asks for nothing: a prefetch never faults).
        if (pos + kPrefetchAhead + kLanes <= count)
            for (Transform* ahead : blocks_[(pos + kPrefetchAhead) / kLanes].target)
                __builtin_prefetch(ahead);
        if (pos + kLanes <= count && StepFour(pos, dt)) continue;
        // One at a time (one copy of the step for the last few as well, so the loop stays small).
        for (std::size_t k = pos; k < std::min(pos + kLanes, count); ++k) StepOne(k, dt);
    }
    Compact();
}

// The common case, four tweens at once: each a running transform tween inside a play (its object neither
// purged nor marked for destruction: either kills its tweens at once). Nothing it does calls back, so the
// clocks go first and the writes follow in order. False, with nothing done, when any of the four is not.
bool TweenSystem::StepFour(std::size_t pos, float dt) {
    Block& block = blocks_[pos / kLanes];
    const F4 elapsed = Load<F4>(block.elapsed) + Splat(dt);
    const I4 lane = Load<I4>(block.lane);
    if (!All((lane < Splat(0)) & (elapsed + Splat(kEndSlack) < Load<F4>(block.duration)))) return false;
    Store(block.elapsed, elapsed);
    const F4 u = elapsed * Load<F4>(block.invDuration);
    const F4 t = Select((lane & Splat(kBackward)) != Splat(0), Splat(1.0f) - u, u);
    const I4 eases = lane & Splat(kEaseBits);
    F4 e;
    if (!All(eases == Splat(eases[0])) || !EvaluateFour(static_cast<Ease>(eases[0]), t, e))
        for (std::size_t k = 0; k < kLanes; ++k) e[k] = Evaluate(static_cast<Ease>(eases[k]), t[k]);
    if (All((lane & Splat(kPositionMove)) != Splat(0)))
        for (std::size_t k = 0; k < kLanes; ++k)
            MovePosition(block.target[k], block.from[k], block.to[k], lane[k] & kLocal, e[k]);
    else
        for (std::size_t k = 0; k < kLanes; ++k) Write(block.slot[k], e[k], false);
    return true;
}

// One tween: the common case inline, the rest (waiting, the end of a play, generic tweens) in Step.
void TweenSystem::StepOne(std::size_t pos, float dt) {
    const std::uint32_t index = SlotAt(pos);
    const std::int32_t lane = Lane(pos);
    if (lane < 0) {
        const float elapsed = Elapsed(pos) + dt;
        if (elapsed + kEndSlack < Duration(pos)) {
            Elapsed(pos) = elapsed;
            const float u = elapsed * InvDuration(pos);
            const float t = (lane & kBackward) ? 1.0f - u : u;
            Write(index, Evaluate(static_cast<Ease>(lane & kEaseBits), t), false);
            return;
        }
    }
    if (slots_[index].state != State::Dead) Step(index, pos, dt);
}

void TweenSystem::Step(std::uint32_t index, std::size_t pos, float dt) {
    Slot* s = &slots_[index];
    // A running transform tween's target is alive: its object being marked or purged kills the tween at
    // once, and it was alive when the tween began. Only the others look at their token and owner (lines of
    // their own, which the end of every play would otherwise wait for); a waiting tween may have been made
    // on an object already marked.
    if (!(s->state == State::Running && s->transform) && !TargetAlive(*s)) {
        MarkDead(*s);
        return;
    }
    if (s->state == State::Waiting) {
        s->delay -= dt;
        if (s->delay > 0) return;
        dt = -s->delay;
        s->delay = 0;
        s->state = State::Running;
        Refresh(*s);
        Capture(index);
        s = &slots_[index];
        if (s->state == State::Dead) return;
    }
    const bool yoyo = s->loopType == LoopType::Yoyo;
    const float duration = Duration(pos);
    if (duration <= 0) {
        if (s->loops >= 0) {
            Finish(index, yoyo && s->loops % 2 == 0);
        } else {
            Write(index, 1.0f, true);
        }
        return;
    }
    float elapsed = Elapsed(pos) + dt;
    if (elapsed + kEndSlack >= duration) {
        // Plays ended: one, as a turn nearly always finds, needs no division (the quotient of a value in
        // [duration, 2 duration) by duration rounds into [1, 2)).
        const double over = static_cast<double>(elapsed) + kEndSlack;
        const double ended = over >= duration && over < 2.0 * duration ? 1.0 : std::floor(over / duration);
        if (s->loops >= 0 && ended >= static_cast<double>(s->loops - s->cycle)) {
            Finish(index, yoyo && s->loops % 2 == 0);
            return;
        }
        if (s->loops >= 0)
            s->cycle += static_cast<int>(ended);
        else
            s->cycle = (s->cycle + Parity(ended)) & 1;
        elapsed = std::max(0.0f, static_cast<float>(elapsed - ended * duration));
        // Only the way can have changed.
        Lane(pos) = (Lane(pos) & ~kBackward) | (yoyo && (s->cycle & 1) ? kBackward : 0);
    }
    Elapsed(pos) = elapsed;
    const std::int32_t lane = Lane(pos);
    const float u = std::min(elapsed * InvDuration(pos), 1.0f);
    const float e = Evaluate(s->ease, (lane & kBackward) ? 1.0f - u : u);
    if (lane & kPositionMove)
        MovePosition(Target(pos), From(pos), To(pos), lane & kLocal, e);
    else
        Write(index, e, false);
}

void TweenSystem::Capture(std::uint32_t index) {
    Slot& s = slots_[index];
    Transform* t = s.transform;
    Vec4& a = From(s.pos);
    Vec4& b = To(s.pos);
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            a = Vec4(t->position(), 0);
            break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
        case TweenKind::ShakePosition:
            a = Vec4(t->localPosition(), 0);
            break;
        case TweenKind::MoveAxis:
            a.x = t->position()[s.count];
            break;
        case TweenKind::LocalMoveAxis:
            a.x = t->localPosition()[s.count];
            break;
        case TweenKind::Rotate:
            a = FromQuat(t->rotation());
            PrepareRotation(s, a, b);
            break;
        case TweenKind::LocalRotate:
            a = FromQuat(t->localRotation());
            PrepareRotation(s, a, b);
            break;
        case TweenKind::RotateBy:
            a = FromQuat(t->localRotation());
            break;
        case TweenKind::LookAt: {
            const Quat now = t->rotation();
            const Vec3 toPoint = Vec3(b) - t->position();
            a = FromQuat(now);
            b = FromQuat(glm::dot(toPoint, toPoint) < 1e-12f ? now : math::LookRotation(toPoint));
            PrepareRotation(s, a, b);
            break;
        }
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            a = Vec4(t->localScale(), 0);
            break;
        case TweenKind::ScaleAxis:
            a.x = t->localScale()[s.count];
            break;
        case TweenKind::Generic: {
            // The getter may add or kill tweens: read it into a local first.
            const Vec4 start = cold_[index].get ? cold_[index].get() : Vec4(0);
            From(slots_[index].pos) = start;
            break;
        }
        case TweenKind::Value:
            break;
    }
}

void TweenSystem::PrepareRotation(Slot& s, const Vec4& a, Vec4& b) {
    // The shortest way: the goal on the start's side of the sphere. Nearly equal rotations lerp.
    float cosAngle = glm::dot(a, b);
    if (cosAngle < 0) {
        b = -b;
        cosAngle = -cosAngle;
    }
    if (cosAngle > 0.9995f) {
        s.amount = 0;
        return;
    }
    s.amount = std::acos(cosAngle);
    s.vector.x = 1.0f / std::sin(s.amount);
}

void TweenSystem::Finish(std::uint32_t index, bool atStart) {
    Write(index, atStart ? 0.0f : 1.0f, true);
    Slot& s = slots_[index];
    if (s.state == State::Dead) return;  // its own setter killed it
    // Marked dead before the completion runs, so the completion sees this tween as inactive and
    // can start another on the same target.
    MarkDead(s);
    // Moved into a local so that the callable stays put if it adds tweens while running.
    std::function<void()> complete = std::move(cold_[index].complete);
    cold_[index].complete = nullptr;
    if (complete) complete();
}

void TweenSystem::Write(std::uint32_t index, float e, bool exact) {
    Slot& s = slots_[index];
    Transform* t = s.transform;
    const Vec4& from = From(s.pos);
    const Vec4& to = To(s.pos);
    const Vec3 a(from), b(to);
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove:
            MovePosition(t, from, to, s.kind == TweenKind::LocalMove, e);
            break;
        case TweenKind::MoveAxis: {
            Vec3 p = t->position();
            p[s.count] = Mix(from.x, to.x, e);
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalMoveAxis: {
            Vec3 p = t->localPosition();
            p[s.count] = Mix(from.x, to.x, e);
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::Jump:
            t->SetPosition(Mix(a, b, e) + math::kUp * (s.amount * JumpArc(e, s.count)));
            break;
        case TweenKind::LocalJump:
            t->SetLocalPosition(Mix(a, b, e) + math::kUp * (s.amount * JumpArc(e, s.count)));
            break;
        case TweenKind::Rotate:
        case TweenKind::LookAt:
        case TweenKind::LocalRotate: {
            const Quat q =
                exact ? ToQuat(e >= 1.0f ? to : from) : SlerpPrepared(from, to, s.amount, s.vector.x, e);
            if (s.kind == TweenKind::LocalRotate)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
            break;
        }
        case TweenKind::RotateBy:
            t->SetLocalRotation(ToQuat(from) * math::AngleAxis(s.amount * e, s.vector));
            break;
        case TweenKind::Scale:
            t->SetLocalScale(Mix(a, b, e));
            break;
        case TweenKind::ScaleAxis: {
            Vec3 scale = t->localScale();
            scale[s.count] = Mix(from.x, to.x, e);
            t->SetLocalScale(scale);
            break;
        }
        case TweenKind::PunchScale:
            t->SetLocalScale(exact ? a : a + s.vector * PunchShape(e, s.count, s.amount));
            break;
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale: {
            const Vec3 v = exact ? a : a + s.vector * ShakeOffset(e, s.count, s.amount, s.fadeOut, s.seed);
            if (s.kind == TweenKind::ShakePosition)
                t->SetLocalPosition(v);
            else
                t->SetLocalScale(v);
            break;
        }
        case TweenKind::Generic:
        case TweenKind::Value: {
            const Vec4 v = Mix(from, to, e);
            if (cold_[index].set)
                cold_[index].set(v);  // may add or kill tweens: nothing of `s` is read after
            break;
        }
    }
}

void TweenSystem::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    // Callbacks are released after the store is consistent again: their captures may own anything.
    std::vector<Cold> released;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < entries_; ++i) {
        const std::uint32_t index = SlotAt(i);
        Slot& s = slots_[index];
        if (s.state != State::Dead) {
            if (keep != i) {
                SlotAt(keep) = index;
                Elapsed(keep) = Elapsed(i);
                Duration(keep) = Duration(i);
                InvDuration(keep) = InvDuration(i);
                Lane(keep) = Lane(i);
                Target(keep) = Target(i);
                From(keep) = From(i);
                To(keep) = To(i);
                s.pos = static_cast<std::uint32_t>(keep);
            }
            ++keep;
            continue;
        }
        if (cold_[index].identity) Unlink(index);
        s.state = State::Free;
        s.token = nullptr;
        s.owner = nullptr;
        s.transform = nullptr;
        released.push_back(std::move(cold_[index]));
        cold_[index] = Cold{};
        free_.push_back(index);
        --inUse_;
    }
    entries_ = keep;
    blocks_.resize((keep + kLanes - 1) / kLanes);
}

}  // namespace eng
