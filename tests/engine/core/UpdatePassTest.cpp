// The update and late-update passes: who runs, in which order, and what edits made during a pass or
// between frames do to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Logs "<label>.update" and "<label>.late"; runs `act` once, inside its next update.
template <class T>
class Logged : public Behaviour<T> {
public:
    std::string label;
    // Must be set before the component's first pass, because the updates write through it without
    // a check.
    Log* log = nullptr;
    int priority = 0;
    int ExecutionOrder() const override { return priority; }
    void OnLateUpdate() override { log->push_back(label + ".late"); }
};

class Actor : public Logged<Actor> {
public:
    std::function<void()> act;
    // Logs before acting, so an actor's own entry is in place even when the action disables it.
    void OnUpdate() override {
        log->push_back(label + ".update");
        // The action is taken out of the member before it is called, so it runs once, and a call
        // that sets a new action would not have it wiped afterwards.
        if (auto a = std::exchange(act, nullptr)) a();
    }
};

// Has no update of its own: it leaves the update pass and stays in the late one.
class LateOnly : public Logged<LateOnly> {};

// The priority is filled in only after AddComponent has returned. Objects made outside BuildScene
// go through here too, so the world has to respect an execution order that is set after the
// component was attached.
template <class T>
T& Add(Object& o, const std::string& label, Log& log, int priority = 0) {
    auto& c = o.AddComponent<T>();
    c.label = label;
    c.log = &log;
    c.priority = priority;
    return c;
}

// Four started actors a, b, c, d (d disabled after its start) and a template for more.
struct PassScene {
    World world;
    Log log;
    Actor *a, *b, *c, *d;
    Object* tmpl = nullptr;

    PassScene() {
        world.BuildScene([&](World& w) {
            a = &Add<Actor>(w.CreateObject("a"), "a", log);
            b = &Add<Actor>(w.CreateObject("b"), "b", log);
            c = &Add<Actor>(w.CreateObject("c"), "c", log);
            d = &Add<Actor>(w.CreateObject("d"), "d", log);
            tmpl = &w.CreateObject("e", &w.templates());
            Add<Actor>(*tmpl, "e", log);
        });
        // Runs the starts, so that d is already started when a case enables it again and owes no
        // start before its late update.
        world.Step();
        d->SetEnabled(false);
        // A further frame with d disabled, so that each case begins from a settled scene with a, b
        // and c running.
        world.Step();
        log.clear();
    }
    // Returns a copy holding the entries of this one frame only, so two calls in a row can be
    // compared separately.
    Log Frame() {
        log.clear();
        world.Step();
        return log;
    }
};

