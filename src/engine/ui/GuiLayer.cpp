/*
 * The list carries the frame number of its latest Add: items from frame 10 are appended through
 * frame 11 and skipped from 12.
 */
#include "engine/ui/GuiLayer.h"

namespace eng {

void GuiLayer::Add(UiDraw draw) {
    if (frame_ != world_.frameCount()) {
        frame_ = world_.frameCount();
        draws_.clear();
    }
    draws_.push_back(std::move(draw));
}

void GuiLayer::AppendTo(std::vector<UiDraw>& out) const {
    if (draws_.empty() || frame_ + 1 < world_.frameCount()) return;
    out.insert(out.end(), draws_.begin(), draws_.end());
}

}  // namespace eng
