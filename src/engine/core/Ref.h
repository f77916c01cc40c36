#pragma once
// Handles between scene objects and components. A handle reads as empty once its target has been purged,
// so no reference outlives what it points at; calling through an empty handle stops the program with a
// message.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace eng {

// Shared between a target and every handle to it; `target` is cleared when the target is purged.
struct LifeToken {
    void* target = nullptr;
};

class Entity;

namespace detail {
class RefBase;
// Active while a subtree is cloned: every handle copied meanwhile is recorded so that handles into the
// copied subtree can be pointed at the copies afterwards.
struct CloneRecorder {
    std::vector<RefBase*> refs;
};
extern thread_local CloneRecorder* activeCloneRecorder;

class RefBase {
public:
    RefBase() = default;
    RefBase(std::shared_ptr<LifeToken> token, void* ptr) : token_(std::move(token)), ptr_(ptr) {}
    RefBase(const RefBase& other) : token_(other.token_), ptr_(other.ptr_) { Record(); }
    RefBase& operator=(const RefBase& other) = default;
    RefBase(RefBase&&) noexcept = default;
    RefBase& operator=(RefBase&&) noexcept = default;

    bool alive() const { return token_ && token_->target; }
    void* raw() const { return alive() ? ptr_ : nullptr; }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }
    const std::shared_ptr<LifeToken>& token() const { return token_; }
    // Points this handle at the counterpart of its target, keeping the offset inside the target.
    void Retarget(std::shared_ptr<LifeToken> token, void* oldBase, void* newBase) {
        ptr_ = static_cast<char*>(newBase) + (static_cast<char*>(ptr_) - static_cast<char*>(oldBase));
        token_ = std::move(token);
    }
    bool SameTarget(const RefBase& other) const { return raw() == other.raw(); }

private:
    void Record() {
        if (activeCloneRecorder && token_) activeCloneRecorder->refs.push_back(this);
    }
    std::shared_ptr<LifeToken> token_;
    void* ptr_ = nullptr;
};

[[noreturn]] inline void DeadRef() {
    std::fprintf(stderr, "fatal: call through an empty or destroyed reference\n");
    std::abort();
}
}  // namespace detail

template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in Object.h once Entity is known
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : detail::RefBase(other.token(), static_cast<T*>(other.get())) {
        if (!other.get()) Reset();
    }

    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const {
        T* p = get();
        if (!p) detail::DeadRef();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

// Anything a handle can point at: scene objects and components.
class Entity {
public:
    Entity() : life_(std::make_shared<LifeToken>()) { life_->target = this; }
    // A copy is a new entity with a life of its own.
    Entity(const Entity&) : Entity() {}
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity() { life_->target = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
};

inline const std::shared_ptr<LifeToken>& LifeTokenOf(const Entity* e) {
    return e->lifeToken();
}

template <class T>
Ref<T>::Ref(T* target) : detail::RefBase(target ? LifeTokenOf(target) : nullptr, target) {}

}  // namespace eng
