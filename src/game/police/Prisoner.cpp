/*
 * Keeps a prisoner in a line that is nothing more than the children of a container transform, so
 * its place is its sibling index there. Each frame OnUpdate finds the front target if there is
 * none, redraws the chain, walks after the one ahead and tests for arrival. Imprison switches the
 * same loop over to the police car: following stops, and the arrival branch turns the prisoner and
 * sets the jump bool. Timer and ChainBreak form the escape path, timed by tweens on the prisoner's
 * own transform, so killing those tweens cancels it.
 */
#include "game/police/Prisoner.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/police/PrisonerEscort.h"

namespace game {

// Null when the catcher or the game manager is gone; OnStart then leaves the parent as it is.
eng::Transform* Prisoner::LineContainer() const {
    if (caughtByAssistant) return assistant ? assistant->prisonerCollector.get() : nullptr;
    return GameManager::instance ? GameManager::instance->prisonerCollect.get() : nullptr;
}

eng::Transform* Prisoner::Leader() const {
    if (caughtByAssistant) return assistant ? &assistant->transform() : nullptr;
    return PlayerController::instance ? &PlayerController::instance->transform() : nullptr;
}

void Prisoner::OnStart() {
    // Joining the line comes before UpdateIndecies, which reads the sibling index under the new
    // parent.
    if (eng::Transform* line = LineContainer()) transform().SetParent(line, true);
    if (auto* line = GetComponent<eng::LineRenderer>()) lineRenderer = eng::Ref<eng::LineRenderer>(line);
    UpdateIndecies();
}

void Prisoner::ChangeClothes() {
    for (auto& part : casualStuff)
        if (part) part->SetActive(false);
    for (auto& part : prisonerStuff)
        if (part) part->SetActive(true);
}

void Prisoner::GoTo(const eng::Vec3& destination) {
    if (!agent || !agent->enabled()) return;
    if (animator) animator->SetBool("walking", true);
    agent->SetDestination(destination);
}

void Prisoner::UpdateIndecies() {
    eng::Transform* parent = transform().parent();
    // A handed-over prisoner has left its line and has no place to re-read.
    if (!parent) return;
    siblingIndex = transform().siblingIndex();
    const float offset = GameManager::instance ? GameManager::instance->prisonerOffset : 3.0f;
    // With an offset of 3, the first in line stops 3 units behind the leader and each later one
    // 1.5 units behind the prisoner ahead. The first also hides its chain.
    if (siblingIndex == 0) {
        eng::Transform* leader = Leader();
        frontTarget = leader ? eng::Ref<eng::Transform>(leader) : eng::Ref<eng::Transform>();
        if (agent) agent->stoppingDistance = offset;
        HideChain();
    } else {
        if (agent) agent->stoppingDistance = offset * 0.5f;
        frontTarget = eng::Ref<eng::Transform>(parent->GetChild(siblingIndex - 1));
    }
}

bool Prisoner::ChainShown() const {
    return lineRenderer && lineRenderer->isActiveAndEnabled();
}

void Prisoner::HideChain() {
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

void Prisoner::OnUpdate() {
    // The place is read again here once the front target is lost, for example when the prisoner
    // ahead has been destroyed.
    if (!frontTarget) UpdateIndecies();

    if (ChainShown() && frontTarget) {
        const eng::Vec3 ahead = frontTarget->position();
        if (glm::distance(transform().position(), ahead) < kChainReach) {
            if (lineStart) lineRenderer->SetPosition(0, lineStart->position());
            lineRenderer->SetPosition(1, ahead + eng::Vec3(0, kChainLift, 0));
        }
    }

    // The target moves, so the destination is renewed each frame until the handover.
    if (!imprisoned && frontTarget) GoTo(frontTarget->position());

    // While in line, arrival just ends the walking animation; the agent stays on and follows again
    // when the target moves off.
    if (!agent || !agent->enabled() || agent->remainingDistance() > agent->stoppingDistance) return;
    if (!imprisoned) {
        if (animator) animator->SetBool("walking", false);
        return;
    }
    // Arrived at the police car: the agent is turned off, so this runs once.
    agent->SetEnabled(false);
    if (eng::Tween::IsTweening(transform()) || IsJumping()) return;
    eng::Transform* line = GameManager::instance ? GameManager::instance->prisonerCollect.get() : nullptr;
    // The point to face is the first child of the object that holds the player's line, also for
    // prisoners an assistant caught.
    eng::Transform* spot = line && line->parent() ? line->parent()->GetChild(0) : nullptr;
    if (!spot) return;
    eng::Ref<Prisoner> self(this);
    eng::Tween::LookAt(transform(), spot->position(), 0.3f).OnComplete([self] {
        if (self && self->animator) self->animator->SetBool("JUMP", true);
    });
}

bool Prisoner::IsJumping() const {
    return animator && animator->GetBool("JUMP");
}

void Prisoner::Imprison(eng::Transform& jumpPoint) {
    eng::Tween::Kill(transform());  // an escape countdown goes with it
    // Replaces the wider line spacing so that the prisoner comes close to the jump point before
    // OnUpdate counts it as arrived.
    if (agent) agent->stoppingDistance = 0.5f;
    HideChain();
    imprisoned = true;
    GoTo(jumpPoint.position());
}

void Prisoner::ChainBreak() {
    HideChain();
    if (animator) animator->SetBool("RUN", true);
    if (agent) agent->speed = freedSpeed;
    eng::Random& random = world().random();
    // Both ranges keep at least 200 units from the world origin on their axis, toward negative x
    // and positive z, for example (-600, 0, 500).
    const int x = random.Range(-1000, -200);
    const int z = random.Range(200, 1000);
    GoTo(eng::Vec3(static_cast<float>(x), 0, static_cast<float>(z)));
}

// Two waits run in sequence: escapeTime, then 10 seconds after the chain breaks. With the default
// of 8 the object is destroyed about 18 seconds after the call, unless Imprison kills the tweens
// first.
void Prisoner::Timer() {
    eng::Ref<Prisoner> self(this);
    // A scale tween to the scale it has is a wait that goes with the prisoner's tweens.
    eng::Tween::Scale(transform(), transform().localScale(), escapeTime).OnComplete([self] {
        if (!self) return;
        self->free = true;
        self->ChainBreak();
        eng::Tween::Scale(self->transform(), self->transform().localScale(), 10.0f).OnComplete([self] {
            if (!self) return;
            eng::Tween::Kill(self->transform());
            self->world().Destroy(self->gameObject());
        });
    });
}

}  // namespace game
