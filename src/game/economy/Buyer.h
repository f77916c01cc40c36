#pragma once
// A hiring spot of one assistant at a lane: it rises out of the ground when its lane is set up and, once the
// hire is made, makes its assistant appear and shows the next spot. The hire is paid for on a construction
// pad beside it: when that pad's built object shows, the hire is made (also at a later start, when the
// construction comes back built).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class Assistant;
class Customs;

class Buyer : public eng::Behaviour<Buyer> {
public:
    eng::Ref<Assistant> buy;  // the assistant this spot hires
    int price = 200;
    int moneyInBuyer = 0;  // restored from the saved state; nothing writes it
    eng::Ref<eng::Text> priceText;
    int disableOnCustomLevel = -1;     // from this lane level on the hire counts as made
    eng::Ref<Buyer> nextBuyer;         // shown once this hire is made
    eng::Ref<eng::Object> paidSignal;  // shown when the hire has been paid for: then Buy

    void Buy();
    bool hired() const { return hired_; }

    void OnStart() override;
    std::string_view TypeName() const override { return "Buyer"; }

private:
    eng::Routine StartUp();
    eng::Routine WaitForPayment();
    void AppearEffect();

    eng::Ref<Customs> customs_;
    bool hired_ = false;
};

}  // namespace game
