/*
 * Checks how prisoners file behind the player or an assistant, run off when their countdown ends,
 * and are handed over to the police car. Prisoners come from GivePlayerPrisoners or the kit's
 * Catch, and the world is then stepped so that targets, chains and animation settle before they
 * are read. A hand-over is played by detaching a prisoner from its line and then calling Imprison
 * with the player's line.
 */
#include <gtest/gtest.h>

#include "game/police/PoliceTestScene.h"
#include "game/police/Prisoner.h"

namespace game::test {
namespace {

class PrisonerTest : public PoliceScene {
protected:
    void BuildWithPlayerAt(eng::Vec3 at) {
        Build();
        PutPlayer(at);
    }
    // Looks up the line's current child order, so the same index can mean another prisoner once
    // one has left. Take a reference or an eng::Ref before detaching anyone. The index must be
    // below the line's childCount, and that child must carry a Prisoner.
    Prisoner& At(int i) const { return *kit.playerLine->GetChild(i)->object().GetComponent<Prisoner>(); }
    // Distance on the ground only: x and z go into the Vec2 and height is dropped. frontTarget
    // must be set, since it is dereferenced.
    float Gap(const Prisoner& p) const {
        const eng::Vec3 a = p.transform().position(), b = p.frontTarget->position();
        return glm::distance(eng::Vec2(a.x, a.z), eng::Vec2(b.x, b.z));
    }
};

TEST_F(PrisonerTest, TheFirstFollowsTheLeaderAtTheOffsetAndTheOthersAtHalfWithTheirChains) {
    BuildWithPlayerAt({0, 0, 0});
    GivePlayerPrisoners(3);
    ASSERT_EQ(kit.playerLine->childCount(), 3);
    EXPECT_EQ(At(0).frontTarget.get(), &playerObject->transform());
    EXPECT_EQ(At(1).frontTarget.get(), &At(0).transform());
    EXPECT_EQ(At(2).frontTarget.get(), &At(1).transform());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i).siblingIndex, i);
        EXPECT_FLOAT_EQ(At(i).agent->stoppingDistance, i == 0 ? 3.0f : 1.5f);
        EXPECT_EQ(At(i).lineRenderer->enabled(), i > 0) << "prisoner " << i;
    }

    // The player jumps 12 ahead and the file gets 6 s to close up. The gaps are compared with the
    // stopping distances, which only holds once everyone stands still, hence the check on walking.
    PutPlayer({0, 0, 12});
    StepSeconds(world, 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Gap(At(i)), i == 0 ? 3.0f : 1.5f, 0.3f) << "prisoner " << i;
        EXPECT_FALSE(At(i).animator->GetBool("walking"));
    }
    // The chain runs from this prisoner's chain point to just above the one ahead.
    const Prisoner& second = At(1);
    EXPECT_LT(glm::distance(second.lineRenderer->GetPosition(0), second.lineStart->position()), 1e-3f);
    EXPECT_LT(glm::distance(second.lineRenderer->GetPosition(1),
                            At(0).transform().position() + eng::Vec3(0, 1.1f, 0)),
              1e-3f);
}

TEST_F(PrisonerTest, APrisonerCaughtByAnAssistantJoinsThatAssistantsLine) {
    StandInEscort* assistant = nullptr;
    Build([&](eng::World& w) { assistant = &kit.AddAssistant(w, {10, 0, -10}); });
    Prisoner& p = kit.Catch(world, {10, 0, -12}, assistant);
    world.Step();
    EXPECT_EQ(p.transform().parent(), assistant->prisonerCollector.get());
    EXPECT_EQ(p.frontTarget.get(), &assistant->transform());
    EXPECT_EQ(kit.playerLine->childCount(), 0);
}

TEST_F(PrisonerTest, APrisonerWhoseFrontTargetIsGoneRereadsItsPlace) {
    BuildWithPlayerAt({0, 0, 0});
    GivePlayerPrisoners(3);
    Prisoner& first = At(0);
    Prisoner& last = At(2);
    // Handing over the last one leaves the others alone.
    last.transform().SetParent(nullptr, true);
    last.Imprison(*kit.playerLine);
    world.Step();
    EXPECT_EQ(At(1).frontTarget.get(), &first.transform());
    // The first one gone: the second is now first in the file and follows the player.
    world.Destroy(first.gameObject());
    StepFrames(world, 2);
    // Three given, one detached and one destroyed leave one, so At(0) is now the prisoner that was
    // At(1). Its stopping distance must grow from 1.5 to 3.0 along with the new target.
    ASSERT_EQ(kit.playerLine->childCount(), 1);
    EXPECT_EQ(At(0).siblingIndex, 0);
    EXPECT_EQ(At(0).frontTarget.get(), &playerObject->transform());
    EXPECT_FLOAT_EQ(At(0).agent->stoppingDistance, 3.0f);
}

