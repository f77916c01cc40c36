#pragma once
// A hired worker that does one job at one lane: the tag of its object names the job ("A_Gate" opens the
// barrier, "A_Search" scans at the scanner pad, "A_Police" searches parked cars and escorts prisoners).
// It never decides when to work: the lane's fittings send it to its job point, the job's trigger volume
// does the work and sends it home or to rest. Every job costs one action point; with none left it walks to
// its seat and sleeps until the player brings it a donut.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/police/PrisonerEscort.h"

namespace eng {
class Animator;
class NavMeshAgent;
class SphereCollider;
}  // namespace eng

namespace game {

class Assistant : public eng::Behaviour<Assistant, PrisonerEscort> {
public:
    bool makeTransition = false;        // the first one hired may show the train or sea-toll view
    eng::Vec3 startPosition{0};         // home: where it stood when it first started
    eng::Ref<eng::Transform> chairSit;  // the rest seat
    eng::Ref<eng::Transform> lookAt;    // faced whenever it stands
    int defaultActionPoints = 0;        // the scene budget; a donut refills to it
    eng::Ref<eng::Object> sleepyVFX;    // the "zzz", shown only while it sleeps at its seat
    eng::Ref<eng::Object> bodyVFX;      // played when it starts and when it is hired
    eng::Ref<eng::SphereCollider> sphereCollider;
    float defaultRadius = 0;
    eng::Ref<eng::Animator> animator;  // bools "walking" and "tired"
    eng::Ref<eng::NavMeshAgent> agent;

    void GoTo(const eng::Vec3& destination) override;
    void GoWalking();
    void GoIdle();
    void GoToMyTrigger(const eng::Vec3& defaultTrigger) override;
    void GoToStartPosition() override;
    void GoRest() override;
    void Refill();
    // Asleep at its seat (not on the way there).
    bool asleep() const { return asleep_; }

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Assistant"; }

private:
    void FaceLookAt();
    void Feed();
    void Settled();
    void Refilled();

    bool idle_ = false;  // arrived and turned toward lookAt
    bool asleep_ = false;
    bool refilling_ = false;       // the 2.3 s wake-up after a donut
    bool jobWhileWaking_ = false;  // sent to a job during the wake-up: the job stands
};

}  // namespace game
