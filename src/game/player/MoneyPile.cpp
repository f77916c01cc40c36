/*
 * A pile keeps two separate tallies: the money it owes the player, which is saved, and the fill,
 * which only decides how many bundles are visible. AddPayment raises the first and a landing
 * bundle raises the second, so the look may lag behind the amount. Each update turns the fill into
 * visible bundles. Collecting empties the fill at once, but the money is handed over only when a
 * shrinking copy of the pile has finished its tween.
 */
#include "game/player/MoneyPile.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIController.h"
#include "game/player/PlayerController.h"
#include "game/player/PopUpLabel.h"
#include "game/tutorial/TutorialController.h"

namespace game {

void MoneyPile::OnStart() {
    moneyObjects.clear();
    // Makes the ShowBundles call below set every bundle, whatever state the scene left it in.
    shown_ = kUnknown;
    for (eng::Transform* bundle : transform().children()) {
        bundle->Rotate(eng::math::kUp,
                       static_cast<float>(world().random().Range(-rotationRange, rotationRange)));
        moneyObjects.emplace_back(bundle->object());
    }
    // A pile without bundles receives at its own position.
    nextMoneyPosition = moneyObjects.empty() || !moneyObjects.front()
                            ? transform().position()
                            : moneyObjects.front()->transform().position();
    // The key comes from the object's name, so two piles of one name would share a saved amount.
    moneyInStack = SaveSystemManager::LoadClamped(SavedKeys::MoneyPile(gameObject().name()), 0, 0,
                                                  std::numeric_limits<int>::max());
    // A saved 250 gives a fill of 0.25, which shows 2 of 8 bundles.
    fill = static_cast<float>(moneyInStack) / 1000.0f;
    MoneyLedger::restoredInPiles += moneyInStack;
    // Comes after the landing point is set: an empty pile keeps the first bundle's place, a
    // restored one moves it to the highest bundle shown.
    ShowBundles();
}

void MoneyPile::ShowBundles() {
    const std::size_t count = moneyObjects.size();
    const float share = fill * static_cast<float>(count);
    // The first `want` bundles are shown: the test below holds for a prefix of them.
    const bool known = shown_ != kUnknown && listed_ == count;
    // Starting from the last count, the loops step only over the difference. They round up: a fill
    // of 0.3 with 8 bundles is a share of 2.4, so 3 are shown. A fill above 1 stops at the full
    // count.
    std::size_t want = known ? shown_ : count;
    while (want < count && static_cast<float>(want) < share) ++want;
    while (want > 0 && !(static_cast<float>(want - 1) < share)) --want;
    // The pile alone shows and hides its bundles, so only those between the count shown last frame and
    // this frame's are set; the first time (and after a restart or a change of the list) every bundle is.
    const std::size_t from = known ? std::min(shown_, want) : 0;
    // Going from 5 shown to 8 touches indices 5, 6 and 7 only; going back hides the same three.
    const std::size_t to = known ? std::max(shown_, want) : count;
    for (std::size_t i = from; i < to; ++i)
        if (eng::Object* bundle = moneyObjects[i].get()) bundle->SetActive(i < want);
    shown_ = want;
    listed_ = count;
    // The highest bundle shown: bundles gone since are passed over.
    for (std::size_t i = want; i > 0; --i)
        if (const eng::Object* top = moneyObjects[i - 1].get()) {
            nextMoneyPosition = top->transform().position();
            break;
        }
}

eng::Vec3 MoneyPile::TopPosition() const {
    // Counts hidden bundles too, unlike nextMoneyPosition, which follows the visible ones.
    const int n = transform().childCount();
    return n == 0 ? transform().position() : transform().GetChild(n - 1)->position();
}

void MoneyPile::CatchBundle(const eng::Vec3& from, float duration, float multiplier) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->moneyPrefab) return;
    eng::Object& bundle = world().Instantiate(*gm->moneyPrefab, from, eng::Quat(1, 0, 0, 0), nullptr);
    eng::Ref<MoneyPile> self(this);
    eng::Ref<eng::Object> bundleRef(bundle);
    eng::Tween::Jump(bundle.transform(), nextMoneyPosition, 1.0f, 1, duration)
        .SetEase(eng::Ease::InOutCubic)
        .OnComplete([self, bundleRef, multiplier] {
            // Grows before the bundle is checked, so the landing counts even if the bundle was
            // destroyed on the way.
            if (self) self->fill += multiplier;
            if (!bundleRef) return;
            if (GameManager::instance)
                GameManager::instance->VFX_Manager.SpawnVfx("moneyThrow", bundleRef->transform().position(),
                                                            eng::Vec3(0, 90, 0));
            bundleRef->world().Destroy(*bundleRef);
        });
}

