#pragma once

#include <QString>

// Tavelo's own libraries that bring in a Qt module only when its feature is first used (the sound outputs,
// the speech engine, the update check, help printing). Each is found beside the program, through its run
// path, and once loaded stays loaded until the program ends, since what it made may outlive the call.
namespace LoadedLibrary {

// The address of the named function of the library, loading the library the first time; null, with what
// went wrong in error, when the library cannot be loaded or lacks the function.
void* function(const char* library, const char* name, QString* error);

// The same, as the function pointer type the library's header declares.
template <class Pointer>
Pointer function(const char* library, const char* name, QString* error)
{
    return reinterpret_cast<Pointer>(function(library, name, error));
}

} // namespace LoadedLibrary
