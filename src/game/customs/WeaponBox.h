#pragma once
// The contraband box: it grows in on the collector's stack when a searched vehicle gives up a contraband
// slot, and its lid slams shut when the slot lands in it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class WeaponBox : public eng::Behaviour<WeaponBox> {
public:
    eng::Ref<eng::Transform> boxModel;    // grown in at start
    eng::Ref<eng::Transform> lid;         // turned shut by Close
    eng::Ref<eng::Transform> throwPoint;  // where a contraband slot jumps to
    float closeDuration = 0.3f;
    float scaleUpDuration = 0.3f;

    // Adds 120 degrees about the lid's own x axis, so a second close turns it further.
    void Close();
    // Freezes the box and its lid where they are.
    void InstantClose();

    void OnStart() override;
    std::string_view TypeName() const override { return "WeaponBox"; }
};

}  // namespace game
