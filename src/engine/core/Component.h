#pragma once
// The base of every scene component, with its lifecycle hooks.
//
// Order: OnCreate once at the object's first activation (enabled or not), OnEnable each time it becomes
// enabled and active, OnStart once in the first start phase after that (never inside the call that created
// it), then OnUpdate / OnLateUpdate every frame while enabled and active, OnDisable when that ends, and
// OnDestroy at the purge. Components are copied when a template is cloned: keep them copyable, with handles
// (Ref) as members; handles into the cloned subtree are pointed at the copies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace eng {

class Object;
class Transform;
class World;
class Collider;

class Component : public Entity {
public:
    Component() = default;
    Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Components live in the component pool, close to the ones made just before them.
    static void* operator new(std::size_t size) {
        return kPooledComponents ? ComponentPool::Allocate(size) : ::operator new(size);
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        if (kPooledComponents)
            ComponentPool::Free(memory, size);
        else
            ::operator delete(memory, size);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(memory, size, align);
    }

    Object& gameObject() const { return *object_; }
    // These four are defined with Object (Object.h), which the code that calls them includes.
    inline Transform& transform() const;
    inline World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;
    inline bool destroyed() const;

    // Runs the routine at once up to its first wait. On a component that is not active and enabled it
    // does nothing (and logs an error): the handle reads as not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Lower runs earlier in creation, start, update and late update; singletons use negative values.
    virtual int ExecutionOrder() const { return 0; }
    virtual std::string_view TypeName() const { return "Component"; }

    // Lifecycle hooks, called by the engine.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // Not overridden, a hook runs once: the component then leaves that pass for good.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnGui();
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // An animation event on this object's animator; returns whether this component handles `name`.
    virtual bool OnAnimationEvent(std::string_view name, int argument) { return false; }

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsGui_ = true;
    bool inUpdateList_ = false;     // started, enabled and active: the passes call it
    std::uint8_t listedIn_ = 0;     // the update lists that hold it (one bit each)
    int listedExecutionOrder_ = 0;  // its execution order when it joined them, its place among them
    std::uint64_t order_ = 0;       // creation sequence, for stable ordering
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Derive gameplay components from Behaviour<YourClass> so the engine can copy them from templates.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

namespace detail {
// The dynamic types one target type has been asked about, by type_info, each with its answer: open
// addressing over a fixed table (a full table asks dynamic_cast every time). Should one type have two
// type_info objects, each is kept apart and both answers are right. Components are looked at on the
// world's thread only.
struct CastMemo {
    static constexpr int kBits = 6;
    static constexpr std::size_t kSlots = std::size_t{1} << kBits;
    const std::type_info* types[kSlots];
    bool answers[kSlots];
};
template <class T>
inline CastMemo castMemo{};
}  // namespace detail

// `c` as a T (its type or a type derived from it), or nullptr: what dynamic_cast answers, asked once per
// dynamic type and then remembered, because a dynamic_cast compares type names along the class tree and
// the lookups by type ask it of every component they pass.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        detail::CastMemo& memo = detail::castMemo<T>;
        const std::type_info* type = &typeid(*c);
        constexpr std::size_t kMask = detail::CastMemo::kSlots - 1;
        const std::uint64_t hash = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull;
        std::size_t slot = static_cast<std::size_t>(hash >> (64 - detail::CastMemo::kBits));
        for (std::size_t probe = 0; probe < detail::CastMemo::kSlots; ++probe, slot = (slot + 1) & kMask) {
            if (memo.types[slot] == type) return memo.answers[slot] ? static_cast<T*>(c) : nullptr;
            if (!memo.types[slot]) {
                T* cast = dynamic_cast<T*>(c);
                memo.types[slot] = type;
                memo.answers[slot] = cast != nullptr;
                return cast;
            }
        }
    }
    return dynamic_cast<T*>(c);
}

}  // namespace eng
