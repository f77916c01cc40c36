/*
 * Moves the boxes parented to this zone into the player's hand pile, one at a time, while the
 * player stands in the trigger. Entering starts Collect, which settles the contraband tutorial
 * step, throws away carried donuts and then takes boxes until the hands are full or the zone is
 * empty. Leaving stops the routine between steps, and a box already parented to the hands stays
 * there.
 */
#include "game/police/PoliceZoneCollect.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

float OneFrame(const eng::World& w) {
    return w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep);
}

}  // namespace

void PoliceZoneCollect::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A second entry starts a second routine; only the newer one is kept to be stopped.
    collectRoutine_ = StartRoutine(Collect());
}

void PoliceZoneCollect::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    StopRoutine(collectRoutine_);
}

eng::Routine PoliceZoneCollect::Collect() {
    GameManager* gm = GameManager::instance.get();
    if (TutorialController::IsAt(TutorialStep::TakeContraband)) {
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::TakeContraband);
        if (gm && gm->exchangeBuilding) gm->exchangeBuilding->SetActive(true);
        SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
    }
    eng::Ref<PlayerController> player = PlayerController::instance;
    if (!player || !player->collectPointBone) co_return;
    eng::Ref<eng::Transform> hands = player->collectPointBone;

    // Carried donuts go first, from the top of the pile down.
    const int carried = hands->childCount();
    // Counting down keeps the indices still to be visited valid when an item is removed: with
    // three items it checks 2, 1, 0. The references are checked again after each wait because the
    // player may be gone by then.
    for (int i = carried - 1; i >= 0; --i) {
        if (!player || !hands) co_return;
        player->ThrowAwayIfDonut(i);
        co_await eng::WaitSeconds(OneFrame(world()));
    }

    const int boxes = transform().childCount();
    for (int b = 0; b < boxes; ++b) {
        if (!player || !hands) co_return;
        const int capacity = GameManager::instance ? GameManager::instance->maxStack : 5;
        if (hands->childCount() >= capacity) co_return;  // the rest stay for the next visit
        // Another routine may have taken the last box meanwhile.
        if (transform().childCount() == 0) break;
        eng::Transform& box = *transform().GetChild(transform().childCount() - 1);
        box.SetParent(hands.get(), true);
        player->HandsMove(true);
        // Read after SetParent, so the count includes this box: the first one into empty hands
        // gets 1 and lands at height 0.5 with the default step.
        const float k = static_cast<float>(hands->childCount());
        eng::Tween::LocalJump(box, eng::Vec3(0, player->offsetOnStack * k, 0), 0.6f, 1, collectInterval);
        const int r = world().random().Range(-10, 10);
        eng::Tween::LocalRotate(box, eng::Vec3(0, static_cast<float>(r), 0), collectInterval);
        // Outlasts the jump by 0.01 seconds, so one box has landed before the next leaves.
        co_await eng::WaitSeconds(collectInterval + 0.01f);
    }
    // Reached with empty hands when, for example, only donuts were carried and the zone held no
    // boxes.
    if (player && hands && hands->childCount() == 0) player->HandsMove(false);
}

}  // namespace game
