/*
 * Sets up the world the staff tests run in and gives them ways to read the outcome. BuildStaff
 * passes BuildZone a callback that lays the ground and fills in the game manager's donut objects
 * and camera slots, then runs the test's own callback, where Gate, Search and Police make
 * assistants and link them to the lane. The test then steps the world and asks AtHome, Near or the
 * recorder what happened. Carry works on the built world, so it comes after BuildStaff.
 */
#pragma once
// The test lane with its police zone and police car, on walkable ground, with real assistants that walk
// the navigation mesh; transitions are recorded by name as their cameras rise.
//
//   rest seat (-10, 0, 10)   homes: gate (9, 0, -12)  search (9, 0, 3)  police (9, 0, -2)
//   job points: barrier pad (5, 0, -10)  scanner pad (5, 0, 0)  search ring (6, 0, -6)
//   police assistant's line (18, 0, -2), its hand-over point on the police car's pad (20, 0, -4)
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/SavedKeys.h"
#include "game/police/PoliceZoneScene.h"
#include "game/staff/Assistant.h"
#include "game/staff/AssistantCounter.h"

namespace game::test {

// Records the transitions whose cameras rise, in order.
class TransitionRecorder : public eng::Behaviour<TransitionRecorder> {
public:
    std::vector<std::string> seen;
    void OnLateUpdate() override {
        for (auto& slot : GameManager::instance->transitionManager.slots) {
            const bool up = slot.camera && slot.camera->priority() == TransitionManager::kTransitionPriority;
            // A camera stays up for many frames, so a name is added only when it differs from the
            // last one: frames with A, A, B, A give A, B, A.
            if (up && (seen.empty() || seen.back() != slot.name)) seen.push_back(slot.name);
        }
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), name));
    }
};

class StaffScene : public PoliceZoneScene {
protected:
    static constexpr eng::Vec3 kSeat{-10, 0, 10};
    static constexpr eng::Vec3 kGateHome{9, 0, -12};
    static constexpr eng::Vec3 kSearchHome{9, 0, 3};
    static constexpr eng::Vec3 kPoliceHome{9, 0, -2};
    static constexpr eng::Vec3 kPoliceLine{18, 0, -2};

    // An assistant as the scene authors one; `hired` false leaves it inactive until a hire.
    Assistant& MakeAssistant(eng::World& w, const std::string& name, const std::string& tag, eng::Vec3 home,
                             eng::Vec3 job, int points, bool hired = true) {
        eng::Object& o = Node(w, nullptr, name, home);
        o.SetTag(tag);
        o.AddComponent<eng::Rigidbody>().isKinematic = true;
        auto& sphere = o.AddComponent<eng::SphereCollider>();
        // The tests expect this radius back after a feeding; while asleep the assistant has 8.
        sphere.radius = 0.4f;
        sphere.center = {0, 0.5f, 0};
        sphere.SetIsTrigger(true);
        auto& agent = o.AddComponent<eng::NavMeshAgent>();
        agent.speed = 8;
        agent.acceleration = 0;
        agent.angularSpeed = 0;
        auto& animator = o.AddComponent<eng::Animator>();
        animator.AddParameter("walking", eng::Animator::Kind::Bool);
        animator.AddParameter("tired", eng::Animator::Kind::Bool);
        auto& a = o.AddComponent<Assistant>();
        a.animator = eng::Ref<eng::Animator>(animator);
        a.actionPoints = points;
        // The job, seat and look-at points have no parent, so they stay where they are when the
        // assistant walks. The two effects further down are its children and move with it.
        a.myTrigger = eng::Ref<eng::Transform>(Node(w, nullptr, name + "Job", job).transform());
        a.chairSit = eng::Ref<eng::Transform>(Node(w, nullptr, name + "Seat", kSeat).transform());
        a.lookAt =
            eng::Ref<eng::Transform>(Node(w, nullptr, name + "Look", home + eng::Vec3(0, 0, 3)).transform());
        a.sleepyVFX = eng::Ref<eng::Object>(Node(w, &o, "Zzz", {0, 2.5f, 0}));
        a.bodyVFX = eng::Ref<eng::Object>(Node(w, &o, "Sparkle"));
        // Only a police assistant gets a line for its prisoners and a hand-over point; for other
        // tags both references are left unset here.
        if (tag == "A_Police") {
            a.prisonerCollector =
                eng::Ref<eng::Transform>(Node(w, nullptr, name + "Line", kPoliceLine).transform());
            a.additionalTrigger = eng::Ref<eng::Transform>(
                Node(w, nullptr, name + "HandOver", PoliceKit::kPadSpot - eng::Vec3(0, 0.5f, 0)).transform());
        }
        // Comes last, when the references are filled in. For an assistant not yet hired, a later
        // SetActive(true) is the hire, with nothing left to wire.
        o.SetActive(hired);
        return a;
    }