TEST(UpdatePass, EditsMadeDuringThePassTakeEffectAsTheyShould) {
    struct Case {
        const char* name;
        // Only arms the actions. They run inside the first frame, whose log shows the edit taking
        // effect in mid-pass, and the second frame shows the lasting result.
        std::function<void(PassScene&)> edit;  // sets what a and b do in their next update
        Log frame, next;
    };
    // Every update comes before the first late update. This is why a component enabled during the
    // update pass can still join the late pass of the same frame.
    const Log abc{"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"};
    const Case cases[] = {
        {"a disables c: it misses this frame",
         [](PassScene& s) { s.a->act = [&s] { s.c->SetEnabled(false); }; },
         {"a.update", "b.update", "a.late", "b.late"},
         {"a.update", "b.update", "a.late", "b.late"}},
        {"a disables c, b enables it again before its turn: it keeps its turn",
         [](PassScene& s) {
             s.a->act = [&s] { s.c->SetEnabled(false); };
             // Actors of equal priority run in creation order, so b acts after a but before the
             // pass reaches c, and c is enabled again in time.
             s.b->act = [&s] { s.c->SetEnabled(true); };
         },
         abc, abc},
        {"a enables d: its late update this frame, its update from the next",
         [](PassScene& s) { s.a->act = [&s] { s.d->SetEnabled(true); }; },
         {"a.update", "b.update", "c.update", "a.late", "b.late", "c.late", "d.late"},
         {"a.update", "b.update", "c.update", "d.update", "a.late", "b.late", "c.late", "d.late"}},
        {"a destroys c's object: c goes at once",
         [](PassScene& s) { s.a->act = [&s] { s.world.Destroy(s.c->gameObject()); }; },
         {"a.update", "b.update", "a.late", "b.late"},
         {"a.update", "b.update", "a.late", "b.late"}},
        {"c disables itself: no late update",
         [](PassScene& s) { s.c->act = [&s] { s.c->SetEnabled(false); }; },
         {"a.update", "b.update", "c.update", "a.late", "b.late"},
         {"a.update", "b.update", "a.late", "b.late"}},
        {"a makes e, b destroys it: e never runs",
         [](PassScene& s) {
             // Shared by both actions because they run after this function has returned, when a
             // plain local would be gone. The update of a fills it before b reads it.
             auto made = std::make_shared<Object*>();
             s.a->act = [&s, made] { *made = &s.world.Instantiate(*s.tmpl); };
             s.b->act = [&s, made] { s.world.Destroy(**made); };
         },
         abc, abc},
        {"a makes e: it starts and runs from the next frame, after the others",
         [](PassScene& s) { s.a->act = [&s] { s.world.Instantiate(*s.tmpl); }; },
         abc,
         {"a.update", "b.update", "c.update", "e.update", "a.late", "b.late", "c.late", "e.late"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh scene for each case, as the edits disable or destroy actors. It outlives both
        // frames, which the actions need since they hold a reference to it.
        PassScene scene;
        k.edit(scene);
        EXPECT_EQ(scene.Frame(), k.frame);
        EXPECT_EQ(scene.Frame(), k.next);
    }
}

// Random edits between frames against a plain model: each frame, every component that is enabled on an
// object active in the tree runs, in execution order, then in the order the components were made.
TEST(UpdatePass, OrderAfterRandomEditsIsExecutionOrderThenCreation) {
    World world;
    Log log;
    // A fixed seed, so a failing frame comes up again on the next run.
    std::mt19937 rng(23);
    // Three of the five are equal, which makes ties common and puts the creation order to the
    // test.
    const int priorities[] = {-5, 0, 0, 0, 7};
    // Gives 0 to n - 1, so n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    // What the model knows of a component. The label, priority and kind are kept here as plain
    // values, so the expected order does not depend on what the component reports.
    struct Made {
        Ref<Component> component;
        std::string label;
        int priority;
        // False for a LateOnly, from which only a late entry is expected.
        bool updates;
    };
    std::vector<Made> made;  // in the order they were made
    std::vector<Ref<Object>> objects;
    int next = 0;
    auto addTo = [&](Object& o) {
        const std::string label = std::to_string(next++);
        const int priority = priorities[pick(5)];
        // One component in four, on average, has no update.
        const bool updates = pick(4) != 0;
        Component& c = updates ? static_cast<Component&>(Add<Actor>(o, label, log, priority))
                               : static_cast<Component&>(Add<LateOnly>(o, label, log, priority));
        made.push_back({Ref<Component>(c), label, priority, updates});
    };
    auto makeObject = [&](World& w) {
        // About one object in three gets a parent once there are any, so switching an object off
        // can also silence components further down.
        Object* parent =
            objects.empty() || pick(3) != 0 ? nullptr : objects[pick(static_cast<int>(objects.size()))].get();
        Object& o = w.CreateObject("o", parent);
        objects.emplace_back(o);
        for (int k = 1 + pick(2); k > 0; --k) addTo(o);
    };
    world.BuildScene([&](World& w) {
        for (int i = 0; i < 30; ++i) makeObject(w);
    });

    for (int frame = 0; frame < 300; ++frame) {
        std::erase_if(objects, [](const Ref<Object>& o) { return !o || o->destroyed(); });
        // Drops purged components and keeps the rest in order, so the list remains in creation
        // order for the sort below.
        std::erase_if(made, [](const Made& m) { return !m.component; });
        // Between none and four edits. A frame without edits checks that the order also holds when
        // nothing has changed.
        for (int edit = pick(5); edit > 0; --edit) {
            // New objects keep coming as old ones go, so that the scene stays about the same size.
            if (made.size() < 40 && pick(3) == 0) {
                makeObject(world);
                continue;
            }
            Component& c = *made[static_cast<std::size_t>(pick(static_cast<int>(made.size())))].component;
            // An earlier edit of this frame may have destroyed the object. The ref still works
            // because the purge comes only with the step.
            if (c.gameObject().destroyed()) continue;
            // Half of the draws switch a component, a third switch an object and a sixth destroy
            // one.
            switch (pick(6)) {
                case 0:
                case 1:
                case 2:
                    c.SetEnabled(!c.enabled());
                    break;
                case 3:
                case 4:
                    c.gameObject().SetActive(!c.gameObject().activeSelf());
                    break;
                case 5:
                    world.Destroy(c.gameObject());
                    break;
            }
        }
        Log expectedUpdates, expectedLate;
        // Points into the list of made components, which does not change again until the next
        // frame.
        std::vector<const Made*> running;
        for (const Made& m : made)
            if (m.component && m.component->isActiveAndEnabled()) running.push_back(&m);
        // Has to be stable, so that equal priorities stay in creation order: components 3, 4 and 5
        // with priorities 0, -5 and 0 run as 4, 3, 5.
        std::stable_sort(running.begin(), running.end(),
                         [](const Made* x, const Made* y) { return x->priority < y->priority; });
        for (const Made* m : running) {
            if (m->updates) expectedUpdates.push_back(m->label + ".update");
            expectedLate.push_back(m->label + ".late");
        }
        // The whole late pass follows the whole update pass, both in the same order, and the
        // joined list is the log expected of one step.
        expectedUpdates.insert(expectedUpdates.end(), expectedLate.begin(), expectedLate.end());
        log.clear();
        world.Step();
        ASSERT_EQ(log, expectedUpdates) << "frame " << frame;
        // Prints the sizes on ten of the 300 frames, which shows whether the scene still holds
        // enough running components to test anything.
        if (frame % 30 == 0)
            printf("frame %d made %zu running %zu objects %zu\n", frame, made.size(), running.size(),
                   objects.size());
    }
}

}  // namespace
}  // namespace eng::test
