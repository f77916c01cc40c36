/*
 * Registers four scenes under their build indices and composes two of them: the splash, made here
 * in full, and the game scene, put together by area builders. One context passes through those
 * builders in a fixed order; some leave pointers in it that later ones read, so a builder has to
 * run after those whose results it uses. The splash controller is given the game scene's index, so
 * that index and its registration must agree.
 */
#include "scenes/GameScene.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/camera/SplashScreenController.h"
#include "scenes/SceneKit.h"

namespace scenes {

void RegisterScenes(eng::World& world) {
    world.RegisterScene(kSplashSceneIndex, "Splash", BuildSplashScene);
    world.RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
    world.RegisterScene(kShowcase1Index, "CPI 1", BuildShowcaseScene1);
    world.RegisterScene(kShowcase2Index, "CPI 2", BuildShowcaseScene2);
}

void BuildGameScene(eng::World& world) {
    // The context lives only for this call, so whatever must outlast the build has to be held by
    // the world's own objects and components. The core goes first: the car lane makes its car and
    // money templates only when gameManager is set.
    GameSceneContext ctx{world};
    BuildCore(ctx);
    BuildFeedback(ctx);
    BuildSettings(ctx);
    BuildDiagnostics(ctx);
    BuildEnvironment(ctx);
    BuildPlayer(ctx);
    BuildCarLane(ctx);
    // After the first lane, whose scanner is the first construction, and before the builders that put their
    // content under the sites the constructions reveal.
    BuildEconomy(ctx);
    BuildPoliceZone(ctx);
    BuildShipLane(ctx);  // its ships throw the police zone's bombs and boxes
    BuildTrainLane(ctx);
    BuildCameras(ctx);
    BuildStaff(ctx);
    BuildTutorial(ctx);
}

void BuildSplashScene(eng::World& world) {
    world.CreateObject("SplashScreen").AddComponent<game::SplashScreenController>().sceneIndexToLoad =
        kGameSceneIndex;

    // A barrier on a strip of road behind the title.
    auto& camera = Group(world, nullptr, "Main Camera", {0, 3.2f, -7}, {18, 0, 0});
    camera.AddComponent<eng::Camera>().fieldOfView = 45.0f;
    auto& set = Group(world, nullptr, "Backdrop");
    Prim(world, &set, "Grass", eng::MeshKind::Cube, {0, -0.5f, 10}, {60, 1, 60}, palette::kGrass);
    // Its top lies at 0.04, above the grass at 0, so the two faces do not flicker; the markings'
    // undersides rest on it.
    Prim(world, &set, "Road", eng::MeshKind::Cube, {0, -0.46f, 10}, {6, 1, 60}, palette::kAsphalt);
    for (int i = 0; i < 6; ++i)
        Prim(world, &set, "Marking", eng::MeshKind::Cube, {0, 0.05f, -2.0f + 4.0f * static_cast<float>(i)},
             {0.25f, 0.02f, 1.6f}, palette::kMarking);
    Prim(world, &set, "BarrierPost", eng::MeshKind::Cube, {-3.6f, 0.6f, 2}, {0.5f, 1.2f, 0.5f},
         palette::kConcrete);
    // The 1.1 pitch equals the segment length, so the pieces touch: from -3.45, just inside the
    // post, to 3.15, past the road's edge at 3.
    for (int i = 0; i < 6; ++i)
        Prim(world, &set, "BarrierBoom", eng::MeshKind::Cube,
             {-2.9f + 1.1f * static_cast<float>(i), 1.05f, 2}, {1.1f, 0.22f, 0.22f},
             i % 2 == 0 ? palette::kRed : palette::kWhite);

    auto& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<eng::Canvas>();
    auto& title = world.CreateObject("Title", &canvasObject);
    UiBox(title, {0.5f, 0.72f}, {0, 0}, {500, 120});
    UiText(title, "Checkpoint", 72, palette::kWhite);
}

}  // namespace scenes
