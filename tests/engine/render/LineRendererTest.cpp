/*
 * Checks that a line keeps its two world-space end points while its object moves, is disabled and
 * is enabled again. The points are read back from the collected render frame, so the test covers
 * what would be drawn.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderCollect.h"

namespace eng::test {
namespace {

TEST(LineRenderer, KeepsItsLastPointsWhateverItsObjectDoes) {
    World world;
    LineRenderer* chain = nullptr;
    world.BuildScene([&](World& w) {
        chain = &w.CreateObject("chain").AddComponent<LineRenderer>();
        chain->width = 0.1f;
        chain->color = Vec4(0.2f, 0.2f, 0.2f, 1);
    });
    chain->SetPosition(0, Vec3(1, 2, 3));
    chain->SetPosition(1, Vec3(4, 5, 6));
    // Capturing starts after the two valid calls, so the one warning counted belongs to the
    // rejected index.
    LogCapture logs;
    chain->SetPosition(2, Vec3(9));  // a line has two points
    EXPECT_EQ(logs.warnings.size(), 1u);
    chain->transform().SetPosition(Vec3(100, 0, 0));  // the points are in the world, not on the object
    StepFrames(world, 10);

    RenderFrame frame;
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].from, Vec3(1, 2, 3));
    EXPECT_EQ(frame.lines[0].to, Vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(frame.lines[0].width, 0.1f);
    EXPECT_EQ(frame.lines[0].color, chain->color);

    chain->SetEnabled(false);
    // The same frame is passed in again without clearing, so collecting must replace the old lines
    // rather than add to them.
    CollectRenderFrame(world, frame);
    EXPECT_TRUE(frame.lines.empty());
    chain->SetEnabled(true);
    CollectRenderFrame(world, frame);
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].to, Vec3(4, 5, 6));
}

}  // namespace
}  // namespace eng::test
