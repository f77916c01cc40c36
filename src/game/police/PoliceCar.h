#pragma once
// The police car: it counts the prisoners that jump in and, when its target is reached, closes its doors,
// pays its prize onto its money pile, hops off, drives away and comes back empty with a new target.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class CarPoliceTrigger;
class MoneyPile;
class PrisonerEscort;

class PoliceCar : public eng::Behaviour<PoliceCar> {
public:
    glm::ivec2 randomRange{3, 5};  // each new target is drawn from x to y, both included
    int targetAmount = 4;          // prisoners needed before the car leaves
    int moneyForPrisoner = 30;     // paid per prisoner of the target
    eng::Ref<MoneyPile> moneyPile;
    float moneyMultiplier = 0.05f;        // pile fill added per landed bundle
    eng::Ref<eng::Transform> carToTween;  // the body: everything that moves, turns, squashes and stretches
    std::vector<eng::Ref<eng::Transform>> carDoors;
    eng::Ref<CarPoliceTrigger> carPoliceTrigger;  // the hand-over pad, hidden while the car is away
    float carLeaveDuration = 4.0f;
    eng::Ref<eng::Transform> exitPoint;
    eng::Ref<eng::Transform> exitPointLook;  // faced as the car sets off
    eng::Ref<eng::Object> canvas;            // counter and hand-over fill, hidden while the car is away
    float fillDuration = 3.0f;               // seconds per prisoner handed over
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::Image> fill;
    eng::Ref<eng::Transform> jumpPoint;  // where the body hops after its squash
    eng::Ref<PrisonerEscort> responsibleAI;

    void UpdateCount(int amount, bool tween);
    // Starts the departure once the target is reached; a departure already under way is left alone.
    void CheckStatus();
    void Squish();
    void Stretch();
    void Rest();

    int currentAmount() const { return currentAmount_; }
    int totalPrize() const { return totalPrize_; }
    bool departing() const { return departing_; }
    const eng::Vec3& startPoint() const { return startPoint_; }

    void OnStart() override;
    std::string_view TypeName() const override { return "PoliceCar"; }

private:
    eng::Routine Prize();
    void DriveOff();
    void ComeBack();

    int currentAmount_ = 0;
    int totalPrize_ = 0;
    eng::Vec3 startPoint_{0};
    eng::Vec3 startEuler_{0};  // the body's rotation as it first stood
    eng::Vec3 defaultScale_{1};
    bool departing_ = false;  // from the full count until the car is back
    int doorsClosing_ = 0;
};

}  // namespace game
