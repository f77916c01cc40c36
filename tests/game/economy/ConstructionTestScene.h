/*
 * Sets up a world around one payable pad and gives the tests ways to walk the player on and off it
 * and to read what was paid. BuildConstruction fills the world inside Build's callback, lets the
 * test adjust it last, and leaves the fixture's pointers on the new world's objects. The stepping
 * helpers advance the world built last, so after a second build they drive that one. Payments are
 * seen from outside, as changes of the wallet between frames.
 */
#pragma once
// The player scene with one construction pad: "Shop" holds the pad (tagged "Construction") at (4, 0, 4) with
// its price box, filler and labels, the object it builds (three parts that drop in) and a money bundle
// template on the game controller. The player stands at the origin until a test walks it onto the pad.
#include <functional>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/VirtualCameraController.h"
#include "game/economy/BuildingAnimations.h"
#include "game/economy/Construction.h"
#include "game/player/PlayerTestScene.h"

namespace game::test {

// The pad's trigger, the built object and StepOn's target are all placed from this point, so
// moving it moves them together.
inline constexpr eng::Vec3 kPadAt{4, 0, 4};

// One fixture may build several worlds in a test. Each build overwrites the pointers below, so
// they belong to the latest world and must not be used once that world is gone.
class ConstructionScene : public PlayerScene {
protected:
    // `setUp` adjusts the construction (and anything else) before the scene's hooks run.
    void BuildConstruction(eng::World& into, int price,
                           const std::function<void(Construction&)>& setUp = {}) {
        Build(into, [&](eng::World& w) {
            // The tests count down from this 1000, as in 970 after three chunks of 10. A wallet in
            // the store replaces it when the world starts.
            gm->resourcesManager.moneyCount = 1000;
            // The values are matched by position, so a change to the order of the manager's fields
            // changes their meaning here. The tests rely on a first chunk of 10, a payment every
            // 0.1 s and a flight of 0.4 s.
            gm->constructionManager = {10, 2.0f, 1, 0.4f, 1.0f, 0.1f, 1.5f, 4.0f};
            auto& bundle = w.CreateObject("FlyingBundle", &w.templates());
            bundle.AddComponent<eng::BoxCollider>();
            w.FindObject("GameController")->GetComponent<GameController>()->moneyBoxPrefab =
                eng::Ref<eng::Object>(bundle);

            auto& cameras = w.CreateObject("CameraControl");
            common = &w.CreateObject("CommonCamera").AddComponent<eng::VirtualCamera>();
            cameras.AddComponent<VirtualCameraController>().commonCameraHelper.virtualCam =
                eng::Ref<eng::VirtualCamera>(*common);

            // The saved keys that the tests read begin with this name, so a rename has to be made
            // in both places.
            auto& shop = w.CreateObject("Shop");
            auto& built = w.CreateObject("Built", &shop);
            built.transform().SetPosition(kPadAt + eng::Vec3(0, 0, 3));
            // Hidden before its animation component is added, so the parts do not start to drop
            // until the object is shown.
            built.SetActive(false);
            for (int i = 0; i < 3; ++i) w.CreateObject("Part", &built);
            reveal = &built.AddComponent<BuildingAnimations>();
            builtObject = &built;

            auto& padObject = w.CreateObject("Pad", &shop);
            padObject.SetTag("Construction");
            padObject.transform().SetPosition(kPadAt);
            // The box spans 3 to 5 in x and z and 0 to 2 in height. It holds StepOn's position but
            // neither the origin nor StepOff's.
            auto& volume = padObject.AddComponent<eng::BoxCollider>();
            volume.center = {0, 1, 0};
            volume.size = {2, 2, 2};
            volume.SetIsTrigger(true);
            construction = &padObject.AddComponent<Construction>();
            construction->constructionPrice = price;
            construction->builtObject = eng::Ref<eng::Object>(built);
            construction->itemReceivePoint = eng::Ref<eng::Transform>(padObject.transform());
            auto& box = w.CreateObject("UIBox", &padObject);
            construction->UIBox = eng::Ref<eng::Transform>(box.transform());
            auto& priceBox = w.CreateObject("PriceBox", &box);
            construction->priceBoxObj = eng::Ref<eng::Object>(priceBox);
            construction->priceTxt =
                eng::Ref<eng::Text>(w.CreateObject("Price", &priceBox).AddComponent<eng::Text>());
            construction->priceFiller =
                eng::Ref<eng::Image>(w.CreateObject("Filler", &priceBox).AddComponent<eng::Image>());
            auto& lockBox = w.CreateObject("LockBox", &box);
            construction->lockBoxObj = eng::Ref<eng::Object>(lockBox);
            construction->unlockTxt =
                eng::Ref<eng::Text>(w.CreateObject("Level", &lockBox).AddComponent<eng::Text>());
            // Runs last so that a test can override anything set above.
            if (setUp) setUp(*construction);
        });
    }
    void BuildConstruction(int price, const std::function<void(Construction&)>& setUp = {}) {
        BuildConstruction(world, price, setUp);
    }

    // Steps one frame after the move, and that frame already makes the first payment. To record
    // it, a test has to set the position itself.
    void StepOn() {
        player->transform().SetPosition(kPadAt + eng::Vec3(0, 0.02f, 0));
        built->Step();
    }
    void StepOff() {
        player->transform().SetPosition({-4, 0.02f, -4});
        built->Step();
    }
    // The added 0.5 rounds to the nearest frame instead of cutting off, so 0.35 s gives 21 frames
    // even if the product falls slightly short.
    void StepSeconds(double seconds) { StepFrames(*built, static_cast<int>(seconds * 60 + 0.5)); }
    int Money() const { return gm->resourcesManager.moneyCount; }
    // The default of -1 tells a key that was not written from a saved 0.
    int SavedPaid() const { return store->GetInt("ShopconstructionHaveItems", -1); }
    // The payments the player made, one entry per money change, while stepping `frames` frames.
    std::vector<int> PaymentsOver(int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            const int before = Money();
            built->Step();
            // Two payments within one frame would appear as one entry holding their sum.
            if (Money() != before) out.push_back(before - Money());
        }
        return out;
    }

    Construction* construction = nullptr;
    eng::Object* builtObject = nullptr;
    BuildingAnimations* reveal = nullptr;
    eng::VirtualCamera* common = nullptr;
};

}  // namespace game::test
