#pragma once
// A fixture for pictures of the game scene for a person to look at: with CHECKPOINT_SHOTS set to a folder,
// Shot saves the current frame there as NAME.png; without it the test is skipped. The saved state is a
// fresh one in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameSceneGlTest.h"
#include "app/PngWriter.h"

namespace app::test {

class SceneShotsTest : public GameSceneGlTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("CHECKPOINT_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "set CHECKPOINT_SHOTS to a folder to save the pictures";
        GameSceneGlTest::SetUp();
        folder = dir;
    }

    void Shot(const std::string& name) {
        const Image image = Capture();
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(PngWriter::Write(path, image.width, image.height, image.rgba)) << path;
    }

    std::string folder;
};

}  // namespace app::test
