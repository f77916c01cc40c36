#pragma once
// Offscreen GL for the render tests: one context per test program, small frames read back as pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/OffscreenContext.h"
#include "app/RenderTarget.h"
#include "app/Renderer.h"

namespace app::test {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    glm::ivec3 At(float fx, float fy) const {  // fractions of the size, y down
        const int x = std::clamp(static_cast<int>(fx * static_cast<float>(width)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(fy * static_cast<float>(height)), 0, height - 1);
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

class GlTest : public ::testing::Test {
public:
    // A frame with a dark clear colour, the camera at the origin looking along +z and the light from behind
    // it.
    static eng::RenderFrame Frame() {
        eng::RenderFrame f;
        f.clearColor = {0, 0, 0.2f, 1};
        f.camera.position = glm::vec3(0);
        f.camera.rotation = glm::quat(1, 0, 0, 0);
        f.lightDirection = {0, 0, 1};
        f.uiSize = {96, 96};
        return f;
    }

protected:
    static void SetUpTestSuite() {
        if (!context()) context() = OffscreenContext::Create();
        if (context() && !renderer()) {
            renderer() = std::make_unique<Renderer>();
            if (!renderer()->Init(false)) renderer().reset();
        }
    }
    void SetUp() override {
        if (!context() || !renderer()) GTEST_SKIP() << "no offscreen GL context on this machine";
    }

    Image Render(const eng::RenderFrame& frame, int width = 96, int height = 96) {
        RenderTarget target(width, height, 1);
        target.Bind();
        renderer()->Draw(frame, target.size());
        return {width, height, target.ReadPixels()};
    }

    static Renderer& gl() { return *renderer(); }

private:
    static std::unique_ptr<OffscreenContext>& context() {
        static std::unique_ptr<OffscreenContext> c;
        return c;
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }
};

}  // namespace app::test
