// The bot searches a rejected ship or train through its door: it walks round the rail or the wagon's wall
// to every marked container and passenger, from wherever on the quay or the platform it stands, and the
// vessel leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/ui/UiInput.h"
#include "game/GameTestSupport.h"
#include "game/core/PlayStats.h"
#include "scenes/ShipLaneScript.h"
#include "scenes/TrainLaneScript.h"

namespace app {
namespace {

using game::test::GameTest;

// Where the player stands once the vessel is rejected, from its scanner pad: north and south along the quay
// or the platform, so that the straight line to the vessel's far end runs into its rail or wall.
struct Start {
    const char* name;
    bool ship;
    eng::Vec3 offset;
    // What fills the hands before the search, if anything: contraband boxes go to their exchange first;
    // what no exchange takes stays, and the search goes on with full hands (what does not fit stays aboard).
    const char* handsFullOf = nullptr;
};

class AutoPlayerAboardTest : public GameTest, public ::testing::WithParamInterface<Start> {
protected:
    // Lets the bot play until `done`, at most `seconds` of game time.
    bool BotPlays(const std::function<bool()>& done, double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) {
            world.GetSystem<eng::UiInput>().SubmitInput(bot.Think(world));
            world.Step();
        }
        return done();
    }
    void PutPlayerAt(const eng::Vec3& at) {
        eng::Transform& player = game::PlayerController::instance->transform();
        player.SetPosition({at.x, player.position().y, at.z});
    }
    AutoPlayer bot{11};
};

TEST_P(AutoPlayerAboardTest, EveryMarkedContainerOrPassengerIsSearchedAndTheVesselGoesOn) {
    game::PlayStats::Reset();
    std::function<bool()> searched;
    eng::Vec3 pad;
    game::test::ShipLaneScript ships(world);
    game::test::TrainLaneScript trains(world);
    eng::Ref<game::Ship> ship;
    eng::Ref<game::Train> train;
    if (GetParam().ship) {
        ASSERT_TRUE(ships.Start(4));
        game::Ship* berthed = ships.Scan();
        ASSERT_NE(berthed, nullptr);
        ship = eng::Ref<game::Ship>(*berthed);
        pad = ships.lane->scannerTriggerPoint->transform().position();
        searched = [&] { return !ship; };  // it sails once searched and the player is ashore
    } else {
        ASSERT_TRUE(trains.Open({true, true, true, true}));
        ASSERT_TRUE(trains.ScanTrain());
        train = trains.train;
        trains.StepSeconds(2);  // the x-ray has exposed every passenger
        pad = trains.ScanPadSpot();
        searched = [&] { return train && train->departing(); };  // nobody bad left aboard
    }
    std::vector<eng::Ref<eng::Object>> carried;
    if (const char* tag = GetParam().handsFullOf)
        while (game::PlayerController::instance->HandPileHasRoom()) {
            eng::Object& box = world.CreateObject(tag);
            box.SetTag(tag);
            game::PlayerController::instance->AddToHandPile(box.transform(), 0, 0.01f);
            carried.emplace_back(box);
        }
    // The bot answers the panel: the x-ray shows contraband everywhere.
    ASSERT_TRUE(BotPlays([&] { return game::PlayStats::rejected > 0; }, 10));
    PutPlayerAt(pad + GetParam().offset);
    EXPECT_TRUE(BotPlays(searched, 240)) << "the vessel is still held";
    // Contraband that was carried was sold at its exchange.
    const bool sellable = GetParam().handsFullOf && std::string(GetParam().handsFullOf) == "Weapon";
    for (const auto& box : carried) EXPECT_EQ(!box, sellable);
    EXPECT_LT(bot.goalsDropped(), 4);
}

INSTANTIATE_TEST_SUITE_P(Starts, AutoPlayerAboardTest,
                         ::testing::Values(Start{"ShipFromTheQuayNorth", true, {3, 0, 9}},
                                           Start{"ShipFromTheQuaySouth", true, {3, 0, -6}},
                                           Start{"ShipWithHandsFullOfContraband", true, {3, 0, -6}, "Weapon"},
                                           Start{"ShipWithHandsFullOfCrates", true, {3, 0, -6}, "Crate"},
                                           Start{"TrainFromThePlatformSouth", false, {-1, 0, -6}},
                                           Start{"TrainFromThePlatformNorth", false, {-1, 0, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
