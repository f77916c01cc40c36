// The game scene tells the player on screen, for as long as it holds, that progress is not being saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/save/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/feedback/SaveNotice.h"
#include "scenes/GameScene.h"

namespace scenes {
namespace {

// A store whose status the test sets, as the file's fortunes change during play.
struct StatusStore : eng::MemoryPreferenceStore {
    eng::SaveStatus status = eng::SaveStatus::Saving;
    eng::SaveStatus saveStatus() const override { return status; }
};

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PreferenceStore::SetCurrent(store);
        RegisterScenes(world);
        world.LoadSceneNow(kGameSceneIndex);
        world.Step();
    }
    void TearDown() override { eng::PreferenceStore::SetCurrent(nullptr); }
    // The line on screen, empty when none shows.
    std::string Shown() const {
        const eng::Object* plate = world.FindObject("Canvas")->Find("SaveNotice/Plate");
        if (!plate || !plate->activeInTree()) return "";
        return plate->Find("Words")->GetComponent<eng::Text>()->text;
    }
    void StepSeconds(double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) world.Step(1.0 / 60);
    }

    std::shared_ptr<StatusStore> store = std::make_shared<StatusStore>();
    eng::World world;
};

TEST_F(SaveNoticeTest, ALastingLineSaysWhileProgressIsNotSavedAndGoesWhenItIs) {
    struct Step {
        eng::SaveStatus status;
        double seconds;
        const char* says;  // part of the line shown after that long, or "" for none
    };
    const Step steps[] = {
        {eng::SaveStatus::Saving, 1, ""},
        {eng::SaveStatus::ReadOnly, 0.1, "read-only"},
        {eng::SaveStatus::ReadOnly, 60, "read-only"},  // it stays
        {eng::SaveStatus::Saving, 0.1, ""},
        {eng::SaveStatus::Locked, 0.1, "another app has the save file"},
        {eng::SaveStatus::MemoryOnly, 0.1, "no save file could be used"},
        {eng::SaveStatus::Saving, 0.1, ""},
        {eng::SaveStatus::Pending, 1, ""},  // a moment's busy file is not worth a word
        {eng::SaveStatus::Pending, 1.5, "saved yet"},
        {eng::SaveStatus::Saving, 0.1, ""},
        {eng::SaveStatus::Pending, 1, ""},  // waiting counts again from the start
    };
    for (const Step& step : steps) {
        store->status = step.status;
        StepSeconds(step.seconds);
        const std::string shown = Shown();
        SCOPED_TRACE("status " + std::to_string(static_cast<int>(step.status)) + " shows \"" + shown + "\"");
        if (*step.says == '\0')
            EXPECT_EQ(shown, "");
        else
            EXPECT_NE(shown.find(step.says), std::string::npos);
    }
}

}  // namespace
}  // namespace scenes
