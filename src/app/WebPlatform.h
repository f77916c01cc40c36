#pragma once
// What the program does differently in a browser: the page's main loop, the saved state copied to the
// browser's persistent storage, the page's visibility, the vibrate call and a hook that tells a test what
// the game shows. Natively each call does nothing (or says there is nothing), so callers need no switch.
#include <functional>
#include <string>

namespace app::WebPlatform {

// True in the browser build.
bool InBrowser();
// Hands the loop to the browser, which calls `frame` once per display frame until it returns false. In the
// browser this does not return (the page lives until it is closed); natively it is never called.
void RunMainLoop(std::function<bool()> frame);
// Called when the page is hidden (switching apps, closing the tab) or shown again.
void OnVisibilityChange(std::function<void(bool hidden)> handler);
// Copies the saved state to persistent storage now (it also goes there within a second of any change).
void PersistNow();
// The browser refused persistent storage (a private window, a full quota): the game plays from memory.
bool StorageRefused();
// The browser's vibrate call; false when there is none (or natively).
bool Vibrate(int milliseconds);
// What checkpoint_web_state() returns to the page (JSON): set by the program.
void OnStateQuery(std::function<std::string()> reporter);

}  // namespace app::WebPlatform
