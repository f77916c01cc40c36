// On-screen messages: a short line of text across the screen that tells the player what just happened (a
// smuggler let through smashed the barrier) or where to go (a rejected car waits in the police zone). Each
// message stays a moment and fades; a new one replaces the one showing.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class ScreenMessages : public eng::Behaviour<ScreenMessages> {
public:
    static inline eng::Ref<ScreenMessages> instance;

    eng::Ref<eng::CanvasGroup> group;  // faded in and out
    eng::Ref<eng::Text> label;
    float showSeconds = 2.5f;  // fully shown, after a quick fade in
    float fadeSeconds = 0.6f;

    // Shows `text`; does nothing without a registered instance.
    static void Say(const std::string& text);
    void Show(const std::string& text);
    const std::string& shown() const { return shown_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "ScreenMessages"; }

private:
    std::string shown_;  // the message on screen, empty once it has faded
};

}  // namespace game
