/*
 * Owns the objects of a world and drives them through its frames. Creating, cloning and scene
 * building put objects into the tree; activation then calls OnCreate and OnEnable and queues the
 * first start, after which a component joins the sorted lists that the update, late update and GUI
 * passes run over. Components that join or leave during a pass are noted and settled before the
 * next one. Destroying marks and queues, while Purge runs the last hooks, empties the handles and
 * frees the memory at set points of the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/save/PreferenceStore.h"

namespace eng {

namespace detail {
// Null except while InstantiateAt copies a subtree, so ordinary handle copies are not recorded.
thread_local CloneRecorder* activeCloneRecorder = nullptr;
}

namespace {
World* currentWorld = nullptr;

// Asking for the component a few places ahead while this one runs keeps a long list from waiting on
// memory at every step, wherever the pool put the components.
constexpr std::size_t kPrefetchAhead = 24;

bool ByPriority(const Component* a, const Component* b) {
    const int pa = a->ExecutionOrder(), pb = b->ExecutionOrder();
    if (pa != pb) return pa < pb;
    // Equal priorities compare as equal, so the stable sorts that use this keep such components in
    // the order they were gathered.
    return false;
}
}  // namespace

World::World() : routines_(*this) {
    MakeCurrent();
}

World::~World() {
    // Tear down without hooks: handles read as empty from here on.
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            c->lifeToken()->target = nullptr;
        }
        o->lifeToken()->target = nullptr;
    }
    // Systems are released here, while the objects still have their memory.
    systems_.clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) {
        std::fprintf(stderr, "fatal: no world is current\n");
        std::abort();
    }
    return *currentWorld;
}
World* World::CurrentOrNull() {
    return currentWorld;
}
void World::MakeCurrent() {
    currentWorld = this;
}

// --- objects ---

Object& World::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    // slot_ must match the object's index in objects_, because ReleaseObjects finds it by that
    // number.
    o.slot_ = objects_.size() - 1;
    o.order_ = nextOrder_++;
    if (parent)
        o.transform_.AttachTo(parent->transform_);
    else
        AddRoot(o);
    const bool parentActive = parent ? parent->activeInTree_ : true;
    // Set directly, since a new object has no components or children to activate. Systems get no
    // OnActiveChanged for it.
    o.activeInTree_ = parentActive && o.activeSelf_;
    return o;
}

Object& World::templates() {
    if (!templates_) {
        // The root is inactive, so what is placed under it stays inactive and runs no hooks until
        // it is cloned elsewhere; being persistent, it outlives scene loads.
        templates_ = &CreateObject("Templates");
        templates_->SetActive(false);
        templates_->persistent_ = true;
    }
    return *templates_;
}

void World::MarkPersistent(Object& root) {
    // LoadSceneNow looks at the flag on roots alone, so it has to be set on the topmost ancestor.
    Object* top = &root;
    while (top->parentObject()) top = top->parentObject();
    top->persistent_ = true;
}

// Copies depth first and leaves activeInTree_ false throughout, so no activation hooks run here.
// Objects and components are copied in the order of the source, which lets InstantiateAt match
// components by index.
Object& World::CloneTree(const Object& source, Object* parent,
                         std::vector<std::pair<Object*, Object*>>& pairs) {
    objects_.push_back(std::make_unique<Object>(*this, source.name_));
    Object& o = *objects_.back();
    o.slot_ = objects_.size() - 1;
    o.order_ = nextOrder_++;
    o.tag_ = source.tag_;
    o.layer_ = source.layer_;
    o.activeSelf_ = source.activeSelf_;
    o.transform_.localPosition_ = source.transform_.localPosition_;
    o.transform_.localRotation_ = source.transform_.localRotation_;
    o.transform_.localScale_ = source.transform_.localScale_;
    if (parent) o.transform_.AttachTo(parent->transform_);
    pairs.emplace_back(const_cast<Object*>(&source), &o);
    for (auto& c : source.components_) {
        auto copy = c->CloneComponent();
        // Does the work of Attach by hand, without its activation step.
        copy->object_ = &o;
        copy->order_ = nextOrder_++;
        ListComponent(*copy);
        o.components_.push_back(std::move(copy));
    }
    for (Transform* child : source.transform_.children_) CloneTree(*child->object_, &o, pairs);
    return o;
}

Object& World::Instantiate(const Object& source, Object* parent) {
    return InstantiateAt(source, parent, nullptr);
}

Object& World::Instantiate(const Object& source, const Vec3& position, const Quat& rotation, Object* parent) {
    const std::pair<Vec3, Quat> pose{position, rotation};
    return InstantiateAt(source, parent, &pose);
}

Object& World::InstantiateAt(const Object& source, Object* parent, const std::pair<Vec3, Quat>* worldPose) {
    detail::CloneRecorder recorder;
    // Kept and put back afterwards, so that an Instantiate made while another is copying does not
    // end the outer recording.
    auto* previous = detail::activeCloneRecorder;
    detail::activeCloneRecorder = &recorder;
    std::vector<std::pair<Object*, Object*>> pairs;
    // Cloned without a parent: attaching the copy first would, for a parent inside the source,
    // lengthen a list of children that CloneTree is still walking.
    Object& root = CloneTree(source, nullptr, pairs);
    detail::activeCloneRecorder = previous;

    // Handles into the copied subtree now point at the copies; others keep their targets.
    std::unordered_map<void*, Entity*> map;
    for (auto& [from, to] : pairs) {
        // Keys are Entity addresses because that is what a life token stores in its target; a
        // component's own address could differ from it.
        map[static_cast<Entity*>(from)] = to;
        for (std::size_t i = 0; i < from->components_.size(); ++i)
            map[static_cast<Entity*>(from->components_[i].get())] = to->components_[i].get();
    }
    for (detail::RefBase* ref : recorder.refs) {
        if (!ref->alive()) continue;
        void* oldTarget = ref->token()->target;
        auto it = map.find(oldTarget);
        // Both bases are Entity addresses, so a handle that pointed 16 bytes past the old one
        // points 16 bytes past the new one.
        if (it != map.end()) ref->Retarget(it->second->lifeToken(), oldTarget, it->second);
    }

    // Place it before activation so that creation hooks see the final pose.
    if (parent)
        root.transform_.AttachTo(parent->transform_);
    else
        AddRoot(root);
    // A world pose read while the copy had no parent would lack the parent's part.
    root.transform_.MarkStale();
    if (worldPose) {
        root.transform_.SetPosition(worldPose->first);
        root.transform_.SetRotation(worldPose->second);
    }
    // The copy is still inactive at this point, so if it should be active its hooks run before
    // Instantiate returns.
    root.RefreshActiveInTree();
    return root;
}

// Lists an object before its children, an order ActivateSubtree depends on.
void World::CollectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.children_) CollectSubtree(*child->object_, out);
}

void World::AddRoot(Object& object) {
    roots_.push_back(&object);
    rootOrderStale_ = true;
}
void World::RemoveRoot(Object& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
    rootOrderStale_ = true;
}

// --- components by type ---

std::size_t World::NextTypeListId() {
    // Counts up from 0 for the whole process, so one id can serve as the index into typeLists_ of
    // any world.
    static std::size_t next = 0;
    return next++;
}

World::TypeList& World::TypeListAt(std::size_t id, bool (*matches)(const Component&)) const {
    if (id < typeLists_.size() && typeLists_[id]) return *typeLists_[id];
    // Ids in between that have not been asked for yet stay null and are filled on their first
    // request.
    if (id >= typeLists_.size()) typeLists_.resize(id + 1);
    // First asked for: gather what exists, on every object; from here on additions and purges keep it.
    auto list = std::make_unique<TypeList>();
    list->matches = matches;
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (matches(*c)) list->members.push_back(c.get());
    liveTypeLists_.push_back(list.get());
    listsOfType_.clear();  // each dynamic type's lists are worked out again with this one among them
    typeLists_[id] = std::move(list);
    return *typeLists_[id];
}

const std::vector<World::TypeList*>& World::ListsOf(const Component& c) const {
    // The matching is done once per dynamic type, on its first component; later ones of that type
    // find the answer here. It holds until TypeListAt adds a list and clears the cache.
    auto [it, added] = listsOfType_.try_emplace(std::type_index(typeid(c)));
    if (added)
        for (TypeList* list : liveTypeLists_)
            if (list->matches(c)) it->second.push_back(list);
    return it->second;
}

void World::ListComponent(Component& c) {
    for (TypeList* list : ListsOf(c)) list->members.push_back(&c);
}

void World::UnlistComponent(Component& c) {
    for (TypeList* list : ListsOf(c)) std::erase(list->members, &c);
}

int World::SiblingOrder(const Object& o) const {
    if (const Transform* parent = o.transform_.parent_) {
        // The first question after a change numbers the whole list; until the next change the
        // answer is a plain read.
        if (parent->childOrderStale_) {
            for (std::size_t i = 0; i < parent->children_.size(); ++i)
                parent->children_[i]->siblingIndex_ = static_cast<int>(i);
            parent->childOrderStale_ = false;
        }
    } else if (rootOrderStale_) {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            roots_[i]->transform_.siblingIndex_ = static_cast<int>(i);
        rootOrderStale_ = false;
    }
    return o.transform_.siblingIndex_;
}

// Whether `a` comes before `b` in a depth-first walk of the tree (an ancestor before its descendants).
bool World::SceneBefore(const Object* a, int depthA, const Object* b, int depthB) const {
    // Lifts the deeper object to the level of the other. Meeting the other on the way means it is
    // an ancestor, and an ancestor comes first.
    for (; depthA > depthB; --depthA)
        if ((a = a->parentObject()) == b) return false;
    for (; depthB > depthA; --depthB)
        if ((b = b->parentObject()) == a) return true;
    if (a == b) return false;
    // Both climb together until they share a parent, which is null for two roots; the order of
    // those two siblings then decides. Cousins A/x and B/y are thus compared as A and B.
    while (a->parentObject() != b->parentObject()) {
        a = a->parentObject();
        b = b->parentObject();
    }
    return SiblingOrder(*a) < SiblingOrder(*b);
}

namespace {
// The depth of an object that a walk of the active tree reaches, or -1 for one it does not: inactive,
// destroyed, under such an object, or not yet placed in the tree.
int ReachedDepth(const Object& object) {
    // A root gives 1 and its child 2. SceneBefore uses just the difference between two depths, so
    // the starting value does not matter.
    int depth = 0;
    for (const Object* o = &object; o; o = o->parentObject(), ++depth)
        if (!o->activeInTree() || o->destroyed()) return -1;
    return depth;
}
}  // namespace

void World::ListedInSceneOrder(const TypeList& list, std::vector<Component*>& out) const {
    struct Found {
        Component* component;
        int depth;
    };
    // Kept between calls so that repeated queries reuse its memory.
    thread_local std::vector<Found> found;
    found.clear();
    for (Component* c : list.members)
        if (const int depth = ReachedDepth(*c->object_); depth >= 0) found.push_back({c, depth});
    // Depths were stored above so that the comparisons need not climb to the root again to find
    // them. Components of one object go by order_, the order they were attached in.
    std::sort(found.begin(), found.end(), [this](const Found& a, const Found& b) {
        const Object* oa = a.component->object_;
        const Object* ob = b.component->object_;
        if (oa == ob) return a.component->order_ < b.component->order_;
        return SceneBefore(oa, a.depth, ob, b.depth);
    });
    out.clear();
    for (const Found& f : found) out.push_back(f.component);
}

// Finds the component that ListedInSceneOrder would put first, in one scan and without sorting.
// Gives nullptr when the walk reaches none.
Component* World::FirstListed(const TypeList& list) const {
    Component* first = nullptr;
    int firstDepth = 0;
    for (Component* c : list.members) {
        const int depth = ReachedDepth(*c->object_);
        if (depth < 0) continue;
        const bool before = !first ? true
                            : c->object_ == first->object_
                                ? c->order_ < first->order_
                                : SceneBefore(c->object_, depth, first->object_, firstDepth);
        if (before) {
            first = c;
            firstDepth = depth;
        }
    }
    return first;
}

Object* World::FindObject(std::string_view name) const {
    Object* found = nullptr;
    ForEachActive([&](Object& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

void World::ForEachActive(const std::function<bool(Object&)>& visit) const {
    // Pushed in reverse so that the first is popped first: of roots A and B, A and its whole
    // subtree are visited before B.
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Skipping an object here skips its subtree too, since its children are never pushed.
        if (!o->activeInTree_ || o->destroyed_) continue;
        // The visitor returns false to end the walk, as FindObject does once it has a match.
        if (!visit(*o)) return;
        auto& children = o->transform_.children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->object_);
    }
}

// --- activation ---

void World::ActivateSubtree(Object& root) {
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*> toActivate;
    for (Object* o : subtree) {
        // The parent was listed earlier, so its flag is already up to date. Objects below one that
        // is switched off itself therefore stay inactive.
        const bool parentActive =
            o->transform_.parent_ ? o->transform_.parent_->object_->activeInTree_ : true;
        const bool now = o->activeSelf_ && parentActive && !o->destroyed_;
        if (now == o->activeInTree_ || !now) continue;
        o->activeInTree_ = true;
        for (auto* s : systemOrder_) s->OnActiveChanged(*o, true);
        for (auto& c : o->components_) toActivate.push_back(c.get());
    }
    // Flags and systems are up to date, but component hooks wait: BuildScene gathers the
    // components not yet created when the build is over.
    if (building_) return;
    ActivateComponents(toActivate);
}

void World::ActivateComponents(std::vector<Component*>& components) {
    std::stable_sort(components.begin(), components.end(), ByPriority);
    // Held as handles, because a hook may lead to the purge of a component further along; its
    // handle then reads as empty.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (auto& ref : refs) {
        Component* c = ref.get();
        // An earlier hook in this loop may have deactivated or destroyed the object.
        if (!c || !c->object_->activeInTree_ || c->object_->destroyed_) continue;
        if (!c->created_) {
            // Set before the call, so that an activation set off from inside OnCreate does not run
            // it a second time.
            c->created_ = true;
            c->OnCreate();
        }
        // Checked afresh because OnCreate may have disabled the component, switched off its object
        // or already led to its being enabled.
        if (ref && c->enabled_ && c->object_->activeInTree_ && !c->live_) EnableComponent(*c);
    }
}

void World::DeactivateSubtree(Object& root) {
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    for (Object* o : subtree) {
        if (!o->activeInTree_) continue;
        // The flag falls before OnDisable runs, so the hook sees its object as inactive.
        o->activeInTree_ = false;
        for (auto* s : systemOrder_) s->OnActiveChanged(*o, false);
        for (auto& c : o->components_)
            if (c->live_) DisableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    // A component that has not started waits for StartPhase, which enters it into the update lists
    // after OnStart. One that has started joins again right after OnEnable.
    if (!c.started_) QueueStart(c);
    c.OnEnable();
    // OnEnable may have disabled the component again, hence the second look at live_.
    if (c.started_ && c.live_) RegisterUpdate(c);
}

void World::DisableComponent(Component& c) {
    if (!c.live_) return;
    // created_ and started_ are left alone, so enabling the component again runs OnEnable but
    // neither OnCreate nor OnStart.
    c.live_ = false;
    c.StopAllRoutines();
    if (c.inUpdateList_) {
        c.inUpdateList_ = false;
        LeaveUpdateLists(c);
    }
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    // A plain pointer, so Purge must take dying components off this queue before their memory is
    // freed.
    startQueue_.push_back(&c);
}

void World::RegisterUpdate(Component& c) {
    if (c.inUpdateList_) return;
    c.inUpdateList_ = true;
    if (iterating_) {  // joins the lists between phases, never in the middle of one
        pendingUpdates_.emplace_back(c);
        updateListsDirty_ = true;
        return;
    }
    InsertUpdate(c);
}

// Takes its place in each list whose pass it has. Outside a pass only: a pass's members never move.
void World::InsertUpdate(Component& c) {
    // The order is read while the component is in no list and then kept. It is part of the key
    // that RemoveFrom searches by, so it must not change while a list holds the component.
    if (!c.listedIn_) c.listedExecutionOrder_ = c.ExecutionOrder();
    if (c.wantsUpdate_) InsertInto(updates_, c);
    if (c.wantsLateUpdate_) InsertInto(lateUpdates_, c);
    if (c.wantsGui_) InsertInto(guis_, c);
}

void World::InsertInto(UpdateList& list, Component& c) {
    if (c.listedIn_ & list.bit) return;
    c.listedIn_ |= list.bit;
    const UpdateList::Key key{c.listedExecutionOrder_, c.order_};
    // Most join last: they are the newest of the commonest execution order.
    if (list.keys.empty() || list.keys.back() < key) {
        list.members.push_back(&c);
        list.keys.push_back(key);
        return;
    }
    // Lower execution orders come first, then older components: with keys (0, 5), (0, 9) and (10,
    // 2), a new (0, 7) goes in at index 1. The last key is not below the new one, so the search
    // cannot run past the end.
    const auto at = std::lower_bound(list.keys.begin(), list.keys.end(), key);
    const auto index = at - list.keys.begin();
    if (*at == key) {  // its own slot, emptied when it left and not yet closed up
        list.members[static_cast<std::size_t>(index)] = &c;
        --list.emptySlots;
        return;
    }
    list.keys.insert(at, key);
    list.members.insert(list.members.begin() + index, &c);
}

// Empties its slot in place, so that a pass under way goes on over the same members.
void World::RemoveFrom(UpdateList& list, Component& c) {
    if (!(c.listedIn_ & list.bit)) return;
    c.listedIn_ &= static_cast<std::uint8_t>(~list.bit);
    const UpdateList::Key key{c.listedExecutionOrder_, c.order_};
    const auto at = std::lower_bound(list.keys.begin(), list.keys.end(), key);
    const auto index = static_cast<std::size_t>(at - list.keys.begin());
    // The bit says the component is listed, so failing to find it means keys and members no longer
    // agree, and the program stops.
    if (at == list.keys.end() || *at != key || list.members[index] != &c) {
        std::fprintf(stderr, "fatal: an update list lost its place for a component\n");
        std::abort();
    }
    // The key stays behind, which keeps the list sorted for searches and lets the component return
    // to the same slot.
    list.members[index] = nullptr;
    ++list.emptySlots;
}

void World::DropFromUpdateLists(Component& c) {
    // A list that does not hold the component is left as it is, so this can be called for one that
    // is in none.
    RemoveFrom(updates_, c);
    RemoveFrom(lateUpdates_, c);
    RemoveFrom(guis_, c);
}

void World::CloseUp(UpdateList& list) {
    // Moves the kept entries forward in order: A, empty, C becomes A, C. Keys move with their
    // members because both share one index. This shortens the arrays a pass reads, so it must not
    // run during one.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.members.size(); ++i) {
        if (!list.members[i]) continue;
        list.members[kept] = list.members[i];
        list.keys[kept] = list.keys[i];
        ++kept;
    }
    list.members.resize(kept);
    list.keys.resize(kept);
    list.emptySlots = 0;
}

// It no longer runs in some pass: it keeps its slots until the lists are next compacted, and its pass
// skips it meanwhile, so that coming back within the same pass puts it back where it was.
void World::LeaveUpdateLists(Component& c) {
    leavingUpdates_.emplace_back(c);
    updateListsDirty_ = true;
}

// Between passes: those that left give up their slots, those that joined during a pass take theirs, and
// a list whose empty slots have grown to a quarter of it is closed up. Costs what changed, not the lists.
void World::CompactUpdateLists() {
    // RunPass holds a pointer into a list while iterating_ is set, so nothing may be inserted or
    // closed up until it ends.
    if (!updateListsDirty_ || iterating_) return;
    updateListsDirty_ = false;
    for (auto& ref : leavingUpdates_) {
        Component* c = ref.get();
        if (!c) continue;
        // A component that came back has inUpdateList_ set again and keeps its slot. One that
        // still runs but no longer wants this pass gives up this slot alone.
        if (!c->inUpdateList_ || !c->wantsUpdate_) RemoveFrom(updates_, *c);
        if (!c->inUpdateList_ || !c->wantsLateUpdate_) RemoveFrom(lateUpdates_, *c);
        if (!c->inUpdateList_ || !c->wantsGui_) RemoveFrom(guis_, *c);
    }
    leavingUpdates_.clear();
    auto pending = std::move(pendingUpdates_);
    pendingUpdates_.clear();
    // One that left again before this point is not inserted. One that kept its slot is passed over
    // by its bit in InsertInto.
    for (auto& ref : pending)
        if (ref && ref->inUpdateList_) InsertUpdate(*ref);
    // Of 100 slots, 25 may be empty without effect; the 26th makes 26 * 4 exceed 100 and the list
    // is closed up.
    for (UpdateList* list : {&updates_, &lateUpdates_, &guis_})
        if (list->emptySlots * 4 > list->members.size()) CloseUp(*list);
}

// --- destruction ---

void World::Destroy(Object& object, double delaySeconds) {
    if (delaySeconds > 0) {
        // Counted in game time, so the delay stands still while the world is paused and follows
        // timeScale.
        timedDestroys_.emplace_back(gameTime_ + delaySeconds, Ref<Object>(object));
        return;
    }
    // Queued once at most; this also covers a descendant of an object that is already marked.
    if (object.destroyed_) return;
    MarkDestroyed(object);
    destroyQueue_.emplace_back(object);
}

void World::MarkDestroyed(Object& object) {
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree) {
        // activeInTree_ and live_ are not touched here, so OnDisable and OnDestroy are left for
        // Purge.
        o->destroyed_ = true;
        // Routines and frame hooks stop at once; the object stays readable until the purge.
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            if (c->inUpdateList_) {
                c->inUpdateList_ = false;
                LeaveUpdateLists(*c);
            }
        }
        for (auto* s : systemOrder_) s->OnObjectDestroyed(*o);
    }
}

void World::Destroy(Component& component) {
    componentDestroyQueue_.emplace_back(component);
}

void World::Purge() {
    // Timed destructions that are due.
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->second) {
            it = timedDestroys_.erase(it);
        } else if (gameTime_ >= it->first) {
            Object& o = *it->second;
            it = timedDestroys_.erase(it);
            Destroy(o);
        } else {
            ++it;
        }
    }
    // Taken out whole, so components that the hooks below ask to destroy wait for the next Purge.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
        Component* c = ref.get();
        // Empty if the component was queued twice and has already been freed in this loop.
        if (!c) continue;
        if (c->live_) DisableComponent(*c);
        c->StopAllRoutines();
        c->OnDestroy();
        auto& list = c->object_->components_;
        // Searched for after the hooks, since OnDestroy could add a component and move the entries
        // of this list.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        c->inUpdateList_ = false;
        DropFromUpdateLists(*c);
        std::erase(startQueue_, c);
        c->lifeToken()->target = nullptr;
        // Has to come before the erase below, because finding the lists needs the dynamic type of
        // a component that still exists.
        UnlistComponent(*c);
        if (it != list.end()) list.erase(it);
    }

    std::vector<Object*> purged;
    // Goes on until the queue stays empty, so objects destroyed by these hooks are purged in the
    // same call.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* root = ref.get();
            // The object may have gone already together with an ancestor.
            if (!root) continue;
            std::vector<Object*> subtree;
            CollectSubtree(*root, subtree);
            // The hooks run for the whole subtree before any of its handles is emptied, so one
            // component can still reach another in its OnDestroy. Systems are told next, while the
            // tree is still linked.
            for (Object* o : subtree)
                for (auto& c : o->components_) {
                    if (c->live_) {
                        c->live_ = false;
                        c->OnDisable();
                    }
                    c->OnDestroy();
                }
            for (Object* o : subtree)
                for (auto* s : systemOrder_) s->OnObjectPurged(*o);
            // Detach now: later siblings shift down at once.
            if (root->transform_.parent_)
                root->transform_.Detach();
            else
                RemoveRoot(*root);
            for (Object* o : subtree) {
                for (auto& c : o->components_) {
                    c->inUpdateList_ = false;
                    DropFromUpdateLists(*c);
                    c->lifeToken()->target = nullptr;
                    // Marks the lists for one sweep after the loop instead of searching them for
                    // every component.
                    for (TypeList* list : ListsOf(*c)) list->purgeDue = true;
                }
                o->lifeToken()->target = nullptr;
                purged.push_back(o);
            }
            // The next call of templates() then makes a new root.
            if (root == templates_) templates_ = nullptr;
        }
    }
    if (!purged.empty()) {
        // The sweeps recognise the dead by their emptied tokens, so they must come before
        // ReleaseObjects frees the memory they read.
        std::erase_if(startQueue_, [](Component* c) { return !c->lifeToken()->target; });
        for (TypeList* list : liveTypeLists_) {
            if (!list->purgeDue) continue;
            list->purgeDue = false;
            std::erase_if(list->members, [](Component* c) { return !c->lifeToken()->target; });
        }
        ReleaseObjects(purged);
    }
}

void World::ReleaseObjects(std::vector<Object*>& purged) {
    // The last objects fill the gaps, so that a purge costs what it removes; they go in creation order.
    std::sort(purged.begin(), purged.end(),
              [](const Object* a, const Object* b) { return a->order_ < b->order_; });
    std::vector<std::unique_ptr<Object>> dying;
    dying.reserve(purged.size());
    std::vector<std::size_t> gaps;
    gaps.reserve(purged.size());
    for (Object* o : purged) {
        gaps.push_back(o->slot_);
        dying.push_back(std::move(objects_[o->slot_]));
    }
    std::sort(gaps.begin(), gaps.end());
    // With objects A to E and B and D purged, gap 1 takes E, which leaves A, E, C and an empty
    // end. The end is trimmed, gap 3 is then past the list and the loop stops. That test works
    // because the gaps are in ascending order.
    for (const std::size_t gap : gaps) {
        while (!objects_.empty() && !objects_.back()) objects_.pop_back();
        if (gap >= objects_.size()) break;
        objects_[gap] = std::move(objects_.back());
        objects_[gap]->slot_ = gap;
        objects_.pop_back();
    }
    while (!objects_.empty() && !objects_.back()) objects_.pop_back();
    // Memory is freed last, when objects_ and the slots agree again.
    dying.clear();
}

// --- frames ---

void World::Step() {
    Step(fixedStep);
}

void World::Step(double realDelta) {
    MakeCurrent();
    realDelta_ = realDelta;
    realTime_ += realDelta;
    // The cap applies before the scale: with maxDelta at 0.1 and timeScale at 2, a step of 0.5
    // adds 0.2 to game time. Real time takes the full step, paused or not.
    gameDelta_ = paused ? 0.0 : std::min(realDelta, maxDelta) * timeScale;
    gameTime_ += gameDelta_;
    ++frame_;
    Frame();
}

void World::RunPhase(FramePhase phase) {
    // Goes by index and reads the size each turn, so a system added during the phase does not
    // upset the loop.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnPhase(phase);
}

void World::Frame() {
    // Comes first, so that components made during the last frame have had OnStart before their
    // first update.
    StartPhase();
    RunPhase(FramePhase::Physics);
    UpdatePhase();
    routines_.RunRoutinePhase();
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Tweens);
    LateUpdatePhase();
    RunPhase(FramePhase::Camera);
    // Objects destroyed in the passes above are gone before rendering. Those destroyed later in
    // the frame wait for the Purge in EndOfFramePhase.
    Purge();
    RunPhase(FramePhase::Render);
    if (onRender) onRender(*this);
    GuiPhase();
    EndOfFramePhase();
    // Whatever the frame saved is one step of the saved state.
    PreferenceStore::Current().Commit();
}

void World::StartPhase() {
    // Components that become pending while this runs start in the same phase.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        // Priority holds within a batch. A component queued by one of these OnStart calls goes
        // into the next batch, even if its priority is lower.
        std::stable_sort(batch.begin(), batch.end(), ByPriority);
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the test below, so that a component skipped there can be queued again
            // when it is enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // starts when it is next enabled
            c->started_ = true;
            c->OnStart();
            // No pass is running, so the component enters the lists at once and gets its first
            // update in this frame.
            if (ref && c->live_) RegisterUpdate(*c);
        }
    }
}

// Calls `call` on each member of `list` in order. Components that join meanwhile wait for the next
// compaction; one that leaves empties its slot or is skipped, so the members never move under the loop.
template <class Call>
void World::RunPass(UpdateList& list, Call call) {
    CompactUpdateLists();
    iterating_ = true;
    // The pointer and the count stay valid because joins wait in pendingUpdates_ and removals only
    // blank a slot.
    Component* const* members = list.members.data();
    const std::size_t count = list.members.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) __builtin_prefetch(members[i + kPrefetchAhead]);
        Component* c = members[i];
        // Read at the moment of the call, so a component disabled or destroyed earlier in the pass
        // is not called.
        if (c && c->inUpdateList_) call(*c);
    }
    iterating_ = false;
}

void World::UpdatePhase() {
    RunPhase(FramePhase::Input);
    // Components enabled during this phase get their first update next frame.
    RunPass(updates_, [](Component& c) { c.OnUpdate(); });
}

void World::LateUpdatePhase() {
    // The compaction at the start of this pass takes in components that joined during the update
    // pass, so they can get a late update in the same frame.
    RunPass(lateUpdates_, [](Component& c) { c.OnLateUpdate(); });
}

void World::GuiPhase() {
    RunPass(guis_, [](Component& c) { c.OnGui(); });
}

void World::EndOfFramePhase() {
    inEndOfFrame_ = true;
    routines_.RunEndOfFramePhase();
    inEndOfFrame_ = false;
    // Runs ahead of the scene load, so that what the end-of-frame routines destroyed is gone
    // before new objects are built.
    Purge();
    LoadPendingScene();
}

// --- scenes ---

void World::RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build) {
    scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

void World::LoadScene(int buildIndex) {
    // Takes effect at the end of the frame; a later request in the same frame replaces this one.
    pendingScene_ = buildIndex;
}

int World::SceneIndex(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return s.buildIndex;
    return -1;
}

void World::LoadScene(const std::string& name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list");
        return;
    }
    pendingScene_ = index;
}

void World::LoadPendingScene() {
    if (!pendingScene_) return;
    const int index = *pendingScene_;
    // Cleared before loading, so a LoadScene made by a hook during the load is kept for the end of
    // the next frame.
    pendingScene_.reset();
    LoadSceneNow(index);
}

void World::LoadSceneNow(int buildIndex) {
    const SceneInfo* info = nullptr;
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) info = &s;
    // An unknown index leaves the present scene as it is.
    if (!info) {
        Debug::LogError("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    // Everything not marked persistent goes.
    auto roots = roots_;
    for (Object* r : roots)
        if (!r->persistent_) Destroy(*r);
    Purge();
    // Systems hear of the load when the old objects are gone and before any of the new scene's
    // objects exist.
    for (auto* s : systemOrder_) s->OnSceneLoaded();
    activeSceneIndex_ = buildIndex;
    BuildScene(info->build, info->name);
}

void World::BuildScene(const std::function<void(World&)>& build, std::string name) {
    MakeCurrent();
    // An empty name leaves the name of the active scene unchanged.
    if (!name.empty()) activeScene_ = std::move(name);
    // While this is set, attaching and activating call no component hooks, so the build function
    // can wire objects to each other before the first OnCreate.
    building_ = true;
    build(*this);
    building_ = false;
    // Create and enable object by object in scene order, singletons first.
    std::vector<Component*> pending;
    std::vector<Object*> order;
    // Persistent objects from before are walked as well; the test of created_ keeps components
    // that had their OnCreate from being gathered again.
    for (Object* r : roots_) CollectSubtree(*r, order);
    for (Object* o : order) {
        if (!o->activeInTree_ || o->destroyed_) continue;
        for (auto& c : o->components_)
            if (!c->created_) pending.push_back(c.get());
    }
    ActivateComponents(pending);
}

}  // namespace eng
