#pragma once
// An offscreen framebuffer of a given size (colour + depth), optionally multisampled, that can be read back.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace app {

class RenderTarget {
public:
    RenderTarget(int width, int height, int samples = 1);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool ok() const { return ok_; }
    glm::ivec2 size() const { return {width_, height_}; }
    // Draws go here until another framebuffer is bound.
    void Bind();
    // RGBA rows top to bottom (alpha forced opaque), resolving the multisampled image first.
    std::vector<std::uint8_t> ReadPixels();

private:
    int width_, height_, samples_;
    bool ok_ = false;
    unsigned drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    unsigned resolveFbo_ = 0, resolveRb_ = 0;  // only when multisampled
};

}  // namespace app
