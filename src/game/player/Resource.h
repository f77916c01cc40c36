#pragma once
// A good lying in the world (tagged "Resource") that the player picks up onto the back stack.
#include "engine/core/Component.h"

namespace game {

class Stacker;

class Resource : public eng::Behaviour<Resource> {
public:
    int resourceCount = 0;  // units of the good this item is worth
    int resourceIndex = 0;  // which good, in ResourcesManager::resourcesList

    // Sends the item onto the stack and credits the good once it has landed; an item goes only once.
    void GotToStacker(Stacker& stacker);
    bool pickedUp() const { return pickedUp_; }
    // Landed on the stack and counted: only then may a taker have it (and take its count back off).
    bool credited() const { return credited_; }

    std::string_view TypeName() const override { return "Resource"; }

private:
    eng::Routine CreditWhenLanded();
    bool pickedUp_ = false;
    bool credited_ = false;
};

}  // namespace game
