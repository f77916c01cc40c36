/*
 * Drives two overlapping buttons with injected touches and checks which press, release and click
 * callbacks run, and in what order. Both buttons append to one shared log, so comparing it with an
 * expected list also proves that the other button stayed silent. Each touch is submitted as input
 * and followed by one world step, so the log can be read straight after a send.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

// Two overlapping buttons: "back" at (100,100)-(300,300), "front" (drawn later) at (200,200)-(400,400).
class ButtonTest : public UiScene {
protected:
    void SetUp() override {
        Build([&](World& w, Object& c) {
            back = &Element(w, "back", c, {100, 100, 200, 200}).AddComponent<Button>();
            // Created after "back" under the same parent, which puts it on top where the two
            // overlap; swapping these lines would change which button the overlap tests expect.
            front = &Element(w, "front", c, {200, 200, 200, 200}).AddComponent<Button>();
            for (Button* b : {back, front}) {
                // Copied into each callback by value, because the callbacks run long after this
                // loop variable is gone.
                const std::string name = b->gameObject().name();
                b->onPointerDown.Add([this, name] { log.push_back(name + ".down"); });
                b->onPointerUp.Add([this, name] { log.push_back(name + ".up"); });
                b->onClick.Add([this, name] { log.push_back(name + ".click"); });
            }
        });
        world.Step();
    }
    Button* back = nullptr;
    Button* front = nullptr;
    std::vector<std::string> log;
};

struct ClickCase {
    const char* name;
    std::function<void(Button&)> setup;
    bool fires;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClickTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksFireOnlyWhileInteractable) {
    // Runs after SetUp has already stepped the scene, so each case changes a live button rather
    // than one still being built.
    GetParam().setup(*back);
    Tap({150, 150});
    const std::vector<std::string> fired{"back.down", "back.up", "back.click"};
    // The negative cases expect an empty log, so a press or release without a click would fail
    // them too.
    EXPECT_EQ(log, GetParam().fires ? fired : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonClickTest,
    ::testing::Values(
        ClickCase{"Interactable", [](Button&) {}, true},
        ClickCase{"NotInteractable", [](Button& b) { b.interactable = false; }, false},
        ClickCase{"GroupNotInteractable",
                  [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().interactable = false; }, false},
        ClickCase{"ParentGroupNotInteractable",
                  [](Button& b) {
                      // The parent is the canvas object, so this group sits above both buttons.
                      b.gameObject().parentObject()->AddComponent<CanvasGroup>().interactable = false;
                  },
                  false},
        ClickCase{"Disabled", [](Button& b) { b.SetEnabled(false); }, false},
        ClickCase{"Inactive", [](Button& b) { b.gameObject().SetActive(false); }, false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TheTopmostButtonTakesTheTouch) {
    Tap({250, 250});  // where both overlap
    EXPECT_EQ(log, (std::vector<std::string>{"front.down", "front.up", "front.click"}));
}

TEST_F(ButtonTest, ANonInteractableButtonOnTopStillCatchesTheTouch) {
    front->interactable = false;
    Tap({250, 250});
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonEndsThePressWithoutAClick) {
    Send({Down({150, 150})});
    EXPECT_EQ(log, (std::vector<std::string>{"back.down"}));
    // (500, 900) is still on the 540 x 960 canvas but beyond both buttons, the farther of which
    // ends at 400. The release is still reported to the button that was pressed.
    Send({Move({500, 900}), Up({500, 900})});
    EXPECT_EQ(log, (std::vector<std::string>{"back.down", "back.up"}));
}

TEST_F(ButtonTest, AButtonTurnedOffWhileHeldGivesNoClick) {
    Send({Down({150, 150})});
    back->interactable = false;
    Send({Up({150, 150})});
    EXPECT_EQ(log, (std::vector<std::string>{"back.down", "back.up"}));
}

TEST_F(ButtonTest, ImagesCatchTouchesOnlyWhenTheyAreRaycastTargets) {
    // A full-screen image drawn over both buttons.
    Object& cover = world.CreateObject("cover", canvas);
    auto& image = cover.AddComponent<Image>();
    Tap({150, 150});
    EXPECT_EQ(log.size(), 3u) << "a decoration lets the touch through";
    log.clear();
    image.raycastTarget = true;
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
    // raycastTarget stays true here, so the group alone accounts for the touch getting through.
    cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(log.size(), 3u) << "a group that lets touches through";
}

TEST_F(ButtonTest, AnImageInsideAButtonPassesTheTouchToIt) {
    Object& hint = world.CreateObject("hint", &front->gameObject());
    hint.AddComponent<Image>().raycastTarget = true;
    // Offsets count from the corner of "front" at (200, 200), so the image spans 350 to 450 on
    // both axes while the button ends at 400. The tap at 380 lies inside both.
    PlaceTopLeft(hint, {150, 150, 100, 100});  // sticks out past the button's own rect
    Tap({380, 380});
    EXPECT_EQ(log, (std::vector<std::string>{"front.down", "front.up", "front.click"}));
}

TEST_F(ButtonTest, AClickThatHidesTheButtonRunsItsActionsOnce) {
    front->onClick.Add([this] { front->gameObject().SetActive(false); });
    Tap({250, 250});
    // "front" is inactive by now, so the same point reaches "back".
    Tap({250, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"front.down", "front.up", "front.click", "back.down", "back.up",
                                             "back.click"}));
}

}  // namespace
}  // namespace eng::test
