#pragma once
// The SDL2 window with its GL context: OpenGL ES 3.0, or desktop GL 3.3 core where ES is missing.
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace app {

class Window {
public:
    // Portrait by default, resizable, high-DPI aware. Null (after logging why) when no window can be made.
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels to draw into (larger than the window's size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    // The window's size in screen points, which mouse coordinates use.
    glm::ivec2 Size() const;
    void Swap();
    bool desktopGl() const { return desktopGl_; }
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool desktopGl_ = false;
};

}  // namespace app
