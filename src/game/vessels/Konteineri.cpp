/*
 * Takes a deck container from its random setup to its capture. At start it picks a look and rolls
 * the cargo; Expose turns a bad one into a capture spot by enabling its collider. Entering starts
 * the ring, leaving early empties it, and a full ring settles the matter: the doors open and,
 * after a short pause, a coroutine sends the contraband to the player's hands while the status
 * turns Good and the ship is told to check.
 */
#include "game/vessels/Konteineri.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/customs/CarItem.h"
#include "game/customs/WeaponBox.h"
#include "game/player/PlayerController.h"
#include "game/vessels/Ship.h"

namespace game {
namespace {

constexpr eng::Vec4 kRingRed{1, 0, 0, 1};
constexpr eng::Vec4 kRingWhite{1, 1, 1, 1};

void Show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void Konteineri::OnStart() {
    Show(triggerIcon, false);
    Show(indicator, false);
    Show(UI, false);
    if (canvasGroup) canvasGroup->alpha = 0;
    if (auto* box = GetComponent<eng::BoxCollider>()) boxCollider = eng::Ref<eng::BoxCollider>(box);
    // The trigger stays off until Expose, so walking through a container that isn't exposed starts
    // no ring.
    if (boxCollider) boxCollider->SetEnabled(false);

    for (auto& model : models) Show(model, false);
    if (!models.empty()) {
        activeModel =
            models[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(models.size())))];
        Show(activeModel, true);
    }
    doors.clear();
    roof = {};
    if (activeModel) {
        for (int i = 0; i < 2; ++i)
            if (eng::Object* door = activeModel->Child(i)) doors.emplace_back(door->transform());
        if (eng::Object* top = activeModel->Child(2)) roof = eng::Ref<eng::Object>(top);
    }
    RollCargo();
}

void Konteineri::RollCargo() {
    eng::Random& random = world().random();
    // At a chance of 0 the draw of 0 still makes it bad: one container in a hundred.
    const int a = random.Range(0, 100);
    // A draw at or below the chance makes the container bad: at 30, the draws 0 to 30 do. A higher
    // draw leaves the status and the slots as they were.
    if (chancesOfBeingBad < static_cast<float>(a)) return;
    status = ContainerStatus::Bad;
    CarItem::FillBySmugglerRule(carItems, random);
}

void Konteineri::Expose() {
    // A container that rolled clean, or has already been captured, ignores the call, so it can be
    // made on either kind.
    if (status != ContainerStatus::Bad) return;
    Show(UI, true);
    Show(indicator, true);
    Show(triggerIcon, true);
    if (boxCollider) boxCollider->SetEnabled(true);
}

// The frame is reached through the fill image, so without a fill both helpers return null and
// callers must test for it.
eng::Transform* Konteineri::Frame() const {
    return fill ? fill->transform().parent() : nullptr;
}

eng::Image* Konteineri::FrameImage() const {
    eng::Transform* frame = Frame();
    return frame ? frame->object().GetComponent<eng::Image>() : nullptr;
}

void Konteineri::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || ringFull_) return;
    playerInside_ = true;
    Show(indicator, false);
    if (canvasGroup) {
        // A fade-out left over from an earlier try must not hide the ring while it fills.
        eng::Tween::Kill(canvasGroup.get());
        eng::Tween::Fade(*canvasGroup, 1.0f, 0.2f);
    }
    // Stops the red tint of an earlier leave, which would otherwise go on colouring over the
    // white.
    if (eng::Image* frameImage = FrameImage()) {
        eng::Tween::Kill(frameImage);
        frameImage->color = kRingWhite;
    }
    // If the frame is still punching from an early leave, that tween is left to finish; a second
    // one would fight it over the same scale.
    if (eng::Transform* frame = Frame(); frame && !eng::Tween::IsTweening(*frame)) {
        frame->SetLocalScale(eng::Vec3(startSize));
        eng::Tween::Scale(*frame, finishSize, 0.4f);
    }
    if (!fill) return;
    eng::Tween::Kill(fill.get());
    fill->fillAmount = 0;  // every try fills from empty
    eng::Ref<Konteineri> self(this);
    eng::Tween::Fill(*fill, 1.0f, captureTime).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (self) self->RingFull();
    });
}

void Konteineri::RingFull() {
    // Set before the collider goes off: should that raise an exit, OnTriggerExit must already see
    // a full ring and leave it alone.
    ringFull_ = true;
    if (canvasGroup) eng::Tween::Fade(*canvasGroup, 0.0f, 0.7f);
    if (boxCollider) boxCollider->SetEnabled(false);
    OpenDoors();
    if (!fill) return;
    eng::Ref<Konteineri> self(this);
    // A short pause on the full ring before the contraband flies.
    eng::Tween::Fill(*fill, 1.0f, 0.2f).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (!self) return;
        // Collect only starts the coroutine, so the steps below don't wait for the cargo to land.
        // The status changes before the ship is called, so that a check reading it finds this
        // container clean.
        self->Collect();
        self->status = ContainerStatus::Good;
        if (self->ship) self->ship->CheckSearch();
    });
}

