/*
 * Checks when component callbacks fire and what edits to the object tree do at once or only at the
 * next step. Most tests build a small scene, attach recorders that append to one log owned by the
 * test, then step the world and compare the log with an exact sequence. Clearing the log between
 * phases cuts off the entries already accounted for. The later tests turn to sibling places,
 * poses, angle conversion and the random range, and read values directly instead of a log.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// The recorder keeps the address of the log, not a copy, so all recorders of a test write into one
// sequence and their relative order can be compared.
Recorder& AddRecorder(Object& o, const std::string& label, Log& log, int priority = 0) {
    auto& r = o.AddComponent<Recorder>();
    r.label = label;
    r.log = &log;
    r.priority = priority;
    return r;
}

TEST(Lifecycle, SceneStartsObjectByObjectThenStartsThenUpdates) {
    World world;
    Log log;
    world.BuildScene([&](World& w) {
        auto& a = w.CreateObject("a");
        AddRecorder(a, "a", log);
        auto& b = w.CreateObject("b", &a);
        AddRecorder(b, "b", log);
        // Made last yet expected first in every phase: callbacks wait until the build function has
        // returned, and a lower priority then goes ahead of creation order.
        AddRecorder(w.CreateObject("manager"), "m", log, -100);  // a singleton: first
    });
    // Create and enable run as a pair for each object. It is not all creates followed by all
    // enables.
    EXPECT_EQ(log, (Log{"m.create", "m.enable", "a.create", "a.enable", "b.create", "b.enable"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (Log{"m.start", "a.start", "b.start", "m.update", "a.update", "b.update", "m.late",
                        "a.late", "b.late"}));
}

TEST(Lifecycle, StartNeverRunsInsideTheCallThatCreatedIt) {
    World world;
    Log log;
    Object* tmpl = nullptr;
    world.BuildScene([&](World& w) {
        tmpl = &w.CreateObject("car", &w.templates());
        AddRecorder(*tmpl, "car", log);
    });
    // The log is not cleared after this step, so the comparison below also shows that the template
    // itself logs nothing.
    world.Step();
    Object& clone = world.Instantiate(*tmpl);
    // Both callbacks ran inside Instantiate, while start waits for the next step.
    EXPECT_EQ(log, (Log{"car.create", "car.enable"}));
    EXPECT_TRUE(clone.activeInTree());
    log.clear();
    world.Step();
    EXPECT_EQ(log.front(), "car.start");
}

TEST(Lifecycle, DisablingBeforeTheStartPhaseHoldsBackStartAndUpdate) {
    World world;
    Log log;
    Object* tmpl = nullptr;
    world.BuildScene([&](World& w) {
        tmpl = &w.CreateObject("pile", &w.templates());
        AddRecorder(*tmpl, "pile", log);
    });
    Object& copy = world.Instantiate(*tmpl);
    // The copy has been created and enabled by now but not started. Clearing the log afterwards
    // drops those entries and leaves only what the frames add.
    copy.GetComponent<Recorder>()->SetEnabled(false);
    log.clear();
    // Two frames, so that a start or update merely put off by one frame would show up too.
    StepFrames(world, 2);
    EXPECT_EQ(log, Log{});
}

TEST(Lifecycle, ComponentsStartedDuringTheStartPhaseStartInTheSamePhase) {
    World world;
    Log log;
    Object* hidden = nullptr;
    world.BuildScene([&](World& w) {
        auto& builder = w.CreateObject("construction");
        auto& r = AddRecorder(builder, "construction", log);
        hidden = &w.CreateObject("lane");
        AddRecorder(*hidden, "lane", log);
        // Switched off while still building, so lane has had no callback at all when construction
        // starts.
        hidden->SetActive(false);
        // Runs inside construction's start. Lane's create and enable follow within that call, and
        // its start still comes before the first update of the frame.
        r.onStart = [&](Recorder&) { hidden->SetActive(true); };
    });
    log.clear();
    world.Step();
    const Log expected{"construction.start", "lane.create",         "lane.enable",
                       "lane.start",         "construction.update", "lane.update"};
    // Only the first six entries are compared, since the late updates of the same frame come after
    // them.
    EXPECT_EQ(Log(log.begin(), log.begin() + 6), expected);
}

TEST(Lifecycle, SetActiveToTheSameValueFiresNothing) {
    World world;
    Log log;
    Object* o = nullptr;
    world.BuildScene([&](World& w) {
        o = &w.CreateObject("bundle");
        AddRecorder(*o, "bundle", log);
    });
    world.Step();
    log.clear();
    // The object is already active, so this call logs nothing. Of the four calls only the second
    // and the fourth change the state, giving one disable and one enable.
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(log, (Log{"bundle.disable", "bundle.enable"}));
}

TEST(Lifecycle, ParentActivationReachesChildrenAndCreatesOnFirstActivation) {
    World world;
    Log log;
    Object *zone = nullptr, *ring = nullptr;
    world.BuildScene([&](World& w) {
        zone = &w.CreateObject("zone");
        zone->SetActive(false);
        ring = &w.CreateObject("ring", zone);
        AddRecorder(*ring, "ring", log);
    });
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ring->activeInTree());
    zone->SetActive(true);
    EXPECT_EQ(log, (Log{"ring.create", "ring.enable"}));
    // The second round shows that create is not repeated: going off and on again adds only disable
    // and enable.
    zone->SetActive(false);
    zone->SetActive(true);
    EXPECT_EQ(log, (Log{"ring.create", "ring.enable", "ring.disable", "ring.enable"}));
}

TEST(Lifecycle, DestroyIsDeferredToThePurgeAndTakesChildren) {
    World world;
    Log log;
    Object *car = nullptr, *slot = nullptr;
    world.BuildScene([&](World& w) {
        car = &w.CreateObject("car");
        slot = &w.CreateObject("slot", car);
        AddRecorder(*slot, "slot", log);
    });
    world.Step();
    // The refs turn false once their targets are purged, while the raw pointers would dangle, so
    // after the next step only the refs are read.
    Ref<Object> carRef(car), slotRef(slot);
    Ref<Recorder> recorder(slot->GetComponent<Recorder>());
    log.clear();
    world.Destroy(*car);
    EXPECT_TRUE(carRef);  // still readable until the purge
    EXPECT_TRUE(car->destroyed());
    // The child is marked together with its parent, though Destroy was called on the parent alone.
    EXPECT_TRUE(slot->destroyed());
    world.Step();
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(slotRef);
    EXPECT_FALSE(recorder);
    // No update or late update stands before these two entries: the step that purges the slot does
    // not run it again.
    EXPECT_EQ(log, (Log{"slot.disable", "slot.destroy"}));
}

TEST(Lifecycle, RemovingAChildShiftsLaterSiblingsAtOnce) {
    World world;
    Object* line = nullptr;
    std::vector<Object*> cars;
    world.BuildScene([&](World& w) {
        line = &w.CreateObject("line");
        for (int i = 0; i < 3; ++i) cars.push_back(&w.CreateObject("car" + std::to_string(i), line));
    });
    // Reparenting closes the gap immediately, so car1 moves from place 1 to place 0 without a
    // step.
    cars[0]->transform().SetParent(nullptr);
    EXPECT_EQ(cars[1]->transform().siblingIndex(), 0);
    EXPECT_EQ(line->childCount(), 2);
    world.Destroy(*cars[1]);
    // Unlike reparenting, destroying leaves the object among its parent's children for now, so the
    // line still counts car1 and car2.
    EXPECT_EQ(line->childCount(), 2);  // until the purge
    world.Step();
    EXPECT_EQ(line->childCount(), 1);
    EXPECT_EQ(cars[2]->transform().siblingIndex(), 0);
}

TEST(Lifecycle, ReparentingKeepsTheWorldPose) {
    World world;
    Object *a = nullptr, *b = nullptr, *item = nullptr;
    world.BuildScene([&](World& w) {
        a = &w.CreateObject("a");
        a->transform().SetPosition({1, 2, 3});
        a->transform().SetEulerAngles({0, 90, 0});
        b = &w.CreateObject("b");
        b->transform().SetPosition({-5, 0, 4});
        item = &w.CreateObject("item", a);
        item->transform().SetLocalPosition({0, 0, 1});
    });
    // Yaw 90 turns the local offset (0, 0, 1) into (1, 0, 0), and adding a's position (1, 2, 3)
    // gives (2, 2, 3).
    const Vec3 before = item->transform().position();
    EXPECT_NEAR(before.x, 2.0f, 1e-5f);  // yaw 90 turns forward toward +x
    // Keeping the pose means the local position has to change: b is unrotated at (-5, 0, 4), so it
    // becomes (7, 2, -1).
    item->transform().SetParent(&b->transform());
    EXPECT_NEAR(glm::length(item->transform().position() - before), 0.0f, 1e-5f);
    EXPECT_EQ(b->transform().GetChild(0), &item->transform());
}

TEST(Lifecycle, EulerAnglesRoundTripInRollPitchYawOrder) {
    const Vec3 cases[] = {{0, 135, 0}, {0, 225, 0}, {30, 45, 10}, {0, 0, 90}, {80, 0, 0}};
    for (const Vec3& e : cases) {
        const Vec3 back = math::ToEuler(math::FromEuler(e));
        // Compares the rotations rather than the angles, because different triples can mean the
        // same rotation, such as a yaw of 225 and one of -135.
        EXPECT_LT(math::Angle(math::FromEuler(back), math::FromEuler(e)), 0.01f)
            << e.x << "," << e.y << "," << e.z;
    }
    // roll first, then pitch, then yaw
    const Quat q = math::FromEuler({90, 90, 0});
    // Pitch 90 points forward straight down, and yaw about the vertical axis then leaves it there.
    // With yaw first, forward would go to +x, which pitch does not move, and y would be 0.
    const Vec3 f = q * math::kForward;
    EXPECT_NEAR(f.y, -1.0f, 1e-5f);
}

TEST(Lifecycle, RandomIntegerRangeIsHalfOpenAndEmptyRangeGivesMin) {
    Random r(7);
    struct Case {
        int min, max;
    };
    // The first and last cases are empty ranges and must give min, 0 and 2. {0, 1} can only give
    // 0, and {3, 6} gives 3, 4 or 5.
    for (Case c : {Case{0, 0}, Case{0, 1}, Case{3, 6}, Case{2, 1}}) {
        for (int i = 0; i < 200; ++i) {
            const int v = r.Range(c.min, c.max);
            if (c.max <= c.min) {
                EXPECT_EQ(v, c.min);
            } else {
                EXPECT_GE(v, c.min);
                EXPECT_LT(v, c.max);
            }
        }
    }
    // Equal seeds must give equal sequences, which tests with random edits need to be repeatable.
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace eng::test
