#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace eng {

namespace {

// Elapsed time within this much of the duration counts as the end, so that summed frame steps land on it.
constexpr float kEndSlack = 1e-5f;

// How many tweens ahead of the one stepped the pass asks for a transform.
constexpr std::size_t kPrefetchAhead = 16;

// Serials are unique across worlds, so a handle from another world never reaches a tween here.
std::uint32_t nextSerial = 1;

std::uint32_t NewSerial() {
    if (nextSerial == 0) nextSerial = 1;
    return nextSerial++;
}

Vec4 FromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat ToQuat(const Vec4& v) {
    return {v.w, v.x, v.y, v.z};
}

// a at 0 and exactly b at 1.
Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
    return a * (1.0f - t) + b * t;
}
Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}
float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

float Hash01(std::uint32_t seed, std::uint32_t index, std::uint32_t salt) {
    std::uint32_t h = seed ^ (index * 0x9E3779B9u) ^ (salt * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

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

int Swings(int vibrato, float duration) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Punch: `swings` bumps with shrinking size, the first towards the strength, later ones alternately past
// the start by `elasticity`; 0 at both ends.
float PunchShape(float u, int swings, float elasticity) {
    const float s = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(swings);
    const int k = std::min(static_cast<int>(s), swings - 1);
    const float size = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
    const float sign = (k % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return sign * size * std::sin(3.14159265f * (s - static_cast<float>(k)));
}

// Shake: the offset (each axis within [-1, 1] of the strength) at progress u. The path runs from the start
// through `changes` points and back; each new direction turns away from the reverse of the last one by up
// to `randomness` degrees, so 0 alternates along the strength axis.
Vec3 ShakeOffset(float u, int changes, float randomness, bool fadeOut, std::uint32_t seed) {
    const int segments = changes + 1;
    const float s = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(segments);
    const int k = std::min(static_cast<int>(s), segments - 1);
    const float f = s - static_cast<float>(k);
    auto size = [&](int j) {
        return fadeOut ? static_cast<float>(changes - j + 1) / static_cast<float>(changes) : 1.0f;
    };
    Vec3 from{0}, to{0};
    if (randomness <= 0) {
        if (k >= 1) from = Vec3((k % 2 == 1 ? 1.0f : -1.0f) * size(k));
        if (k + 1 <= changes) to = Vec3(((k + 1) % 2 == 1 ? 1.0f : -1.0f) * size(k + 1));
    } else {
        // Directions live on the unit sphere; sqrt(3) maps the diagonal onto the strength's corner.
        constexpr float kCorner = 1.7320508f;
        Vec3 dir = RandomUnit(seed, 0, 0);
        for (int j = 1; j <= k + 1 && j <= changes; ++j) {
            if (j > 1) {
                dir = -dir;
                Vec3 side = glm::cross(dir, RandomUnit(seed, static_cast<std::uint32_t>(j), 2));
                if (glm::dot(side, side) < 1e-8f)
                    side = glm::cross(dir, std::abs(dir.y) < 0.9f ? math::kUp : math::kRight);
                const float angle =
                    (Hash01(seed, static_cast<std::uint32_t>(j), 4) * 2.0f - 1.0f) * randomness;
                dir = glm::normalize(math::AngleAxis(angle, side) * dir);
            }
            const Vec3 point = glm::clamp(dir * kCorner, Vec3(-1.0f), Vec3(1.0f)) * size(j);
            if (j == k) from = point;
            if (j == k + 1) to = point;
        }
    }
    const float smooth = f * f * (3.0f - 2.0f * f);
    return Mix(from, to, smooth);
}

// Jump: the height above the straight line, `count` arcs of peak 1.
float JumpArc(float e, int count) {
    const float phase = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(count);
    const float f =
        phase >= static_cast<float>(count) ? 0.0f : phase - static_cast<float>(static_cast<int>(phase));
    return 4.0f * f * (1.0f - f);
}

// Slerp with the angle taken once when the tween starts.
Quat SlerpPrepared(const Vec4& a, const Vec4& b, float angle, float invSin, float e) {
    if (angle <= 0) return glm::normalize(ToQuat(Mix(a, b, e)));
    return ToQuat(a * (std::sin((1.0f - e) * angle) * invSin) + b * (std::sin(e * angle) * invSin));
}

const Object* OwnerObject(const Entity* target) {
    if (auto* c = dynamic_cast<const Component*>(target)) return &c->gameObject();
    return dynamic_cast<const Object*>(target);
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
    static_assert(sizeof(Slot) <= 128, "a tween's step data should stay within two cache lines");
}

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
    order_.reserve(static_cast<std::size_t>(reserved_));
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
    s.duration = setup.duration;
    s.invDuration = setup.duration > 0 ? 1.0f / setup.duration : 0.0f;
    s.b = setup.end;
    s.vector = setup.vector;
    s.amount = setup.amount;
    s.count = setup.count;
    s.fadeOut = setup.fadeOut;
    s.serial = NewSerial();
    s.state = State::Waiting;
    cold_[index].identity = identity;
    order_.push_back(index);
    if (identity) Link(index);
    return index;
}

TweenHandle TweenSystem::AddTransformTween(Transform& target, const TweenSetup& setup) {
    const std::uint32_t index = Allocate(setup, &target);
    Slot& s = slots_[index];
    s.transform = &target;
    s.owner = &target.object();
    cold_[index].token = target.object().lifeToken();
    s.token = cold_[index].token.get();
    switch (setup.kind) {
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            s.b = FromQuat(math::FromEuler(Vec3(setup.end)));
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
    if (setup.kind == TweenKind::Value) s.a = setup.from;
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
    if (h.serial() == 0 || h.slot() >= slots_.size()) return nullptr;
    Slot& s = slots_[h.slot()];
    return s.serial == h.serial() && s.state != State::Free ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(TweenHandle h) const {
    return const_cast<TweenSystem*>(this)->Find(h);
}

void TweenSystem::SetEase(TweenHandle h, Ease e) {
    if (Slot* s = Find(h)) s->ease = e;
}

void TweenSystem::SetDelay(TweenHandle h, float seconds) {
    Slot* s = Find(h);
    if (!s || s->state != State::Waiting) return;
    s->delay = std::max(0.0f, seconds);
}

void TweenSystem::SetLoops(TweenHandle h, int loops, LoopType type) {
    Slot* s = Find(h);
    if (!s || s->state == State::Dead) return;
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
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
    if (s.token && !s.token->target) return false;
    return !s.owner || !s.owner->destroyed();
}

void TweenSystem::MarkDead(Slot& s) {
    s.state = State::Dead;
    dirty_ = true;
}

int TweenSystem::Kill(const void* identity) {
    if (!identity) return 0;
    auto it = heads_.find(identity);
    if (it == heads_.end()) return 0;
    int killed = 0;
    for (std::int32_t i = it->second; i >= 0; i = slots_[static_cast<std::size_t>(i)].idNext) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.state == State::Dead) continue;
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
    Kill(&object.transform());
}

// Flattened so that the step, the writes and the easing curve are compiled into one loop.
[[gnu::flatten]] void TweenSystem::Advance(float dt) {
    // Tweens added from here on (by completions) first update in the next pass.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The transforms lie scattered over the heap: ask for one a few tweens ahead.
        if (i + kPrefetchAhead < count)
            if (const Transform* ahead = slots_[order_[i + kPrefetchAhead]].transform)
                __builtin_prefetch(ahead);
        const std::uint32_t index = order_[i];
        Slot& s = slots_[index];
        // The common case inline: a running transform tween inside a play. Its object is neither purged
        // nor marked for destruction (either kills its tweens at once).
        if (s.state == State::Running && s.transform) {
            const float elapsed = s.elapsed + dt;
            if (elapsed + kEndSlack < s.duration) {
                s.elapsed = elapsed;
                const float u = elapsed * s.invDuration;
                const bool backward = s.loopType == LoopType::Yoyo && (s.cycle & 1);
                Write(index, Evaluate(s.ease, backward ? 1.0f - u : u), false);
                continue;
            }
        }
        if (s.state != State::Dead) Step(index, dt);
    }
    Compact();
}

void TweenSystem::Step(std::uint32_t index, float dt) {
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
        Capture(index);
        s = &slots_[index];
        if (s->state == State::Dead) return;
    }
    const bool yoyo = s->loopType == LoopType::Yoyo;
    if (s->duration <= 0) {
        if (s->loops >= 0) {
            Finish(index, yoyo && s->loops % 2 == 0);
        } else {
            Write(index, 1.0f, true);
        }
        return;
    }
    s->elapsed += dt;
    if (s->elapsed + kEndSlack >= s->duration) {
        const double ended = std::floor((static_cast<double>(s->elapsed) + kEndSlack) / s->duration);
        if (s->loops >= 0 && ended >= static_cast<double>(s->loops - s->cycle)) {
            Finish(index, yoyo && s->loops % 2 == 0);
            return;
        }
        if (s->loops >= 0)
            s->cycle += static_cast<int>(ended);
        else
            s->cycle = (s->cycle + Parity(ended)) & 1;
        s->elapsed = std::max(0.0f, static_cast<float>(s->elapsed - ended * s->duration));
    }
    const float u = std::min(s->elapsed * s->invDuration, 1.0f);
    const bool backward = yoyo && (s->cycle & 1);
    Write(index, Evaluate(s->ease, backward ? 1.0f - u : u), false);
}

void TweenSystem::Capture(std::uint32_t index) {
    Slot& s = slots_[index];
    Transform* t = s.transform;
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            s.a = Vec4(t->position(), 0);
            break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
        case TweenKind::ShakePosition:
            s.a = Vec4(t->localPosition(), 0);
            break;
        case TweenKind::MoveAxis:
            s.a.x = t->position()[s.count];
            break;
        case TweenKind::LocalMoveAxis:
            s.a.x = t->localPosition()[s.count];
            break;
        case TweenKind::Rotate:
            s.a = FromQuat(t->rotation());
            PrepareRotation(s);
            break;
        case TweenKind::LocalRotate:
            s.a = FromQuat(t->localRotation());
            PrepareRotation(s);
            break;
        case TweenKind::RotateBy:
            s.a = FromQuat(t->localRotation());
            break;
        case TweenKind::LookAt: {
            const Quat now = t->rotation();
            const Vec3 toPoint = Vec3(s.b) - t->position();
            s.a = FromQuat(now);
            s.b = FromQuat(glm::dot(toPoint, toPoint) < 1e-12f ? now : math::LookRotation(toPoint));
            PrepareRotation(s);
            break;
        }
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            s.a = Vec4(t->localScale(), 0);
            break;
        case TweenKind::ScaleAxis:
            s.a.x = t->localScale()[s.count];
            break;
        case TweenKind::Generic: {
            // The getter may add or kill tweens: read it into a local first.
            const Vec4 start = cold_[index].get ? cold_[index].get() : Vec4(0);
            slots_[index].a = start;
            break;
        }
        case TweenKind::Value:
            break;
    }
}

