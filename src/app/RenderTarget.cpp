/*
 * Draws into renderbuffers instead of a window and copies the colour back as an image. The
 * constructor makes a colour and a depth buffer and, when multisampled, a second plain colour
 * buffer, since multisampled pixels cannot be read directly. Callers bind, draw and then read;
 * reading resolves, copies and flips the rows. The GL calls need the same context current
 * throughout, including in the destructor. When construction fails, ok_ stays false and reading
 * gives all-zero pixels.
 */
#include "app/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include "app/Gl.h"
#include "engine/core/Debug.h"

namespace app {

// Sizes and samples below 1 become 1, so a 0x0 request still gives a 1x1 target.
RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), samples_(std::max(1, samples)) {
    if (samples_ > 1) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 samples where the limit is 4 gives 4; a limit of 1 turns the target into a
        // plain one.
        samples_ = std::min(samples_, static_cast<int>(maxSamples));
    }
    // Zero samples makes the multisample call allocate plain storage, so one call serves both
    // cases.
    const GLsizei storageSamples = samples_ > 1 ? samples_ : 0;
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storageSamples, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storageSamples, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // The resolve side has no depth buffer because only colour is copied to it.
    if (ok_ && samples_ > 1) {
        glGenRenderbuffers(1, &resolveRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
        ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // The resolve framebuffer may be bound at this point, so the draw one is put back. The
    // viewport is left to Bind.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    if (!ok_) eng::Debug::LogError("The offscreen framebuffer is incomplete");
}

RenderTarget::~RenderTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Names still 0, as the resolve pair is without multisampling, are ignored by the deletes.
    const GLuint fbos[] = {drawFbo_, resolveFbo_};
    const GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
}

void RenderTarget::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    if (!ok_) return pixels;
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // The two rectangles and colour formats match, as a multisample resolve requires in OpenGL
        // ES.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    }
    // Rows are packed without padding to match the vector's size. An alignment of 8 would pad odd
    // widths and write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);

    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // With 5 rows, 0 swaps with 4 and 1 with 3, and the middle row stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * row;
        std::uint8_t* b = pixels.data() + (height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace app
