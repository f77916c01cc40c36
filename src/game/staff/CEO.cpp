/*
 * Chases the player, delivers one speech and then leaves the game. Touching the player starts
 * Dialogue, which switches off the agent and the player's movement, types the text and hands
 * control back. It then waits for the player to walk, saves that the speech was given and starts
 * FinishDialogue, which closes the panel and destroys the object. On later runs the saved flag
 * makes OnStart destroy it at once.
 */
#include "game/staff/CEO.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game {
namespace {

void SetBool(const eng::Ref<eng::Animator>& animator, const char* name, bool value) {
    // The parameter is looked up first, so an animator without that bool is left alone.
    if (animator && animator->HasParameter(name)) animator->SetBool(name, value);
}

}  // namespace

std::string CEO::SavedKey() const {
    // The key comes from the object's name, so two bosses with the same name would share one flag
    // and renaming one makes it speak again.
    return SavedKeys::Ceo(gameObject().name());
}

void CEO::OnStart() {
    if (SaveSystemManager::LoadField(SavedKey(), false)) {
        world().Destroy(gameObject());  // it spoke in an earlier run
        return;
    }
    if (auto* own = GetComponent<eng::NavMeshAgent>()) agent = eng::Ref<eng::NavMeshAgent>(own);
    if (CEO_UI) CEO_UI->SetActive(false);
    if (TextComponent) TextComponent->text.clear();
}

void CEO::OnUpdate() {
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (agent->remainingDistance() <= agent->stoppingDistance) SetBool(animator, "Talking", false);
    SetBool(animator, "walking", glm::length(agent->velocity()) > 0.1f);
    PlayerController* player = PlayerController::instance.get();
    if (reachedPlayer) {
        if (lastDestination) agent->SetDestination(lastDestination->position());
    } else if (player) {
        // The player keeps moving, so the chase target is renewed each frame.
        agent->SetDestination(player->transform().position());
    }
}

void CEO::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Player")) StartDialogue();
}

void CEO::StartDialogue() {
    // The flag is set at the top of Dialogue and not cleared, so touching the player again starts
    // no second talk.
    if (reachedPlayer) return;
    StartRoutine(Dialogue());
}

eng::Routine CEO::Dialogue() {
    reachedPlayer = true;
    if (agent) agent->SetEnabled(false);
    SetBool(animator, "walking", false);
    SetBool(animator, "Talking", true);

    // The player stands still and turns to listen.
    PlayerController* player = PlayerController::instance.get();
    eng::Ref<PlayerMovement> movement = player ? player->playerMovement : eng::Ref<PlayerMovement>();
    if (movement) {
        // Must be cleared before the component is disabled: the wait after the speech reads it,
        // and a leftover true would end that wait at once.
        movement->moving = false;
        movement->animSpeed = 0;
        movement->SetEnabled(false);
    }
    if (player && player->rig && player->rig->HasParameter("speed")) player->rig->SetFloat("speed", 0);
    if (player) {
        eng::Vec3 facing = transform().position();
        // Taking the player's own height keeps the turn level, so the player does not tilt up or
        // down.
        facing.y = player->transform().position().y;
        eng::Tween::LookAt(player->transform(), facing, 0.3f);
    }
    GameManager* gm = GameManager::instance.get();
    if (gm) gm->transitionManager.DoTransition(CEOcameraName);
    co_await eng::WaitSeconds(3);

    if (CEO_UI) CEO_UI->SetActive(true);
    if (textBox) {
        textBox->SetLocalScale(eng::Vec3(0));
        eng::Tween::Scale(*textBox, eng::Vec3(1), 1.0f).SetEase(eng::Ease::OutBounce);
    }
    co_await eng::WaitSeconds(1.3);

    if (TextComponent) TextComponent->text.clear();
    // One character is added per wait, so 40 characters at a rate of 0.1 take about 4 seconds.
    for (char c : text) {
        if (TextComponent) TextComponent->text.push_back(c);
        co_await eng::WaitSeconds(textRate);
    }
    // Control returns before the panel closes, because the player's first step is what closes it.
    // With no movement component the wait ends immediately.
    if (movement) movement->SetEnabled(true);
    // Named first: a by-value capture written inside the co_await would be released twice.
    auto walkedOn = eng::WaitUntil([movement] { return !movement || movement->moving; });
    co_await walkedOn;
    // Saved only now: quitting during the talk brings the boss back next time.
    SaveSystemManager::SaveField(SavedKey(), reachedPlayer);
    StartRoutine(FinishDialogue());
}

eng::Routine CEO::FinishDialogue() {
    eng::Ref<CEO> self(this);
    // Shared by both branches below: it runs after the text box has shrunk, or directly when there
    // is none.
    auto closed = [self] {
        if (!self) return;
        if (self->CEO_UI) self->CEO_UI->SetActive(false);
        if (GameManager::instance)
            GameManager::instance->transitionManager.DoTransition(self->transitionCameraName);
    };
    if (textBox)
        eng::Tween::Scale(*textBox, eng::Vec3(0), 0.8f).SetEase(eng::Ease::OutBounce).OnComplete(closed);
    else
        closed();
    // Leaves ample time for the 0.8 second closing tween and its camera transition before the
    // object is destroyed.
    co_await eng::WaitSeconds(10);
    if (GameManager* gm = GameManager::instance.get())
        gm->VFX_Manager.SpawnVfx("donut", transform().position() + eng::Vec3(0, 1, 0));
    world().Destroy(gameObject());
}

}  // namespace game
