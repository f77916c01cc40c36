#pragma once
// The boss's one visit: it walks up to the player, stops them, the camera closes in and a speech box types
// its message letter by letter. When the player walks on, the box closes, a second view shows what the
// message was about and the boss is gone ten seconds later. It speaks once per saved game, keyed by its
// object's name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Text;
}  // namespace eng

namespace game {

class CEO : public eng::Behaviour<CEO> {
public:
    bool reachedPlayer = false;  // it has reached the player and started talking
    std::string CEOcameraName = "CEO_Camera";
    std::string transitionCameraName = "CEO_TrainCamera";
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Animator> animator;  // bool "Talking" (and "walking" when it has one)
    eng::Ref<eng::Object> CEO_UI;      // hidden except while it talks
    eng::Ref<eng::Transform> textBox;  // pops in and out
    eng::Ref<eng::Text> TextComponent;
    std::string text;
    float textRate = 0.1f;                     // seconds after each typed character
    eng::Ref<eng::Transform> lastDestination;  // where it heads once it has spoken

    void StartDialogue();

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    std::string_view TypeName() const override { return "CEO"; }

private:
    eng::Routine Dialogue();
    eng::Routine FinishDialogue();
    std::string SavedKey() const;
};

}  // namespace game
