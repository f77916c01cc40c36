#pragma once
// The UI parts of an object (its canvas, rect, group and layout, and whether a component is a graphic),
// found in one look at its components. What each component type is among them is worked out once per type,
// so that walking the UI tree every frame does not try every cast on every component.
namespace eng {

class Object;
class Component;
class Canvas;
class UiRect;
class CanvasGroup;
class LayoutGroup;
class UiGraphic;

struct UiParts {
    // The first component of each kind, as Object::GetComponent finds it (enabled or not).
    Canvas* canvas = nullptr;
    UiRect* rect = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;

    static UiParts Of(const Object& object);
};

// The component as a graphic that draws, or nullptr.
const UiGraphic* AsUiGraphic(const Component& component);

}  // namespace eng
