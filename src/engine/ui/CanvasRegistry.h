#pragma once
// The live canvases of a world, so UI drawing and input need not walk the whole scene.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class Canvas;

class CanvasRegistry : public WorldSystem {
public:
    explicit CanvasRegistry(World& world) {}

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Enabled canvases on active objects in drawing order: by sorting order, then scene order.
    std::vector<Canvas*> DrawOrder() const;

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace eng
