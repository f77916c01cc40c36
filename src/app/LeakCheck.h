#pragma once
// What the sanitizer build's leak checker needs from the program so that its exit status is the program's
// own: the graphics driver's leftovers are not ours to report (the suppressions are built in from
// lsan-suppressions.txt, so no environment is needed), and the driver stays loaded until exit so that the
// checker can still tell its allocations from ours. Does nothing in other builds.
namespace app {

// Called once a GL context exists (the driver is loaded by then). Mesa frees nothing of what its driver
// allocated when eglTerminate or SDL unloads it; the checker would report those blocks against a library no
// longer there, which no suppression can name. Kept loaded, the blocks stay reachable from the driver.
void KeepGraphicsDriverLoaded();

}  // namespace app
