/*
 * Hands callers the update check library's start function through LoadedLibrary.
 */
#include "update/UpdateCheckLibrary.h"

#include "common/LoadedLibrary.h"

namespace UpdateCheckLibrary {

Start load(QString* error)
{
    return LoadedLibrary::function<Start>(libraryName, startName, error);
}

} // namespace UpdateCheckLibrary
