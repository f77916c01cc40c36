/*
 * Works out a UiSpace for each UI element by composing its anchors, transform and group settings
 * onto its parent's space. Walk begins at each registered canvas and carries spaces down the tree;
 * SpaceOf climbs to the nearest enabled canvas, or to the bare screen, and composes on the way
 * back. Both go through ChildSpaceOf and run the parent's layout group before they read a child's
 * rect, so they agree on placement. No space is kept between calls.
 */
#include "engine/ui/UiTree.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

Canvas* EnabledCanvas(const UiParts& parts) {
    return parts.canvas && parts.canvas->enabled() ? parts.canvas : nullptr;
}

// Opacity multiplies down the tree (0.5 inside 0.5 gives 0.25), while the two flags can only be
// switched off: a group cannot make interactable what a group above it has disabled.
void ApplyGroup(UiSpace& s, const UiParts& parts) {
    const CanvasGroup* g = parts.group;
    if (!g || !g->enabled()) return;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
}

void Arrange(const Object& o, const UiSpace& s) {
    if (auto* g = UiParts::Of(o).layout; g && g->enabled()) g->Arrange(s.size());
}

UiSpace ChildSpaceOf(const UiSpace& parent, const Object& child, const UiParts& parts);

void WalkNode(Object& o, const UiSpace& s, const UiTree::Visitor& visit) {
    visit(o, s);
    // Must come before the loop, since the layout group writes the anchors and positions that
    // ChildSpaceOf reads from the children.
    Arrange(o, s);
    for (Transform* t : o.transform().children()) {
        Object& child = t->object();
        if (!child.activeInTree() || child.destroyed()) continue;
        const UiParts parts = UiParts::Of(child);
        if (EnabledCanvas(parts)) continue;  // drawn as a canvas of its own
        WalkNode(child, ChildSpaceOf(s, child, parts), visit);
    }
}

}  // namespace

// The y axis flips here, so the upper edge gives the pixel y: at screen height 1080 and scale 2,
// canvas y 100 to 150 becomes y 780, height 100. Taking min and max keeps the size positive when a
// negative scale swaps the corners.
Rect UiSpace::ScreenRect() const {
    const Vec2 a = Vec2(toCanvas * Vec4(rectMin, 0, 1));
    const Vec2 b = Vec2(toCanvas * Vec4(rectMax, 0, 1));
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x * scaleFactor, screenHeight - hi.y * scaleFactor, (hi.x - lo.x) * scaleFactor,
            (hi.y - lo.y) * scaleFactor};
}

Vec2 UiSpace::PixelScale() const {
    return Vec2(glm::length(Vec2(toCanvas[0])), glm::length(Vec2(toCanvas[1]))) * scaleFactor;
}

UiDraw UiSpace::MakeDraw(UiDraw::Kind kind) const {
    UiDraw d;
    d.kind = kind;
    if (worldSpace) {
        d.worldSpace = true;
        d.transform = WorldMatrix();
        d.min = rectMin;
        d.max = rectMax;
    } else {
        const Rect r = ScreenRect();
        d.min = r.min();
        d.max = r.max();
        d.rotation = turn;
    }
    return d;
}

UiSpace UiTree::ScreenSpace(const World& world) {
    UiSpace s;
    s.screenHeight = world.screenSize.y;
    s.rectMax = world.screenSize;
    return s;
}

UiSpace UiTree::CanvasSpace(const Canvas& canvas) {
    const Object& o = canvas.gameObject();
    UiSpace s;
    s.screenHeight = canvas.world().screenSize.y;
    if (canvas.worldSpace()) {
        s.worldSpace = true;
        s.canvasToWorld = o.transform().localToWorld();
        s.rectMin = -canvas.worldSize * 0.5f;
        s.rectMax = canvas.worldSize * 0.5f;
    } else {
        s.scaleFactor = canvas.scaleFactor();
        s.rectMax = canvas.size();
    }
    // ChildSpaceOf is not run for a canvas object, so its own group has to be applied here.
    ApplyGroup(s, UiParts::Of(o));
    return s;
}

namespace {
// How far a rotation turns the element's x axis within the screen's plane, in degrees anticlockwise.
float TurnAboutZ(const Quat& rotation) {
    const Vec3 x = rotation * Vec3(1, 0, 0);
    // An x axis pointing along z has no direction in the plane, so it counts as unturned.
    return std::abs(x.x) + std::abs(x.y) < 1e-6f ? 0.0f : glm::degrees(std::atan2(x.y, x.x));
}

UiSpace ChildSpaceOf(const UiSpace& parent, const Object& child, const UiParts& parts) {
    UiSpace s = parent;
    const UiRect* r = parts.rect;
    const Vec2 anchorMin = r ? r->anchorMin : Vec2(0), anchorMax = r ? r->anchorMax : Vec2(1);
    const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
    const Vec2 anchored = r ? r->anchoredPosition : Vec2(0), sizeDelta = r ? r->sizeDelta : Vec2(0);

    const Vec2 parentSize = parent.size();
    // In a parent rect from (0, 0) to (800, 600), a default UiRect gives lo = hi = (400, 300), so
    // its size is sizeDelta alone and its pivot sits at (400, 300).
    const Vec2 lo = parent.rectMin + anchorMin * parentSize, hi = parent.rectMin + anchorMax * parentSize;
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchored;

    const Transform& t = child.transform();
    const Vec3 lp = t.localPosition();
    const Vec3 ls = t.localScale();
    Mat4 local = glm::translate(Mat4(1.0f), Vec3(pivotAt + Vec2(lp), parent.worldSpace ? lp.z : 0.0f));
    if (parent.worldSpace)
        local *= glm::mat4_cast(t.localRotation());
    else
        s.turn += TurnAboutZ(t.localRotation());
    local = glm::scale(local, parent.worldSpace ? ls : Vec3(ls.x, ls.y, 1));
    s.toCanvas = parent.toCanvas * local;
    // The rect is stated around the pivot, which is the frame's origin, so the scale in toCanvas
    // acts about the pivot.
    s.rectMin = -pivot * size;
    s.rectMax = (Vec2(1) - pivot) * size;
    ApplyGroup(s, parts);
    return s;
}
}  // namespace

UiSpace UiTree::ChildSpace(const UiSpace& parent, const Object& child) {
    return ChildSpaceOf(parent, child, UiParts::Of(child));
}

UiSpace UiTree::SpaceOf(const Object& object) {
    const UiParts parts = UiParts::Of(object);
    if (Canvas* c = EnabledCanvas(parts)) return CanvasSpace(*c);
    const Object* parent = object.parentObject();
    if (!parent) return ChildSpaceOf(ScreenSpace(object.world()), object, parts);
    const UiSpace parentSpace = SpaceOf(*parent);
    // parts holds pointers, so the values the layout writes here are seen by the call below.
    Arrange(*parent, parentSpace);
    return ChildSpaceOf(parentSpace, object, parts);
}

Canvas* UiTree::CanvasOf(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = EnabledCanvas(UiParts::Of(t->object()))) return c;
    return nullptr;
}

void UiTree::Walk(World& world, const Visitor& visit) {
    auto* registry = world.FindSystem<CanvasRegistry>();
    if (!registry) return;
    for (Canvas* canvas : registry->DrawOrder()) WalkNode(canvas->gameObject(), CanvasSpace(*canvas), visit);
}

}  // namespace eng