void MoneyPile::AddPayment(int amount) {
    // The fill is left alone here; it grows through CatchBundle.
    moneyInStack += amount;
    MoneyLedger::paidIntoPiles += amount;
    SaveSystemManager::SaveField(SavedKeys::MoneyPile(gameObject().name()), moneyInStack);
}

void MoneyPile::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Collect();
}

void MoneyPile::Collect() {
    // An empty pile returns before any tutorial step, haptic or copy.
    if (moneyInStack <= 0) return;
    if (TutorialController::IsBefore(TutorialStep::OpenBarrier)) return;  // too early in the tutorial
    if (TutorialController::IsAt(TutorialStep::CollectFee, gameObject()))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::CollectFee);
    if (TutorialController::IsAt(TutorialStep::CollectExchangeCash, gameObject()))
        TutorialController::instance->OnCompleteTutorialStep(TutorialStep::CollectExchangeCash);

    fill = 0;  // the pile's own bundles go from the next frame on
    if (GameManager::instance) GameManager::instance->hapticManager.PlayHaptic("MoneyPickUp");

    // A copy of the pile as it looks now shrinks away in its place.
    eng::Object& copy =
        world().Instantiate(gameObject(), transform().position(), transform().rotation(), nullptr);
    // The copy is only for show: left enabled, its own update would go on setting its bundles by
    // its fill.
    if (auto* pile = copy.GetComponent<MoneyPile>()) pile->SetEnabled(false);
    if (auto* box = copy.GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    eng::Object& centre = world().CreateObject("MoneyPileCentre");
    // The centre sits at the last bundle, so scaling it draws the copy in toward that point
    // instead of the pile's own origin.
    centre.transform().SetPosition(TopPosition());
    copy.transform().SetParent(&centre.transform(), true);

    eng::Ref<MoneyPile> self(this);
    eng::Ref<eng::Object> centreRef(centre);
    eng::Tween::Scale(centre.transform(), eng::Vec3(0), 0.3f)
        .SetEase(eng::Ease::OutSine)
        .OnComplete([self, centreRef] {
            // If the centre is gone there is no payout, and the amount stays in the pile for
            // another collection.
            if (!centreRef) return;
            eng::World& w = centreRef->world();
            if (self) {
                // Paid with what the pile holds now, so money that landed during the shrink comes too.
                MoneyPile& pile = *self;
                if (GameManager::instance)
                    GameManager::instance->VFX_Manager.SpawnVfx("moneyBoom",
                                                                centreRef->transform().position());
                // Must run before the amount is zeroed, since the label reads moneyInStack.
                pile.ShowPopUp();
                if (GameManager::instance) {
                    GameManager::instance->hapticManager.PlayHaptic("MoneyBoom");
                    GameManager::instance->resourcesManager.UpdateMoneyCount(pile.moneyInStack);
                    MoneyLedger::collectedFromPiles += pile.moneyInStack;
                }
                pile.moneyInStack = 0;
                // Cleared a second time because bundles that landed during the shrink have raised
                // it again.
                pile.fill = 0;
                // The saved amount is cleared only now, so quitting during the shrink leaves it to
                // be restored at the next start.
                SaveSystemManager::SaveField(SavedKeys::MoneyPile(pile.gameObject().name()), 0);
            }
            // The copy is a child of the centre and goes with it.
            w.Destroy(*centreRef);
        });
}

void MoneyPile::ShowPopUp() {
    PopUpLabel::ShowMoney(world(), moneyInStack);
}

}  // namespace game
