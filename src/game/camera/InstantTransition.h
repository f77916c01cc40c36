#pragma once
// Requests one named camera transition shortly after it starts; hides its object when no slot has that name.
#include <string>

#include "engine/core/Component.h"

namespace game {

class InstantTransition : public eng::Behaviour<InstantTransition> {
public:
    std::string transitionTo = "Transition Name";

    void OnStart() override;
    std::string_view TypeName() const override { return "InstantTransition"; }

private:
    eng::Routine RequestRoutine();
};

}  // namespace game