void TweenSystem::PrepareRotation(Slot& s) {
    // The shortest way: the goal on the start's side of the sphere. Nearly equal rotations lerp.
    float cosAngle = glm::dot(s.a, s.b);
    if (cosAngle < 0) {
        s.b = -s.b;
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
    MarkDead(s);
    std::function<void()> complete = std::move(cold_[index].complete);
    cold_[index].complete = nullptr;
    if (complete) complete();
}

void TweenSystem::Write(std::uint32_t index, float e, bool exact) {
    Slot& s = slots_[index];
    Transform* t = s.transform;
    const Vec3 a(s.a), b(s.b);
    switch (s.kind) {
        case TweenKind::Move:
            if (t->parent())
                t->SetPosition(Mix(a, b, e));
            else
                t->SetLocalPosition(Mix(a, b, e));
            break;
        case TweenKind::LocalMove:
            t->SetLocalPosition(Mix(a, b, e));
            break;
        case TweenKind::MoveAxis: {
            Vec3 p = t->position();
            p[s.count] = Mix(s.a.x, s.b.x, e);
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalMoveAxis: {
            Vec3 p = t->localPosition();
            p[s.count] = Mix(s.a.x, s.b.x, e);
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
                exact ? ToQuat(e >= 1.0f ? s.b : s.a) : SlerpPrepared(s.a, s.b, s.amount, s.vector.x, e);
            if (s.kind == TweenKind::LocalRotate)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
            break;
        }
        case TweenKind::RotateBy:
            t->SetLocalRotation(ToQuat(s.a) * math::AngleAxis(s.amount * e, s.vector));
            break;
        case TweenKind::Scale:
            t->SetLocalScale(Mix(a, b, e));
            break;
        case TweenKind::ScaleAxis: {
            Vec3 scale = t->localScale();
            scale[s.count] = Mix(s.a.x, s.b.x, e);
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
            const Vec4 v = Mix(s.a, s.b, e);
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
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t index = order_[i];
        Slot& s = slots_[index];
        if (s.state != State::Dead) {
            order_[keep++] = index;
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
    order_.resize(keep);
}

}  // namespace eng
