#pragma once
// A fixture for pictures of the game scene for a person to look at: with CHECKPOINT_SHOTS set to a folder,
// Shot saves the current frame there as NAME.png; without it the test is skipped. The saved state is a
// fresh one in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GlTestSupport.h"
#include "app/PngWriter.h"
#include "engine/core/World.h"
#include "engine/render/RenderCollect.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "engine/ui/UiCollect.h"

namespace app::test {

class SceneShotsTest : public GlTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("CHECKPOINT_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "set CHECKPOINT_SHOTS to a folder to save the pictures";
        GlTest::SetUp();
        if (IsSkipped()) return;
        folder = dir;
        eng::PreferenceStore::SetCurrent(std::make_shared<eng::MemoryPreferenceStore>());
        world.screenSize = {kWidth, kHeight};
    }
    void TearDown() override { eng::PreferenceStore::SetCurrent(nullptr); }

    void Shot(const std::string& name) {
        eng::RenderFrame frame;
        eng::CollectRenderFrame(world, frame);
        eng::CollectUiFrame(world, frame);
        frame.uiSize = {kWidth, kHeight};
        const Image image = Render(frame, kWidth, kHeight);
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(PngWriter::Write(path, image.width, image.height, image.rgba)) << path;
    }

    static constexpr int kWidth = 540, kHeight = 960;
    std::string folder;
    eng::World world;
};

}  // namespace app::test
