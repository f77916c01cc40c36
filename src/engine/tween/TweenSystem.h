#pragma once
// The tween pass: every live tween advances once per frame in the tween phase, in creation order, on game
// time. Tweens live in a pooled store of plain data that handles name, and what the pass reads in blocks of
// four in creation order: four running tweens at a time step their clocks together, then write in order.
// Transform tweens write by a switch on their kind, and only generic tweens (UI fill, colour, material
// floats...) call back into other modules.
//
// A tween keeps its target's life token: once the target is purged or marked destroyed (itself or an
// ancestor), the tween is dropped without its completion. Tweens on a transform go as soon as its object is
// marked, so the step never looks at the object.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

enum class TweenKind : std::uint8_t {
    Move,  // world position
    LocalMove,
    MoveAxis,  // one axis of the world position
    LocalMoveAxis,
    Jump,  // world position, straight line plus arcs
    LocalJump,
    Rotate,  // world rotation to an Euler goal, shortest way
    LocalRotate,
    RotateBy,  // local rotation plus an angle about a local axis
    LookAt,    // world rotation facing a point, goal taken when it starts
    Scale,     // local scale
    ScaleAxis,
    PunchScale,     // local scale, out and back to the start
    ShakePosition,  // local position, random offsets back to the start
    ShakeScale,
    Generic,  // a property read and written through callbacks
    Value,    // a plain number from a fixed start
};

// What a tween function asks for; fields its kind does not use are ignored.
struct TweenSetup {
    TweenKind kind = TweenKind::Move;
    float duration = 0;
    Vec4 end{0};       // end value; Euler goal of rotations; look point; colour
    Vec4 from{0};      // start of a Value tween
    Vec3 vector{0};    // rotate-by axis; punch and shake strength
    float amount = 0;  // jump height; rotate-by degrees; punch elasticity; shake randomness (degrees)
    int count = 0;     // jump count; vibrato; axis index (0..2) of single-axis tweens
    bool fadeOut = true;
};

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void OnPhase(FramePhase phase) override;
    // Tweens on the transform of an object marked for destruction go at once; those of a purged one too.
    void OnObjectDestroyed(Object& object) override;
    void OnObjectPurged(Object& object) override;
    // One tween pass by `deltaTime` seconds.
    void Advance(float deltaTime);

    TweenHandle AddTransformTween(Transform& target, const TweenSetup& setup);
    // `target` is what must outlive the tween (may be null for a free value); `identity` is what kill and
    // query compare with (null: only its handle reaches it).
    TweenHandle AddGenericTween(const Entity* target, const void* identity, const TweenSetup& setup,
                                std::function<Vec4()> get, std::function<void(const Vec4&)> set);

    int Kill(const void* identity);
    bool IsTweening(const void* identity) const;
    // A capacity hint: the store is allocated now and grows past it (logged once).
    void Reserve(int tweens, int sequences);
    int liveCount() const { return inUse_; }

    // Used by TweenHandle.
    void SetEase(TweenHandle h, Ease e);
    void SetDelay(TweenHandle h, float seconds);
    void SetLoops(TweenHandle h, int loops, LoopType type);
    void SetCompletion(TweenHandle h, std::function<void()> action);
    bool IsActive(TweenHandle h) const;
    void Kill(TweenHandle h);

private:
    enum class State : std::uint8_t { Free, Waiting, Running, Dead };

    // One tween's data, at a stable place a handle names; its clock, start and end live in the pass's block
    // entry at `pos`. What the end of a play reads comes first, within 32 bytes that never straddle a line.
    struct alignas(32) Slot {
        Transform* transform = nullptr;  // null for generic tweens
        State state = State::Free;
        TweenKind kind = TweenKind::Move;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Yoyo;
        bool fadeOut = true;
        int cycle = 0;          // plays finished (forever: only its parity)
        std::uint32_t pos = 0;  // its place in the pass's order while live
        int loops = 1;          // plays in all; < 0 forever
        float delay = 0;
        std::uint32_t serial = 0;
        std::uint32_t seed = 0;
        const Object* owner = nullptr;  // its destroyed flag ends the tween; null for free values
        Vec3 vector{0};
        float amount = 0;
        int count = 0;
        std::int32_t idPrev = -1, idNext = -1;  // the list of tweens sharing `identity`
        LifeToken* token = nullptr;             // the target's life; null when nothing must outlive the tween
    };
    static constexpr std::size_t kLanes = 4;
    // Four tweens' pass data, lane by lane: the clock, the lane word (ease, way, what it writes and whether
    // it is a running transform tween), the slot, target, start and end, so that a position move's step and
    // write read no slot.
    struct Block {
        float elapsed[kLanes];
        float duration[kLanes];
        float invDuration[kLanes];
        std::int32_t lane[kLanes];
        std::uint32_t slot[kLanes];
        Transform* target[kLanes];
        Vec4 from[kLanes];  // start and end (rotations as quaternion x, y, z, w)
        Vec4 to[kLanes];
    };
    // What the step does not touch, kept at stable addresses so that a callback may add tweens.
    struct Cold {
        std::shared_ptr<LifeToken> token;
        const void* identity = nullptr;
        std::function<void()> complete;
        std::function<Vec4()> get;
        std::function<void(const Vec4&)> set;
    };

    float& Elapsed(std::size_t pos) { return blocks_[pos / kLanes].elapsed[pos % kLanes]; }
    float& Duration(std::size_t pos) { return blocks_[pos / kLanes].duration[pos % kLanes]; }
    float& InvDuration(std::size_t pos) { return blocks_[pos / kLanes].invDuration[pos % kLanes]; }
    std::int32_t& Lane(std::size_t pos) { return blocks_[pos / kLanes].lane[pos % kLanes]; }
    std::uint32_t& SlotAt(std::size_t pos) { return blocks_[pos / kLanes].slot[pos % kLanes]; }
    Transform*& Target(std::size_t pos) { return blocks_[pos / kLanes].target[pos % kLanes]; }
    Vec4& From(std::size_t pos) { return blocks_[pos / kLanes].from[pos % kLanes]; }
    Vec4& To(std::size_t pos) { return blocks_[pos / kLanes].to[pos % kLanes]; }

    std::uint32_t Allocate(const TweenSetup& setup, const void* identity);
    Slot* Find(TweenHandle h);
    const Slot* Find(TweenHandle h) const;
    static bool TargetAlive(const Slot& s);
    void MarkDead(Slot& s);
    void Link(std::uint32_t index);
    void Unlink(std::uint32_t index);
    void Refresh(const Slot& s);
    bool StepFour(std::size_t pos, float dt);
    void StepOne(std::size_t pos, float dt);
    void Step(std::uint32_t index, std::size_t pos, float dt);
    void Capture(std::uint32_t index);
    void Finish(std::uint32_t index, bool atStart);
    void Write(std::uint32_t index, float eased, bool exact);
    static void PrepareRotation(Slot& s, const Vec4& a, Vec4& b);
    void Compact();

    World& world_;
    std::vector<Slot> slots_;
    std::deque<Cold> cold_;
    // The pass's data, one entry per live tween in creation order (compaction moves entries down), four
    // entries to a block so that the pass reads one stream and steps four clocks at once.
    std::vector<Block> blocks_;
    std::size_t entries_ = 0;
    std::vector<std::uint32_t> free_;
    std::unordered_map<const void*, std::int32_t> heads_;
    int inUse_ = 0;
    int reserved_ = 0;
    bool grewPastReserve_ = false;
    bool dirty_ = false;
};

}  // namespace eng
