#pragma once
// A screen-space canvas at the reference resolution, element builders and touch injection.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
}  // namespace glm

namespace eng::test {

// An element anchored at the top-left corner of its parent, its rect given in pixels from there.
inline UiRect& PlaceTopLeft(Object& o, Rect r) {
    auto* rect = o.GetComponent<UiRect>();
    if (!rect) rect = &o.AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = Vec2(0, 1);
    rect->pivot = Vec2(0, 1);
    rect->anchoredPosition = Vec2(r.x, -r.y);
    rect->sizeDelta = Vec2(r.width, r.height);
    return *rect;
}

class UiScene : public ::testing::Test {
protected:
    // Builds a scene whose root canvas covers 540 x 960 pixels; `build` adds elements under it.
    void Build(const std::function<void(World&, Object& canvas)>& build) {
        world.BuildScene([&](World& w) {
            canvas = &w.CreateObject("canvas");
            canvas->AddComponent<Canvas>();
            build(w, *canvas);
        });
    }
    Object& Element(World& w, const std::string& name, Object& parent, Rect r) {
        Object& o = w.CreateObject(name, &parent);
        PlaceTopLeft(o, r);
        return o;
    }
    void Send(std::vector<PointerEvent> events, Vec2 axis = Vec2(0)) {
        InputFrame in;
        in.pointers = std::move(events);
        in.moveAxis = axis;
        world.GetSystem<UiInput>().SubmitInput(in);
        world.Step();
    }
    static PointerEvent Down(Vec2 p, int id = 0) { return {PointerEvent::Phase::Down, id, p}; }
    static PointerEvent Move(Vec2 p, int id = 0) { return {PointerEvent::Phase::Move, id, p}; }
    static PointerEvent Up(Vec2 p, int id = 0) { return {PointerEvent::Phase::Up, id, p}; }
    void Tap(Vec2 p) { Send({Down(p), Up(p)}); }

    World world;
    Object* canvas = nullptr;
};

}  // namespace eng::test
