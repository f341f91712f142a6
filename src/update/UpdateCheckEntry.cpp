// The entry point of libtavelo-update-check.so (see UpdateCheckLibrary.h): the library is this file and the
// update window with all it uses, taken from the update layer.

#include "update/UpdateCheckLibrary.h"
#include "update/UpdateWindow.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT QDialog* tavelo_start_update_check(const UpdateSite& site)
{
    auto* window = new UpdateWindow(site);
    window->startCheck();
    return window;
}

static_assert(std::is_same_v<decltype(&tavelo_start_update_check), UpdateCheckLibrary::Start>);
