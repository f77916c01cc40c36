#pragma once
// A scripted new player for the game scene as the program builds it. It plays only through the screen: it
// steers the joystick toward what the tutorial's arrow points at and taps the decision button that carries
// the pointing hand. When it has stood at the spot for a while and nothing happened (the money had not landed
// yet, say), it steps back and walks in again, as a player would.
#include <cctype>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "game/player/Indicator.h"
#include "game/player/PlayerController.h"

namespace game::test {

class FirstRunPlayer {
public:
    explicit FirstRunPlayer(eng::World& world) : world_(world) {}

    // One frame of play.
    void Frame() {
        eng::InputFrame input;
        if (eng::Button* button = PointedButton()) {
            Tap(input, *button);
        } else {
            input.moveAxis = Steer();
        }
        world_.GetSystem<eng::UiInput>().SubmitInput(input);
        world_.Step();
    }

    // One frame walking toward `spot` instead of where the arrow points, as a player who wanders off does;
    // true once there.
    bool WalkTo(const eng::Vec3& spot) {
        eng::Vec3 d = spot - PlayerPosition();
        d.y = 0;
        const bool there = glm::length(d) < kArrived;
        eng::InputFrame input;
        if (!there) input.moveAxis = Stick(d);
        world_.GetSystem<eng::UiInput>().SubmitInput(input);
        world_.Step();
        return there;
    }

    // One frame tapping the shown, clickable button labelled `word` (in any case), as a player who buys
    // something the tutorial has not asked for yet does; false while there is none.
    bool TapButton(const std::string& word) {
        for (eng::Button* b : world_.FindObjectsOfType<eng::Button>()) {
            if (!b->interactable) continue;
            std::vector<eng::Text*> labels;
            b->gameObject().GetComponentsInChildren(labels, false);
            for (const eng::Text* label : labels) {
                if (Upper(label->text) != Upper(word)) continue;
                eng::InputFrame input;
                Tap(input, *b);
                world_.GetSystem<eng::UiInput>().SubmitInput(input);
                world_.Step();
                return true;
            }
        }
        return false;
    }

    // Where the arrow points, if anywhere.
    const eng::Transform* Target() const {
        const PlayerController* player = PlayerController::instance.get();
        if (!player || !player->tutorialIndicator) return nullptr;
        return player->tutorialIndicator->target.get();
    }
    eng::Vec3 PlayerPosition() const { return PlayerController::instance->transform().position(); }

private:
    static constexpr float kArrived = 0.3f;   // metres from the spot
    static constexpr double kPatience = 2.5;  // seconds standing at the spot before trying again
    static constexpr double kBackOff = 0.8;   // seconds walking away before coming back

    // A shown, clickable button whose pointing hand (its second child) is up, or whose label is a word the
    // tutorial's banner asks for ("buy SPEED").
    eng::Button* PointedButton() {
        if (tapCooldown_ > 0) {
            --tapCooldown_;
            return nullptr;
        }
        const std::string asked = Upper(BannerText());
        for (eng::Button* b : world_.FindObjectsOfType<eng::Button>()) {
            if (!b->interactable) continue;
            eng::Object* hand = b->gameObject().Child(1);
            if (hand && hand->activeInTree()) return b;
            std::vector<eng::Text*> labels;
            b->gameObject().GetComponentsInChildren(labels, false);
            for (const eng::Text* label : labels)
                if (label->text.size() >= 3 && asked.find(Upper(label->text)) != std::string::npos) return b;
        }
        return nullptr;
    }
    // What the tutorial's banner says, as shown on the screen.
    std::string BannerText() const {
        std::string text;
        world_.ForEachActive([&](eng::Object& o) {
            if (o.name().rfind("TutorialHint", 0) == 0)
                if (auto* label = o.GetComponentInChildren<eng::Text>()) text += label->text + " ";
            return true;
        });
        return text;
    }
    static std::string Upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    void Tap(eng::InputFrame& input, eng::Button& button) {
        const eng::Vec2 at = button.GetComponent<eng::UiRect>()->ScreenPosition();
        input.pointers.push_back({eng::PointerEvent::Phase::Down, 1, at});
        input.pointers.push_back({eng::PointerEvent::Phase::Up, 1, at});
        tapCooldown_ = 30;  // the panel takes a moment to close
    }

    eng::Vec2 Steer() {
        const eng::Transform* target = Target();
        if (!target) return eng::Vec2(0);
        eng::Vec3 goal = target->position();
        const eng::Vec3 at = PlayerPosition();
        if (target != lastTarget_ || glm::distance(goal, lastGoal_) > 0.01f) {
            lastTarget_ = target;
            lastGoal_ = goal;
            waited_ = 0;
            backOff_ = 0;
        }
        const double dt = world_.fixedStep;
        if (backOff_ > 0) {
            backOff_ -= dt;
            goal = at + (at - goal);  // straight away from the spot
        }
        eng::Vec3 d = goal - at;
        d.y = 0;
        if (backOff_ <= 0 && glm::length(d) < kArrived) {
            waited_ += dt;
            if (waited_ > kPatience) {
                waited_ = 0;
                backOff_ = kBackOff;
            }
            return eng::Vec2(0);
        }
        return Stick(d);
    }
    // The stick that walks along `d`: the stick moves the player relative to the camera's view of the
    // ground.
    static eng::Vec2 Stick(const eng::Vec3& d) {
        const eng::Camera* camera = eng::Camera::main();
        eng::Vec3 forward = camera ? camera->transform().forward() : eng::Vec3(0, 0, 1);
        forward.y = 0;
        forward = glm::normalize(forward);
        const eng::Vec3 right(forward.z, 0, -forward.x);
        const eng::Vec2 axis(glm::dot(d, right), glm::dot(d, forward));
        const float length = glm::length(axis);
        // Full speed when far; slows down into the spot so as not to run past it.
        return axis / length * std::min(1.0f, std::max(0.35f, length));
    }

    eng::World& world_;
    const eng::Transform* lastTarget_ = nullptr;
    eng::Vec3 lastGoal_{0};
    double waited_ = 0;
    double backOff_ = 0;
    int tapCooldown_ = 0;
};

}  // namespace game::test
