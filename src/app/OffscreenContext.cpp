/*
 * Makes a GL ES 3.0 context through EGL without a window and keeps it current on the calling
 * thread. Create tries Init on two kinds of display; Init stores each handle as soon as it exists,
 * so Release can undo an attempt that stopped halfway. The destructor uses the same Release, and a
 * null display handle means there is nothing to undo.
 */
#include "app/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "app/Gl.h"
#include "app/LeakCheck.h"
#include "engine/core/Debug.h"

namespace app {
namespace {
// Matches whole names in a space-separated list, since a plain substring search would find
// "EGL_foo" inside "EGL_foo_bar". A null list, as EGL returns when client extensions can't be
// queried, counts as not having it.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        // The start-of-list test comes first so that p[-1] is never read before the string begins.
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    if (ctx->Init(true)) return ctx;
    // Clears what the failed attempt left, so the second one starts with null handles.
    ctx->Release();
    if (ctx->Init(false)) return ctx;
    ctx->Release();
    eng::Debug::LogWarning("No offscreen GL ES 3.0 context could be made (EGL)");
    return nullptr;
}

OffscreenContext::~OffscreenContext() {
    Release();
}

bool OffscreenContext::Init(bool surfaceless) {
    EGLDisplay display = EGL_NO_DISPLAY;
    if (surfaceless) {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return false;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return false;
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);  // the default display
    } else {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return false;
    // Set only after eglInitialize succeeds, because Release takes a non-null display as one to
    // terminate.
    display_ = display;
    KeepGraphicsDriverLoaded();
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;

    // A mask of 0 accepts configs with no surface support; leaving the attribute out would make
    // EGL ask for window support by default.
    const EGLint surfaceType = surfaceless ? 0 : EGL_PBUFFER_BIT;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceType,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no config matches, so the count is tested too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) return false;

    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return false;
    context_ = context;

    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
#ifdef __EMSCRIPTEN__
        return false;  // the browser's EGL has no pbuffers: the page's canvas is its only GL context
#endif
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) return false;
        surface_ = surface;
    }
    // In the surfaceless case both surfaces are EGL_NO_SURFACE, and the context is bound alone.
    if (!eglMakeCurrent(display, surface, surface, context)) return false;

    // Read last because glGetString needs a current context.
    description_ = std::string(surfaceless ? "EGL surfaceless, " : "EGL pbuffer, ") +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return true;
}

void OffscreenContext::MakeCurrent() {
    if (display_) eglMakeCurrent(display_, surface_, surface_, context_);
}

// Unbinds first, since EGL puts off destroying a context or surface that is still current, then
// destroys both before ending the display.
void OffscreenContext::Release() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
    eglReleaseThread();
    // Nulling the handles makes another call a no-op, as when Create gives up and the destructor
    // follows.
    display_ = context_ = surface_ = nullptr;
}

}  // namespace app
