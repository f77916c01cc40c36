#pragma once
// A prisoner: caught by a search, it joins its leader's line (the player's or an assistant's) and walks
// behind the one ahead of it, drawing a chain to it. Handed over at the police car it walks to the car, turns
// to it and jumps in (its model's animation events count it and remove it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
class LineRenderer;
class NavMeshAgent;
}  // namespace eng

namespace game {

class CarItem;
class PrisonerEscort;

class Prisoner : public eng::Behaviour<Prisoner> {
public:
    float escapeTime = 8.0f;  // length of the escape countdown
    eng::Ref<eng::LineRenderer>
        lineRenderer;                      // the chain to the one ahead; taken from this object on joining
    eng::Ref<eng::Transform> lineStart;    // where the chain leaves this prisoner
    eng::Ref<eng::Animator> animator;      // bools "walking", "JUMP", "RUN"
    eng::Ref<eng::Transform> frontTarget;  // the leader or the prisoner ahead
    bool caughtByAssistant = false;
    eng::Ref<PrisonerEscort> assistant;                // the catcher, when caughtByAssistant
    std::vector<eng::Ref<eng::Object>> prisonerStuff;  // the prison outfit, hidden until ChangeClothes
    std::vector<eng::Ref<eng::Object>> casualStuff;
    int siblingIndex = -1;    // place in the line, 0 right behind the leader
    bool imprisoned = false;  // handed over, walking to the police car
    bool free = false;        // the escape countdown ran out
    float freedSpeed = 12.0f;
    eng::Ref<eng::NavMeshAgent> agent;  // off in the template until the catcher turns it on

    static constexpr float kChainReach = 4.0f;  // beyond this the chain keeps its last points
    static constexpr float kChainLift = 1.1f;   // the chain ends this high on the one ahead

    void ChangeClothes();
    // Walks there when the agent is on; a prisoner whose agent is off stands still.
    void GoTo(const eng::Vec3& destination);
    void UpdateIndecies();
    void Imprison(eng::Transform& jumpPoint);
    void ChainBreak();
    void Timer();

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "Prisoner"; }

private:
    eng::Transform* LineContainer() const;
    eng::Transform* Leader() const;
    bool ChainShown() const;
    void HideChain();
    bool IsJumping() const;
};

}  // namespace game
