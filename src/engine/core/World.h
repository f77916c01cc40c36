#pragma once
// The running world: the object tree, the frame loop with its phases, clocks, scenes and engine systems.
//
// One frame: clocks advance; start phase; physics; UI input then updates; routines; navigation; animation;
// tweens; late updates and the camera; destruction purge; render and GUI; end of frame (its routines,
// a second purge, a pending scene load); the commit of what the frame saved.
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

enum class FramePhase : std::uint8_t {
    Physics,
    Input,       // UI pointer dispatch, before updates
    Navigation,  // after routines
    Animation,
    Tweens,
    Camera,  // after late updates
    Render,  // after the purge
    Count
};

// An engine service with per-frame work (physics, tweens, cameras, ...). Created on first use by GetSystem.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(FramePhase phase) {}
    // Called for each object marked for destruction (itself or an ancestor), when it is marked.
    virtual void OnObjectDestroyed(Object& object) {}
    // Called at the purge for each object about to be deleted, before it goes.
    virtual void OnObjectPurged(Object& object) {}
    // Called when an object leaves or joins the active tree.
    virtual void OnActiveChanged(Object& object, bool activeInTree) {}
    // Called when the scene is replaced, after non-persistent objects are gone.
    virtual void OnSceneLoaded() {}
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::function<void(World&)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame runs (or the last one made current); components reach clocks and services here.
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // --- objects ---
    Object& CreateObject(std::string name, Object* parent = nullptr);
    Object& CreateObject(std::string name, Transform& parent) {
        return CreateObject(std::move(name), &parent.object());
    }
    // A deep copy of `source` and its subtree, handles inside it pointed at the copies. If the copy is active
    // in the tree once placed, its components' OnCreate and OnEnable run before this returns.
    Object& Instantiate(const Object& source, Object* parent = nullptr);
    Object& Instantiate(const Object& source, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    void Destroy(Object& object, double delaySeconds = 0);
    void Destroy(Component& component);
    // An inactive holder for template objects: nothing under it runs or is drawn.
    Object& templates();
    void MarkPersistent(Object& root);

    const std::vector<Object*>& roots() const { return roots_; }
    // The first component of type T (or derived from it) on an active object, in scene order.
    template <class T>
    T* FindObjectOfType() const {
        Component* c = FirstListed(TypeListOf<T>());
        return c ? CastListed<T>(c) : nullptr;
    }
    // Every component of type T (or derived from it) on active objects, in scene order (depth first,
    // children in order, an object's components in order); disabled components count.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ListedInSceneOrder(TypeListOf<T>(), scratch_);
        out.reserve(scratch_.size());
        for (Component* c : scratch_) out.push_back(CastListed<T>(c));
        return out;
    }
    Object* FindObject(std::string_view name) const;
    // Visits active objects depth first in scene order until `visit` returns false.
    void ForEachActive(const std::function<bool(Object&)>& visit) const;

    // --- frames and clocks ---
    void Step();                  // one frame of the fixed step
    void Step(double realDelta);  // one frame of the given real duration
    double fixedStep = 1.0 / 60.0;
    double maxDelta = 1.0 / 3.0;  // longer frames are slowed to this much game time
    double timeScale = 1.0;
    bool paused = false;  // game time stands still; real time runs
    int targetFrameRate = 60;
    double time() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return static_cast<float>(gameDelta_); }
    float realDeltaTime() const { return static_cast<float>(realDelta_); }
    std::uint64_t frameCount() const { return frame_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }
    Vec2 screenSize{540, 960};  // the screen-space UI extents in pixels

    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    // --- scenes ---
    void RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build);
    // Replaces the scene at the end of the current frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Builds a scene now, outside any frame (start-up and tests).
    void LoadSceneNow(int buildIndex);
    // Runs `build` with hooks held back, then creates and enables everything it made, in priority order.
    void BuildScene(const std::function<void(World&)>& build, std::string name = "");
    // The build index of a registered scene, or -1.
    int SceneIndex(const std::string& name) const;
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return activeSceneIndex_; }

    // --- systems ---
    template <class T>
    T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        systemOrder_.push_back(system.get());
        systems_.emplace(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void RunPhase(FramePhase phase);

    // Called from the render phase; the program draws what it collects.
    std::function<void(World&)> onRender;
    // Number of live (not yet purged) objects.
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    // Every component of one type (derived types too) on any live object, kept as components are added
    // and purged, so that a lookup by type costs what that type has and never walks the tree.
    struct TypeList {
        bool (*matches)(const Component&) = nullptr;
        std::vector<Component*> members;  // in no particular order
        bool purgeDue = false;            // some members were purged this frame
    };
    template <class T>
    static bool MatchesType(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    static T* CastListed(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    TypeList& TypeListOf() const {
        static const std::size_t id = NextTypeListId();
        return TypeListAt(id, &MatchesType<T>);
    }
    static std::size_t NextTypeListId();
    TypeList& TypeListAt(std::size_t id, bool (*matches)(const Component&)) const;
    const std::vector<TypeList*>& ListsOf(const Component& c) const;
    void ListComponent(Component& c);
    void UnlistComponent(Component& c);
    void ListedInSceneOrder(const TypeList& list, std::vector<Component*>& out) const;
    Component* FirstListed(const TypeList& list) const;
    int SiblingOrder(const Object& o) const;
    bool SceneBefore(const Object* a, int depthA, const Object* b, int depthB) const;

    void Frame();
    void StartPhase();
    void UpdatePhase();
    void LateUpdatePhase();
    void GuiPhase();
    void Purge();
    void EndOfFramePhase();
    void LoadPendingScene();

    void ActivateSubtree(Object& root);
    void DeactivateSubtree(Object& root);
    void ActivateComponents(std::vector<Component*>& components);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CollectSubtree(Object& root, std::vector<Object*>& out);
    void AddRoot(Object& object);
    void RemoveRoot(Object& object);
    void QueueStart(Component& c);
    void MarkDestroyed(Object& object);
    void ReleaseObjects(std::vector<Object*>& purged);
    // The components of one per-frame pass in the order it calls them (execution order, then creation),
    // each with its sort key beside it, so that finding a place reads the list and never a component.
    // A slot emptied by a component that left stays until the list is closed up between passes.
    struct UpdateList {
        struct Key {
            int executionOrder;
            std::uint64_t order;
            auto operator<=>(const Key&) const = default;
        };
        std::vector<Component*> members;
        std::vector<Key> keys;
        std::size_t emptySlots = 0;
        std::uint8_t bit;  // its flag in Component::listedIn_
        explicit UpdateList(std::uint8_t flag) : bit(flag) {}
    };
    template <class Call>
    void RunPass(UpdateList& list, Call call);
    void RegisterUpdate(Component& c);
    void LeaveUpdateLists(Component& c);
    void CompactUpdateLists();
    void InsertUpdate(Component& c);
    void InsertInto(UpdateList& list, Component& c);
    void RemoveFrom(UpdateList& list, Component& c);
    void DropFromUpdateLists(Component& c);
    static void CloseUp(UpdateList& list);
    Object& InstantiateAt(const Object& source, Object* parent, const std::pair<Vec3, Quat>* worldPose);
    Object& CloneTree(const Object& source, Object* parent, std::vector<std::pair<Object*, Object*>>& pairs);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    mutable bool rootOrderStale_ = false;  // roots_ changed since the roots' sibling places were numbered
    mutable std::vector<std::unique_ptr<TypeList>> typeLists_;  // by type id; null where never looked for
    mutable std::vector<TypeList*> liveTypeLists_;
    mutable std::unordered_map<std::type_index, std::vector<TypeList*>> listsOfType_;  // by dynamic type
    mutable std::vector<Component*> scratch_;
    std::vector<Component*> startQueue_;
    UpdateList updates_{1}, lateUpdates_{2}, guis_{4};
    bool updateListsDirty_ = false;
    bool iterating_ = false;                      // a pass is running: the lists' members stay where they are
    std::vector<Ref<Component>> pendingUpdates_;  // joined during a pass
    std::vector<Ref<Component>> leavingUpdates_;  // left since the lists were last compacted
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<double, Ref<Object>>> timedDestroys_;
    Object* templates_ = nullptr;
    bool building_ = false;
    std::vector<Object*> builtRoots_;

    std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;

    RoutineScheduler routines_;
    Random random_;
    double gameTime_ = 0, realTime_ = 0, gameDelta_ = 0, realDelta_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t nextOrder_ = 1;
    bool inEndOfFrame_ = false;

    std::vector<SceneInfo> scenes_;
    std::optional<int> pendingScene_;
    std::string activeScene_;
    int activeSceneIndex_ = -1;
};

// Clocks of the current world, for components.
struct Time {
    static float deltaTime() { return World::Current().deltaTime(); }
    static float realDeltaTime() { return World::Current().realDeltaTime(); }
    static double time() { return World::Current().time(); }
    static double realTime() { return World::Current().realTime(); }
    static std::uint64_t frameCount() { return World::Current().frameCount(); }
};

}  // namespace eng
