#pragma once
// A pressable element: touches are tested against its UiRect, topmost element first. A press on an
// interactable button runs `onPointerDown`; its release runs `onPointerUp` wherever the finger is, then
// `onClick` if the finger is still over the button and it is still interactable. Nothing runs for a
// button that is not interactable (itself or through a CanvasGroup above it), but it still catches the
// touch. Decision buttons keep a hint object as their child 1.
#include "engine/core/Component.h"
#include "engine/core/SceneAction.h"

namespace eng {

class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    SceneAction onClick;
    SceneAction onPointerDown;
    SceneAction onPointerUp;

    // `interactable`, and every group above allows interaction.
    bool IsInteractable() const;

    std::string_view TypeName() const override { return "Button"; }
};

}  // namespace eng
