/*
 * Listeners on the objects write each contact they hear into a log, and the tests compare that
 * log, order included, with the exact lines a world step should give. The early tests use a small
 * scene of one trigger pad and one body to fix the rules: which pairs count, when a contact is
 * forgotten, and who hears first. The last test applies the same rules to large random scenes,
 * where a plain check of every pair predicts each frame's log. Contacts are delivered during a
 * step, so every check of them follows the sequence of change, step, read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactLog.h"
#include "engine/physics/Physics.h"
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
    // Each listener holds the address of this log, so a scene has to stay where it was
    // constructed.
    Log log;
    Object* padRoot = nullptr;
    Object* pad = nullptr;
    SphereCollider* padCollider = nullptr;
    Object* mover = nullptr;
    SphereCollider* moverCollider = nullptr;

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
            // Kinematic, so that the body moves when a test writes its position and at no other
            // time.
            mover->AddComponent<Rigidbody>().isKinematic = true;
            moverCollider = &mover->AddComponent<SphereCollider>();
            moverCollider->radius = 0.25f;
            Listen(*mover);
        });
    }
    // May be called more than once on an object, each call adding another listener. The listener
    // is returned so that a test can disable it.
    ContactLog& Listen(Object& o) {
        auto& l = o.AddComponent<ContactLog>();
        l.log = &log;
        return l;
    }
    // Hands over the lines and leaves the log empty, so each check sees just what was reported
    // since the one before.
    Log Take() { return std::exchange(log, {}); }
};

// One contact gives two lines, one from each side. Tests compare whole logs, so a repeated line or
// a swapped order fails as surely as a missing one.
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

struct StateChange {
    std::string name;
    std::function<void(PadScene&)> change;
    Log ifInside, ifOutside;  // what the next two frames report
};

// An exit is reported when both colliders are still in play and have come apart, as when the pad
// shrinks. Switching off, hiding, destroying or changing between solid and trigger drops the
// contact without a word, and a collider that comes back over the body counts as newly met.
TEST(PhysicsWorldTest, StateChangesWhileInsideOrOutside) {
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
             s.padCollider->SetEnabled(false);
             // This step runs with the collider off, and the contact is forgotten in silence. The
             // expected log therefore holds an enter with no exit ahead of it.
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
             // No step runs between the two calls, so the pair touches at both ends of the frame.
             // The fresh enter shows that the switch itself ends the contact, which comparing one
             // frame's overlaps with the last would miss.
             s.padCollider->SetEnabled(false);
             s.padCollider->SetEnabled(true);
         },
         kEnter, kNone},
        {"pad solid and back to trigger within a frame",
         [](PadScene& s) {
             // A solid pad and a solid body make no reportable pair, so turning solid ends the
             // contact even though the pad is a trigger again before the step.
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
            // Settles the starting contact and empties the log, leaving the lines below to the
            // change alone.
            EXPECT_EQ(s.Take(), inside ? kEnter : kNone);
            c.change(s);
            // Two frames, so that a report that comes late or is repeated also shows.
            test::StepFrames(s.world, 2);
            EXPECT_EQ(s.Take(), inside ? c.ifInside : c.ifOutside);
        }
}

// A pad that appears over a body that is already there, in each way a pad can appear. A collider made
// after the body is later in creation order, so the body hears first.
TEST(PhysicsWorldTest, PadAppearingOverABodyReportsAnEnter) {
    const Log kBodyFirst{"mover enter pad", "pad enter mover"};
    struct Way {
        std::string name;
        std::function<void(PadScene&)> hide, appear;
        Log expected;
    };
    // Reactivating keeps the same collider, so the pad stays first in order. The clone and the
    // added collider are made after the body's and come second. The clone must also carry the name
    // and the log pointer of its source, or its expected line could not appear.
    const Way ways[] = {
        {"activated", [](PadScene& s) { s.pad->SetActive(false); },
         [](PadScene& s) { s.pad->SetActive(true); }, kEnter},
        {"cloned from a template",
         [](PadScene& s) { s.pad->transform().SetParent(&s.world.templates().transform()); },
         [](PadScene& s) { s.world.Instantiate(*s.pad); }, kBodyFirst},
        {"collider added", [](PadScene& s) { s.world.Destroy(*s.padCollider); },
         [](PadScene& s) {
             // The listener stayed on the pad when its collider was destroyed, so it must hear
             // contacts of this new one without being added again.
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
        EXPECT_EQ(s.Take(), kNone);  // never inside the call that made it appear
        s.world.Step();
        EXPECT_EQ(s.Take(), way.expected);
    }
}

TEST(PhysicsWorldTest, StaticPairsNeverReport) {
    World world;
    Log log;
    Object* moved = nullptr;
    world.BuildScene([&](World& w) {
        // Overlapping pads, a pad on a solid floor, and a pad inside a larger one: none of them movable.
        for (const char* name : {"padA", "padB", "floor", "inner"}) {
            Object& o = w.CreateObject(name);
            auto& box = o.AddComponent<BoxCollider>();
            // Everything stands at the origin, so all four boxes overlap and three are triggers.
            // Silence here can come from the lack of a body but not from distance.
            box.size = std::string(name) == "floor" ? Vec3(20, 1, 20) : Vec3(2);
            box.SetIsTrigger(std::string(name) != "floor");
            o.AddComponent<ContactLog>().log = &log;
            if (std::string(name) == "inner") moved = &o;
        }
    });
    test::StepFrames(world, 2);
    moved->transform().SetPosition(Vec3(0.5f, 0, 0));  // moved by a write, still not a body
    test::StepFrames(world, 2);
    EXPECT_EQ(log, Log{});
}

TEST(PhysicsWorldTest, CollidersOfOneBodyNeverPair) {
    World world;
    Log log;
    Object* other = nullptr;
    world.BuildScene([&](World& w) {
        Object& ship = w.CreateObject("ship");
        ship.AddComponent<Rigidbody>().isKinematic = true;
        ship.AddComponent<BoxCollider>().SetIsTrigger(true);
        ship.AddComponent<ContactLog>().log = &log;
        // The hold has no components of its own. The crate's body is found by looking up through
        // it to the ship, two levels above.
        Object& hold = w.CreateObject("hold", &ship);
        Object& crate = w.CreateObject("crate", &hold);
        crate.AddComponent<SphereCollider>().SetIsTrigger(true);
        crate.AddComponent<ContactLog>().log = &log;
        Object& player = w.CreateObject("player");
        player.transform().SetPosition(Vec3(-50, 0, 0));
        // A character controller is a collider and a body at once, so the trigger on its child
        // belongs to the same body and must not pair with it.
        player.AddComponent<CharacterController>();
        player.AddComponent<ContactLog>().log = &log;
        Object& hands = w.CreateObject("hands", &player);
        hands.AddComponent<SphereCollider>().SetIsTrigger(true);
        hands.AddComponent<ContactLog>().log = &log;
        other = &w.CreateObject("other");
        // The ship, the player and this body start 50 apart, so any line logged before the move
        // would come from a pair within one body.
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
    // Contacts belong to colliders and not to bodies, so the ship's box and the crate's sphere
    // each report the newcomer. The ship's pair comes first because its collider was created
    // before the crate's.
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
    // The two equal lines come from the two enabled listeners on the pad. A line from the parent's
    // listener would begin with its own name, padRoot.
    EXPECT_EQ(s.Take(), (Log{"pad enter mover", "pad enter mover", "mover enter pad"}));
}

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
        // Walks over the addresses of the two outer pointers so that the loop can fill them in.
        // Creating a before b fixes their order in the expected log.
        for (Object** body : {&a, &b}) {
            *body = &w.CreateObject(body == &a ? "a" : "b");
            (*body)->transform().SetPosition(Vec3(10, 0, 0));
            (*body)->AddComponent<Rigidbody>().isKinematic = true;
            (*body)->AddComponent<SphereCollider>().radius = 0.1f;
            (*body)->AddComponent<ContactLog>().log = &log;
        }
    });
    world.Step();
    // Both bodies begin on the second pad, and their enters from the first step are not under
    // test.
    log.clear();
    // Both leave the second pad for the first in the same frame.
    b->transform().SetPosition(Vec3(0));
    // Written after b, although a was created first. The expected log still puts a ahead of b, so
    // the order comes from creation and not from the order of the writes.
    a->transform().SetPosition(Vec3(0));
    world.Step();
    EXPECT_EQ(log, (Log{"second exit a", "a exit second", "second exit b", "b exit second", "first enter a",
                        "a enter first", "first enter b", "b enter first"}));
}

// A pad that hides itself on an enter: the other side is not told, and no exit follows.
TEST(PhysicsWorldTest, DeliveryRechecksBothSidesAfterEachCallback) {
    PadScene s(kOutside);
    // The listener logs its line before calling this hook, so the pad's own enter is recorded even
    // though the hook then hides the pad. The mover's line would come next and must be withheld.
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
    // Scaled, the box has half sides of 2 and, turned, holds points whose |x| + |z| is up to 2.83.
    // So 2.6 on x is inside only because of the turn, while (1.6, 1.6) sums to 3.2 and is outside,
    // though an unturned box would hold it. Height is not affected by yaw: 2.2 is above the top at
    // 2.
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
            // Tiny, so that it acts almost as a point and its size does not decide a probe. It
            // needs no rigidbody, since a character controller already counts as a body.
            body->AddComponent<CharacterController>().radius = 0.05f;
            body->GetComponent<CharacterController>()->height = 0.1f;
            body->AddComponent<ContactLog>().log = &log;
        });
        world.Step();
        // The pad carries no listener, so a contact gives one line and not two.
        EXPECT_EQ(log, probe.inside ? Log{"body enter pad"} : Log{});
    }
}

TEST(PhysicsWorldTest, DynamicBodyMovedByThePassIsSeenInTheSamePass) {
    PadScene s(Vec3(-1.4f, 0, 0));
    auto* body = s.mover->GetComponent<Rigidbody>();
    body->isKinematic = false;
    body->velocity = Vec3(6, 0, 0);  // 0.1 per frame
    s.world.Step();
    EXPECT_EQ(s.Take(), kNone);  // at -1.3, out of reach (1.25)
    // This step takes the body from -1.3 to -1.2, inside the reach of 1.25. Had pairs been looked
    // for before bodies move, the enter would come one step later.
    s.world.Step();
    EXPECT_EQ(s.Take(), kEnter);
}

// --- every pass against a check of every pair ---

// A scene of dozens or hundreds of colliders of all shapes, static and movable, triggers and solids, a few of
// them large, that changes before every frame: bodies move and turn, colliders are switched off and on,
// hidden, made solid or trigger, moved to another layer, resized, destroyed and created, and some of them
// destroy themselves when they hear an enter. Each frame's events must be exactly what checking every pair
// predicts, and so must the overlap queries.
class AllPairsScene {
public:
    // The seed drives every random choice, so a failing seed and frame can be replayed with the
    // same build.
    AllPairsScene(unsigned seed, int items) : rng_(seed) {
        world.BuildScene([&](World& w) {
            for (int i = 0; i < 4; ++i) AddLarge(w, i);
            for (int i = 0; i < items; ++i) AddItem(w);
        });
    }

    World world;
    Log log;

    // One frame: random changes, then the pass; what it reported against what it should have.
    void Frame() {
        // The order matters. Changes come first so that the check sees the state the step will
        // see; the bodies are kinematic, so the step does not move them. The prediction is also
        // made before the step, because listeners may destroy their objects during it and their
        // names could then no longer be read.
        Change();
        const std::set<Key> found = AllPairs();
        Log expected;
        Predict(found, expected);
        log.clear();
        world.Step();
        // A failure here leaves this function but not the calling loop, which has to test for it
        // itself.
        ASSERT_EQ(log, expected);
        // Keeps pairs even if one side was destroyed during the step. Their ids are in dropped_,
        // and the next prediction filters them out.
        previous_ = found;
        heard_ += expected.size();
    }

    // Overlap queries at random places with random layer masks, against every solid collider.
    void Query() {
        for (int q = 0; q < 20; ++q) {
            const Vec3 at(Coord(), Uniform(-1, 2), Coord());
            const bool sphere = q % 2 == 0;
            const Shape shape =
                sphere ? Shape::Sphere(at, Uniform(0.2f, 4))
                       : Shape::Box(at, Vec3(Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)));
            // The cast gives 0 to 15, four bits for the four layers that tracked objects are
            // given. Zero selects no layer, so queries that must find nothing are covered as well.
            const LayerMask mask(static_cast<std::uint32_t>(Uniform(0, 16)));
            std::vector<Collider*> expected;
            for (const Item& item : items_) {
                Collider* c = item.collider.get();
                // Queries report solids alone, so triggers are skipped here, the reverse of
                // contacts, where at least one side must be a trigger.
                if (c && c->isActiveAndEnabled() && !c->isTrigger() &&
                    mask.Contains(c->gameObject().layer()) && c->bounds().Overlaps(shape.bounds()) &&
                    Shape::Overlap(shape, c->WorldShape()))
                    expected.push_back(c);
            }
            // The list is compared element by element, so the query must return its colliders in
            // ascending id order as well as find the right ones.
            std::sort(expected.begin(), expected.end(),
                      [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
            // The full list is checked for spheres. Boxes are checked through the yes-or-no query
            // below, which both kinds share.
            if (sphere) {
                EXPECT_EQ(Physics::OverlapSphere(at, shape.radius, mask), expected);
            }
            const bool any = sphere ? Physics::OverlapSphereAny(at, shape.radius, mask)
                                    : Physics::OverlapBoxAny(at, shape.halfExtents, mask);
            EXPECT_EQ(any, !expected.empty());
        }
    }

    std::size_t heard() const { return heard_; }

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;  // lower id first
    struct Item {
        Ref<Collider> collider;
        Object* object;  // valid while `collider` is
        bool fragile;    // destroys its object when it hears an enter
    };
    static constexpr float kSide = 60;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    float Coord() { return Uniform(-kSide / 2, kSide / 2); }
    // Chance(0.2f) is true about one time in five.
    bool Chance(float p) { return Uniform(0, 1) < p; }

    Collider& AddShape(Object& o, bool trigger) {
        Collider* c = nullptr;
        const float pick = Uniform(0, 3);
        if (pick < 1) {
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = Uniform(0.2f, 1.5f);
            c = &s;
        } else if (pick < 2) {
            auto& b = o.AddComponent<BoxCollider>();
            b.size = Vec3(Uniform(0.3f, 4), Uniform(0.3f, 2), Uniform(0.3f, 4));
            c = &b;
        } else {
            auto& k = o.AddComponent<CapsuleCollider>();
            k.radius = Uniform(0.2f, 0.8f);
            k.height = Uniform(0.5f, 3);
            // The cast drops the fraction, giving 0, 1 or 2, one for each axis.
            k.direction = static_cast<int>(Uniform(0, 3));
            c = &k;
        }
        c->SetIsTrigger(trigger);
        return *c;
    }

    // Every collider made for the scene must pass through here, or the prediction would not know
    // of it. Each tracked object has one collider and a name of its own, so a name in the log
    // points to a single collider.
    void Track(Object& o, Collider& c, bool fragile) {
        o.SetLayer(static_cast<int>(Uniform(0, 4)));
        auto& listener = o.AddComponent<ContactLog>();
        listener.log = &log;
        if (fragile)
            listener.onEnter = [this](ContactLog& self, Collider&) { world.Destroy(self.gameObject()); };
        items_.push_back({c, &o, fragile});
    }

    // Floors, a wide pad and a long wall, each covering much of the scene.
    void AddLarge(World& w, int i) {
        Object& o = w.CreateObject("large" + std::to_string(i));
        o.transform().SetPosition(Vec3(Coord() / 4, i == 0 ? -0.5f : 0, Coord() / 4));
        o.transform().SetEulerAngles(Vec3(0, Uniform(0, 90), 0));
        auto& box = o.AddComponent<BoxCollider>();
        // The first two are slabs of 60 by 42, the other two walls 24 long. Odd ones are triggers,
        // so there is a solid and a trigger of each kind.
        box.size = i < 2 ? Vec3(kSide, 1, kSide * 0.7f) : Vec3(kSide * 0.4f, 3, 1.5f);
        box.SetIsTrigger(i % 2 == 1);
        Track(o, box, false);
    }

    // A static collider, or a kinematic body, a character, or a body with a part of its own.
    void AddItem(World& w) {
        const std::string name = "c" + std::to_string(next_++);
        Object& o = w.CreateObject(name);
        o.transform().SetPosition(Vec3(Coord(), Uniform(-0.5f, 1.5f), Coord()));
        o.transform().SetEulerAngles(Vec3(Uniform(-30, 30), Uniform(0, 360), 0));
        if (Chance(0.2f)) o.transform().SetLocalScale(Vec3(Uniform(0.5f, 2)));
        // One draw picks the kind: below 0.4 static, up to 0.5 a character, and the rest kinematic
        // bodies, of which those above 0.85 also get a child part.
        const float kind = Uniform(0, 1);
        if (kind < 0.4f) {  // static
            Track(o, AddShape(o, Chance(0.6f)), Chance(0.1f));
            return;
        }
        movers_.emplace_back(o);
        if (kind < 0.5f) {
            auto& cc = o.AddComponent<CharacterController>();
            cc.radius = Uniform(0.3f, 0.6f);
            Track(o, cc, Chance(0.2f));
            return;
        }
        o.AddComponent<Rigidbody>().isKinematic = true;
        const bool part = kind > 0.85f;
        // A body with a part is not made fragile. Destroying it would take the child's collider
        // along, while the prediction marks just the one collider that heard the enter as gone.
        Track(o, AddShape(o, Chance(0.4f)), !part && Chance(0.2f));
        if (part) {
            Object& child = w.CreateObject(name + "part", &o);
            // Up to 2 away along x and z, so the part may overlap its parent, which must stay
            // silent, or meet other bodies by itself.
            child.transform().SetLocalPosition(Vec3(Uniform(-2, 2), 0, Uniform(-2, 2)));
            Track(child, AddShape(child, Chance(0.5f)), false);
        }
    }

    // Returns null when the chosen collider has been destroyed, since dead entries stay in the
    // list. The remainder guards against a draw that rounds up to the size itself, which would
    // index one past the end.
    Item* Pick() {
        Item& item =
            items_[static_cast<std::size_t>(Uniform(0, static_cast<float>(items_.size()))) % items_.size()];
        return item.collider.get() ? &item : nullptr;
    }

    // Every tracked collider on `o` or under it loses its contacts.
    void DropUnder(const Object& o) {
        // Has to run before the object is hidden or destroyed, while its children can still be
        // found under it.
        for (const Item& item : items_)
            if (item.collider.get() && item.object->transform().IsChildOf(o.transform()))
                dropped_.insert(item.collider->id());
    }

    void Change() {
        for (const Ref<Object>& mover : movers_) {
            Object* o = mover.get();
            // About three movers in ten stay put in a frame, so contacts that merely continue are
            // tested alongside those that begin and end.
            if (!o || !Chance(0.7f)) continue;
            // A rare jump across the scene; otherwise a shift of at most 0.6 along x and z, small
            // enough for many contacts to last several frames.
            if (Chance(0.03f))
                o->transform().SetPosition(Vec3(Coord(), 0, Coord()));
            else
                o->transform().Translate(
                    Vec3(Uniform(-0.6f, 0.6f), Uniform(-0.1f, 0.1f), Uniform(-0.6f, 0.6f)));
            o->transform().Rotate(Vec3(0, Uniform(-20, 20), 0));
        }
        // The same item can be picked more than once, so a collider may be switched off and on
        // again before a single step. Its id stays in dropped_ even then, matching the rule that
        // the switch ends the contact.
        for (int n = 0; n < 12; ++n) {
            Item* item = Pick();
            if (!item) continue;
            Collider& c = *item->collider;
            Object& o = *item->object;
            switch (static_cast<int>(Uniform(0, 8))) {
                case 0:
                    c.SetEnabled(!c.enabled());
                    dropped_.insert(c.id());
                    break;
                case 1:
                    DropUnder(o);
                    o.SetActive(!o.activeSelf());
                    break;
                case 2:
                    c.SetIsTrigger(!c.isTrigger());
                    dropped_.insert(c.id());
                    break;
                case 3:
                    // Nothing is dropped: layers narrow the overlap queries and have no part in
                    // contacts.
                    o.SetLayer(static_cast<int>(Uniform(0, 4)));
                    break;
                case 4:
                    DropUnder(o);
                    world.Destroy(o);
                    break;
                case 5:
                    // Can reallocate items_ and leave item dangling, so nothing may use it after
                    // this call.
                    AddItem(world);
                    break;
                case 6:
                    // A resize does not drop contacts. If the shapes still touch, nothing is
                    // reported; if they no longer do, an exit is due.
                    if (auto* s = dynamic_cast<SphereCollider*>(&c)) s->radius = Uniform(0.2f, 2.5f);
                    if (auto* b = dynamic_cast<BoxCollider*>(&c))
                        b->size = Vec3(Uniform(0.3f, 6), 1, Uniform(0.3f, 6));
                    if (auto* k = dynamic_cast<CapsuleCollider*>(&c)) {
                        k->radius = Uniform(0.2f, 1.5f);
                        k->height = Uniform(0.5f, 5);
                        k->center = Vec3(Uniform(-1, 1), 0, Uniform(-1, 1));
                    }
                    break;
                default:  // a static collider moved by a write stays static
                    o.transform().Translate(Vec3(Uniform(-1, 1), 0, Uniform(-1, 1)));
                    break;
            }
        }
    }

    // The body is the nearest object, from this one upward, with a rigidbody or a character
    // controller. Null means that the collider is static.
    static const Object* BodyOf(const Object& object) {
        for (const Object* o = &object; o; o = o->parentObject())
            if (o->GetComponent<Rigidbody>() || o->GetComponent<CharacterController>()) return o;
        return nullptr;
    }

    // The pairs touching now, by checking every pair of live colliders.
    std::set<Key> AllPairs() {
        struct Live {
            Collider* c;
            const Object* body;
            Shape shape;
            Bounds bounds;
        };
        std::vector<Live> live;
        for (const Item& item : items_) {
            Collider* c = item.collider.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // Shape, bounds and body are read once for each collider, ahead of the loop over pairs
            // that uses them many times.
            const Shape shape = c->WorldShape();
            live.push_back({c, BodyOf(c->gameObject()), shape, shape.bounds()});
        }
        std::set<Key> pairs;
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const Live& a = live[i];
                const Live& b = live[j];
                // Two solids do not report a contact; one trigger is enough.
                if (!a.c->isTrigger() && !b.c->isTrigger()) continue;
                if (!a.body && !b.body) continue;
                // Two static colliders, both with a null body, are already ruled out above, so
                // equal pointers here mean one shared body.
                if (a.body == b.body) continue;
                if (!a.bounds.Overlaps(b.bounds) || !Shape::Overlap(a.shape, b.shape)) continue;
                // Puts the lower id first, so a pair has the same key whichever side was listed
                // first. The result holds references, which insert copies into a key before the
                // statement ends.
                pairs.insert(std::minmax(a.c->id(), b.c->id()));
            }
        return pairs;
    }

    // Exits, then enters, each in key order, to the lower id first; a side that has gone hears nothing.
    void Predict(const std::set<Key>& found, Log& expected) {
        std::set<Key> before;
        // A contact survives from the last frame if neither side was dropped. A pair that is
        // dropped but still touching is thus missing from before and becomes an enter below,
        // without an exit.
        for (const Key& k : previous_)
            if (!dropped_.count(k.first) && !dropped_.count(k.second)) before.insert(k);
        // Must be cleared before the events are walked, because the loop below adds ids meant for
        // the next frame.
        dropped_.clear();
        // Exits are put in first, and both sets iterate in key order, so the list already has the
        // order of delivery.
        std::vector<std::pair<Key, bool>> events;
        for (const Key& k : before)
            if (!found.count(k)) events.push_back({k, false});
        for (const Key& k : found)
            if (!before.count(k)) events.push_back({k, true});
        std::set<std::uint32_t> gone;  // destroyed by their own enter during this pass
        // Dereferences the search result unchecked, so every id in an event must be live. Touching
        // pairs come from live colliders, and held pairs with a destroyed side were removed
        // through dropped_.
        auto find = [&](std::uint32_t id) -> const Item& {
            return *std::find_if(items_.begin(), items_.end(),
                                 [&](const Item& i) { return i.collider.get() && i.collider->id() == id; });
        };
        for (const auto& [key, enter] : events) {
            const Item& a = find(key.first);
            const Item& b = find(key.second);
            for (const auto& [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
                // Checked before each side, not once for each pair. If the lower id is fragile, it
                // hears its enter and the other side hears nothing; if the higher one is, both
                // hear it. Later events with the destroyed collider are skipped either way.
                if (gone.count(key.first) || gone.count(key.second)) break;
                expected.push_back(self->object->name() + (enter ? " enter " : " exit ") +
                                   other->object->name());
                // Mirrors the hook set in Track, which runs on enters and not on exits. The id
                // also goes into dropped_, so the next frame expects no exit for a collider that
                // has vanished.
                if (enter && self->fragile) {
                    gone.insert(self->collider->id());
                    dropped_.insert(self->collider->id());
                }
            }
        }
    }

    std::mt19937 rng_;
    // Entries are added but not removed, so a destroyed collider leaves one whose reference reads
    // as null.
    std::vector<Item> items_;
    std::vector<Ref<Object>> movers_;
    std::set<Key> previous_;
    // Ids of colliders whose contacts are to be forgotten without an exit, gathered from the
    // changes and from self-destruction until the next prediction uses them.
    std::set<std::uint32_t> dropped_;
    std::size_t heard_ = 0;
    // Counts upward without reuse, so a new item cannot take the name of a destroyed one and blur
    // the log.
    int next_ = 0;
};

// Large scenes and small ones, which the pass sweeps in several rows and in one.
TEST(PhysicsWorldTest, EveryPassReportsWhatCheckingEveryPairPredicts) {
    const struct {
        unsigned seed;
        int items;
    } scenes[] = {{1, 240}, {2, 240}, {3, 400}, {4, 30}, {5, 30}};
    for (const auto& scene : scenes) {
        SCOPED_TRACE(testing::Message() << "seed " << scene.seed << ", " << scene.items << " colliders");
        AllPairsScene s(scene.seed, scene.items);
        for (int frame = 0; frame < 40; ++frame) {
            SCOPED_TRACE(frame);
            s.Frame();
            // Once one frame has gone wrong, previous_ no longer matches what the world holds, so
            // later frames would merely repeat the failure.
            if (testing::Test::HasFatalFailure()) return;
            s.Query();
        }
        // Guards against an empty success: if nothing ever touched, every frame would compare two
        // empty logs and pass.
        EXPECT_GT(s.heard(), static_cast<std::size_t>(scene.items));  // the scene does meet
    }
}

}  // namespace
}  // namespace eng
