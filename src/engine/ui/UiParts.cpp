#include "engine/ui/UiParts.h"

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

enum Kind : std::uint8_t { kCanvas = 1, kRect = 2, kGroup = 4, kLayout = 8, kGraphic = 16 };

// A component's kinds, from its dynamic type. Each type is cast once and remembered by its type_info; should
// one type have two type_info objects, each is remembered apart and both are right. The UI is walked on the
// main thread; each thread keeps its own list regardless.
std::uint8_t KindsOf(const Component& c) {
    thread_local std::vector<std::pair<const std::type_info*, std::uint8_t>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, kinds] : known)
        if (t == type) return kinds;
    const std::uint8_t kinds = (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0) |
                               (dynamic_cast<const UiRect*>(&c) ? kRect : 0) |
                               (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0) |
                               (dynamic_cast<const LayoutGroup*>(&c) ? kLayout : 0) |
                               (dynamic_cast<const UiGraphic*>(&c) ? kGraphic : 0);
    known.emplace_back(type, kinds);
    return kinds;
}

}  // namespace

UiParts UiParts::Of(const Object& object) {
    UiParts parts;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        const std::uint8_t kinds = KindsOf(*c);
        if (!kinds) continue;
        if ((kinds & kCanvas) && !parts.canvas) parts.canvas = static_cast<Canvas*>(c);
        if ((kinds & kRect) && !parts.rect) parts.rect = static_cast<UiRect*>(c);
        if ((kinds & kGroup) && !parts.group) parts.group = static_cast<CanvasGroup*>(c);
        if ((kinds & kLayout) && !parts.layout) parts.layout = static_cast<LayoutGroup*>(c);
    }
    return parts;
}

const UiGraphic* AsUiGraphic(const Component& component) {
    return (KindsOf(component) & kGraphic) ? static_cast<const UiGraphic*>(&component) : nullptr;
}

}  // namespace eng
