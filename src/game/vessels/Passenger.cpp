/*
 * Decides at start whether a passenger is bad and runs its capture. Entering the trigger starts
 * the ring's fill tween, and leaving early kills it and resets the ring. A full ring leads to
 * Captured, which sets caught_, plays the getting up and, after a short pause, calls
 * BecomePrisoner to swap the passenger for a prisoner. The exposed and caught_ flags gate both
 * trigger handlers, so the player's contact matters only between the x-ray and the full ring.
 */
#include "game/vessels/Passenger.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/customs/CarItem.h"
#include "game/police/Prisoner.h"
#include "game/police/PrisonerEscort.h"
#include "game/vessels/Train.h"

namespace game {
namespace {
constexpr eng::Vec4 kRed{1, 0, 0, 1};
constexpr eng::Vec4 kWhite{1, 1, 1, 1};
}  // namespace

void Passenger::OnCreate() {
    if (auto* a = GetComponent<eng::NavMeshAgent>()) agent = eng::Ref<eng::NavMeshAgent>(a);
    if (indicator) indicator->SetActive(false);
    if (eng::Object* up = gameObject().Ancestor(3))
        if (auto* t = up->GetComponent<Train>()) myTrain = eng::Ref<Train>(t);
    if (canvasGroup) canvasGroup->alpha = 0;
    if (auto* c = GetComponent<eng::CapsuleCollider>()) capsule = eng::Ref<eng::CapsuleCollider>(c);
    if (animator) animator->SetInt("random", world().random().Range(0, 4));
}

void Passenger::OnStart() {
    // Bad when the draw is at most the chance: 51 in 100 at the default of 50.
    const int a = world().random().Range(0, 100);
    if (chancesOfBeingBad < a) {
        passengerType = PassengerType::Good;
        return;
    }
    passengerType = PassengerType::Bad;
    // Good passengers have returned above, so their luggage keeps the item type it came with.
    if (weapon) weapon->itemType = ItemType::Bad;
}

eng::Transform* Passenger::Frame() const {
    return fill ? fill->transform().parent() : nullptr;
}

void Passenger::OnTriggerEnter(eng::Collider& other) {
    if (!exposed || caught_ || !other.gameObject().CompareTag("Player")) return;
    if (indicator) indicator->SetActive(false);
    if (canvasGroup) eng::Tween::Fade(*canvasGroup, 1, 0.2f);
    // A frame still being animated, such as by the punch from a recent exit, is left alone so that
    // two scale tweens don't compete.
    if (eng::Transform* frame = Frame(); frame && !eng::Tween::IsTweening(*frame)) {
        frame->SetLocalScale(eng::Vec3(startSize));
        eng::Tween::Scale(*frame, finishSize, 0.4f);
    }
    if (!fill) return;
    eng::Ref<Passenger> self(this);
    // Linear, so the ring shows the share of captureTime spent: at the default 1.5 seconds it is
    // half full after 0.75.
    eng::Tween::Fill(*fill, 1, captureTime).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (self) self->Captured();
    });
}

void Passenger::Captured() {
    // Set before the move and the collider change, either of which can end the contact:
    // OnTriggerExit would otherwise kill the fill tween started below, and the swap hangs on that
    // tween's completion.
    caught_ = true;
    if (weapon)
        if (eng::Object* luggage = weapon->gameObject().parentObject()) luggage->SetActive(false);
    eng::Tween::Move(transform(), transform().position() + transform().forward(), 1.5f);
    if (canvasGroup) eng::Tween::Fade(*canvasGroup, 0, 0.7f);
    if (capsule) capsule->SetEnabled(false);
    if (animator) animator->SetBool("caught", true);
    if (!fill) return;
    // The ring is already at 1, so the next tween changes nothing on screen and serves as a 0.2
    // second timer.
    eng::Ref<Passenger> self(this);
    // A short pause as the passenger gets up.
    eng::Tween::Fill(*fill, 1, 0.2f).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (!self) return;
        // Copied first, because BecomePrisoner gives this object up for destruction and the puff
        // still needs its place.
        const eng::Vec3 at = self->transform().position();
        if (self->BecomePrisoner(nullptr) && GameManager::instance)
            GameManager::instance->VFX_Manager.SpawnVfx("changePuff", at);
    });
}

void Passenger::OnTriggerExit(eng::Collider& other) {
    // Once the ring is full the capture runs to its end, even when the player walks off at once.
    if (!exposed || caught_ || !other.gameObject().CompareTag("Player")) return;
    if (indicator) indicator->SetActive(true);
    if (fill) {
        // The running tween has to stop before the reset, or it would go on filling the ring with
        // nobody there.
        eng::Tween::Kill(fill.get());
        fill->fillAmount = 0;
    }
    eng::Transform* frame = Frame();
    if (!frame) return;
    frame->SetLocalScale(eng::Vec3(startSize));
    eng::Image* frameImage = frame->object().GetComponent<eng::Image>();
    if (frameImage) eng::Tween::Color(*frameImage, kRed, 0.1f);
    // The callbacks hold the display's parts instead of the passenger and check them at each
    // stage, as these may be destroyed while the tweens run. The frame turns red and punches for
    // 0.3 seconds, the display fades for 0.3, and only then does the tint return to white.
    eng::Ref<eng::CanvasGroup> group = canvasGroup;
    eng::Ref<eng::Image> tint(frameImage);
    eng::Tween::PunchScale(*frame, eng::Vec3(0.4f), 0.3f, 10, 1).OnComplete([group, tint] {
        if (!group) return;
        eng::Tween::Fade(*group, 0, 0.3f).SetEase(eng::Ease::OutSine).OnComplete([group, tint] {
            if (!group) return;
            eng::Tween::Fade(*group, 0, 0.3f).SetEase(eng::Ease::OutSine);
            if (tint) eng::Tween::Color(*tint, kWhite, 0.1f);
        });
    });
}

// Without a manager or prefab this returns null before changing anything, and the passenger stays.
// Past that check the passenger is always destroyed, so a caller must not use it afterwards.
Prisoner* Passenger::BecomePrisoner(PrisonerEscort* assistant) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->prisonerPrefab) return nullptr;
    // Detached with its world placement kept, so the prisoner appears exactly where the passenger
    // was.
    transform().SetParent(nullptr, true);
    eng::World& w = world();
    eng::Object& o =
        w.Instantiate(*gm->prisonerPrefab, transform().position(), transform().rotation(), nullptr);
    Prisoner* prisoner = o.GetComponent<Prisoner>();
    if (prisoner) {
        prisoner->SetEnabled(true);
        if (assistant) {
            prisoner->caughtByAssistant = true;
            prisoner->assistant = eng::Ref<PrisonerEscort>(assistant);
        }
        if (prisoner->animator) {
            prisoner->animator->SetEnabled(true);
            prisoner->animator->SetTrigger("instant");
        }
        if (prisoner->agent) prisoner->agent->SetEnabled(true);
        prisoner->ChangeClothes();
    }
    w.Destroy(gameObject());
    return prisoner;
}

}  // namespace game
