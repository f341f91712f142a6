/*
 * Looks up the library's print function by name through LoadedLibrary::function.
 */
#include "app/HelpPrintingLibrary.h"

#include "common/LoadedLibrary.h"

namespace HelpPrintingLibrary {

Print load(QString* error)
{
    return LoadedLibrary::function<Print>(libraryName, printName, error);
}

} // namespace HelpPrintingLibrary
