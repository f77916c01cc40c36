// The boss's visit: it walks up, stops the player, types its message and leaves once the player walks on.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/core/SaveSystemManager.h"
#include "game/player/PlayerMovement.h"
#include "game/staff/CEO.h"
#include "game/staff/StaffTestScene.h"

namespace game::test {
namespace {

class CEOTest : public StaffScene {
protected:
    static constexpr eng::Vec3 kMeet{-20, 0.5f, -20};
    void BuildCeo(const std::string& message) {
        BuildStaff([&](eng::World& w) {
            movement = &player->AddComponent<PlayerMovement>();
            kit.player->playerMovement = eng::Ref<PlayerMovement>(*movement);
            player->transform().SetPosition(kMeet);
            eng::Object& o = Node(w, nullptr, "Boss", {-20, 0, -35});
            o.AddComponent<eng::Rigidbody>().isKinematic = true;
            auto& sphere = o.AddComponent<eng::SphereCollider>();
            sphere.radius = 1.5f;
            sphere.SetIsTrigger(true);
            auto& agent = o.AddComponent<eng::NavMeshAgent>();
            agent.speed = 8;
            agent.acceleration = 0;
            // The agent may halt 1 m short on the flat. With the player half a metre higher that
            // is about 1.12 m from the sphere's centre, still inside its 1.5 m radius, so contact
            // is made. A stopping distance beyond the trigger's reach could leave the boss
            // standing there without talking.
            agent.stoppingDistance = 1;
            auto& animator = o.AddComponent<eng::Animator>();
            animator.AddParameter("Talking", eng::Animator::Kind::Bool);
            ceo = &o.AddComponent<CEO>();
            ceo->animator = eng::Ref<eng::Animator>(animator);
            ceo->text = message;
            eng::Object& ui = Node(w, nullptr, "CEO_UI");
            ceo->CEO_UI = eng::Ref<eng::Object>(ui);
            eng::Object& box = Node(w, &ui, "Box");
            ceo->textBox = eng::Ref<eng::Transform>(box.transform());
            ceo->TextComponent = eng::Ref<eng::Text>(Node(w, &box, "Text").AddComponent<eng::Text>());
            // Not empty, so that the empty text checked after the build shows that the boss
            // cleared it.
            ceo->TextComponent->text = "placeholder";
            ceo->lastDestination =
                eng::Ref<eng::Transform>(Node(w, nullptr, "Away", {-40, 0, -40}).transform());
            // Turns false once the boss is destroyed, whereas the raw pointer would dangle. Checks
            // after it has left go through this one.
            ceoRef = eng::Ref<CEO>(*ceo);
        });
    }
    bool Talking() {
        return StepUntil([&] { return ceo->reachedPlayer; }, 10);
    }
    bool Saved() const { return SaveSystemManager::LoadField(SavedKeys::Ceo("Boss"), false); }

    PlayerMovement* movement = nullptr;
    CEO* ceo = nullptr;
    eng::Ref<CEO> ceoRef;
};

TEST_F(CEOTest, TheBossWalksUpTalksAndLeavesOnceThePlayerWalksOn) {
    BuildCeo("Hire staff!");
    // BuildCeo leaves the box showing, so a hidden box here means the boss has already started and
    // hidden it.
    EXPECT_FALSE(ceo->CEO_UI->activeSelf());
    EXPECT_TRUE(ceo->TextComponent->text.empty());
    ASSERT_TRUE(Talking());
    const double contact = world.time();
    EXPECT_FALSE(movement->enabled()) << "the player is stopped";
    EXPECT_FALSE(ceo->agent->enabled());
    EXPECT_TRUE(ceo->animator->GetBool("Talking"));
    StepSeconds(2.9);
    EXPECT_FALSE(ceo->CEO_UI->activeSelf());
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"CEO_Camera"});
    StepSeconds(0.2);
    EXPECT_TRUE(ceo->CEO_UI->activeSelf());
    // 2.9 + 0.2 + 1.65 is 4.75 s after contact. Typing begins at 4.3 s, so 0.45 s at a little over
    // 0.1 s a letter has given four letters.
    StepSeconds(1.3 + 0.35);
    EXPECT_EQ(ceo->TextComponent->text, "Hire") << "typed letter by letter";
    ceo->StartDialogue();  // a second contact starts nothing
    ASSERT_TRUE(StepUntil([&] { return movement->enabled(); }, 3));
    // Each letter's wait ends on a frame: at most a frame late.
    EXPECT_GE(world.time() - contact, 4.3 + 11 * 0.1 - 0.02);
    // If each of the eleven waits runs one 60 Hz frame over, the release comes at about 5.58 s
    // instead of 5.4 s; the last 0.05 s is slack.
    EXPECT_LE(world.time() - contact, 4.3 + 11 * (0.1 + 1.0 / 60) + 0.05);
    EXPECT_EQ(ceo->TextComponent->text, "Hire staff!");
    StepSeconds(5);
    EXPECT_FALSE(Saved()) << "not until the player walks on";
    EXPECT_TRUE(ceo->CEO_UI->activeSelf());

    // Walking is signalled by the flag alone. Two frames let the boss notice it and save.
    movement->moving = true;
    world.Step();
    world.Step();
    EXPECT_TRUE(Saved());
    StepSeconds(1);
    EXPECT_FALSE(ceo->CEO_UI->activeSelf());
    StepSeconds(1);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"CEO_Camera", "CEO_TrainCamera"}));
    StepSeconds(7);
    EXPECT_TRUE(ceoRef);
    // About 9.03 s have passed since the flag was set (1 + 1 + 7 s and two frames); this makes it
    // 10.23 s, just past the ten.
    StepSeconds(1.2);
    EXPECT_FALSE(ceoRef) << "gone ten seconds after the player walked on";
}

TEST_F(CEOTest, WithNoMessageThePlayerMayGoAfterTheBoxHasPoppedIn) {
    BuildCeo("");
    ASSERT_TRUE(Talking());
    const double contact = world.time();
    ASSERT_TRUE(StepUntil([&] { return movement->enabled(); }, 6));
    // With no letters to type, only the 4.3 s that come before typing remain.
    EXPECT_NEAR(world.time() - contact, 4.3, 0.05);
}

TEST_F(CEOTest, ABossThatHasSpokenInThisSaveIsGoneAtStart) {
    // Written before the build because the boss looks for it at its start. The key is made from
    // the object's name, so it must match the one in BuildCeo.
    SaveSystemManager::SaveField(SavedKeys::Ceo("Boss"), true);
    BuildCeo("Hire staff!");
    EXPECT_FALSE(ceoRef);
    StepSeconds(5);
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(recorder->seen.empty());
}

}  // namespace
}  // namespace game::test
