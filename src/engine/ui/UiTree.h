#pragma once
// Placement of UI elements: each element's frame (origin at its pivot, canvas units, y up) relative to its
// canvas, its rect in that frame, and the opacity and input settings inherited from groups above it.
#include <functional>

#include "engine/math/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Rect.h"

namespace eng {

class Object;
class World;
class Canvas;

struct UiSpace {
    Mat4 toCanvas{1.0f};          // element frame to canvas units (screen canvases: origin bottom-left)
    Vec2 rectMin{0}, rectMax{0};  // the element's rect in its own frame
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool worldSpace = false;
    float scaleFactor = 1.0f;  // screen pixels per canvas unit
    float screenHeight = 0;
    Mat4 canvasToWorld{1.0f};  // world canvases
    // Screen canvases: degrees anticlockwise that the element is drawn turned by, about its own rect's
    // centre (its own turn about z and its parents'). Layout and touches keep the unturned rect.
    float turn = 0;

    Vec2 size() const { return rectMax - rectMin; }
    // Screen canvases: the rect in screen pixels, top-left origin.
    Rect ScreenRect() const;
    // Screen pixels per unit of the element's frame, on x and y.
    Vec2 PixelScale() const;
    // World canvases: the element frame in the world.
    Mat4 WorldMatrix() const { return canvasToWorld * toCanvas; }
    Vec2 ScreenToCanvas(Vec2 pixels) const {
        return {pixels.x / scaleFactor, (screenHeight - pixels.y) / scaleFactor};
    }
    // A draw item covering the element's rect, its colour still to be set.
    UiDraw MakeDraw(UiDraw::Kind kind) const;
};

class UiTree {
public:
    using Visitor = std::function<void(Object&, const UiSpace&)>;

    // Every active element of every live canvas, canvas by canvas in drawing order, parents before
    // children. Layout groups arrange their children on the way down.
    static void Walk(World& world, const Visitor& visit);
    // One element's placement, worked out from its canvas down.
    static UiSpace SpaceOf(const Object& object);
    static UiSpace CanvasSpace(const Canvas& canvas);
    static UiSpace ChildSpace(const UiSpace& parent, const Object& child);
    // The whole screen at scale 1, for elements that are under no canvas.
    static UiSpace ScreenSpace(const World& world);
    // The canvas an element draws on: the nearest enabled one at or above it.
    static Canvas* CanvasOf(const Object& object);
};

}  // namespace eng
