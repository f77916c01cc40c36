/*
 * Builds small UI scenes and checks the draw items that CollectUiFrame makes from them. Screen
 * canvases fill the frame's ui list and world-space canvases its worldUi list, both in drawing
 * order. The tests cover how an element's look, group opacity, active state, canvas order and
 * scale reach those items, and how text, sliders and immediate-mode text areas become items.
 * Collect() fills a new frame on each call, so a scene can be changed and collected again without
 * leftovers.
 */
#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollect.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class UiCollectTest : public UiScene {
protected:
    RenderFrame Collect() {
        RenderFrame f;
        CollectUiFrame(world, f);
        return f;
    }
    Image& AddImage(Object& parent, const std::string& name, Rect r = {0, 0, 10, 10}) {
        auto& image = Element(world, name, parent, r).AddComponent<Image>();
        image.sprite = name;  // names the draw item in these tests
        return image;
    }
    // Turns a draw list into readable names, so one comparison checks which items are drawn as
    // well as their order.
    static std::vector<std::string> Sprites(const std::vector<UiDraw>& draws) {
        std::vector<std::string> out;
        for (auto& d : draws) out.push_back(d.kind == UiDraw::Kind::Text ? "text:" + d.text : d.sprite);
        return out;
    }
};

TEST_F(UiCollectTest, AnImagesLookIsCarriedIntoItsDrawItem) {
    Build([](World&, Object&) {});
    Image& ring = AddImage(*canvas, "ring", {20, 40, 100, 50});
    ring.color = {0.2f, 0.4f, 0.6f, 0.8f};
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 0.25f;
    ring.fillOrigin = 2;
    RenderFrame f = Collect();
    ASSERT_EQ(f.ui.size(), 1u);
    const UiDraw& d = f.ui[0];
    EXPECT_EQ(d.kind, UiDraw::Kind::Image);
    EXPECT_EQ(d.min, Vec2(20, 40));
    // The far corner is position plus size: 20 + 100 and 40 + 50. The fill amount does not shrink
    // the rect; it travels as a separate field.
    EXPECT_EQ(d.max, Vec2(120, 90));
    EXPECT_EQ(d.color, Vec4(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(d.sprite, "ring");
    EXPECT_EQ(d.fill, FillMethod::Radial360);
    EXPECT_EQ(d.fillAmount, 0.25f);
    EXPECT_EQ(d.fillOrigin, 2);
    EXPECT_FALSE(d.worldSpace);
    EXPECT_EQ(f.uiSize, world.screenSize);
}

TEST_F(UiCollectTest, GroupOpacityMultipliesDownTheTree) {
    Build([](World&, Object&) {});
    Object& panel = world.CreateObject("panel", canvas);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage(panel, "outer").color.a = 0.8f;
    Object& inner = world.CreateObject("inner", &panel);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    AddImage(inner, "deep").color.a = 0.8f;
    RenderFrame f = Collect();
    ASSERT_EQ(f.ui.size(), 2u);
    EXPECT_FLOAT_EQ(f.ui[0].color.a, 0.4f);
    // Both groups count for the deeper image: 0.8 * 0.5 * 0.5 = 0.2, against 0.8 * 0.5 = 0.4 for
    // the outer one.
    EXPECT_FLOAT_EQ(f.ui[1].color.a, 0.2f);
    EXPECT_EQ(Vec3(f.ui[1].color), Vec3(1)) << "opacity only";
    innerGroup.alpha = 0;
    // An element with zero opacity is left out of the list rather than added as a transparent
    // item.
    EXPECT_EQ(Sprites(Collect().ui), std::vector<std::string>{"outer"}) << "nothing to draw when invisible";
}

TEST_F(UiCollectTest, OnlyActiveObjectsWithEnabledComponentsDraw) {
    Build([](World&, Object&) {});
    Object& panel = world.CreateObject("panel", canvas);
    AddImage(panel, "a");
    Image& b = AddImage(panel, "b");
    Image& c = AddImage(*canvas, "c");
    AddImage(c.gameObject(), "c.child");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
    };
    // The changes add up from case to case, so the order matters: "b" stays disabled after the
    // second case, and hiding "c" in the third also removes its child.
    const Case cases[] = {
        {"all", [] {}, {"a", "b", "c", "c.child"}},
        {"image disabled", [&] { b.SetEnabled(false); }, {"a", "c", "c.child"}},
        {"parent hidden", [&] { c.gameObject().SetActive(false); }, {"a"}},
        {"panel hidden", [&] { panel.SetActive(false); }, {}},
        {"canvas disabled",
         [&] {
             // The panel is shown again first, so "a" would draw once more and the empty list can
             // come from the disabled canvas alone.
             panel.SetActive(true);
             canvas->GetComponent<Canvas>()->SetEnabled(false);
         },
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change();
        EXPECT_EQ(Sprites(Collect().ui), k.drawn);
    }
}

TEST_F(UiCollectTest, CanvasesDrawBySortingOrderThenSceneOrder) {
    Build([](World& w, Object& c) {
        Object& overlay = w.CreateObject("overlay");
        // This canvas is created before "nested" and "second" but has the higher sorting order, so
        // it must still come last.
        overlay.AddComponent<Canvas>().sortingOrder = 1;
        w.CreateObject("later", &overlay).AddComponent<Image>().sprite = "overlay";
        w.CreateObject("base", &c).AddComponent<Image>().sprite = "base";
        Object& nested = w.CreateObject("nested", &c);
        // A canvas inside another one is drawn as a unit of its own, after its parent canvas has
        // finished. That is why "after", a later sibling, comes before "nested" in the result.
        nested.AddComponent<Canvas>();
        w.CreateObject("n", &nested).AddComponent<Image>().sprite = "nested";
        w.CreateObject("after", &c).AddComponent<Image>().sprite = "after";
        Object& second = w.CreateObject("second");
        second.AddComponent<Canvas>();
        w.CreateObject("s", &second).AddComponent<Image>().sprite = "second";
    });
    EXPECT_EQ(Sprites(Collect().ui),
              (std::vector<std::string>{"base", "after", "nested", "second", "overlay"}));
}

TEST_F(UiCollectTest, WorldSpaceCanvasesDrawInTheirPlaneInCanvasUnits) {
    Build([](World& w, Object&) {
        Object& pad = w.CreateObject("pad");
        pad.transform().SetPosition({3, 0, 5});
        // The canvas hangs 2 above the pad at (3,0,5), so its centre is at (3,2,5) in the world.
        Object& ringCanvas = w.CreateObject("ringCanvas", &pad);
        ringCanvas.transform().SetLocalPosition({0, 2, 0});
        ringCanvas.transform().SetLocalEulerAngles({90, 0, 0});  // lying flat
        auto& cv = ringCanvas.AddComponent<Canvas>();
        cv.renderMode = Canvas::RenderMode::WorldSpace;
        cv.worldSize = {2, 2};
        w.CreateObject("ring", &ringCanvas).AddComponent<Image>().sprite = "ring";
        auto& price = w.CreateObject("price", &ringCanvas).AddComponent<UiRect>();
        // Both anchors sit on the top-right corner, which is (1,1) from the centre of a 2 by 2
        // canvas.
        price.anchorMin = price.anchorMax = Vec2(1, 1);
        price.sizeDelta = Vec2(0.5f, 0.25f);
        price.transform().SetLocalScale(Vec3(2));
        price.gameObject().AddComponent<Text>().text = "12";
    });
    RenderFrame f = Collect();
    // World-space items must not appear in the screen list as well.
    EXPECT_TRUE(f.ui.empty());
    ASSERT_EQ(f.worldUi.size(), 2u);
    const UiDraw& ring = f.worldUi[0];
    EXPECT_TRUE(ring.worldSpace);
    EXPECT_EQ(ring.min, Vec2(-1, -1));
    EXPECT_EQ(ring.max, Vec2(1, 1));
    const Vec3 centre = Vec3(ring.transform * Vec4(0, 0, 0, 1));
    // The quarter turn about x carries canvas up (0,1,0) to world (0,0,1), so the top edge lies at
    // z = 5 + 1.
    const Vec3 top = Vec3(ring.transform * Vec4(0, 1, 0, 1));
    EXPECT_NEAR(glm::distance(centre, Vec3(3, 2, 5)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(top, Vec3(3, 2, 6)), 0, 1e-5f) << "canvas up lies along the world's forward";
    const UiDraw& text = f.worldUi[1];
    EXPECT_EQ(text.kind, UiDraw::Kind::Text);
    // The rect is relative to the element's own pivot and unscaled: half of 0.5 by 0.25. The scale
    // of 2 is left to the matrix, so applying it here too would double it.
    EXPECT_EQ(text.min, Vec2(-0.25f, -0.125f));
    const Vec3 textCentre = Vec3(text.transform * Vec4(0, 0, 0, 1));
    // Canvas corner (1,1) lies 1 along x and 1 along z from the centre (3,2,5), which gives
    // (4,2,6).
    EXPECT_NEAR(glm::distance(textCentre, Vec3(4, 2, 6)), 0, 1e-5f)
        << "its pivot at the canvas's top-right corner";
    // Column 0 of the matrix is where the element's x axis ends up, so its length is the scale
    // along x.
    EXPECT_NEAR(glm::length(Vec3(text.transform[0])), 2, 1e-5f) << "the element's scale is in its matrix";
}

TEST_F(UiCollectTest, TextsShowPlainOrMarkedUpAndSwellWithTheirScale) {
    Build([](World&, Object&) {});
    auto& label = Element(world, "label", *canvas, {0, 0, 200, 50}).AddComponent<Text>();
    // The final "<3" is not a tag, so it has to survive when the markup is stripped.
    label.text = "<color=#FF0000>59</color> <b>FPS</b> <3";
    label.fontSize = 20;
    label.align = TextAlign::Right;
    EXPECT_EQ(Collect().ui.at(0).text, label.text) << "a plain label shows its markup";
    label.richText = true;
    label.transform().SetLocalScale(Vec3(1.5f));
    world.screenSize = {1080, 1920};
    // The item is copied because the frame is a temporary; a reference into it would dangle after
    // this statement.
    const UiDraw d = Collect().ui.at(0);
    EXPECT_EQ(d.text, "59 FPS <3");
    // The font size is multiplied by the canvas scale, 2 on this doubled screen, and by the
    // label's own 1.5, giving 60.
    EXPECT_FLOAT_EQ(d.fontSize, 20 * 2 * 1.5f);
    EXPECT_EQ(d.align, TextAlign::Right);
    label.text.clear();
    EXPECT_TRUE(Collect().ui.empty());
}

TEST_F(UiCollectTest, ASliderIsABarFilledToItsValue) {
    Build([](World&, Object&) {});
    auto& slider = Element(world, "bar", *canvas, {0, 0, 200, 20}).AddComponent<Slider>();
    slider.minValue = 2;
    slider.maxValue = 6;
    slider.value = 3;
    RenderFrame f = Collect();
    ASSERT_EQ(f.ui.size(), 2u);
    EXPECT_EQ(f.ui[0].fill, FillMethod::None);
    EXPECT_EQ(f.ui[1].fill, FillMethod::Horizontal);
    // The fraction is measured from the minimum: (3 - 2) / (6 - 2) = 0.25. The bar's rect keeps
    // its full width, and the fill amount alone shows the value.
    EXPECT_FLOAT_EQ(f.ui[1].fillAmount, 0.25f);
    EXPECT_EQ(f.ui[1].max, Vec2(200, 20));
    // 10 is above the maximum, so SetValue clamps it to 6.
    slider.SetValue(10);
    EXPECT_FLOAT_EQ(slider.value, 6);
}

// Calls the immediate-mode text area from OnGui and keeps what it returns, so the test can compare
// that with the text passed in.
class OnScreenLog : public Behaviour<OnScreenLog> {
public:
    std::string text;
    std::string returned;
    void OnGui() override { returned = Gui::TextArea(Rect(10, 10, 200 - 10, 50), text); }
};

TEST_F(UiCollectTest, TheTextAreaDrawsABoxWithTheTextThatFits) {
    OnScreenLog* log = nullptr;
    Build([&](World& w, Object&) { log = &w.CreateObject("log").AddComponent<OnScreenLog>(); });
    // The second line is far too wide and the five lines too tall for the 190 by 50 box, so both
    // kinds of cutting are exercised.
    log->text = "newest message\n" + std::string(100, 'x') + "\nthird\nfourth\nfifth";
    world.Step();
    // The caller gets its full text back; the cutting affects the drawn text and not the returned
    // one.
    EXPECT_EQ(log->returned, log->text);
    RenderFrame f = Collect();
    ASSERT_EQ(f.ui.size(), 2u);
    EXPECT_EQ(f.ui[0].min, Vec2(10, 10));
    EXPECT_EQ(f.ui[0].max, Vec2(200, 60));
    EXPECT_LT(f.ui[0].color.a, 1.0f);
    const std::string& shown = f.ui[1].text;
    // rfind with position 0 can match only at the start of the string, so this is a prefix check.
    EXPECT_EQ(shown.rfind("newest message\nxxx", 0), 0u) << shown;
    EXPECT_EQ(shown.find("fourth"), std::string::npos) << "lines past the bottom are cut";
    EXPECT_LT(shown.size(), 60u) << "long lines are cut at the edge";
    log->gameObject().SetActive(false);
    world.Step();
    world.Step();
    EXPECT_TRUE(Collect().ui.empty()) << "immediate mode: gone when no longer drawn";
}

}  // namespace
}  // namespace eng::test
