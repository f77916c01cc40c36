#pragma once
// A GL ES 3.0 context with no window, for screenshots, benchmarks and tests on machines without a display.
// Draws go to a RenderTarget; there is no default framebuffer.
#include <memory>
#include <string>

namespace app {

class OffscreenContext {
public:
    // Mesa's surfaceless platform first, then the default display with a small pbuffer. Null when neither
    // works.
    static std::unique_ptr<OffscreenContext> Create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();
    const std::string& description() const { return description_; }

private:
    OffscreenContext() = default;
    bool Init(bool surfaceless);
    void Release();

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string description_;
};

}  // namespace app
