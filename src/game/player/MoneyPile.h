#pragma once
// A heap of cash bundles (its children) that grows as payers fly money in and that the player collects by
// walking into it. The amount is saved under the pile object's name.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class MoneyPile : public eng::Behaviour<MoneyPile> {
public:
    int moneyInStack = 0;                             // what the player gets on collecting
    float fill = 0.0f;                                // share of the bundles shown: 0 none, 1 (or more) all
    int rotationRange = 10;                           // degrees of each bundle's random turn
    std::vector<eng::Ref<eng::Object>> moneyObjects;  // the bundles, in child order at start
    // Where a bundle flying in lands: the highest bundle shown.
    eng::Vec3 nextMoneyPosition{0};

    void Collect();
    // Flies one cash bundle from `from` onto the pile over `duration`; on landing the pile's fill grows by
    // `multiplier` and the bundle goes.
    void CatchBundle(const eng::Vec3& from, float duration, float multiplier);
    // Adds a payment to the pile's amount and saves it, so the pile shows it again at the next start.
    void AddPayment(int amount);

    void OnStart() override;
    void OnUpdate() override { ShowBundles(); }
    void OnTriggerEnter(eng::Collider& other) override;
    std::string_view TypeName() const override { return "MoneyPile"; }

private:
    void ShowBundles();
    void ShowPopUp();
    // The last bundle, or the pile itself when it has none.
    eng::Vec3 TopPosition() const;

    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t shown_ = kUnknown;  // how many bundles (from the first) were left shown, once set
    std::size_t listed_ = 0;        // of how many bundles listed then
};

}  // namespace game
