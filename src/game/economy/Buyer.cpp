/*
 * Runs a purchase spot from its saved payment to the hired assistant. StartUp restores the amount
 * paid and shows the rest, then either finishes at once, when the lane's level has reached this
 * spot's, or waits for the payment signal. Both paths mark the spot as hired, grow the assistant
 * in and switch on the next spot.
 */
#include "game/economy/Buyer.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Customs.h"
#include "game/staff/Assistant.h"

namespace game {

void Buyer::OnStart() {
    const eng::Object* parent = gameObject().parentObject();
    if (auto* lane = parent ? parent->GetComponentInParent<Customs>() : nullptr)
        customs_ = eng::Ref<Customs>(lane);
    StartRoutine(StartUp());
}

eng::Routine Buyer::StartUp() {
    co_await eng::WaitEndOfFrame();
    // Rises out of the ground.
    const eng::Vec3 s = transform().localScale();
    // Only the height is flattened, and it grows back to 1 whatever it was before.
    transform().SetLocalScale(eng::Vec3(s.x, 0, s.z));
    eng::Tween::ScaleY(transform(), 1.0f, 1.5f).SetEase(eng::Ease::OutBounce);
    if (customs_)
        moneyInBuyer = SaveSystemManager::LoadField(
            SavedKeys::MoneyInBuyer(customs_->gameObject().name(), gameObject().name()), 0);
    // With a price of 500 and 200 already paid, the label shows 300.
    if (priceText) priceText->text = std::to_string(price - moneyInBuyer);
    if (customs_ && customs_->customLevel >= disableOnCustomLevel) {
        hired_ = true;
        AppearEffect();
        if (nextBuyer) nextBuyer->gameObject().SetActive(true);
        gameObject().SetActive(false);
        co_return;
    }
    if (paidSignal) StartRoutine(WaitForPayment());
}

eng::Routine Buyer::WaitForPayment() {
    // A signal that is gone also ends the wait; the check after it keeps that from counting as a
    // payment.
    co_await eng::WaitUntil([this] { return !paidSignal || paidSignal->activeInTree(); });
    if (paidSignal) Buy();
}

void Buyer::Buy() {
    // Above lane level 3 a payment hires nobody and the spot stays as it is.
    if (customs_ && customs_->customLevel > 3) return;
    hired_ = true;
    AppearEffect();
    if (nextBuyer) nextBuyer->gameObject().SetActive(true);
    // A spot that hires a police assistant stays.
    if (!buy || !buy->gameObject().CompareTag("A_Police")) gameObject().SetActive(false);
}

void Buyer::AppearEffect() {
    if (!buy) return;
    eng::Object& assistant = buy->gameObject();
    assistant.SetActive(true);
    assistant.transform().SetLocalScale(eng::Vec3(0));
    // The ref lets the callback skip an assistant that is gone before it has finished growing.
    eng::Ref<Assistant> hire = buy;
    eng::Tween::Scale(assistant.transform(), eng::Vec3(1), 0.5f)
        .SetEase(eng::Ease::OutBounce)
        .OnComplete([hire] {
            if (hire && hire->bodyVFX) hire->bodyVFX->SetActive(true);
        });
}

}  // namespace game
