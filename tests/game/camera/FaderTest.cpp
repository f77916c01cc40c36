/*
 * Puts a visitor in and out of a fader's box and reads the transparency of the shell's first
 * material to see how far the fade has come. The fixture builds the scene and keeps pointers into
 * it; the tests then move the visitor or call Fade directly, step the world and compare. The
 * parameterised cases vary the visitor's tag and the native switch, while the last test drives the
 * fade by hand. The world must step once after Build before the box's state is checked.
 */
#include <algorithm>
#include <ostream>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTestSupport.h"
#include "game/camera/Fader.h"

namespace game::test {
namespace {

constexpr const char* kTransparency = "_Transparency";

// A fader's box at the origin over a shell with two materials (one see-through capable, one not), and a
// walking body with the visitor's tag standing 10 m away.
struct FaderCase {
    const char* name;
    // When off, the fader's box is expected to be disabled, so that even a visitor with the
    // player's tag starts no fade.
    bool useNative;
    const char* visitorTag;
    bool fadesOnEnter;
    friend void PrintTo(const FaderCase& c, std::ostream* os) { *os << c.name; }
};

class FaderTest : public GameTest, public ::testing::WithParamInterface<FaderCase> {
protected:
    void Build(const FaderCase& c) {
        world.BuildScene([&](eng::World& w) {
            auto& volume = w.CreateObject("Fader");
            auto& box = volume.AddComponent<eng::BoxCollider>();
            box.size = {4, 4, 4};
            fader = &volume.AddComponent<Fader>();
            fader->useNative = c.useNative;
            auto& shell = w.CreateObject("Shell", &volume);
            auto& renderer = shell.AddComponent<eng::MeshRenderer>();
            renderer.SetSharedMaterials({eng::Material::Transparent(), eng::Material::Standard()});
            fader->ObjectsToDisappear = {eng::Ref<eng::MeshRenderer>(renderer)};
            shellRenderer = &renderer;

            visitor = &w.CreateObject("Visitor");
            visitor->SetTag(c.visitorTag);
            visitor->transform().SetPosition({10, 0, 0});
            // Moved to the origin, the body has its centre at (0, 1, 0), well inside the box,
            // which reaches 2 m each way.
            visitor->AddComponent<eng::CharacterController>().center = {0, 1, 0};
        });
        box_ = volume()->GetComponent<eng::BoxCollider>();
    }
    eng::Object* volume() const { return &fader->gameObject(); }
    float Transparency() { return shellRenderer->material(0)->GetFloat(kTransparency); }
    void StepSeconds(double s) {
        // The tiny slack keeps rounding in the summed frame times from costing one extra step.
        const double end = world.time() + s - 1e-9;
        while (world.time() < end) world.Step();
    }

    Fader* fader = nullptr;
    eng::MeshRenderer* shellRenderer = nullptr;
    eng::Object* visitor = nullptr;
    eng::BoxCollider* box_ = nullptr;
};

TEST_P(FaderTest, ThePlayerInItsBoxFadesTheShellOutAndLeavingFadesItBack) {
    const FaderCase& c = GetParam();
    Build(c);
    world.Step();
    // Build never sets the trigger flag, so this shows that the fader sets it on its own box.
    EXPECT_TRUE(box_->isTrigger());
    EXPECT_EQ(box_->enabled(), c.useNative);
    EXPECT_FLOAT_EQ(Transparency(), 0);

    visitor->transform().SetPosition({0, 0, 0});
    StepSeconds(0.1);  // linear over 0.2 s: about half way
    const float half = Transparency();
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Transparency(), c.fadesOnEnter ? 1.0f : 0.0f);
    if (c.fadesOnEnter) {
        // One frame at 60 per second is about 0.08 of a 0.2 s fade, so the tolerance allows for
        // roughly one frame of offset.
        EXPECT_NEAR(half, 0.5f, 0.1f);
    }
    EXPECT_FALSE(shellRenderer->material(1)->HasProperty(kTransparency));

    visitor->transform().SetPosition({10, 0, 0});
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Transparency(), 0);
}

INSTANTIATE_TEST_SUITE_P(Visitors, FaderTest,
                         ::testing::Values(FaderCase{"Player", true, "Player", true},
                                           FaderCase{"Car", true, "Car", false},
                                           FaderCase{"NotNative", false, "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new fade stops the running one: fading back in mid-way goes from where it is to 0, never up to 1 first.
TEST_F(FaderTest, AFadeFromOutsideReplacesTheRunningOne) {
    // With the box disabled, no enter or leave event can start a fade that competes with the
    // direct calls.
    Build({"NotNative", false, "Player", false});
    world.Step();
    fader->Fade(1);
    StepSeconds(0.1);
    const float mid = Transparency();
    ASSERT_GT(mid, 0.2f);
    ASSERT_LT(mid, 0.8f);
    fader->Fade(0);
    float highest = 0;
    // 20 frames are about 0.33 s, longer than a whole 0.2 s fade, so the way back has time to
    // finish.
    for (int i = 0; i < 20; ++i) {
        world.Step();
        highest = std::max(highest, Transparency());
    }
    EXPECT_LE(highest, mid);
    EXPECT_FLOAT_EQ(Transparency(), 0);
}

}  // namespace
}  // namespace game::test
