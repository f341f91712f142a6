#include "app/HelpPrintingLibrary.h"

#include <dlfcn.h>

namespace HelpPrintingLibrary {

Print load(QString* error)
{
    // Found through the program's run path. Loading it again only finds it loaded.
    void* library = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    auto print = reinterpret_cast<Print>(::dlsym(library, printName));
    if (print == nullptr) {
        *error = QStringLiteral("%1 has no %2").arg(QLatin1String(libraryName), QLatin1String(printName));
    }
    return print;
}

} // namespace HelpPrintingLibrary
