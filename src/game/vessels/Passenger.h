#pragma once
// A seated train passenger with a piece of luggage; a bad one's luggage holds contraband. Once the wagon's
// x-ray has exposed it, a bad passenger can be caught: the player stands at it until its capture ring fills,
// it gets up, steps forward and is replaced by a prisoner in prison clothes who follows the player.
//
// The train is three levels up (passenger, seats, wagon, train); the weapon's parent is the luggage.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class CanvasGroup;
class CapsuleCollider;
class Image;
class NavMeshAgent;
}  // namespace eng

namespace game {

class Train;
class CarItem;
class Prisoner;
class PrisonerEscort;

enum class PassengerType : std::int32_t { Good = 0, Bad = 1 };

class Passenger : public eng::Behaviour<Passenger> {
public:
    eng::Ref<Train> myTrain;
    int chancesOfBeingBad = 50;  // percent; bad when the draw (0..99) is at most this
    eng::Ref<CarItem> weapon;    // its parent object is the luggage
    bool exposed = false;        // set by the x-ray; only an exposed passenger reacts to the player
    eng::Ref<eng::CapsuleCollider> capsule;  // the capture volume, on for exposed bad passengers
    PassengerType passengerType = PassengerType::Good;
    eng::Ref<eng::Animator> animator;  // int "random" (seated pose 0..3), bool "caught"
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::CanvasGroup> canvasGroup;  // the capture display, hidden at start
    eng::Ref<eng::Image> fill;               // the ring; its parent is the ring's frame
    float captureTime = 1.5f;
    float startSize = 0.8f;
    float finishSize = 1.3f;
    eng::Ref<eng::Object> indicator;  // the pointer over a bad passenger

    // Replaces this passenger by a prisoner at its place who follows `assistant`, or the player when null.
    Prisoner* BecomePrisoner(PrisonerEscort* assistant);
    bool caught() const { return caught_; }

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Passenger"; }

private:
    eng::Transform* Frame() const;
    void Captured();

    bool caught_ = false;  // the ring is full: from here on the capture runs to its end
};

}  // namespace game
