#include "app/LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define CHECKPOINT_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECKPOINT_LEAK_CHECK 1
#endif
#endif

#ifdef CHECKPOINT_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <string>
#include <vector>

// The checker does not follow the thread storage of loaded libraries (the driver's): with the driver kept
// loaded, its record of that storage can be stale by exit and the checker crashes reading it. Nothing of
// ours lives there (the program is one executable), and what the driver keeps there is suppressed below.
// LSAN_OPTIONS still overrides this.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The checker adds these to any suppressions file that LSAN_OPTIONS names.
extern "C" const char* __lsan_default_suppressions() {
    return
#include "LsanSuppressions.inc"
        ;
}
#endif

namespace app {

void KeepGraphicsDriverLoaded() {
#ifdef CHECKPOINT_LEAK_CHECK
    // Mesa's driver: a DRI module, or the gallium library newer versions load behind it. (The names first:
    // the loader's list is not changed while it is walked.)
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* names) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos || name.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(names)->push_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& name : drivers)
        if (void* library = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(library);
#endif
}

}  // namespace app
