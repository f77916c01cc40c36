/*
 * Tests of CollectRenderFrame, which turns a World into the flat list of mesh draws, particles and
 * camera values that one frame needs. Each test builds a small scene with BuildScene, steps the
 * world, changes something, collects into a RenderFrame and checks what arrived. Where a scene has
 * several renderers, they are told apart by giving them different MeshKind values, so no test
 * relies on the order of frame.meshes. The later tests also compare the parameters a renderer
 * keeps between frames with a fresh computation from its materials.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderCollect.h"

namespace eng::test {
namespace {

// The first index is the column and the second the row, as in glm, so b.model[3] elsewhere in
// these tests is the translation. The tolerance is absolute, which suits the small coordinates
// used here.
void ExpectMatrixNear(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// Runs every case in a world of its own, so a hidden or destroyed object can't leak into the next
// case. The renderer under the templates root must stay out of the frame in all of them.
TEST(RenderCollect, OnlyRenderersThatAreEnabledOnActiveObjectsAreDrawn) {
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"plain", [](MeshRenderer&) {}, true},
        {"object hidden", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, false},
        {"parent hidden", [](MeshRenderer& r) { r.gameObject().parentObject()->SetActive(false); }, false},
        {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"disabled and enabled",
         [](MeshRenderer& r) {
             // Switching off and on again must bring the renderer back exactly once: a lost entry
             // gives 0 capsules, a doubled one gives 2.
             r.SetEnabled(false);
             r.SetEnabled(true);
         },
         true},
        {"hidden and shown",
         [](MeshRenderer& r) {
             r.gameObject().SetActive(false);
             r.gameObject().SetActive(true);
         },
         true},
        {"destroyed", [](MeshRenderer& r) { r.world().Destroy(r.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        MeshRenderer* target = nullptr;
        // The car hangs below "lane" so that one case can hide it through its parent. The road is
        // the control that stays drawn, and the template would show up as an extra draw if
        // templates were collected.
        world.BuildScene([&](World& w) {
            auto& parent = w.CreateObject("lane");
            target = &w.CreateObject("car", &parent).AddComponent<MeshRenderer>();
            target->mesh = MeshKind::Capsule;
            w.CreateObject("road").AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
            w.CreateObject("car template", &w.templates()).AddComponent<MeshRenderer>();
        });
        // The first step lets the change hit a scene that is already running. The second one
        // completes a frame after it, which in the "destroyed" case purges the object, so target
        // must not be used from there on.
        world.Step();
        c.change(*target);
        world.Step();
        RenderFrame frame;
        CollectRenderFrame(world, frame);
        // The road accounts for one draw and the car for the second. The template would raise the
        // count to 3 or 2.
        ASSERT_EQ(frame.meshes.size(), c.drawn ? 2u : 1u);
        int capsules = 0;
        // Adds 1 for each capsule, since the comparison converts to 0 or 1. It proves that the
        // draw that went missing is the car's and not the road's.
        for (auto& m : frame.meshes) capsules += m.mesh == MeshKind::Capsule;
        EXPECT_EQ(capsules, c.drawn ? 1 : 0);
    }
}

// Between a destruction and the purge that ends the frame, the renderers stay listed but are not drawn; the
// frame after the purge draws what is left as before.
TEST(RenderCollect, AnObjectMarkedForDestructionIsNotDrawnBeforeThePurge) {
    World world;
    Object* car = nullptr;
    world.BuildScene([&](World& w) {
        car = &w.CreateObject("car");
        w.CreateObject("wheel", car).AddComponent<MeshRenderer>().mesh = MeshKind::Cylinder;
        w.CreateObject("road").AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
    });
    world.Step();
    RenderFrame frame;
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.meshes.size(), 2u);
    // The renderer sits on the child "wheel", not on the car itself, so the mark has to count for
    // descendants too. No step comes between this and the next collection, which is the point of
    // the test.
    world.Destroy(*car);
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, MeshKind::Plane);
    world.Step();
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, MeshKind::Plane);
}

TEST(RenderCollect, CarriesTheModelMatrixMaterialParamsAndTheCamera) {
    World world;
    world.screenSize = Vec2(720, 1280);
    MeshRenderer* body = nullptr;
    MeshRenderer* shell = nullptr;
    Camera* camera = nullptr;
    world.BuildScene([&](World& w) {
        auto& cam = w.CreateObject("Main Camera");
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 55;
        camera->nearClip = 0.5f;
        camera->farClip = 300;
        cam.transform().SetPosition(Vec3(0, 12, -9));
        cam.transform().SetEulerAngles(Vec3(50, 10, 0));

        auto& car = w.CreateObject("car");
        car.transform().SetPosition(Vec3(3, 0, 7));
        car.transform().SetEulerAngles(Vec3(0, 90, 0));
        car.transform().SetLocalScale(Vec3(2));
        auto& model = w.CreateObject("body", &car);
        // With the car at y 0 and a scale of 2, the local offset of 1 ends up at world y 0 + 2 * 1
        // = 2. The turn of 90 degrees about y leaves that height alone.
        model.transform().SetLocalPosition(Vec3(0, 1, 0));
        body = &model.AddComponent<MeshRenderer>();
        body->mesh = MeshKind::Wedge;
        body->blobShadow = true;
        body->SetSharedMaterials({Material::Standard(), Material::Luggage()});

        shell = &w.CreateObject("wagon shell").AddComponent<MeshRenderer>();
        shell->SetSharedMaterial(Material::Transparent());
    });
    world.Step();
    body->material(0)->SetColor(Vec4(1, 0, 0, 1));
    body->material(0)->SetFloat("_Blacked", 1);
    body->material(0)->SetFloat("_Emission_Strength", 20);
    body->material(1)->SetFloat("origin", 50);  // the first material is plain: the second one's plane counts
    shell->material()->SetFloat("_Transparency", 0.75f);
    shell->material()->SetFloat("origin", 4.0f);

    RenderFrame frame;
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.meshes.size(), 2u);
    // Picks the body by its Wedge mesh, then the shell as the other entry. The second line
    // compares addresses, so b has to stay a reference into frame.meshes; a copy would break the
    // choice of s.
    const MeshDraw& b = frame.meshes[0].mesh == MeshKind::Wedge ? frame.meshes[0] : frame.meshes[1];
    const MeshDraw& s = &b == &frame.meshes[0] ? frame.meshes[1] : frame.meshes[0];
    ExpectMatrixNear(b.model, body->transform().localToWorld());
    EXPECT_NEAR(b.model[3].y, 2.0f, 1e-4f);  // the parent's scale carries the local offset
    EXPECT_TRUE(b.blobShadow);
    EXPECT_EQ(b.material.color, Vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(b.material.origin, 50);
    EXPECT_FLOAT_EQ(b.material.blacked, 1);
    EXPECT_FLOAT_EQ(b.material.emission, 20);
    // Nothing set transparency or fill on the body, so these two check the values used when they
    // are left alone: 0 and 1.
    EXPECT_FLOAT_EQ(b.material.transparency, 0);
    EXPECT_FLOAT_EQ(b.material.fillAmount, 1);
    EXPECT_FLOAT_EQ(s.material.transparency, 0.75f);
    EXPECT_FLOAT_EQ(s.material.origin, 4.0f);
    EXPECT_FALSE(s.blobShadow);

    EXPECT_EQ(frame.camera.position, camera->transform().position());
    // The dot product of two equal unit quaternions is 1. A negated quaternion describes the same
    // rotation but would give -1 and fail here.
    EXPECT_NEAR(glm::dot(frame.camera.rotation, camera->transform().rotation()), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 55);
    EXPECT_FLOAT_EQ(frame.camera.nearClip, 0.5f);
    EXPECT_FLOAT_EQ(frame.camera.farClip, 300);
    EXPECT_EQ(frame.uiSize, Vec2(720, 1280));
}

TEST(RenderCollect, DetailsMarkedToScanWithTheirParentShareItsXrayPlane) {
    World world;
    Object* tmpl = nullptr;
    world.BuildScene([&](World& w) {
        tmpl = &w.CreateObject("car", &w.templates());
        // Every part gets a different mesh, because the origin lookup below finds a part's draw by
        // its mesh alone.
        auto part = [&](const char* name, Object* parent, MeshKind mesh, bool withParent) -> Object& {
            auto& o = w.CreateObject(name, parent);
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = mesh;
            r.SetSharedMaterial(Material::Standard());
            r.scanWithParent = withParent;
            return o;
        };
        auto& hull = part("hull", tmpl, MeshKind::Cube, false);
        auto& cabin = part("cabin", &hull, MeshKind::Sphere, true);
        part("roof", &cabin, MeshKind::Capsule, true);  // through a marked parent to the hull
        part("own plane", &hull, MeshKind::Cylinder, true);
        part("sticker", &hull, MeshKind::Cone, false);
    });
    Object& car = world.Instantiate(*tmpl);  // the flag survives cloning
    world.Step();
    // Collects a new frame on each call, so every expectation sees the latest material change. The
    // result -1 means that no draw had the mesh, and it matches none of the expected values.
    const auto origin = [&](MeshKind mesh) {
        RenderFrame frame;
        CollectRenderFrame(world, frame);
        for (const MeshDraw& m : frame.meshes)
            if (m.mesh == mesh) return m.material.origin;
        return -1.0f;
    };
    auto* hull = car.Find("hull")->GetComponent<MeshRenderer>();
    // This part is marked as well, but gets a plane of its own. It must keep 9 after the hull
    // moves to 4, while the unmarked sticker stays at 5000.
    car.Find("hull/own plane")->GetComponent<MeshRenderer>()->material()->SetFloat("origin", 9);
    EXPECT_FLOAT_EQ(origin(MeshKind::Sphere), 5000) << "nothing is scanned yet";
    hull->material()->SetFloat("origin", 4);
    EXPECT_FLOAT_EQ(origin(MeshKind::Sphere), 4);
    EXPECT_FLOAT_EQ(origin(MeshKind::Capsule), 4);
    EXPECT_FLOAT_EQ(origin(MeshKind::Cylinder), 9);
    EXPECT_FLOAT_EQ(origin(MeshKind::Cone), 5000);
    // Going back to 5000 must also travel down through the cabin to the roof, so a value of 4 kept
    // from the earlier frames would fail.
    hull->material()->SetFloat("origin", 5000);
    EXPECT_FLOAT_EQ(origin(MeshKind::Capsule), 5000) << "the scan switched off";
}

// The renderers keep their materials' parameters between frames: every way a material or a renderer's list
// of them changes shows in the next frame collected, on every renderer that draws with that material.
TEST(RenderCollect, AMaterialChangeShowsInTheNextFrameOnEveryRendererThatDrawsWithIt) {
    struct Case {
        const char* what;
        // The original is the template, which isn't drawn, and the copy is its clone, which is. A
        // case may change either one.
        std::function<void(MeshRenderer& original, MeshRenderer& copy)> change;
    };
    const Case cases[] = {
        {"a float of the shared material",
         [](MeshRenderer& r, MeshRenderer&) { r.sharedMaterial()->SetFloat("_Blacked", 0.5f); }},
        {"the colour of the shared material",
         [](MeshRenderer& r, MeshRenderer&) { r.sharedMaterial()->SetColor(Vec4(0, 1, 0, 1)); }},
        {"a property added",
         [](MeshRenderer& r, MeshRenderer&) { r.sharedMaterial()->AddProperty("_Fill_Amount", 0.25f); }},
        {"an instance of its own, changed",
         [](MeshRenderer& r, MeshRenderer&) { r.material()->SetFloat("origin", 3); }},
        {"the copy's own instance, changed",
         [](MeshRenderer&, MeshRenderer& copy) { copy.material()->SetFloat("origin", 2); }},
        {"the original's instance that the copy shares",
         [](MeshRenderer& r, MeshRenderer&) { r.material()->SetFloat("_Emission_Strength", 20); }},
        {"a new list", [](MeshRenderer& r, MeshRenderer&) { r.SetSharedMaterial(Material::Ring()); }},
        {"a material added",
         [](MeshRenderer& r, MeshRenderer&) { r.AddSharedMaterial(Material::Luggage()); }},
        {"a material added to an owned list, then changed",
         [](MeshRenderer& r, MeshRenderer&) {
             // Called for its effect: the renderer owns its list before the next material is
             // added. The list had one entry, so the added material is at index 1.
             r.material();
             r.AddSharedMaterial(Material::Luggage());
             r.material(1)->SetFloat("origin", 7);
         }},
        {"the same material twice, one place changed",
         [](MeshRenderer& r, MeshRenderer&) {
             // Slots 0 and 2 hold the same material, so the single SetFloat below changes both
             // places at once.
             auto paint = Material::Transparent();
             r.SetSharedMaterials({paint, Material::Standard(), paint});
             paint->SetFloat("_Transparency", 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        MeshRenderer* original = nullptr;
        MeshRenderer* sibling = nullptr;  // shares the original's first material throughout
        world.BuildScene([&](World& w) {
            auto paint = Material::Standard();
            original = &w.CreateObject("body", &w.templates()).AddComponent<MeshRenderer>();
            original->SetSharedMaterial(paint);
            original->material();  // the template owns an instance, which its copies share
            sibling = &w.CreateObject("door").AddComponent<MeshRenderer>();
            sibling->mesh = MeshKind::Wedge;
        });
        // Has to come after the original's material() call in the builder, so that the sibling
        // gets the owned instance and not the paint it was made from.
        sibling->SetSharedMaterial(original->materials().front());
        MeshRenderer& copy = *world.Instantiate(original->gameObject()).GetComponent<MeshRenderer>();
        copy.mesh = MeshKind::Sphere;
        world.Step();
        RenderFrame frame;
        CollectRenderFrame(world, frame);  // the parameters are kept from here on
        // The result is dropped on purpose. The call makes the template compute and keep its
        // parameters before the change, so that an outdated value could be noticed afterwards.
        original->materialParams();        // and the template's, which is not drawn
        c.change(*original, copy);
        CollectRenderFrame(world, frame);
        ASSERT_EQ(frame.meshes.size(), 2u);
        for (const MeshDraw& d : frame.meshes) {
            const MeshRenderer& r = d.mesh == MeshKind::Sphere ? copy : *sibling;
            // Computed straight from the materials, so the table needs no expected numbers. Both
            // sides come from the same calculation, hence the exact comparison; the values
            // themselves are checked in the other tests.
            const MaterialParams fresh = CollectMaterialParams(r);
            EXPECT_EQ(d.material.color, fresh.color);
            EXPECT_EQ(d.material.origin, fresh.origin);
            EXPECT_EQ(d.material.transparency, fresh.transparency);
            EXPECT_EQ(d.material.blacked, fresh.blacked);
            EXPECT_EQ(d.material.emission, fresh.emission);
            EXPECT_EQ(d.material.fillAmount, fresh.fillAmount);
        }
        // The template has no draw to look at, so its kept parameters are asked for directly.
        // Cases that replace or extend only its list show their effect here.
        const MaterialParams kept = original->materialParams(), fresh = CollectMaterialParams(*original);
        EXPECT_EQ(kept.color, fresh.color);
        EXPECT_EQ(kept.origin, fresh.origin);
        EXPECT_EQ(kept.transparency, fresh.transparency);
        EXPECT_EQ(kept.emission, fresh.emission);
        EXPECT_EQ(kept.fillAmount, fresh.fillAmount);
    }
}

// A material outlives renderers that drew with it (a tween or a builder may hold it): changing it later
// reaches only the renderers still drawing with it.
TEST(RenderCollect, AMaterialChangedAfterItsRenderersWentTouchesNoneOfThem) {
    World world;
    auto paint = Material::Standard();
    MeshRenderer* kept = nullptr;
    world.BuildScene([&](World& w) {
        for (int i = 0; i < 3; ++i)
            w.CreateObject("crate").AddComponent<MeshRenderer>().SetSharedMaterial(paint);
        kept = &w.CreateObject("kept").AddComponent<MeshRenderer>();
        kept->SetSharedMaterial(paint);
        kept->mesh = MeshKind::Cone;
    });
    world.Step();
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
        if (r->gameObject().name() == "crate") world.Destroy(r->gameObject());
    // The purge has to happen before the material changes, so that the crates are really gone
    // while paint lives on in this function.
    world.Step();
    paint->SetFloat("origin", 6);
    RenderFrame frame;
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_FLOAT_EQ(frame.meshes[0].material.origin, 6);
}

TEST(RenderCollect, ReadsSharedMaterialsWithoutMakingInstancesAndRefillsEachFrame) {
    World world;
    MeshRenderer* r = nullptr;
    ParticleSystem* fx = nullptr;
    world.BuildScene([&](World& w) {
        r = &w.CreateObject("ring").AddComponent<MeshRenderer>();
        r->SetSharedMaterial(Material::Ring());
        fx = &w.CreateObject("puff").AddComponent<ParticleSystem>();
        // A burst of 4 with a rate of 0 makes the count exact after one step, and an end factor of
        // 1 keeps the size at 0.3 whatever the particle's age.
        fx->burstCount = 4;
        fx->rate = 0;
        fx->startSize = 0.3f;
        fx->endSizeFactor = 1;
    });
    world.Step();
    RenderFrame frame;
    CollectRenderFrame(world, frame);
    // Collects twice into the same frame: without a refill from empty, there would be 2 meshes and
    // 8 particles.
    CollectRenderFrame(world, frame);
    // Collecting must read through the shared list. If it asked for material() instead, the
    // renderer would end up with instances of its own.
    EXPECT_FALSE(r->ownsMaterials());
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_FLOAT_EQ(frame.meshes[0].material.fillAmount, 0);
    EXPECT_FLOAT_EQ(frame.meshes[0].material.origin, 5000);
    ASSERT_EQ(frame.particles.size(), 4u);
    EXPECT_FLOAT_EQ(frame.particles[0].size, 0.3f);
}

}  // namespace
}  // namespace eng::test
