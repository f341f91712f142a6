#include "update/UpdateCheckLibrary.h"

#include <dlfcn.h>

namespace UpdateCheckLibrary {

Start load(QString* error)
{
    // Found through the program's run path. Loading it again only finds it loaded.
    void* library = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    auto start = reinterpret_cast<Start>(::dlsym(library, startName));
    if (start == nullptr) {
        *error = QStringLiteral("%1 has no %2").arg(QLatin1String(libraryName), QLatin1String(startName));
    }
    return start;
}

} // namespace UpdateCheckLibrary
