/*
 * Opens an SDL window and a GL context as a pair, trying one combination of settings after another
 * until both can be made. The window and context handles belong to the Window object, which frees
 * them in its destructor, so each early return after construction cleans up by itself. Create
 * leaves the context current on the calling thread, ready for drawing.
 */
#include "app/Window.h"

#include <SDL.h>

#include "app/LeakCheck.h"
#include "engine/core/Debug.h"

namespace app {
namespace {
// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The reset drops what the previous attempt asked for. For example (true, 4) asks for
// ES 3.0 with 4 samples, (false, 0) for core 3.3 without multisampling.
void RequestContext(bool es, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}
}  // namespace

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        eng::Debug::LogWarning(std::string("No video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // ES 3.0 first (what the phone runs), multisampled when the driver offers it, then desktop GL 3.3.
    struct Attempt {
        bool es;
        int samples;
    };
    for (const Attempt a : {Attempt{true, 4}, Attempt{true, 0}, Attempt{false, 4}, Attempt{false, 0}}) {
        RequestContext(a.es, a.samples);
        w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->desktopGl_ = !a.es;
            break;
        }
        // The pixel format is fixed when a window is created, so the next attempt needs a new one.
        // Clearing the pointer keeps the destructor from destroying this window a second time.
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        eng::Debug::LogWarning(std::string("No GL context for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    KeepGraphicsDriverLoaded();
    // Vsync where it works; the main loop also caps the frame rate itself.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (w->desktopGl_) eng::Debug::LogWarning("OpenGL ES 3.0 is missing: using desktop OpenGL 3.3");
    return w;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
