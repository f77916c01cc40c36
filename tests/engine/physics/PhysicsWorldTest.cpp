/*
 * Tests when trigger contacts are reported, to whom and in what order. Scenes give objects a
 * ContactLog that appends each callback to a shared list of strings; a test changes something,
 * steps the world and compares the list with the expected lines. PadScene is the common setup, and
 * its Take hands over the list and empties it, so each check covers what happened since the
 * previous one. The expectations tie reports to Step: a change made between steps shows up in the
 * log at the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactLog.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;
using test::ContactLog;

const Vec3 kInside{0.5f, 0, 0};
const Vec3 kOutside{5, 0, 0};

// A static trigger pad (radius 1, under a parent) and a kinematic body (solid sphere, radius 0.25).
// The pad is created first, so its side of each contact hears it first.
struct PadScene {
    World world;
    Log log;
    Object* padRoot = nullptr;
    Object* pad = nullptr;
    SphereCollider* padCollider = nullptr;
    Object* mover = nullptr;
    SphereCollider* moverCollider = nullptr;

    // No Step runs here, so a mover placed at kInside is not reported until the test's first Step.
    explicit PadScene(const Vec3& moverAt) {
        world.BuildScene([&](World& w) {
            padRoot = &w.CreateObject("padRoot");
            pad = &w.CreateObject("pad", padRoot);
            padCollider = &pad->AddComponent<SphereCollider>();
            padCollider->radius = 1;
            padCollider->SetIsTrigger(true);
            Listen(*pad);
            mover = &w.CreateObject("mover");
            mover->transform().SetPosition(moverAt);
            mover->AddComponent<Rigidbody>().isKinematic = true;
            moverCollider = &mover->AddComponent<SphereCollider>();
            moverCollider->radius = 0.25f;
            Listen(*mover);
        });
    }
    // The listener keeps a pointer to this scene's `log`, so the scene must stay where it was
    // built. Calling this again for the same object adds another, independent listener.
    ContactLog& Listen(Object& o) {
        auto& l = o.AddComponent<ContactLog>();
        l.log = &log;
        return l;
    }
    // Returns the lines gathered so far and leaves an empty log behind; a second call without a
    // Step in between returns nothing.
    Log Take() { return std::exchange(log, {}); }
};

// Expected logs for one pair. The pad's line comes first because the pad was created first.
const Log kEnter{"pad enter mover", "mover enter pad"};
const Log kExit{"pad exit mover", "mover exit pad"};
const Log kNone{};

TEST(PhysicsWorldTest, BodyMovedByWritesEntersOnceAndLeavesOnce) {
    PadScene s(kOutside);
    s.world.Step();
    EXPECT_EQ(s.Take(), kNone);
    s.mover->transform().SetPosition(kInside);
    s.world.Step();
    EXPECT_EQ(s.Take(), kEnter);
    test::StepFrames(s.world, 3);
    EXPECT_EQ(s.Take(), kNone);  // staying reports nothing
    s.mover->transform().SetPosition(kOutside);
    s.world.Step();
    EXPECT_EQ(s.Take(), kExit);
    test::StepFrames(s.world, 2);
    EXPECT_EQ(s.Take(), kNone);
}

// A change applied to a settled scene. Some changes call Step themselves, and what those frames
// log counts towards the expected lines too.
struct StateChange {
    std::string name;
    std::function<void(PadScene&)> change;
    Log ifInside, ifOutside;  // what the next two frames report
};

TEST(PhysicsWorldTest, StateChangesWhileInsideOrOutside) {
    // Two rules show up in the table. Switching a side off, destroying it or making the pad solid
    // ends the contact silently, while a change of size is treated like movement. Growing to 6
    // gives a reach of 6.25 and takes in the mover at 5, hence an enter; shrinking to 0.1 gives a
    // reach of 0.35, short of 0.5, hence an exit.
    const StateChange cases[] = {
        {"disable the pad's collider", [](PadScene& s) { s.padCollider->SetEnabled(false); }, kNone, kNone},
        {"deactivate the pad", [](PadScene& s) { s.pad->SetActive(false); }, kNone, kNone},
        {"deactivate the pad's parent", [](PadScene& s) { s.padRoot->SetActive(false); }, kNone, kNone},
        {"destroy the pad", [](PadScene& s) { s.world.Destroy(*s.pad); }, kNone, kNone},
        {"remove the pad's collider", [](PadScene& s) { s.world.Destroy(*s.padCollider); }, kNone, kNone},
        {"pad turns solid", [](PadScene& s) { s.padCollider->SetIsTrigger(false); }, kNone, kNone},
        {"pad grows", [](PadScene& s) { s.padCollider->radius = 6; }, kNone, kEnter},
        {"pad shrinks", [](PadScene& s) { s.padCollider->radius = 0.1f; }, kExit, kNone},
        {"disable the body's collider", [](PadScene& s) { s.moverCollider->SetEnabled(false); }, kNone,
         kNone},
        {"deactivate the body", [](PadScene& s) { s.mover->SetActive(false); }, kNone, kNone},
        {"destroy the body", [](PadScene& s) { s.world.Destroy(*s.mover); }, kNone, kNone},
        {"pad collider off for a frame",
         [](PadScene& s) {
             // The Step in the middle shows that the hidden frame logs no exit; the single enter
             // comes once the collider is back.
             s.padCollider->SetEnabled(false);
             s.world.Step();
             s.padCollider->SetEnabled(true);
         },
         kEnter, kNone},
        {"pad hidden for a frame",
         [](PadScene& s) {
             s.pad->SetActive(false);
             s.world.Step();
             s.pad->SetActive(true);
         },
         kEnter, kNone},
        {"pad collider off and on within a frame",
         [](PadScene& s) {
             // Nothing differs by the time Step runs, yet an enter is expected: switching off has
             // to drop the contact at once, and comparing overlaps between two steps would miss
             // it.
             s.padCollider->SetEnabled(false);
             s.padCollider->SetEnabled(true);
         },
         kEnter, kNone},
        {"pad solid and back to trigger within a frame",
         [](PadScene& s) {
             s.padCollider->SetIsTrigger(false);
             s.padCollider->SetIsTrigger(true);
         },
         kEnter, kNone},
        {"body hidden for a frame",
         [](PadScene& s) {
             s.mover->SetActive(false);
             s.world.Step();
             s.mover->SetActive(true);
         },
         kEnter, kNone},
    };
    for (const auto& c : cases)
        for (const bool inside : {true, false}) {
            SCOPED_TRACE(c.name + (inside ? " (inside)" : " (outside)"));
            PadScene s(inside ? kInside : kOutside);
            s.world.Step();
            // Settles the scene and clears the first enter, so the later check sees the effect of
            // the change alone.
            EXPECT_EQ(s.Take(), inside ? kEnter : kNone);
            c.change(s);
            test::StepFrames(s.world, 2);
            EXPECT_EQ(s.Take(), inside ? c.ifInside : c.ifOutside);
        }
}

// A pad that appears over a body that is already there, in each way a pad can appear. A collider made
// after the body is later in creation order, so the body hears first.
TEST(PhysicsWorldTest, PadAppearingOverABodyReportsAnEnter) {
    // The order follows the collider that appears: a clone or a newly added collider is younger
    // than the mover's, whereas a reactivated pad keeps its old place and still hears first.
    const Log kBodyFirst{"mover enter pad", "pad enter mover"};
    struct Way {
        std::string name;
        // `hide` must end the contact without a report, and `appear` brings a pad back over the
        // waiting mover. Both run on the same scene, with two frames in between.
        std::function<void(PadScene&)> hide, appear;
        Log expected;
    };
    const Way ways[] = {
        {"activated", [](PadScene& s) { s.pad->SetActive(false); },
         [](PadScene& s) { s.pad->SetActive(true); }, kEnter},
        {"cloned from a template",
         [](PadScene& s) { s.pad->transform().SetParent(&s.world.templates().transform()); },
         [](PadScene& s) { s.world.Instantiate(*s.pad); }, kBodyFirst},
        {"collider added", [](PadScene& s) { s.world.Destroy(*s.padCollider); },
         [](PadScene& s) {
             // The `hide` step destroyed the first collider, so s.padCollider is stale here and
             // the new one is set up through the returned reference.
             auto& c = s.pad->AddComponent<SphereCollider>();
             c.radius = 1;
             c.SetIsTrigger(true);
         },
         kBodyFirst},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        PadScene s(kInside);
        s.world.Step();
        EXPECT_EQ(s.Take(), kEnter);
        way.hide(s);
        test::StepFrames(s.world, 2);
        EXPECT_EQ(s.Take(), kNone);
        way.appear(s);
        // Reports wait for the next Step, so code that activates or clones a pad is not re-entered
        // by callbacks in the middle of its call.
        EXPECT_EQ(s.Take(), kNone);  // never inside the call that made it appear
        s.world.Step();
        EXPECT_EQ(s.Take(), way.expected);
    }
}

// Overlap with a trigger is not enough for a report: one side must belong to a body, and none of
// these objects has a Rigidbody or a CharacterController.
TEST(PhysicsWorldTest, StaticPairsNeverReport) {
    World world;
    Log log;
    Object* moved = nullptr;
    world.BuildScene([&](World& w) {
        // Overlapping pads, a pad on a solid floor, and a pad inside a larger one: none of them movable.
        for (const char* name : {"padA", "padB", "floor", "inner"}) {
            Object& o = w.CreateObject(name);
            auto& box = o.AddComponent<BoxCollider>();
            box.size = std::string(name) == "floor" ? Vec3(20, 1, 20) : Vec3(2);
            box.SetIsTrigger(std::string(name) != "floor");
            o.AddComponent<ContactLog>().log = &log;
            if (std::string(name) == "inner") moved = &o;
        }
    });
    test::StepFrames(world, 2);
    // A shift of 0.5 keeps the 2-wide box overlapping the others, so silence here is down to the
    // missing body and not to a lack of contact.
    moved->transform().SetPosition(Vec3(0.5f, 0, 0));  // moved by a write, still not a body
    test::StepFrames(world, 2);
    EXPECT_EQ(log, Log{});
}

// Colliders below a Rigidbody or CharacterController count as part of it, even through a plain
// object such as `hold`. The ship and the player each carry overlapping colliders that must stay
// silent among themselves. The three groups start 50 units apart, so the first check sees no
// contact between groups.
TEST(PhysicsWorldTest, CollidersOfOneBodyNeverPair) {
    World world;
    Log log;
    Object* other = nullptr;
    world.BuildScene([&](World& w) {
        Object& ship = w.CreateObject("ship");
        ship.AddComponent<Rigidbody>().isKinematic = true;
        ship.AddComponent<BoxCollider>().SetIsTrigger(true);
        ship.AddComponent<ContactLog>().log = &log;
        Object& hold = w.CreateObject("hold", &ship);
        Object& crate = w.CreateObject("crate", &hold);
        crate.AddComponent<SphereCollider>().SetIsTrigger(true);
        crate.AddComponent<ContactLog>().log = &log;
        Object& player = w.CreateObject("player");
        player.transform().SetPosition(Vec3(-50, 0, 0));
        player.AddComponent<CharacterController>();
        player.AddComponent<ContactLog>().log = &log;
        Object& hands = w.CreateObject("hands", &player);
        hands.AddComponent<SphereCollider>().SetIsTrigger(true);
        hands.AddComponent<ContactLog>().log = &log;
        other = &w.CreateObject("other");
        other->transform().SetPosition(Vec3(50, 0, 0));
        other->AddComponent<Rigidbody>().isKinematic = true;
        other->AddComponent<SphereCollider>();
        other->AddComponent<ContactLog>().log = &log;
    });
    test::StepFrames(world, 2);
    EXPECT_EQ(log, Log{});
    // The same colliders do pair with another body.
    other->transform().SetPosition(Vec3(0));
    world.Step();
    // The ship and the crate inside it each report the visitor separately, in creation order, and
    // still say nothing about each other. The player stays at -50 and takes no part.
    EXPECT_EQ(log, (Log{"ship enter other", "other enter ship", "crate enter other", "other enter crate"}));
}

TEST(PhysicsWorldTest, EachEnabledComponentOnEachSideHearsOnce) {
    PadScene s(kOutside);
    s.Listen(*s.pad);                    // a second listener on the pad
    s.Listen(*s.pad).SetEnabled(false);  // disabled: hears nothing
    s.Listen(*s.padRoot);                // the parent is not the collider's object
    s.world.Step();
    s.mover->transform().SetPosition(kInside);
    s.world.Step();
    // Two enabled listeners on the pad give two equal lines, and both come before the mover's side
    // is told.
    EXPECT_EQ(s.Take(), (Log{"pad enter mover", "pad enter mover", "mover enter pad"}));
}

// Two bodies swap one pad for another in a single frame, which gives four pair changes to put in
// order. Both exits come out before both enters, and within each group the pairs follow the
// creation order of their objects.
TEST(PhysicsWorldTest, ExitsComeBeforeEntersEachInCreationOrder) {
    World world;
    Log log;
    Object* a = nullptr;
    Object* b = nullptr;
    world.BuildScene([&](World& w) {
        for (const char* name : {"first", "second"}) {
            Object& pad = w.CreateObject(name);
            pad.transform().SetPosition(Vec3(std::string(name) == "first" ? 0 : 10, 0, 0));
            pad.AddComponent<BoxCollider>().SetIsTrigger(true);
            pad.AddComponent<ContactLog>().log = &log;
        }
        // Looping over the addresses of `a` and `b` fills both pointers, `a` first. The two solid
        // spheres overlap throughout, but without a trigger between them they log nothing.
        for (Object** body : {&a, &b}) {
            *body = &w.CreateObject(body == &a ? "a" : "b");
            (*body)->transform().SetPosition(Vec3(10, 0, 0));
            (*body)->AddComponent<Rigidbody>().isKinematic = true;
            (*body)->AddComponent<SphereCollider>().radius = 0.1f;
            (*body)->AddComponent<ContactLog>().log = &log;
        }
    });
    world.Step();
    // Drops the enters for the second pad, where both bodies started.
    log.clear();
    // Both leave the second pad for the first in the same frame.
    b->transform().SetPosition(Vec3(0));
    // Written after `b` on purpose: the log must follow creation order, not the order of the
    // writes.
    a->transform().SetPosition(Vec3(0));
    world.Step();
    EXPECT_EQ(log, (Log{"second exit a", "a exit second", "second exit b", "b exit second", "first enter a",
                        "a enter first", "first enter b", "b enter first"}));
}

// A pad that hides itself on an enter: the other side is not told, and no exit follows.
TEST(PhysicsWorldTest, DeliveryRechecksBothSidesAfterEachCallback) {
    // The log shows one line because ContactLog writes its entry before calling onEnter. The
    // callback then deactivates the pad, and the mover's side is checked again and skipped. Moving
    // the mover away later brings no exit, as the contact ended with the deactivation.
    PadScene s(kOutside);
    s.pad->GetComponent<ContactLog>()->onEnter = [](ContactLog& self, Collider&) {
        self.gameObject().SetActive(false);
    };
    s.world.Step();
    s.mover->transform().SetPosition(kInside);
    s.world.Step();
    EXPECT_EQ(s.Take(), Log{"pad enter mover"});
    s.mover->transform().SetPosition(kOutside);
    test::StepFrames(s.world, 2);
    EXPECT_EQ(s.Take(), kNone);
}

TEST(PhysicsWorldTest, ShapesFollowRotationAndScale) {
    // A trigger box yawed 45 degrees under a parent scaled 2: a square of half-diagonal 2 * sqrt(2).
    struct Probe {
        Vec3 at;
        bool inside;
    };
    // The box has edge 2 * 2 = 4, and turned by 45 degrees it covers |x| + |z| up to about 2.83.
    // So 2.6 and 2.7 along an axis are inside, while (1.6, 1.6) sums to 3.2 and is out. Without
    // the turn, the first three answers would be reversed. The last probe, at 2.2, clears the half
    // height of 2, which yaw leaves alone.
    const Probe probes[] = {{Vec3(2.6f, 0, 0), true},
                            {Vec3(1.6f, 0, 1.6f), false},
                            {Vec3(0, 0, -2.7f), true},
                            {Vec3(0, 2.2f, 0), false}};
    for (const auto& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.at.x << ", " << probe.at.y << ", " << probe.at.z);
        World world;
        Log log;
        Object* body = nullptr;
        world.BuildScene([&](World& w) {
            Object& root = w.CreateObject("root");
            root.transform().SetLocalScale(Vec3(2));
            Object& pad = w.CreateObject("pad", &root);
            pad.transform().SetLocalEulerAngles(Vec3(0, 45, 0));
            pad.AddComponent<BoxCollider>().size = Vec3(2);
            pad.GetComponent<BoxCollider>()->SetIsTrigger(true);
            body = &w.CreateObject("body");
            body->transform().SetPosition(probe.at);
            // Radius 0.05 with height 0.1 shrinks the capsule to a small ball, so the probe
            // behaves almost like a point. The controller also makes the object a body, without
            // which the pad would not report it.
            body->AddComponent<CharacterController>().radius = 0.05f;
            body->GetComponent<CharacterController>()->height = 0.1f;
            body->AddComponent<ContactLog>().log = &log;
        });
        world.Step();
        // The pad has no ContactLog, so an enter shows as a single line from the body's side.
        EXPECT_EQ(log, probe.inside ? Log{"body enter pad"} : Log{});
    }
}

// Checks that the pass moves dynamic bodies before it looks for contacts. The first Step takes the
// body from -1.4 to -1.3, still beyond the reach of 1.25. The second takes it to -1.2, and the
// enter must arrive in that same Step, not one frame later.
TEST(PhysicsWorldTest, DynamicBodyMovedByThePassIsSeenInTheSamePass) {
    PadScene s(Vec3(-1.4f, 0, 0));
    auto* body = s.mover->GetComponent<Rigidbody>();
    body->isKinematic = false;
    body->velocity = Vec3(6, 0, 0);  // 0.1 per frame
    s.world.Step();
    EXPECT_EQ(s.Take(), kNone);  // at -1.3, out of reach (1.25)
    s.world.Step();
    EXPECT_EQ(s.Take(), kEnter);
}

}  // namespace
}  // namespace eng
