/*
 * Checks which properties the material presets declare and when a renderer gets materials of its
 * own. Renderers start out pointing at shared materials; the first call for an own material copies
 * them, and later calls return that copy. Clones of a template follow the same rule, with the
 * template's current materials as their shared ones.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/render/MeshRenderer.h"

namespace eng::test {
namespace {

TEST(Material, PresetsDeclareTheirProperties) {
    struct Case {
        const char* preset;
        std::shared_ptr<Material> material;
        const char* property;
        bool has;
        float value;
    };
    // A missing property reads as 0, just like one declared with 0. Only the has column tells
    // Standard's absent _Transparency from the one Transparent declares.
    const Case cases[] = {
        {"Standard", Material::Standard(), "origin", true, 5000},
        {"Standard", Material::Standard(), "_Blacked", true, 0},
        {"Standard", Material::Standard(), "_Emission_Strength", true, 0},
        {"Standard", Material::Standard(), "_Transparency", false, 0},
        {"Standard", Material::Standard(), "_Fill_Amount", false, 0},
        {"Transparent", Material::Transparent(), "_Transparency", true, 0},
        {"Transparent", Material::Transparent(), "origin", true, 5000},
        {"Ring", Material::Ring(), "_Fill_Amount", true, 0},
        {"Ring", Material::Ring(), "origin", false, 0},
        {"Luggage", Material::Luggage(), "origin", true, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.property);
        EXPECT_EQ(c.material->HasProperty(c.property), c.has);
        EXPECT_FLOAT_EQ(c.material->GetFloat(c.property), c.value);
    }
}

TEST(Material, SettingAPropertyTheShaderLacksAddsNothing) {
    auto m = Material::Standard();
    // The write is dropped without creating the property, so the later read still gives the
    // default 0.
    m->SetFloat("_Transparency", 0.5f);
    EXPECT_FALSE(m->HasProperty("_Transparency"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Transparency"), 0.0f);
    m->SetFloat("origin", 12.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("origin"), 12.0f);
}

class MaterialInstancing : public ::testing::Test {
protected:
    void SetUp() override {
        shared = Material::Standard();
        luggage = Material::Luggage();
        world.BuildScene([&](World& w) {
            a = &w.CreateObject("car a").AddComponent<MeshRenderer>();
            b = &w.CreateObject("car b").AddComponent<MeshRenderer>();
            // Both cars hold the same two material pointers, so a write that reached a shared
            // material would show on the other car.
            a->SetSharedMaterials({shared, luggage});
            b->SetSharedMaterials({shared, luggage});
            tmpl = &w.CreateObject("car", &w.templates()).AddComponent<MeshRenderer>();
            tmpl->SetSharedMaterial(shared);
        });
    }
    World world;
    std::shared_ptr<Material> shared, luggage;
    MeshRenderer *a = nullptr, *b = nullptr, *tmpl = nullptr;
};

TEST_F(MaterialInstancing, FirstAccessGivesTheRendererItsOwnStableInstances) {
    // This has to come before the first material() call, because afterwards sharedMaterial()
    // returns the renderer's own instance.
    EXPECT_EQ(a->sharedMaterial(), shared.get());  // reading shared makes no instance
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    own->SetFloat("origin", 10.0f);
    a->material(1)->SetFloat("origin", 50.0f);

    // Once the instance exists, all three ways of reading slot 0 lead to it.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->materials()[0].get(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    // Car a now holds 10 and 50, while the shared materials must still read 5000 and -50.
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("origin"), 5000.0f);
    EXPECT_FLOAT_EQ(b->sharedMaterial(1)->GetFloat("origin"), -50.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("origin"), 5000.0f);
    EXPECT_EQ(b->material(1)->GetFloat("origin"), -50.0f);  // b's own copy starts from the shared values
    EXPECT_NE(b->material(1), a->material(1));
    // There are only two slots; asking for a third gives null, so callers need to check the index
    // or the result.
    EXPECT_EQ(a->material(2), nullptr);
}

TEST_F(MaterialInstancing, ClonesShareTheTemplatesMaterialsUntilTheyAskForTheirOwn) {
    // This must run before cloning: the clones then share the instance with _Blacked at 1, not the
    // original preset.
    tmpl->material()->SetFloat("_Blacked", 1.0f);  // the template's own instance
    auto* one = world.Instantiate(tmpl->gameObject()).GetComponent<MeshRenderer>();
    auto* two = world.Instantiate(tmpl->gameObject()).GetComponent<MeshRenderer>();
    EXPECT_FALSE(one->ownsMaterials());
    EXPECT_EQ(one->sharedMaterial(), tmpl->material());
    // The first access copies the template's instance, so _Blacked stays 1 in the copy and the new
    // origin of 3 stays out of the template.
    one->material()->SetFloat("origin", 3.0f);
    EXPECT_NE(one->material(), tmpl->material());
    EXPECT_FLOAT_EQ(one->material()->GetFloat("_Blacked"), 1.0f);
    // The second clone makes its own copy only here, after the first clone's change, and still
    // starts from 5000.
    EXPECT_FLOAT_EQ(two->material()->GetFloat("origin"), 5000.0f);
    EXPECT_FLOAT_EQ(tmpl->material()->GetFloat("origin"), 5000.0f);
}

}  // namespace
}  // namespace eng::test
