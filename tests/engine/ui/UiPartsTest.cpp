#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"

namespace eng::test {
namespace {

// A game's own graphic, a kind the UI has not seen before it meets one.
class Badge : public Behaviour<Badge, Image> {};
class Plain : public Behaviour<Plain> {};

template <class... Kinds>
Object& Holding(World& w, const char* name) {
    Object& o = w.CreateObject(name);
    (o.AddComponent<Kinds>(), ...);
    return o;
}

// The kinds are remembered per type: objects that hold the same types in other orders, twice, derived or
// not at all, must each get what a look with GetComponent and dynamic_cast gives.
TEST(UiParts, FindTheFirstOfEachKindAsAComponentSearchDoes) {
    World world;
    std::vector<Object*> objects;
    world.BuildScene([&](World& w) {
        objects = {
            &Holding<Plain>(w, "plain"), &Holding<Plain, UiRect, Image, CanvasGroup>(w, "button"),
            &Holding<Badge, Text, UiRect>(w, "badge first"),
            &Holding<CanvasGroup, UiRect, LayoutGroup, CanvasGroup, UiRect, Canvas, Badge, LayoutGroup>(
                w, "two of each"),
            &Holding<Canvas, UiRect, Canvas, Text, LayoutGroup>(w, "canvas")};
    });
    for (Object* o : objects) {
        SCOPED_TRACE(o->name());
        const UiParts parts = UiParts::Of(*o);
        EXPECT_EQ(parts.canvas, o->GetComponent<Canvas>());
        EXPECT_EQ(parts.rect, o->GetComponent<UiRect>());
        EXPECT_EQ(parts.group, o->GetComponent<CanvasGroup>());
        EXPECT_EQ(parts.layout, o->GetComponent<LayoutGroup>());
        for (const auto& c : o->components())
            EXPECT_EQ(AsUiGraphic(*c), dynamic_cast<const UiGraphic*>(c.get())) << c->TypeName();
    }
}

}  // namespace
}  // namespace eng::test
