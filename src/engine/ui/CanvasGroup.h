#pragma once
// Settings shared by a UI subtree: opacity multiplied down the tree (drawing only), and whether the
// buttons below respond or touches are caught at all.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;    // false: buttons below take no presses or clicks
    bool blocksRaycasts = true;  // false: touches pass through everything below

    std::string_view TypeName() const override { return "CanvasGroup"; }
};

}  // namespace eng