TEST_F(PrisonerTest, AChainFartherThanFourKeepsItsLastPoints) {
    BuildWithPlayerAt({0, 0, 0});
    GivePlayerPrisoners(2);
    Prisoner& second = At(1);
    StepFrames(world, 2);
    const eng::Vec3 drawn = second.lineRenderer->GetPosition(1);
    // Both agents are switched off so that neither prisoner walks and changes the distances set by
    // hand below: 4.5 is past the limit of 4 and 3.5 is within it.
    At(0).agent->SetEnabled(false);
    second.agent->SetEnabled(false);
    At(0).transform().SetPosition(second.transform().position() + eng::Vec3(4.5f, 0, 0));
    StepFrames(world, 3);
    EXPECT_EQ(second.lineRenderer->GetPosition(1), drawn);
    At(0).transform().SetPosition(second.transform().position() + eng::Vec3(3.5f, 0, 0));
    world.Step();
    EXPECT_LT(glm::distance(second.lineRenderer->GetPosition(1),
                            At(0).transform().position() + eng::Vec3(0, 1.1f, 0)),
              1e-3f);
}

TEST_F(PrisonerTest, WithItsAgentOffAPrisonerStandsStill) {
    BuildWithPlayerAt({0, 0, 0});
    GivePlayerPrisoners(1);
    Prisoner& p = At(0);
    p.agent->SetEnabled(false);
    const eng::Vec3 at = p.transform().position();
    PutPlayer({0, 0, 10});
    // The prisoner gets two reasons to move, a leader 10 away and a direct order, and must follow
    // neither. The position is compared exactly, so even a small drift fails.
    p.GoTo({0, 0, 10});
    StepSeconds(world, 2);
    EXPECT_EQ(p.transform().position(), at);
    EXPECT_FALSE(p.animator->GetBool("walking"));
}

TEST_F(PrisonerTest, TheEscapeCountdownFreesThePrisonerAndImprisonCancelsIt) {
    BuildWithPlayerAt({0, 0, 0});
    GivePlayerPrisoners(2);
    // Held by eng::Ref because the runner is destroyed during the test; the Ref then tests false,
    // where a plain reference would dangle.
    eng::Ref<Prisoner> runner(At(1));
    eng::Ref<Prisoner> kept(At(0));
    runner->Timer();
    kept->Timer();
    StepSeconds(world, 1);
    kept->transform().SetParent(nullptr, true);
    kept->Imprison(*kit.playerLine);
    // This is 1 + 7.5 = 8.5 s after both timers started. The runner is already free but not yet
    // removed, while the other was imprisoned 1 s into its countdown.
    StepSeconds(world, 7.5);
    ASSERT_TRUE(runner);
    EXPECT_TRUE(runner->free);
    EXPECT_TRUE(runner->animator->GetBool("RUN"));
    EXPECT_FLOAT_EQ(runner->agent->speed, 12.0f);
    EXPECT_FALSE(runner->lineRenderer->enabled());
    // The imprisoned one may already have jumped into the car and been removed, so the Ref is
    // tested before free is read.
    EXPECT_FALSE(kept && kept->free);
    StepSeconds(world, 10.2);
    EXPECT_FALSE(runner) << "gone 10 s after running off";
}

// Handed over, a prisoner walks to the line's point at the car, turns to the car and jumps in: its jump
// counts it and then removes it.
TEST_F(PrisonerTest, AnImprisonedPrisonerWalksToTheCarJumpsInAndIsCounted) {
    BuildWithPlayerAt({20, 0, -12});
    GivePlayerPrisoners(1);
    eng::Ref<Prisoner> p(At(0));
    p->transform().SetParent(nullptr, true);
    p->Imprison(*kit.playerLine);
    EXPECT_FLOAT_EQ(p->agent->stoppingDistance, 0.5f);
    EXPECT_FALSE(p->lineRenderer->enabled());
    ASSERT_TRUE(StepUntil(
        world, [&] { return p && p->animator->GetBool("JUMP"); }, 10));
    EXPECT_FALSE(p->agent->enabled());
    // The agent stops within 0.5 of its target, so 0.6 leaves 0.1 of slack.
    EXPECT_LT(glm::distance(p->transform().position(), PoliceKit::kLineAt), 0.6f);
    // Facing the car: the point ahead of it is the face point.
    const eng::Vec3 toFace =
        glm::normalize(kit.playerLine->parent()->GetChild(0)->position() - p->transform().position());
    // Both vectors have unit length, so a dot product above 0.99 means it faces the point to
    // within about 8 degrees.
    EXPECT_GT(glm::dot(p->transform().forward(), toFace), 0.99f);
    // The count is awaited before the removal, because the prisoner has to be counted first and
    // only then disappear.
    ASSERT_TRUE(StepUntil(
        world, [&] { return car->currentAmount() == 1; }, 2));
    EXPECT_EQ(car->amountText->text, "1/4");
    ASSERT_TRUE(StepUntil(
        world, [&] { return !p; }, 2));
}

}  // namespace
}  // namespace game::test
