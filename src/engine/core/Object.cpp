/*
 * Keeps the local pose as the source of truth and works out world matrices, rotations and inverses
 * when they are read, parents before children. Changes to the pose or the parent mark the subtree
 * stale, and the next read fills the cached values again. Objects carry a transform and their
 * components; changes to their active state are decided here and carried out by the World, which
 * walks the subtree and calls the hooks.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/Compat.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace eng {

// --- Transform ---

void Transform::MarkChildrenStale() {
    for (Transform* child : children_) child->MarkStale();
}

void Transform::AttachTo(Transform& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
    parent.hasChildren_ = true;
    parent.childOrderStale_ = true;
}

void Transform::Detach() {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->hasChildren_ = !siblings.empty();
    parent_->childOrderStale_ = true;
    parent_ = nullptr;
}

const Mat4& Transform::localToWorld() const {
    // Reading a child brings its ancestors up to date first, so a fresh transform has fresh
    // ancestors. MarkStale relies on this when it stops at a transform that is already stale.
    if (worldStale_) {
        const Mat4 local = math::Compose(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldStale_ = false;
        inverseStale_ = true;
    }
    return world_;
}

const Mat4& Transform::worldToLocal() const {
    const Mat4& world = localToWorld();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldInverse_;
}

Vec3 Transform::position() const {
    // Goes through the parent's matrix, so reading a position does not work out this transform's
    // own matrix.
    return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1)) : localPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    // Brings the world point into the parent's space: under an unrotated, unscaled parent at (10,
    // 0, 0), the point (12, 0, 0) is stored as (2, 0, 0).
    Write(localPosition_, parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

Quat Transform::rotation() const {
    if (rotationStale_) {
        // Rotations are combined apart from the matrices, so scale on an ancestor does not get
        // into the result.
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationStale_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    Write(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

void Transform::LookAt(const Vec3& point, const Vec3& worldUp) {
    const Vec3 d = point - position();
    // A point this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the other branch
        // multiplies the world rotation on the left and so turns about the world's axes.
        Write(localRotation_, glm::normalize(localRotation_ * r));
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const Vec3& euler, Space space) {
    const Quat r = math::FromEuler(euler);
    if (space == Space::Self) {
        Write(localRotation_, glm::normalize(localRotation_ * r));
    } else {
        SetRotation(r * rotation());
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
    return object_->world().SiblingOrder(*object_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so that the end is a valid place: with four siblings, three are
    // left here and index 3 puts this one last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    parent_->childOrderStale_ = true;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->object_->name() == childName) return c;
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("SetParent: an object cannot become a child of its own descendant");
        return;
    }
    World& world = object_->world();
    // The world pose must be read before the links change, since it is worked out through parent_.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Mat4 oldParentWorld = parent_ ? parent_->localToWorld() : Mat4(1);

    if (parent_)
        Detach();
    else
        world.RemoveRoot(*object_);
    if (newParent)
        AttachTo(*newParent);
    else
        world.AddRoot(*object_);
    // Needed even when the pose is kept: Write skips the mark if the new local value equals the
    // old one, yet the cached world values belong to the former parent.
    MarkStale();

    if (keepWorldPose) {
        // Scale: keep the world scale as far as an axis-aligned scale can.
        const Mat4 newParentWorld = parent_ ? parent_->localToWorld() : Mat4(1);
        // The length of a matrix column is the world scale along that axis.
        const Vec3 oldParentScale(glm::length(Vec3(oldParentWorld[0])), glm::length(Vec3(oldParentWorld[1])),
                                  glm::length(Vec3(oldParentWorld[2])));
        const Vec3 newParentScale(glm::length(Vec3(newParentWorld[0])), glm::length(Vec3(newParentWorld[1])),
                                  glm::length(Vec3(newParentWorld[2])));
        // A local scale of 2 under a parent of scale 3 becomes 2 * 3 / 2 = 3 under a parent of
        // scale 2. An axis on which the new parent is almost flat keeps its local scale, which
        // avoids dividing by zero. No mark is needed, as the transform is still stale from above.
        for (int i = 0; i < 3; ++i)
            if (newParentScale[i] > 1e-6f)
                localScale_[i] = localScale_[i] * oldParentScale[i] / newParentScale[i];
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    object_->RefreshActiveInTree();
}

// --- Object ---

namespace {
BlockPool& ObjectBlocks() {
    // The pool is never deleted, so it still exists for objects freed while statics are being
    // destroyed.
    static BlockPool* pool = new BlockPool(sizeof(Object), 1, 64 * 1024, alignof(Object));
    return *pool;
}
}  // namespace

void* Object::operator new(std::size_t size, std::align_val_t align) {
    // Blocks fit exactly one Object, so a larger derived class goes to the heap. Operator delete
    // must make the same test, or memory would go back to the wrong place.
    if (kAddressSanitizer || size != sizeof(Object)) return ::operator new(size, align);
    return ObjectBlocks().Take(0);
}

void Object::operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {
    if (kAddressSanitizer || size != sizeof(Object)) {
        ::operator delete(memory, size, align);
        return;
    }
    ObjectBlocks().GiveBack(memory, 0);
}

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    transform_.object_ = this;
}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInTree();
}

void Object::RefreshActiveInTree() {
    // A root counts as having an active parent.
    const bool parentActive = transform_.parent_ ? transform_.parent_->object_->activeInTree_ : true;
    const bool now = activeSelf_ && parentActive && !destroyed_;
    if (now == activeInTree_) return;
    if (now)
        world_->ActivateSubtree(*this);
    else
        world_->DeactivateSubtree(*this);
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // Objects and components draw from one counter, so order_ gives creation order across both and
    // no two share a value.
    c.order_ = world_->nextOrder_++;
    world_->ListComponent(c);
    components_.push_back(std::move(component));
    // On an active object OnCreate and OnEnable may run before this returns. On an inactive one
    // they wait for ActivateSubtree, and during a build for the end of BuildScene.
    if (activeInTree_ && !world_->building_) {
        std::vector<Component*> one{&c};
        world_->ActivateComponents(one);
    }
}

Component& Object::AddComponentCopy(const Component& source) {
    auto copy = source.CloneComponent();
    Component& c = *copy;
    Attach(std::move(copy));
    return c;
}

Object* Object::Ancestor(int levels) const {
    const Transform* t = &transform_;
    // Zero levels give this object itself; climbing past the root gives nullptr.
    for (int i = 0; i < levels && t; ++i) t = t->parent_;
    return t ? t->object_ : nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    // Takes one name per turn: "a/b/c" looks for the child "a" and goes on with "b/c" below it. An
    // empty path gives this object, and a name that is not found ends the loop with nullptr.
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* next = current->transform_.Find(part);
        current = next ? next->object_ : nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

}  // namespace eng
