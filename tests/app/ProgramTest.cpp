#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DemoFrame.h"
#include "app/Program.h"

namespace app {
namespace {

TEST(ProgramTest, HeadlessRunStepsFixedFramesForTheGivenTime) {
    ProgramOptions o;
    o.headless = true;
    o.seconds = 0.5;
    Program p(o);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.Run(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frames=30 seconds=0.500\n");
    EXPECT_EQ(p.frames(), 30);
}

TEST(ProgramTest, ResetProgressWithYesDeletesTheSaveAndItsSideFiles) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("checkpoint-reset-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* f : {"save.db", "save.db-wal", "save.db-shm", "other.txt"})
        std::ofstream(dir / f) << "x";
    ProgramOptions o;
    o.headless = true;
    o.frames = 1;
    o.resetProgress = true;
    o.yes = true;
    o.dataDir = dir.string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Program(o).Run(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db-shm"));
    EXPECT_TRUE(std::filesystem::exists(dir / "other.txt"));
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, BenchSceneHasFiveHundredObjectsOfMixedLooks) {
    const eng::RenderFrame f = DemoFrame::BenchScene(500, 1.0, {540, 960});
    ASSERT_EQ(f.meshes.size(), 500u);
    int transparent = 0, scanned = 0;
    bool kinds[static_cast<int>(eng::MeshKind::Count)] = {};
    for (const auto& m : f.meshes) {
        transparent += m.material.transparency > 0;
        scanned += m.material.origin < 5000;
        kinds[static_cast<int>(m.mesh)] = true;
    }
    EXPECT_GT(transparent, 5);
    EXPECT_GT(scanned, 20);
    EXPECT_GE(std::count(std::begin(kinds), std::end(kinds), true), 7);
}

}  // namespace
}  // namespace app
