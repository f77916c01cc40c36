/*
 * Keeps a list of canvas references, which canvases join and leave as they are enabled and
 * disabled, and sorts a filtered copy of it on each DrawOrder call. Changes to sorting order or
 * hierarchy therefore need no notification.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace eng {

namespace {
// Sibling indices from the scene root down: comparing them gives scene (depth-first) order.
std::vector<int> TreePath(const Object& object) {
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

void CanvasRegistry::Add(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    // References that have become null are dropped in the same sweep.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::DrawOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> live;
    for (auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled()) live.push_back({c, TreePath(c->gameObject())});
    }
    std::stable_sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Paths compare element by element and a prefix sorts first: a parent at {0, 2} comes
        // before its child at {0, 2, 0}, which comes before {0, 3}.
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(live.size());
    for (auto& e : live) out.push_back(e.canvas);
    return out;
}

}  // namespace eng
