#pragma once
// What the immediate-mode calls of the latest GUI pass drew. The GUI pass runs after the frame is
// collected for drawing, so its items show with the next collected frame.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class GuiLayer : public WorldSystem {
public:
    explicit GuiLayer(World& world) : world_(world) {}

    // Starts a fresh list on the first call of each frame.
    void Add(UiDraw draw);
    // Appends the items of the latest pass, unless no pass has drawn for a whole frame.
    void AppendTo(std::vector<UiDraw>& out) const;

private:
    World& world_;
    std::uint64_t frame_ = 0;
    std::vector<UiDraw> draws_;
};

}  // namespace eng
