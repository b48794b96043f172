// Linked into every program of the sanitizer build: a module closed with
// dlclose stays loaded until the process ends. The GL driver unloads itself
// when its display closes; once gone, the leak checker can neither scan the
// blocks its data still points to nor name it in a report, so no suppression
// can match what it left. Kept, its blocks are reachable or named.
#include <dlfcn.h>
#include <link.h>

extern "C" int dlclose(void* handle)
{
    using CloseCall = int (*)(void*);
    static const CloseCall next = reinterpret_cast<CloseCall>(dlsym(RTLD_NEXT, "dlclose"));
    link_map* module = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &module) != 0) {
        dlerror();
    } else if (module && module->l_name && module->l_name[0]) {
        // Marked never to unload; the caller's handle still closes, so the
        // module's count of opens and the call's result stay as they were.
        if (void* pinned = dlopen(module->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
            next(pinned);
        else
            dlerror();
    }
    return next(handle);
}