    // The zone and the police car on 100 x 100 m of walkable ground; `more` adds assistants and the rest.
    void BuildStaff(const std::function<void(eng::World&)>& more = {}) {
        BuildZone([&](eng::World& w) {
            // A box 1 high centred at -0.5 has its top at height 0, the height of the homes, seats
            // and job points.
            Node(w, nullptr, "Ground", {0, -0.5f, 0}).AddComponent<eng::NavWalkable>().size = {100, 1, 100};
            gm->donutCloud = eng::Ref<eng::Object>(Node(w, nullptr, "DonutCloud"));
            gm->donutCloud->SetActive(false);
            gm->donutBuilding = eng::Ref<eng::Object>(Node(w, nullptr, "DonutShop"));
            gm->donutBuilding->SetActive(false);
            for (const char* name : {"TrainCamera", "SeaTollCamera", "Tired Assistant", "Donut Shop",
                                     "Police Car", "Full", "CEO_Camera", "CEO_TrainCamera"}) {
                TransitionManager::CameraSlot slot;
                slot.name = name;
                slot.camera = eng::Ref<eng::VirtualCamera>(
                    Node(w, nullptr, std::string(name) + "Cam").AddComponent<eng::VirtualCamera>());
                // Short times let a test step past whole views: the first-hire test expects two of
                // them in order within one second.
                slot.transitionDuration = 0.05f;
                slot.stayTime = 0.05f;
                gm->transitionManager.slots.push_back(slot);
            }
            recorder = &Node(w, nullptr, "Recorder").AddComponent<TransitionRecorder>();
            // Runs last, so the test's callback can use what was made above. Calling an empty
            // std::function would throw, hence the check.
            if (more) more(w);
        });
    }

    Assistant& Gate(eng::World& w, int points = 3, bool hired = true) {
        auto& a = MakeAssistant(w, "GateAssistant", "A_Gate", kGateHome, {5, 0, -10}, points, hired);
        lane->gateAssistant = eng::Ref<Assistant>(a);
        return a;
    }
    Assistant& Search(eng::World& w, int points = 3, bool hired = true) {
        auto& a = MakeAssistant(w, "SearchAssistant", "A_Search", kSearchHome, {5, 0, 0}, points, hired);
        lane->searchAssistant = eng::Ref<Assistant>(a);
        return a;
    }
    Assistant& Police(eng::World& w, int points = 3, bool hired = true) {
        auto& a = MakeAssistant(w, "PoliceAssistant", "A_Police", kPoliceHome, {6, 0, -6}, points, hired);
        lane->policeAssistant = eng::Ref<Assistant>(a);
        // The police car needs its assistant too: when full it sends this one home, even with
        // prisoners still following.
        kit.car->responsibleAI = eng::Ref<PrisonerEscort>(a);
        return a;
    }

    // Height is left out, so a point 0.5 above the ground counts as being at the spot below it.
    static float Flat(eng::Vec3 a, eng::Vec3 b) {
        return glm::distance(eng::Vec2(a.x, a.z), eng::Vec2(b.x, b.z));
    }
    static bool Near(const Assistant& a, eng::Vec3 at) { return Flat(a.transform().position(), at) < 0.3f; }
    // Standing at home, facing its look-at point, not walking.
    static bool AtHome(const Assistant& a) {
        // The position alone is not enough: an assistant crossing its home on the way elsewhere is
        // still walking or has distance left.
        return Near(a, a.startPosition) && !a.animator->GetBool("walking") &&
               a.agent->remainingDistance() <= 0;
    }

    // A donut (tag "Donut") or another item put straight onto the player's hand pile.
    eng::Object& Carry(const std::string& tag) {
        eng::Transform& hands = *kit.player->collectPointBone;
        // The count is read before the item joins the pile: the first sits at one offset, the
        // third at three, the spacing the feeding test checks for.
        eng::Object& item =
            Node(world, &hands.object(), tag + std::to_string(hands.childCount()),
                 {0, kit.player->offsetOnStack * static_cast<float>(hands.childCount() + 1), 0});
        item.SetTag(tag);
        return item;
    }

    TransitionRecorder* recorder = nullptr;
};

}  // namespace game::test
