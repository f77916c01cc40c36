#pragma once
// The game scene drawn offscreen at the phone's size: the frame as a picture and where a world point lands
// on it. The saved state is a fresh one in memory.
#include <gtest/gtest.h>

#include <memory>

#include "GlTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/RenderCollect.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "engine/ui/UiCollect.h"

namespace app::test {

class GameSceneGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        eng::PreferenceStore::SetCurrent(std::make_shared<eng::MemoryPreferenceStore>());
        world.screenSize = {kWidth, kHeight};
    }
    void TearDown() override { eng::PreferenceStore::SetCurrent(nullptr); }

    Image Capture() {
        eng::RenderFrame frame;
        eng::CollectRenderFrame(world, frame);
        eng::CollectUiFrame(world, frame);
        frame.uiSize = {kWidth, kHeight};
        return Render(frame, kWidth, kHeight);
    }
    // Where a world point is drawn, as fractions of the picture (y down).
    static glm::vec2 OnScreen(const eng::Vec3& p) {
        const eng::Vec3 s = eng::Camera::main()->WorldToScreenPoint(p);
        return {s.x / static_cast<float>(kWidth), s.y / static_cast<float>(kHeight)};
    }

    static constexpr int kWidth = 540, kHeight = 960;
    eng::World world;
};

}  // namespace app::test