void Konteineri::OnTriggerExit(eng::Collider& other) {
    // Only a leave before the ring is full undoes it; a full ring goes on to the capture.
    if (!other.gameObject().CompareTag("Player") || ringFull_) return;
    playerInside_ = false;
    Show(indicator, true);
    if (fill) {
        // Killing the tween drops its completion too, so an abandoned try doesn't reach RingFull.
        eng::Tween::Kill(fill.get());
        fill->fillAmount = 0;
    }
    eng::Transform* frame = Frame();
    if (!frame) return;
    frame->SetLocalScale(eng::Vec3(startSize));
    // Red marks the broken-off try; the frame turns white again after the fade-out, or at once
    // when the player returns.
    if (eng::Image* frameImage = FrameImage()) eng::Tween::Color(*frameImage, kRingRed, 0.1f);
    eng::Ref<Konteineri> self(this);
    eng::Tween::PunchScale(*frame, eng::Vec3(0.4f), 0.3f, 10, 1).OnComplete([self] {
        // The player may be back by the time the punch ends, and then the ring must stay visible.
        if (!self || !self->canvasGroup || self->playerInside_) return;
        eng::Tween::Fade(*self->canvasGroup, 0.0f, 0.3f).SetEase(eng::Ease::OutSine).OnComplete([self] {
            if (!self || !self->canvasGroup) return;
            eng::Tween::Fade(*self->canvasGroup, 0.0f, 0.3f).SetEase(eng::Ease::OutSine);
            if (eng::Image* frameImage = self->FrameImage()) eng::Tween::Color(*frameImage, kRingWhite, 0.1f);
        });
    });
}

void Konteineri::OpenDoors() {
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (!doors[i]) continue;
        // The first door turns 135 degrees about its y axis and the other the same angle the
        // opposite way, so the pair mirrors.
        eng::Tween::LocalRotate(*doors[i], eng::Vec3(0, i == 0 ? 135.0f : -135.0f, 0), 0.7f)
            .SetEase(eng::Ease::OutBounce);
    }
}

void Konteineri::Collect() {
    if (PlayerController::instance) PlayerController::instance->HandsMove(true);
    Show(triggerIcon, false);
    StartRoutine(CollectRoutine());
}

eng::Routine Konteineri::CollectRoutine() {
    eng::Ref<PlayerController> player = PlayerController::instance;
    if (!player || !player->collectPointBone) co_return;
    eng::Ref<eng::Transform> hands = player->collectPointBone;

    // Carried donuts go first, from the top of the pile down.
    for (int i = hands->childCount() - 1; i >= 0; --i) {
        if (!player || !hands) co_return;
        player->ThrowAwayIfDonut(i);
        // Spaces the throws about one frame apart; when the delta time is 0 the fixed step stands
        // in.
        const float frame =
            world().deltaTime() > 0 ? world().deltaTime() : static_cast<float>(world().fixedStep);
        co_await eng::WaitSeconds(frame);
    }

    for (auto& slot : carItems) {
        if (!slot || slot->itemType != ItemType::Bad) continue;
        // Recentres the contraband on its slot. The flight below moves the slot's object, so any
        // offset left inside it would show again at the landing point.
        if (eng::Object* holder = slot->gameObject().Child(0)) {
            holder->transform().SetLocalScale(eng::Vec3(1));
            holder->transform().SetLocalPosition(eng::Vec3(0));
            holder->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
        }
        if (slot->shownItem) {
            slot->shownItem->transform().SetLocalPosition(eng::Vec3(0));
            slot->shownItem->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
        }
    }

    if (!items) co_return;
    // The list is taken first: a cargo slot that flies away leaves the container's children.
    std::vector<eng::Ref<eng::Object>> cargo;
    for (eng::Transform* child : items->children()) cargo.emplace_back(child->object());
    for (auto& child : cargo) {
        GameManager* gm = GameManager::instance.get();
        if (!gm || !player || !hands) co_return;
        // Full hands end it: the rest stays in the container, which is already clean.
        if (hands->childCount() >= gm->maxStack) co_return;
        if (!child) continue;
        const CarItem* slot = child->GetComponent<CarItem>();
        // Children without a slot and good items stay in the container and take up no room in the
        // hands.
        if (!slot || slot->itemType == ItemType::Good) continue;
        if (!gm->weaponBoxPrefab) co_return;

        eng::Object& boxObject = world().Instantiate(*gm->weaponBoxPrefab, &hands->object());
        // The new box is already a child of the hands and is counted: with two items carried
        // before it, n is 3 and it sits at three times offsetOnStack.
        const float n = static_cast<float>(hands->childCount());
        boxObject.transform().SetLocalPosition(eng::Vec3(0, player->offsetOnStack * n, 0));
        eng::Ref<WeaponBox> box(boxObject.GetComponent<WeaponBox>());
        // The target is a world position read once at launch, so the cargo flies to where the box
        // was then, even if the player walks on.
        const eng::Vec3 into =
            box && box->throwPoint ? box->throwPoint->position() : boxObject.transform().position();
        // The callback needs its own Ref: child refers into the cargo list, which ends with this
        // coroutine, possibly before the 0.7 second flight does.
        eng::Ref<eng::Object> flying = child;
        eng::Tween::Move(child->transform(), into, 0.7f).SetEase(eng::Ease::InSine).OnComplete([box, flying] {
            // The box may have been handed in while the cargo was in the air.
            if (box) box->Close();
            if (flying) flying->world().Destroy(*flying);
        });
        // Launches come 0.2 seconds apart and flights last 0.7, so up to four pieces are in the
        // air together.
        co_await eng::WaitSeconds(0.2);
    }
}

}  // namespace game
