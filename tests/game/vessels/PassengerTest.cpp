/*
 * The tests cover how a passenger turns out good or bad and how the player captures one. The
 * chance tests need only a single passenger in a bare world whose random generator is seeded for a
 * chosen draw. The capture tests run a whole train lane: they set `seats`, let `ExposedWagon`
 * bring in a scanned train, then move the player between a seat and `kAway` and step time to watch
 * the ring, the capture and the prisoner that follows.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "game/vessels/TrainTestScene.h"

namespace game::test {
namespace {

// A seed whose first draw from 0 to 99 is `draw`.
std::uint64_t SeedDrawing(int draw) {
    // Tries seeds one after another, so `draw` must lie from 0 to 99; with any other value the
    // loop would not end.
    for (std::uint64_t seed = 1;; ++seed) {
        eng::Random r(seed);
        if (r.Range(0, 100) == draw) return seed;
    }
}

struct ChanceCase {
    int chance;
    int draw;
    PassengerType expected;
};

class PassengerChanceTest : public GameTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(PassengerChanceTest, APassengerIsBadWhenTheDrawIsAtMostItsChance) {
    Passenger* p = nullptr;
    CarItem* luggage = nullptr;
    // Only the first draw after seeding is known, so the passenger's own draw has to be the first
    // one the world makes.
    world.random().Seed(SeedDrawing(GetParam().draw));
    world.BuildScene([&](eng::World& w) {
        eng::Object& o = w.CreateObject("Passenger");
        p = &o.AddComponent<Passenger>();
        p->chancesOfBeingBad = GetParam().chance;
        luggage = &w.CreateObject("Weapon", &o).AddComponent<CarItem>();
        luggage->forCar = false;
        luggage->forTrain = true;
        p->weapon = eng::Ref<CarItem>(*luggage);
    });
    world.Step();
    EXPECT_EQ(p->passengerType, GetParam().expected);
    // The luggage takes its type from its owner and makes no draw of its own.
    EXPECT_EQ(luggage->itemType, GetParam().expected == PassengerType::Bad ? ItemType::Bad : ItemType::Good);
}

// At the default of 50 the draws 0..50 are bad: 51 in 100.
INSTANTIATE_TEST_SUITE_P(Draws, PassengerChanceTest,
                         ::testing::Values(ChanceCase{50, 50, PassengerType::Bad},
                                           ChanceCase{50, 51, PassengerType::Good},
                                           ChanceCase{0, 0, PassengerType::Bad},
                                           ChanceCase{0, 1, PassengerType::Good},
                                           ChanceCase{99, 99, PassengerType::Bad}));

// Tests fill `seats` before calling `ExposedWagon`, which reads its first row.
class PassengerTest : public TrainScene {
protected:
    // A scanned train whose passengers are all exposed; the player waits away from it.
    Wagon& ExposedWagon() {
        Train& t = ScannedTrain();
        PutPlayer(kAway + eng::Vec3(0, 0, 1));  // still outside every volume of the lane
        // Passengers need time in proportion to their number: one seat gives 0.4 + 0.2 = 0.6 s.
        StepSeconds(0.4 * static_cast<double>(seats[0].size()) + 0.2);
        return FirstWagon(t);
    }
    // The frame is the parent of the fill image; the tests read its scale and colour.
    eng::Transform& FrameOf(Passenger& p) const { return *p.fill->transform().parent(); }
};

TEST_F(PassengerTest, APassengerNotYetExposedIgnoresThePlayer) {
    seats = {{true}};
    BuildTrainLane();
    // The train has arrived but has not been scanned, so its passengers are not exposed.
    ASSERT_TRUE(StepUntil([&] { return TrainReady(); }, 60));
    Passenger& p = *Seat(FirstWagon(*TrainAt()), 0);
    p.capsule->SetEnabled(true);  // even with its volume on
    PutPlayer(AtSeat(FirstWagon(*TrainAt()), 0));
    StepSeconds(2);
    EXPECT_FALSE(eng::Tween::IsTweening(p.fill.get()));
    EXPECT_FLOAT_EQ(p.fill->fillAmount, 0);
    EXPECT_FLOAT_EQ(p.canvasGroup->alpha, 0);
    EXPECT_FALSE(p.caught());
}

TEST_F(PassengerTest, TheRingFillsOverTheCaptureTimeThenThePassengerStepsForwardAndBecomesAPrisoner) {
    seats = {{true}};
    Wagon& wagon = ExposedWagon();
    // A capture destroys the passenger, so it is held by a reference that can be tested
    // afterwards, and its seat position and direction are copied now.
    eng::Ref<Passenger> p(*Seat(wagon, 0));
    const eng::Vec3 seated = p->transform().position();
    const eng::Vec3 forward = p->transform().forward();
    PutPlayer(AtSeat(wagon, 0));
    StepSeconds(0.5);
    EXPECT_NEAR(p->canvasGroup->alpha, 1.0f, 1e-3f);
    EXPECT_NEAR(FrameOf(*p).localScale().x, p->finishSize, 1e-3f);
    StepSeconds(0.9);  // 1.4 s: not yet full
    EXPECT_FALSE(p->caught());
    // That makes 1.6 s in all, so the ring fills between 1.4 and 1.6 s after the player arrives.
    StepSeconds(0.2);
    ASSERT_TRUE(p->caught());
    EXPECT_FALSE(p->weapon->transform().parent()->object().activeSelf()) << "the luggage is put away";
    EXPECT_FALSE(p->capsule->enabled());
    EXPECT_TRUE(p->animator->GetBool("caught"));
    StepSeconds(0.2);
    ASSERT_FALSE(p);
    world.Step();
    ASSERT_EQ(PlayerPrisoners(), 1);
    const auto& prisoner = *kit.playerLine->GetChild(0)->object().GetComponent<Prisoner>();
    EXPECT_TRUE(prisoner.agent->enabled());
    EXPECT_TRUE(prisoner.prisonerStuff[0]->activeSelf()) << "in prison clothes";
    EXPECT_FALSE(prisoner.casualStuff[0]->activeSelf());
    // It appeared where the passenger had stepped to, a little forward of its seat.
    const float stepped = glm::dot(prisoner.transform().position() - seated, forward);
    EXPECT_GT(stepped, 0.05f);
    EXPECT_LT(stepped, 1.0f);
}

TEST_F(PassengerTest, LeavingBeforeTheRingIsFullFlashesItRedAndTheNextEntryStartsFromEmpty) {
    seats = {{true}};
    Wagon& wagon = ExposedWagon();
    Passenger& p = *Seat(wagon, 0);
    auto& frameImage = *FrameOf(p).object().GetComponent<eng::Image>();
    PutPlayer(AtSeat(wagon, 0));
    // Short of the capture time, so the ring is only partly filled when the player leaves.
    StepSeconds(1.0);
    PutPlayer(kAway);
    world.Step();
    EXPECT_FLOAT_EQ(p.fill->fillAmount, 0);
    EXPECT_TRUE(p.indicator->activeSelf());
    StepSeconds(0.1);
    // White and red both have full red, so the green channel tells them apart: near 0 for red, 1
    // for white.
    EXPECT_NEAR(frameImage.color.g, 0.0f, 0.05f) << "red";
    StepSeconds(1.0);
    EXPECT_NEAR(p.canvasGroup->alpha, 0.0f, 1e-3f);
    EXPECT_NEAR(frameImage.color.g, 1.0f, 1e-3f) << "white again";
    EXPECT_FALSE(p.caught());

    PutPlayer(AtSeat(wagon, 0));
    // Had the first second been kept, the ring would have been full well before this.
    StepSeconds(1.4);
    EXPECT_FALSE(p.caught()) << "a full capture time again";
    EXPECT_FALSE(p.indicator->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(p.caught());
}

TEST_F(PassengerTest, OnceTheRingIsFullWalkingOffDoesNotStopTheCapture) {
    seats = {{true}};
    Wagon& wagon = ExposedWagon();
    eng::Ref<Passenger> p(*Seat(wagon, 0));
    PutPlayer(AtSeat(wagon, 0));
    ASSERT_TRUE(StepUntil([&] { return p->caught(); }, 3));
    // Even a contact layer that reported the leave at once would not undo it.
    p->OnTriggerExit(*player->GetComponent<eng::BoxCollider>());
    PutPlayer(kAway);
    // Time enough for the passenger to be replaced by its prisoner even though the player has
    // gone.
    StepSeconds(0.3);
    EXPECT_FALSE(p);
    world.Step();
    EXPECT_EQ(PlayerPrisoners(), 1);
}

}  // namespace
}  // namespace game::test
