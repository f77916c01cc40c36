/*
 * Builds a player who can carry goods on the back and items in the hands, next to the two places
 * that turn them into money. BuildExchanges wires everything inside Build's callback and runs the
 * test's own additions last, before the scene starts. PickUpGood and Hold then load the player,
 * WalkInto moves it into or out of a volume, and Goods and Output read the two ends of the goods
 * exchange. These helpers act on the world built last, so a test with several worlds uses them
 * unchanged.
 */
#pragma once
// The player scene with carrying and both exchanges: the player's back stack and hand pile; the goods
// exchange at (6, 0, 0) with its output stack and price board; the contraband exchange at (-6, 0, 6), a
// trigger box the player walks into, paying into the pile "ContrabandPile". Money bundles come from one
// template that both the game controller and the manager use.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/economy/ContrabandExchange.h"
#include "game/economy/GoodsExchange.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerTestScene.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/Wobblinger.h"

namespace game::test {

// The contraband volume and its pile are placed from this point, and tests walk the player to it.
inline constexpr eng::Vec3 kContrabandAt{-6, 0, 6};

// The members below are refilled by each build and refer to objects of that world, so they must
// not be used after it is gone.
class ExchangeScene : public PlayerScene {
protected:
    void BuildExchanges(eng::World& into, const std::function<void(eng::World&)>& more = {}) {
        Build(into, [&](eng::World& w) {
            auto& bundle = w.CreateObject("Bundle", &w.templates());
            // Kept under the templates node, apart from the live scene, so that bundles are copied
            // from it.
            gm->moneyPrefab = eng::Ref<eng::Object>(bundle);
            w.FindObject("GameController")->GetComponent<GameController>()->moneyBoxPrefab = gm->moneyPrefab;
            // A single kind of good that starts at 0 and has a price of 5. Goods() reads entry 0,
            // and the price board gets one entry because the list has one.
            gm->resourcesManager.resourcesList = {{"Goods", 0, 5}};
            // An odd income, so that half of it has to be rounded: 25 / 2 gives 12.
            gm->incomeValue = 25;

            back = &player->AddComponent<Stacker>();
            back->collector = eng::Ref<eng::Transform>(w.CreateObject("BackStack", player).transform());
            back->tempCollector = back->collector;
            back->followStartPoint = back->collector;
            // One item per layer makes the back stack a single column that rises by 0.3.
            back->maxCountOf_Row = back->maxCountOf_Col = 1;
            back->distance_Y = 0.3f;
            back->yDir = 1;
            back->scaleValue = eng::Vec3(0.5f);
            // The controller has to know the same stack that PickUpGood fills, and the exchange
            // reaches the player through this controller.
            controller->stacker = eng::Ref<Stacker>(*back);
            controller->collectPointBone =
                eng::Ref<eng::Transform>(w.CreateObject("Hands", player).transform());

            auto& building = w.CreateObject("GoodsExchange");
            building.transform().SetPosition({6, 0, 0});
            exchange = &building.AddComponent<GoodsExchange>();
            exchange->game = eng::Ref<GameManager>(*gm);
            exchange->player = eng::Ref<PlayerController>(*controller);
            // The output is a second Stacker, on the building itself, so its count is separate
            // from the player's. Its layers are 2 x 2.
            auto& output = building.AddComponent<Stacker>();
            output.collector = eng::Ref<eng::Transform>(w.CreateObject("Output", &building).transform());
            output.tempCollector = output.collector;
            output.maxCountOf_Row = output.maxCountOf_Col = 2;
            output.distanceEachBox = output.distance_Y = 0.3f;
            output.xDir = output.yDir = output.zDir = 1;
            output.scaleValue = eng::Vec3(1);
            exchange->stacker = eng::Ref<Stacker>(output);
            exchange->resourceReceivePoint =
                eng::Ref<eng::Transform>(w.CreateObject("Receive", &building).transform());
            exchange->meshTrans = eng::Ref<eng::Transform>(w.CreateObject("Mesh", &building).transform());
            exchange->havePriceBox = true;
            auto& board = w.CreateObject("Board", &building);
            // Starts hidden, so that a test can tell when the exchange shows it.
            board.SetActive(false);
            exchange->pricesBoxObj = eng::Ref<eng::Object>(board);
            exchange->priceBoxCollector = eng::Ref<eng::Transform>(board.transform());
            exchange->priceBoxPrefab = eng::Ref<eng::Object>(w.CreateObject("Entry", &w.templates()));

            auto& booth = w.CreateObject("ContrabandExchange");
            booth.transform().SetPosition(kContrabandAt);
            // The volume reaches 1 to each side of the point and from 0 to 2 in height. The origin
            // lies outside it, which is why walking there counts as leaving.
            auto& volume = booth.AddComponent<eng::BoxCollider>();
            volume.center = {0, 1, 0};
            volume.size = {2, 2, 2};
            volume.SetIsTrigger(true);
            contraband = &booth.AddComponent<ContrabandExchange>();
            // The pile's saved count is read under this same name, so both must change together.
            auto& pileObject = w.CreateObject("ContrabandPile");
            pileObject.transform().SetPosition(kContrabandAt + eng::Vec3(3, 0, 0));
            pile = &pileObject.AddComponent<MoneyPile>();
            contraband->moneyPile = eng::Ref<MoneyPile>(*pile);
            contraband->game = eng::Ref<GameManager>(*gm);
            // Comes after all the wiring, so a test can replace any of it or add objects such as a
            // tutorial.
            if (more) more(w);
        });
    }
    void BuildExchanges() { BuildExchanges(world); }

    // A good lying beside the player, picked up as the player's contact does it.
    Resource& PickUpGood(int count = 1) {
        auto& o = built->CreateObject("Good");
        o.transform().SetPosition(position() + eng::Vec3(1, 0, 0));
        o.AddComponent<Wobblinger>().SetEnabled(false);
        auto& good = o.AddComponent<Resource>();
        // Set before the pick-up, so that the good already has its amount when it is handed over.
        // An item with a count of 3 is still one entry in the stack.
        good.resourceCount = count;
        // Called directly, so the good goes to the back stack without a physics contact having to
        // happen first.
        good.GotToStacker(*back);
        return good;
    }
    // An item in the hands, tagged with its kind.
    eng::Object& Hold(const std::string& tag) {
        auto& o = built->CreateObject(tag, &controller->collectPointBone->object());
        o.SetTag(tag);
        o.transform().SetLocalPosition({0, 0.5f * static_cast<float>(controller->HandPileCount()), 0});
        return o;
    }
    // Rounds to the nearest frame at 60 a second: 0.15 s becomes 9 frames.
    void StepSeconds(double seconds) { StepFrames(*built, static_cast<int>(seconds * 60 + 0.5)); }
    // Adds up what the goods count for, not the items: two goods of 3 make 6 here but 2 in the
    // back stack.
    int Goods() const { return gm->resourcesManager.resourcesList[0].resourceCount; }
    int Output() const { return exchange->stacker->count(); }
    // Moves the player in one jump and steps a frame, in which the volume notices it coming or
    // going. No points in between are visited.
    void WalkInto(const eng::Vec3& at) {
        player->transform().SetPosition(at + eng::Vec3(0, 0.02f, 0));
        built->Step();
    }

    Stacker* back = nullptr;
    GoodsExchange* exchange = nullptr;
    ContrabandExchange* contraband = nullptr;
    MoneyPile* pile = nullptr;
};

}  // namespace game::test
