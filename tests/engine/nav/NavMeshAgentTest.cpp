#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWalkable.h"

namespace eng::test {
namespace {

// The ground's top is not a whole number of voxels high, so exact heights on it show the surface is not
// rounded.
constexpr float kGround = 0.37f;

template <class Marker>
Object& AddBox(World& w, const std::string& name, const Vec3& center, const Vec3& size) {
    auto& o = w.CreateObject(name);
    o.transform().SetPosition(center);
    o.AddComponent<Marker>().size = size;
    return o;
}

// A 30 x 30 m ground, an agent on it, a building taller than the agent in one corner (x and z from 6 to 10),
// a kerb low enough to step onto in another (x and z from -14 to -10, 0.15 m high) and, when asked for, a
// wall across the middle (x from -5 to 5, z +-0.5).
struct AgentScene {
    World world;
    NavMeshAgent* agent = nullptr;
    Object* wall = nullptr;

    explicit AgentScene(Vec3 start = {0, kGround, -6}, bool ground = true, bool wallActive = false) {
        world.BuildScene([&](World& w) {
            if (ground) AddBox<NavWalkable>(w, "ground", {0, kGround - 0.5f, 0}, {30, 1, 30});
            wall = &AddBox<NavObstacle>(w, "wall", {0, kGround + 1, 0}, {10, 2, 1});
            wall->SetActive(wallActive);
            AddBox<NavObstacle>(w, "building", {8, kGround + 2.5f, 8}, {4, 5, 4});
            if (ground) AddBox<NavWalkable>(w, "kerb", {-12, kGround + 0.15f - 0.5f, -12}, {4, 1, 4});
            auto& o = w.CreateObject("agent");
            o.transform().SetPosition(start);
            agent = &o.AddComponent<NavMeshAgent>();
        });
        world.Step();
    }
    Vec3 position() { return agent->transform().position(); }
    NavBox wallBox() { return wall->GetComponent<NavObstacle>()->WorldBox(); }
    // The length of a path planned afresh from where the agent stands.
    float FreshPathLength(const Vec3& target) {
        const NavMesh& mesh = world.GetSystem<NavMeshSystem>().mesh();
        Vec3 from, to;
        NavPolyRef start = 0, end = 0;
        std::vector<NavPolyRef> corridor, polygons;
        std::vector<Vec3> points;
        if (!mesh.Nearest(position(), from, start) || !mesh.Nearest(target, to, end) ||
            !mesh.FindCorridor(start, from, end, to, corridor) ||
            !mesh.StraightPath(from, to, corridor, points, polygons))
            return -1;
        float length = 0;
        for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
        return length;
    }
    // Steps until the agent stops moving (or `seconds` run out); returns the frames taken, or -1.
    int WalkUntilStill(float seconds = 30, const std::function<void()>& everyFrame = {}) {
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            world.Step();
            if (everyFrame) everyFrame();
            if (glm::length(agent->velocity()) == 0) return frame;
        }
        return -1;
    }
};

TEST(NavMeshAgent, WalksRoundAWallToItsStoppingDistance) {
    AgentScene s({0, kGround, -6}, true, true);
    const Vec3 target{0, kGround, 6};
    s.agent->stoppingDistance = 1;
    ASSERT_TRUE(s.agent->SetDestination(target));
    // Round the end of the wall and back: much longer than the 12 m straight through it.
    EXPECT_GT(s.agent->remainingDistance(), 15.0f);
    EXPECT_LT(s.agent->remainingDistance(), 18.0f);

    const NavBox wall = s.wallBox();
    float lastRemaining = s.agent->remainingDistance();
    bool facedItsMotion = false;
    int frame = 0;
    for (; frame < 30 * 60 && s.agent->remainingDistance() > s.agent->stoppingDistance; ++frame) {
        s.world.Step();
        const Vec3 p = s.position();
        ASSERT_FALSE(wall.Contains(p, 0.25f)) << "frame " << frame << " at " << p.x << ", " << p.z;
        ASSERT_FLOAT_EQ(p.y, kGround) << "frame " << frame;
        ASSERT_LE(s.agent->remainingDistance(), lastRemaining + 1e-4f);
        lastRemaining = s.agent->remainingDistance();
        const Vec3 v = s.agent->velocity();
        if (frame > 120 && glm::length(v) > 1)
            facedItsMotion |= glm::dot(s.agent->transform().forward(), glm::normalize(v)) > 0.95f;
    }
    ASSERT_LT(frame, 30 * 60) << "never arrived";
    EXPECT_TRUE(facedItsMotion);
    EXPECT_FLOAT_EQ(s.agent->remainingDistance(), 1.0f);
    EXPECT_TRUE(s.agent->hasPath());
    EXPECT_LE(glm::distance(s.position(), target), 1.0f + 1e-3f);
    // At rest it stays put.
    const Vec3 rest = s.position();
    StepFrames(s.world, 30);
    EXPECT_EQ(s.position(), rest);
    EXPECT_EQ(s.agent->velocity(), Vec3(0));
}

// What remainingDistance reads after each kind of use. `act` returns the reading expected.
struct RemainingCase {
    const char* name;
    std::function<float(AgentScene&)> act;
    bool hasPath;
    float tolerance;  // 0: exactly
};

const RemainingCase kRemainingCases[] = {
    {"fresh enabled agent", [](AgentScene&) { return 0.0f; }, false, 0},
    {"just after SetDestination: the path length at once",
     [](AgentScene& s) {
         s.agent->SetDestination({3, kGround, -2});
         return 5.0f;  // (0, -6) to (3, -2) on open ground
     },
     true, 1e-3f},
    {"arrived with stopping distance 0",
     [](AgentScene& s) {
         s.agent->SetDestination({3, kGround, -2});
         s.WalkUntilStill();
         EXPECT_EQ(s.position(), Vec3(3, kGround, -2));  // exactly on the destination
         return 0.0f;
     },
     false, 0},
    {"arrived with stopping distance 2",
     [](AgentScene& s) {
         s.agent->stoppingDistance = 2;
         s.agent->SetDestination({3, kGround, -2});
         s.WalkUntilStill();
         return 2.0f;
     },
     true, 1e-6f},
    {"destination within the stopping distance: no move, the distance left",
     [](AgentScene& s) {
         s.agent->stoppingDistance = 2;
         s.agent->SetDestination({0, kGround, -5});
         s.WalkUntilStill();
         EXPECT_EQ(s.position(), Vec3(0, kGround, -6));
         return 1.0f;
     },
     true, 1e-4f},
    {"disabled: SetDestination ignored",
     [](AgentScene& s) {
         s.agent->SetEnabled(false);
         LogCapture logs;
         EXPECT_FALSE(s.agent->SetDestination({3, kGround, -2}));
         EXPECT_FALSE(s.agent->SetDestination({3, kGround, -2}));
         EXPECT_EQ(logs.warnings.size(), 1u);  // said once, not every frame
         StepFrames(s.world, 60);
         EXPECT_EQ(s.position(), Vec3(0, kGround, -6));
         return 0.0f;
     },
     false, 0},
    {"disabled mid-walk: stands still and keeps its last reading",
     [](AgentScene& s) {
         s.agent->SetDestination({0, kGround, 6});
         StepFrames(s.world, 60);
         s.agent->SetEnabled(false);
         const float last = s.agent->remainingDistance();
         const Vec3 at = s.position();
         StepFrames(s.world, 60);
         EXPECT_EQ(s.position(), at);
         EXPECT_GT(last, 0.0f);
         return last;
     },
     true, 0},
    {"enabled again: no path",
     [](AgentScene& s) {
         s.agent->SetDestination({0, kGround, 6});
         StepFrames(s.world, 60);
         s.agent->SetEnabled(false);
         s.agent->SetEnabled(true);
         return 0.0f;
     },
     false, 0},
    {"stopped: holds its place and its path",
     [](AgentScene& s) {
         s.agent->SetDestination({0, kGround, 6});
         StepFrames(s.world, 30);
         s.agent->isStopped = true;
         s.world.Step();
         const float held = s.agent->remainingDistance();
         const Vec3 at = s.position();
         StepFrames(s.world, 60);
         EXPECT_EQ(s.position(), at);
         return held;
     },
     true, 0},
    {"moved by someone else mid-walk: walks on from where it was put",
     [](AgentScene& s) {
         s.agent->SetDestination({0, kGround, 6});
         StepFrames(s.world, 30);
         s.agent->transform().SetPosition({4, kGround + 1, -6});
         s.world.Step();
         EXPECT_LT(glm::distance(s.position(), Vec3(4, kGround, -6)), 0.1f);
         return glm::distance(s.position(), Vec3(0, kGround, 6));
     },
     true, 1e-3f},
    {"warped: no path",
     [](AgentScene& s) {
         s.agent->SetDestination({0, kGround, 6});
         StepFrames(s.world, 30);
         s.agent->Warp({4, 5, 4});
         EXPECT_EQ(s.position(), Vec3(4, kGround, 4));
         return 0.0f;
     },
     false, 0},
};

TEST(NavMeshAgent, RemainingDistanceReadings) {
    for (const RemainingCase& c : kRemainingCases) {
        SCOPED_TRACE(c.name);
        AgentScene s;
        const float expected = c.act(s);
        if (c.tolerance == 0)
            EXPECT_EQ(s.agent->remainingDistance(), expected);
        else
            EXPECT_NEAR(s.agent->remainingDistance(), expected, c.tolerance);
        EXPECT_EQ(s.agent->hasPath(), c.hasPath);
    }
}

// A follower re-aimed every frame at a leader on the far side of the wall: its reading is never shorter than
// the straight line to the leader, so it never reads 0 while short of it, and it closes to its stopping
// distance.
TEST(NavMeshAgent, FollowingAMovingTargetNeverReadsZeroShortOfIt) {
    AgentScene s({-8, kGround, -8}, true, true);
    s.agent->stoppingDistance = 1.5f;
    s.agent->speed = 4;
    Vec3 leader{-10, kGround, 5};
    for (int frame = 0; frame < 20 * 60; ++frame) {
        if (frame < 10 * 60) leader.x += 2.0f / 60;  // walks 20 m along the far side of the wall, then waits
        ASSERT_TRUE(s.agent->SetDestination(leader));
        const float straight = glm::distance(s.position(), s.agent->destination());
        ASSERT_GE(s.agent->remainingDistance(), straight - 1e-3f) << "frame " << frame;
        // Re-aiming reuses what it can of the last path, but reads as a path planned afresh would.
        ASSERT_NEAR(s.agent->remainingDistance(), std::max(s.FreshPathLength(leader), 0.0f), 0.05f)
            << "frame " << frame;
        ASSERT_FALSE(s.wallBox().Contains(s.position(), 0.25f)) << "frame " << frame;
        s.world.Step();
    }
    EXPECT_LE(s.agent->remainingDistance(), 1.5f);
    EXPECT_NEAR(glm::distance(s.position(), leader), 1.5f, 1e-3f);
}

// Far-off destinations (the kind an escaping prisoner runs to) end at the nearest edge of the ground.
TEST(NavMeshAgent, FarOffDestinationEndsOnTheNearestWalkablePoint) {
    const Vec3 farOff[] = {{-1000, 0, 999}, {-201, 0, 200}, {-600, 40, 500}};
    for (const Vec3& target : farOff) {
        SCOPED_TRACE(target.x);
        AgentScene s({0, kGround, 0});
        s.agent->speed = 12;
        ASSERT_TRUE(s.agent->SetDestination(target));
        const Vec3 end = s.agent->destination();
        // The ground's corner at (-15, 15), less the agent's radius.
        EXPECT_LT(end.x, -14.0f);
        EXPECT_GT(end.x, -15.0f);
        EXPECT_GT(end.z, 14.0f);
        EXPECT_LT(end.z, 15.0f);
        EXPECT_FLOAT_EQ(end.y, kGround);
        EXPECT_NEAR(s.agent->remainingDistance(), glm::distance(s.position(), end), 1e-3f);
        ASSERT_GT(s.WalkUntilStill(), 0);
        EXPECT_EQ(s.position(), end);
        EXPECT_EQ(s.agent->remainingDistance(), 0.0f);
    }
}

TEST(NavMeshAgent, WithoutWalkableGroundWalksStraightOnItsOwnPlane) {
    LogCapture logs;
    AgentScene s({0, 0.5f, 0}, false);
    auto& other = s.world.CreateObject("other").AddComponent<NavMeshAgent>();
    ASSERT_TRUE(s.agent->SetDestination({3, 2, 4}));
    ASSERT_TRUE(other.SetDestination({-1, 0, 0}));
    EXPECT_EQ(s.agent->destination(), Vec3(3, 0.5f, 4));
    EXPECT_NEAR(s.agent->remainingDistance(), 5.0f, 1e-5f);
    for (int frame = 0; frame < 10 * 60 && s.agent->hasPath(); ++frame) {
        s.world.Step();
        const Vec3 p = s.position();
        ASSERT_NEAR(p.x * 4, p.z * 3, 1e-4f);  // on the line from the start to the destination
        ASSERT_EQ(p.y, 0.5f);
    }
    EXPECT_EQ(s.position(), Vec3(3, 0.5f, 4));
    EXPECT_EQ(s.agent->remainingDistance(), 0.0f);
    s.world.GetSystem<NavMeshSystem>().MarkDirty();
    ASSERT_TRUE(s.agent->SetDestination({0, 0, 0}));
    int fallbackNotes = 0;
    for (const std::string& w : logs.warnings) fallbackNotes += w.find("straight lines") != std::string::npos;
    EXPECT_EQ(fallbackNotes, 1);
}

// An agent switched on stands on the walkable point nearest to where it is: in the first navigation phase
// when enabled with the scene, at once when enabled later.
TEST(NavMeshAgent, EnablingSnapsOntoTheWalkableGround) {
    struct Case {
        const char* name;
        Vec3 start;
        bool later;
        std::function<void(const Vec3&, const NavBox& wall)> check;
    };
    const Case cases[] = {
        {"above the ground",
         {2, 3, 2},
         false,
         [](const Vec3& p, const NavBox&) { EXPECT_EQ(p, Vec3(2, kGround, 2)); }},
        {"below the ground",
         {2, -0.2f, 2},
         true,
         [](const Vec3& p, const NavBox&) { EXPECT_EQ(p, Vec3(2, kGround, 2)); }},
        {"inside the wall",
         {1, kGround, 0.2f},
         true,
         [](const Vec3& p, const NavBox& wall) {
             EXPECT_FALSE(wall.Contains(p, 0.25f));
             EXPECT_FLOAT_EQ(p.y, kGround);
             EXPECT_NEAR(p.x, 1, 1e-3f);  // pushed out the short way, to the wall's side
         }},
        {"above the wall: onto the ground beside it, not the wall's top",
         {1, kGround + 2.5f, 0},
         true,
         [](const Vec3& p, const NavBox& wall) {
             EXPECT_FALSE(wall.Contains(p, 0.25f));
             EXPECT_FLOAT_EQ(p.y, kGround);
         }},
        {"inside a building taller than the agent: out beside it",
         {8.5f, kGround, 8},
         true,
         [](const Vec3& p, const NavBox&) {
             const NavBox building = NavBox::FromLocal(Mat4(1), {8, kGround + 2.5f, 8}, {4, 5, 4});
             EXPECT_FALSE(building.Contains(p, 0.25f));
             EXPECT_FLOAT_EQ(p.y, kGround);
         }},
        {"above the building: onto the ground, not its roof",
         {8, kGround + 6, 8},
         false,
         [](const Vec3& p, const NavBox&) { EXPECT_FLOAT_EQ(p.y, kGround); }},
        {"on the kerb: at the kerb's height",
         {-12, kGround + 1, -12},
         false,
         [](const Vec3& p, const NavBox&) { EXPECT_EQ(p, Vec3(-12, kGround + 0.15f, -12)); }},
        {"just off the kerb: at the ground's height",
         {-9.8f, kGround + 0.1f, -12},
         true,
         [](const Vec3& p, const NavBox&) { EXPECT_EQ(p, Vec3(-9.8f, kGround, -12)); }},
        {"off the ground's edge",
         {40, kGround, 0},
         false,
         [](const Vec3& p, const NavBox&) {
             EXPECT_LT(p.x, 15.0f);
             EXPECT_GT(p.x, 14.0f);
             EXPECT_NEAR(p.z, 0, 1e-3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.later) {
            AgentScene s(c.start, true, true);  // the first frame has run
            c.check(s.position(), s.wallBox());
            EXPECT_EQ(s.agent->remainingDistance(), 0.0f);
        } else {
            AgentScene s({0, kGround, -6}, true, true);
            s.agent->SetEnabled(false);
            s.agent->transform().SetPosition(c.start);
            s.agent->SetEnabled(true);
            c.check(s.position(), s.wallBox());
            EXPECT_FALSE(s.agent->hasPath());
        }
    }
}

// Turning an obstacle on or off rebuilds the mesh once, when next needed, and agents re-plan round it: at
// once when asked for the same destination again, or in the next navigation phase.
TEST(NavMeshAgent, ObstacleSwitchedOnMidWalkIsWalkedRound) {
    AgentScene s({0, kGround, -6});
    auto& system = s.world.GetSystem<NavMeshSystem>();
    const int builds = system.buildCount();
    const Vec3 target{0, kGround, 6};
    ASSERT_TRUE(s.agent->SetDestination(target));
    EXPECT_NEAR(s.agent->remainingDistance(), 12.0f, 1e-3f);
    StepFrames(s.world, 30);
    EXPECT_EQ(system.buildCount(), builds);

    s.wall->SetActive(true);
    EXPECT_EQ(system.buildCount(), builds);  // not yet
    ASSERT_TRUE(s.agent->SetDestination(target));
    EXPECT_EQ(system.buildCount(), builds + 1);
    EXPECT_GT(s.agent->remainingDistance(), 13.0f);  // round the wall

    const NavBox wall = s.wallBox();
    for (int frame = 0; frame < 60; ++frame) {
        s.world.Step();
        ASSERT_FALSE(wall.Contains(s.position(), 0.25f)) << "frame " << frame;
    }
    // The wall's marker switched off (its object stays): straight on from here, found in the next frame.
    auto* marker = s.wall->GetComponent<NavObstacle>();
    marker->SetEnabled(false);
    s.world.Step();
    EXPECT_EQ(system.buildCount(), builds + 2);
    EXPECT_NEAR(s.agent->remainingDistance(), glm::distance(s.position(), target), 1e-3f);
    ASSERT_GT(s.WalkUntilStill(), 0);
    EXPECT_EQ(s.position(), target);

    // Any number of switches between two frames cost one build.
    for (int i = 0; i < 4; ++i) marker->SetEnabled(i % 2 == 0);
    s.world.Step();
    EXPECT_EQ(system.buildCount(), builds + 3);
}

// Turning is by angularSpeed toward the motion, about the vertical only (positive yaw turns +z toward +x).
TEST(NavMeshAgent, TurnsTowardItsMotionAtItsAngularSpeed) {
    AgentScene s({0, kGround, -6});
    s.agent->angularSpeed = 90;
    s.agent->speed = 1;
    s.agent->acceleration = 0;
    ASSERT_TRUE(s.agent->SetDestination({8, kGround, -6}));  // to its right, +x
    s.world.Step();
    EXPECT_NEAR(s.agent->transform().eulerAngles().y, 1.5f, 1e-3f);  // 90 degrees/s for one 1/60 s frame
    EXPECT_NEAR(s.agent->velocity().x, 1.0f, 1e-4f);                 // it walks that way while turning
    StepFrames(s.world, 59);
    EXPECT_NEAR(s.agent->transform().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_NEAR(glm::dot(s.agent->transform().forward(), math::kRight), 1.0f, 1e-4f);
    EXPECT_NEAR(s.agent->transform().eulerAngles().x, 0.0f, 1e-3f);
}

// A tilted walkable box is a ramp: the agent keeps to its surface and stays upright while climbing it.
TEST(NavMeshAgent, ClimbsARampOnItsSurface) {
    World world;
    NavMeshAgent* agent = nullptr;
    Object* ramp = nullptr;
    world.BuildScene([&](World& w) {
        ramp = &AddBox<NavWalkable>(w, "ramp", {0, 0, 0}, {6, 0.5f, 20});
        ramp->transform().SetEulerAngles({-10, 0, 0});  // rises toward +z
        auto& o = w.CreateObject("agent");
        o.transform().SetPosition({0, 0, -8});
        agent = &o.AddComponent<NavMeshAgent>();
    });
    world.Step();
    // The ramp's top surface: through its top centre, rising tan(10 degrees) per metre toward +z.
    const Vec3 topCenter = ramp->transform().TransformPoint({0, 0.25f, 0});
    const float rise = std::tan(glm::radians(10.0f));
    auto surface = [&](const Vec3& p) { return topCenter.y + (p.z - topCenter.z) * rise; };
    EXPECT_NEAR(agent->transform().position().y, surface(agent->transform().position()), 1e-3f);
    ASSERT_TRUE(agent->SetDestination({0, 5, 8}));
    EXPECT_NEAR(agent->destination().y, surface(agent->destination()), 1e-3f);
    for (int frame = 0; frame < 20 * 60 && agent->hasPath(); ++frame) {
        world.Step();
        const Vec3 p = agent->transform().position();
        ASSERT_NEAR(p.y, surface(p), 1e-3f) << "frame " << frame;
        ASSERT_NEAR(math::DeltaAngle(0, agent->transform().eulerAngles().x), 0.0f, 1e-3f)
            << "frame " << frame;
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->transform().position(), agent->destination());
}

}  // namespace
}  // namespace eng::test
