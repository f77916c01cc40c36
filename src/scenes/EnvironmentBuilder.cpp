// The checkpoint ground: grass with a concrete plaza where the player starts, and its frame: a meadow out
// to the horizon, a border fence to the north with the neighbouring country's sand and its border post
// beyond it, and trees and rocks around the rest, so the cameras never see the edge of the world.
#include <string>

#include "scenes/GameScene.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;

namespace colors {
inline constexpr Vec4 kMeadow{0.38f, 0.68f, 0.32f, 1};
inline constexpr Vec4 kSand{0.86f, 0.78f, 0.58f, 1};
inline constexpr Vec4 kFence{0.55f, 0.58f, 0.62f, 1};
inline constexpr Vec4 kTrunk{0.45f, 0.30f, 0.18f, 1};
inline constexpr Vec4 kLeaves{0.20f, 0.52f, 0.26f, 1};
inline constexpr Vec4 kLeavesLight{0.32f, 0.62f, 0.28f, 1};
inline constexpr Vec4 kRock{0.58f, 0.58f, 0.60f, 1};
inline constexpr Vec4 kBorderPost{0.86f, 0.84f, 0.80f, 1};
}  // namespace colors

constexpr float kBorderZ = 56.0f;  // the fence, north of every lane's exit
constexpr float kFrameX = 46.0f;   // trees stand beyond this on both sides
constexpr float kFrameSouth = -44.0f;

// Ways through the frame that vehicles use: the canal and the railway.
bool Clear(float x) {
    const bool canal = x > layout::kCanalX - layout::kCanalHalfWidth - 2 &&
                       x < layout::kCanalX + layout::kCanalHalfWidth + 2;
    const bool railway = x > layout::kTrackX - 4 && x < layout::kTrackX + 4;
    return !canal && !railway;
}

void Tree(eng::World& w, eng::Object& parent, const Vec3& at, float size, bool light) {
    auto& tree = Group(w, &parent, "Tree", at);
    Prim(w, &tree, "Trunk", MeshKind::Cylinder, {0, 1.0f * size, 0}, {0.4f * size, 1.0f * size, 0.4f * size},
         colors::kTrunk);
    Prim(w, &tree, "Crown", MeshKind::Cone, {0, 3.2f * size, 0}, {2.6f * size, 3.2f * size, 2.6f * size},
         light ? colors::kLeavesLight : colors::kLeaves);
}

void Rock(eng::World& w, eng::Object& parent, const Vec3& at, float size) {
    Prim(w, &parent, "Rock", MeshKind::Sphere, at + Vec3(0, 0.2f * size, 0),
         {1.6f * size, 0.9f * size, 1.2f * size}, colors::kRock, {0, at.x * 7.0f, 0});
}

void BuildBorderFence(eng::World& w, eng::Object& frame) {
    auto& fence = Group(w, &frame, "BorderFence", {0, 0, kBorderZ});
    for (float x = -kFrameX - 10; x <= kFrameX + 10; x += 3.0f) {
        if (!Clear(x) || !Clear(x + 3.0f)) continue;
        Prim(w, &fence, "Post", MeshKind::Cube, {x, 1.0f, 0}, {0.18f, 2.0f, 0.18f}, colors::kFence);
        for (float y : {0.7f, 1.6f})
            Prim(w, &fence, "Rail", MeshKind::Cube, {x + 1.5f, y, 0}, {3.0f, 0.08f, 0.08f}, colors::kFence);
    }
    // The neighbour's side: sand, their border post and its barrier, and the road going on.
    Prim(w, &frame, "FarSide", MeshKind::Cube, {0, -0.49f, kBorderZ + 100.0f}, {500, 1, 199}, colors::kSand);
    auto& post = Group(w, &frame, "FarBorderPost", {layout::kCarLane1X + 8.0f, 0, kBorderZ + 14.0f});
    Prim(w, &post, "Building", MeshKind::Cube, {0, 1.6f, 0}, {7.0f, 3.2f, 4.0f}, colors::kBorderPost);
    Prim(w, &post, "Roof", MeshKind::Cube, {0, 3.35f, 0}, {7.6f, 0.3f, 4.6f}, palette::kRed);
    Prim(w, &post, "FlagPole", MeshKind::Cylinder, {-4.5f, 3.0f, 0}, {0.12f, 3.0f, 0.12f}, palette::kWhite);
    Prim(w, &post, "Flag", MeshKind::Cube, {-3.8f, 5.4f, 0}, {1.3f, 0.8f, 0.04f}, palette::kOrange);
    Prim(w, &frame, "FarRoad", MeshKind::Cube, {layout::kCarLane1X, 0.02f, kBorderZ + 40.0f},
         {3.4f, 0.04f, 80.0f}, palette::kAsphalt);
}

void BuildTreeLine(eng::World& w, eng::Object& frame) {
    auto& trees = Group(w, &frame, "Trees");
    int i = 0;
    // Two staggered rows down each side and along the south, thinned where vehicles come through.
    for (float z = kFrameSouth; z <= kBorderZ + 20; z += 6.0f, ++i)
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kFrameX + 2.0f + static_cast<float>(i % 3) * 1.5f);
            Tree(w, trees, {x, 0, z}, 0.9f + 0.15f * static_cast<float>(i % 4), i % 2 == 0);
            Tree(w, trees, {x + side * 6.0f, 0, z + 3.0f}, 1.1f, i % 2 == 1);
            if (i % 3 == 0) Rock(w, trees, {x - side * 2.5f, 0, z + 1.5f}, 0.8f);
        }
    i = 0;
    for (float x = -kFrameX; x <= kFrameX; x += 5.5f, ++i) {
        if (!Clear(x)) continue;
        Tree(w, trees, {x, 0, kFrameSouth - static_cast<float>(i % 2) * 3.0f},
             1.0f + 0.1f * static_cast<float>(i % 3), i % 2 == 0);
        if (i % 4 == 1) Rock(w, trees, {x + 2.0f, 0, kFrameSouth + 3.0f}, 1.0f);
    }
}

}  // namespace

void BuildEnvironment(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    auto& env = Group(w, nullptr, "Environment");
    ctx.environment = &env;
    Prim(w, &env, "Grass", MeshKind::Cube, {0, -0.5f, 10}, {80, 1, 90}, palette::kGrass);
    Prim(w, &env, "Plaza", MeshKind::Cube, {0, -0.45f, 0}, {16, 1, 14}, palette::kConcrete);

    auto& frame = Group(w, &env, "Frame");
    Prim(w, &frame, "Meadow", MeshKind::Cube, {0, -0.52f, 0}, {500, 1, 300}, colors::kMeadow);
    BuildBorderFence(w, frame);
    BuildTreeLine(w, frame);
}

}  // namespace scenes
