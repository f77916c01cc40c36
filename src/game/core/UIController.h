/*
 * Gives other code one shared way to the in-game panel. The instance is empty until OnCreate has
 * run, and the panel reference may be empty too, so callers test both.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/core/InGamePanel.h"

namespace game {

// The companion singleton for the on-screen interface.
class UIController : public eng::Behaviour<UIController> {
public:
    static inline eng::Ref<UIController> instance;
    eng::Ref<InGamePanel> inGamePanel;

    int ExecutionOrder() const override { return -80; }
    void OnCreate() override { instance = eng::Ref<UIController>(this); }
    std::string_view TypeName() const override { return "UIController"; }
};

}  // namespace game
