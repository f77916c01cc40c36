#pragma once
// The player: the handle every other component reaches it by, its trigger contacts, the carry pose with
// the hand cart, the kick out of a new building's way, and the hand pile at `collectPointBone`.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

namespace game {

class PlayerMovement;
class Stacker;
class Indicator;

class PlayerController : public eng::Behaviour<PlayerController> {
public:
    static inline eng::Ref<PlayerController> instance;

    eng::Ref<eng::Animator> rig;  // its rig weight blends the carry pose in (1) or out (0)
    eng::Ref<PlayerMovement> playerMovement;
    eng::Ref<Stacker> stacker;                          // the back stack of goods
    eng::Ref<Indicator> tutorialIndicator;              // the pointer arrow; the tutorial sets its target
    eng::Ref<eng::Transform> collectPointBone;          // the hand pile's anchor
    eng::Ref<eng::Transform> collectPrisonerTransform;  // behind the player; prisoners follow their own line
    eng::Ref<eng::Transform> cart;                      // shown while carrying in hand
    float offsetOnStack = 0.5f;                         // height step of the hand pile
    eng::Ref<eng::ParticleSystem> moneyPickUpParticle;

    void HandsMove(bool handsUpOrDown);
    // Moves the player to the point's x and z, keeping its height, two frame ends from now.
    void KickPlayer(const eng::Vec3& kickPosition);

    // The hand pile: the children of `collectPointBone`, bottom first, at most GameManager::maxStack.
    int HandPileCount() const;
    bool HandPileHasRoom() const;
    // Puts the item on top of the hand pile and jumps it to its slot (the hands go up with the first one).
    // Returns false, leaving the item alone, when the pile is full.
    bool AddToHandPile(eng::Transform& item, float jumpPower, float duration,
                       std::function<void()> onLanded = {});
    // Pops and removes the hand-pile item at `index` if it is a donut (searches throw donuts away first).
    void ThrowAwayIfDonut(int index);
    // The topmost item with this tag, searching downward; nullptr when there is none.
    eng::Transform* FindInHandPile(std::string_view tag) const;

    int ExecutionOrder() const override { return -10; }
    void OnCreate() override { instance = eng::Ref<PlayerController>(this); }
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "PlayerController"; }

private:
    eng::Routine KickRoutine(eng::Vec3 kickPosition);
    int PlayerIndex() const;
};

}  // namespace game
