/*
 * Builds a pallet with a trigger box and a grid of hidden cash bundles on it, and returns the pile
 * component that sits on the same object as the trigger.
 */
#include "scenes/MoneyPileBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "game/player/MoneyAppearEffect.h"
#include "game/player/MoneyPile.h"
#include "scenes/SceneKit.h"

namespace scenes {

game::MoneyPile& BuildMoneyPile(eng::World& w, eng::Object* parent, const std::string& name,
                                const eng::Vec3& at, int layers) {
    using eng::MeshKind;
    auto& spot = Group(w, parent, name + "Spot", at);
    Prim(w, &spot, "Pallet", MeshKind::Cube, {0, 0.06f, 0}, {1.5f, 0.12f, 1.25f}, palette::kWood);
    // The origin lies on the pallet's top face (0.06 + 0.12 / 2 = 0.12), so heights below count
    // from there.
    auto& pileObject = Group(w, &spot, name, {0, 0.12f, 0});
    auto& box = pileObject.AddComponent<eng::BoxCollider>();
    // Spans 0 to 1 m above the pallet whatever `layers` is; four layers reach 0.67 m, six would
    // poke out.
    box.center = {0, 0.5f, 0};
    box.size = {1.5f, 1.0f, 1.25f};
    box.SetIsTrigger(true);
    auto cash = Paint(palette::kMoney);
    auto band = Paint(palette::kWhite);
    int n = 0;
    // Layers run outermost, so Bundle0 to Bundle5 form the bottom layer and higher numbers lie
    // higher.
    for (int layer = 0; layer < layers; ++layer)
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                const Vec3 p(-0.3f + 0.6f * static_cast<float>(column),
                             0.08f + 0.17f * static_cast<float>(layer),
                             -0.36f + 0.36f * static_cast<float>(row));
                auto& bundle = Prim(w, &pileObject, "Bundle" + std::to_string(n++), MeshKind::Cube, p,
                                    {0.56f, 0.16f, 0.32f}, cash);
                // Sized in fractions of the bundle: 4% larger in height and depth, so it stands
                // proud of the cash.
                Prim(w, &bundle, "Band", MeshKind::Cube, {0, 0, 0}, {0.2f, 1.04f, 1.04f}, band);
                bundle.AddComponent<game::MoneyAppearEffect>();
                bundle.SetActive(false);  // the pile shows as many as its amount fills
            }
    return pileObject.AddComponent<game::MoneyPile>();
}

}  // namespace scenes
