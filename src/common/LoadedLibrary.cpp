/*
 * Finds a function by name in a shared library through the dynamic loader, and reports the
 * loader's message or the missing name through error.
 */
#include "common/LoadedLibrary.h"

#include <dlfcn.h>

namespace LoadedLibrary {

void* function(const char* library, const char* name, QString* error)
{
    // Loading it again only finds it loaded.
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    // The handle is never closed, and RTLD_NODELETE keeps the library mapped even if it were.
    void* found = ::dlsym(handle, name);
    if (found == nullptr) {
        *error = QStringLiteral("%1 has no %2").arg(QLatin1String(library), QLatin1String(name));
    }
    return found;
}

} // namespace LoadedLibrary
