#include "app/WebPlatform.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app::WebPlatform {
namespace {
std::function<void(bool)> g_visibility;
std::function<std::string()> g_state;
}  // namespace

void OnVisibilityChange(std::function<void(bool hidden)> handler) {
    g_visibility = std::move(handler);
}

void OnStateQuery(std::function<std::string()> reporter) {
    g_state = std::move(reporter);
}

#ifdef __EMSCRIPTEN__

bool InBrowser() {
    return true;
}

void RunMainLoop(std::function<bool()> frame) {
    static std::function<bool()> g_frame;
    // Kept in a static because the callback below captures nothing, and because the final 1 makes
    // Emscripten leave this function by unwinding the caller's stack, so code after the call does
    // not run.
    g_frame = std::move(frame);
    // Zero frames per second: the browser's animation frames pace the loop (and stop while hidden).
    emscripten_set_main_loop(
        [] {
            if (!g_frame()) emscripten_cancel_main_loop();
        },
        0, 1);
}

void PersistNow() {
    EM_ASM({
        if (Module.checkpointPersist) Module.checkpointPersist();
    });
}

bool StorageRefused() {
    return EM_ASM_INT({ return Module.checkpointStorage == 'refused' ? 1 : 0; }) != 0;
}

bool Vibrate(int milliseconds) {
    return EM_ASM_INT(
               {
                   if (!navigator.vibrate) return 0;
                   navigator.vibrate($0);
                   return 1;
               },
               milliseconds) != 0;
}

#else

bool InBrowser() {
    return false;
}
void RunMainLoop(std::function<bool()> frame) {
    // Here the call does return, once a frame reports false.
    while (frame()) {
    }
}
void PersistNow() {}
bool StorageRefused() {
    return false;
}
bool Vibrate(int) {
    return false;
}

#endif

}  // namespace app::WebPlatform

#ifdef __EMSCRIPTEN__
// Called by the page (web/pre.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* checkpoint_web_state() {
    using namespace app::WebPlatform;
    static std::string g_stateText;
    // The static string keeps the returned pointer valid until the next query.
    g_stateText = g_state ? g_state() : "{}";
    return g_stateText.c_str();
}
EMSCRIPTEN_KEEPALIVE void checkpoint_web_hidden(int hidden) {
    using namespace app::WebPlatform;
    if (g_visibility) g_visibility(hidden != 0);
}
}
#endif
