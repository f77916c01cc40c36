#pragma once
// Scene objects and their transforms. Objects form a tree with ordered children; writes to a transform
// take effect at once and children follow their parent.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {

class Object;
class World;

// Self turns about the object's own axes, World about the fixed scene axes.
enum class Space { Self, World };

class alignas(64) Transform {
public:
    Object& object() const { return *object_; }

    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkStale();
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        MarkStale();
    }
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = math::FromEuler(degrees);
        MarkStale();
    }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkStale();
    }

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    const Mat4& localToWorld() const;
    const Mat4& worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    void LookAt(const Vec3& point, const Vec3& worldUp = math::kUp);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Translate(const Vec3& delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(childCount()); }
    // Becomes the last child of `parent` (nullptr: the scene root), keeping the world pose by default.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view childName) const;  // a direct child by name
    const std::vector<Transform*>& children() const { return children_; }

private:
    friend class Object;
    friend class World;
    // The world pose is kept until this transform or an ancestor changes. Marking one stale marks its
    // subtree too, so a transform whose subtree is already stale costs nothing to mark again, and a leaf
    // is marked without a look at its (empty) list of children.
    void MarkStale() {
        if (worldStale_ && rotationStale_) return;
        worldStale_ = true;
        rotationStale_ = true;
        if (hasChildren_) MarkChildrenStale();
    }
    void MarkChildrenStale();
    // Joins `parent`'s children as the last; leaves them. Every change of a list of children goes
    // through these, which keep the parent's marks of it.
    void AttachTo(Transform& parent);
    void Detach();
    // A pose worked out from the world (SetPosition, SetRotation, Rotate) that comes out as the one the
    // transform has, bit for bit, changes nothing: nothing below it is marked. The local setters write
    // without the comparison, which would cost a tween's write more than the marking it saves.
    template <class V>
    void Write(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        MarkStale();
    }

    // Laid out by use, a cache line each: a write to the local pose (and its stale mark) reads and writes
    // the first line only, a read of a fresh world matrix the first two. Rarely read parts come after.
    Transform* parent_ = nullptr;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable bool worldStale_ = true;
    mutable bool rotationStale_ = true;
    mutable bool inverseStale_ = true;  // also set whenever world_ is worked out again
    bool hasChildren_ = false;          // children_ is not empty
    mutable int siblingIndex_ = 0;      // this transform's place among its siblings, once numbered
    Object* object_ = nullptr;
    alignas(64) mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    std::vector<Transform*> children_;
    mutable bool childOrderStale_ = false;  // children_ changed since their places were numbered
    mutable Mat4 worldInverse_{1};
};

// Declared ahead of Object so that a Ref to a Transform can be built from its object's token, a
// Transform having none of its own.
inline const std::shared_ptr<LifeToken>& LifeTokenOf(const Transform* t);

class Object : public Entity {
public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects lie one after another in the order they are made (a copied subtree is one run), each on
    // whole cache lines, so that a walk of a subtree reads memory nearly in sequence. Made and freed on
    // the world's thread; under AddressSanitizer they come from the global heap.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInTree() const { return activeInTree_; }
    // Changing the flag to the value it already has does nothing.
    void SetActive(bool active);
    // Marked for destruction; stays readable (and alive to handles) until the frame's purge.
    bool destroyed() const { return destroyed_; }

    // On an active object outside a scene build, OnCreate and OnEnable have already run when this
    // returns, so values set on the result come too late for them. OnStart comes later, in the
    // start phase.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponentCopy(const Component& source);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object, then its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->object().GetComponent<T>()) return c;
        return nullptr;
    }
    // This object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !activeInTree_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children_)
            if (auto* c = child->object().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInTree_) return;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children_)
            child->object().GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The ancestor `levels` steps up (1 = parent), or nullptr.
    Object* Ancestor(int levels) const;
    Object* parentObject() const { return transform_.parent_ ? transform_.parent_->object_ : nullptr; }
    Object* Child(int index) const {
        Transform* t = transform_.GetChild(index);
        return t ? t->object_ : nullptr;
    }
    int childCount() const { return transform_.childCount(); }
    // A descendant found by a path of names separated by '/'.
    Object* Find(std::string_view path) const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInTree();

    World* world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
    std::uint64_t order_ = 0;
    std::size_t slot_ = 0;  // its place in the world's list of objects
    // In attach order. Each component is a separate allocation, so pointers to it survive growth
    // of the list.
    std::vector<std::unique_ptr<Component>> components_;
};

inline const std::shared_ptr<LifeToken>& LifeTokenOf(const Transform* t) {
    return t->object().lifeToken();
}

// Defined here because it needs the complete Object. The component must already be attached, since
// object_ is followed unchecked.
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

inline Transform& Component::transform() const {
    return object_->transform();
}
inline World& Component::world() const {
    return object_->world();
}
inline bool Component::isActiveAndEnabled() const {
    return object_ && enabled_ && object_->activeInTree() && !object_->destroyed();
}
inline bool Component::destroyed() const {
    return !object_ || object_->destroyed();
}

}  // namespace eng
