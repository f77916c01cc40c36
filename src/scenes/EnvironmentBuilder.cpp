// The checkpoint ground: grass with a concrete plaza where the player starts, and its edges.
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace scenes {

void BuildEnvironment(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    auto& env = Group(w, nullptr, "Environment");
    ctx.environment = &env;
    Prim(w, &env, "Grass", eng::MeshKind::Cube, {0, -0.5f, 10}, {80, 1, 90}, palette::kGrass);
    Prim(w, &env, "Plaza", eng::MeshKind::Cube, {0, -0.45f, 0}, {16, 1, 14}, palette::kConcrete);
}

}  // namespace scenes
