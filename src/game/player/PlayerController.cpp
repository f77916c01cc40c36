/*
 * Routes the player's trigger contacts by tag and manages what it carries in hand. The hand pile
 * has no list or counter of its own: the children of collectPointBone are the pile, and counting,
 * capacity, slots and searches all read them. Adding the first item raises the hands and brings
 * out the cart through HandsMove, but no method here lowers them again, so code that empties the
 * pile has to call HandsMove(false). A kick runs as a routine that suspends normal movement by
 * disabling the character controller.
 */
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/economy/Construction.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/TriggerPoint.h"

namespace game {

void PlayerController::HandsMove(bool handsUpOrDown) {
    // The rig weight jumps straight to its new value, while the cart takes 0.3 seconds to grow or
    // shrink.
    if (rig) rig->rigWeight = handsUpOrDown ? 1.0f : 0.0f;
    if (!cart) return;
    eng::Transform& c = *cart;
    if (handsUpOrDown) {
        // A hide still running is not cancelled: it may hide the cart again when it ends.
        c.object().SetActive(true);
        // Starting with full height but no width or depth makes the cart unfold sideways.
        c.SetLocalScale(eng::Vec3(0, 1, 0));
        eng::Tween::Scale(c, eng::Vec3(1), 0.3f).SetEase(eng::Ease::OutBounce);
    } else {
        // The cart is deactivated after the shrink, not before, so the animation can be seen; the
        // ref covers a cart destroyed meanwhile.
        eng::Ref<eng::Object> cartObject(c.object());
        eng::Tween::Scale(c, eng::Vec3(0), 0.3f).SetEase(eng::Ease::InBounce).OnComplete([cartObject] {
            if (cartObject) cartObject->SetActive(false);
        });
    }
}

void PlayerController::KickPlayer(const eng::Vec3& kickPosition) {
    StartRoutine(KickRoutine(kickPosition));
}

// The position is taken by value because the routine outlives the call, and a reference could
// dangle after the first wait.
eng::Routine PlayerController::KickRoutine(eng::Vec3 kickPosition) {
    eng::CharacterController* controller = nullptr;
    if (playerMovement && playerMovement->characterController)
        controller = playerMovement->characterController.get();
    eng::Ref<eng::CharacterController> held(controller);
    // PlayerMovement skips its whole update while this controller is disabled, so no walking or
    // gravity competes with the new position. It is enabled again one frame end after the move.
    if (held) held->SetEnabled(false);
    co_await eng::WaitEndOfFrame();
    const eng::Vec3 at = transform().position();
    transform().SetPosition(eng::Vec3(kickPosition.x, at.y, kickPosition.z));
    co_await eng::WaitEndOfFrame();
    if (held) held->SetEnabled(true);
}

int PlayerController::HandPileCount() const {
    return collectPointBone ? collectPointBone->childCount() : 0;
}

bool PlayerController::HandPileHasRoom() const {
    const int capacity =
        GameManager::instance ? GameManager::instance->maxStack : 5;  // the manager's default
    // With a capacity of 5, a pile of 4 still has room and a pile of 5 has not; without an anchor
    // there is never room.
    return collectPointBone && HandPileCount() < capacity;
}

bool PlayerController::AddToHandPile(eng::Transform& item, float jumpPower, float duration,
                                     std::function<void()> onLanded) {
    if (!HandPileHasRoom()) return false;
    item.SetParent(collectPointBone.get(), true);
    // Counted after parenting, so the new item is included: the first gives n = 1 and lands at
    // height 0.5 with the default step, the third at 1.5.
    const int n = HandPileCount();
    if (n == 1) HandsMove(true);
    auto jump = eng::Tween::LocalJump(item, eng::Vec3(0, offsetOnStack * static_cast<float>(n), 0), jumpPower,
                                      1, duration);
    // Runs only for an accepted item; on a false return the callback is dropped, so callers must
    // check the result.
    if (onLanded) jump.OnComplete(std::move(onLanded));
    return true;
}

void PlayerController::ThrowAwayIfDonut(int index) {
    // Another search may be purging the same pile: an index past the top or a donut already thrown away
    // is skipped.
    if (!collectPointBone || index < 0 || index >= collectPointBone->childCount()) return;
    eng::Object& item = collectPointBone->GetChild(index)->object();
    if (!item.CompareTag("Donut") || item.destroyed()) return;
    if (GameManager::instance)
        GameManager::instance->VFX_Manager.SpawnVfx("donutPop", item.transform().position());
    world().Destroy(item);
}

eng::Transform* PlayerController::FindInHandPile(std::string_view tag) const {
    if (!collectPointBone) return nullptr;
    // Children run from bottom to top, so counting down finds the uppermost match first.
    for (int i = collectPointBone->childCount() - 1; i >= 0; --i) {
        eng::Transform* item = collectPointBone->GetChild(i);
        if (item->object().CompareTag(tag)) return item;
    }
    return nullptr;
}

int PlayerController::PlayerIndex() const {
    return playerMovement ? playerMovement->playerIndex : 0;
}

void PlayerController::OnTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.gameObject();
    // Goods go to the back stack, not the hand pile. They need no matching branch on exit, because
    // a pickup is finished on contact.
    if (o.CompareTag("Resource")) {
        if (auto* resource = o.GetComponent<Resource>(); resource && stacker)
            resource->GotToStacker(*stacker);
    } else if (o.CompareTag("TriggerPoint")) {
        if (auto* pad = o.GetComponent<TriggerPoint>()) pad->TriggerEnter(PlayerIndex());
    } else if (o.CompareTag("Construction")) {
        if (auto* construction = o.GetComponent<Construction>()) construction->OnTriggerEnterConstruction();
    }
}

void PlayerController::OnTriggerExit(eng::Collider& other) {
    eng::Object& o = other.gameObject();
    if (o.CompareTag("TriggerPoint")) {
        if (auto* pad = o.GetComponent<TriggerPoint>()) pad->TriggerExit(PlayerIndex());
    } else if (o.CompareTag("Construction")) {
        if (auto* construction = o.GetComponent<Construction>()) construction->OnTriggerExitConstruction();
    }
}

}  // namespace game
