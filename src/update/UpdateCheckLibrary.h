#pragma once

#include <QString>

class QDialog;
class UpdateSite;

// The update check lives in a library of its own, libtavelo-update-check.so, loaded the first time the player
// checks for updates. It holds the update window and all that talks to the network, so the program starts
// without Qt Network and the libraries it brings (Kerberos, proxy discovery, Brotli).
namespace UpdateCheckLibrary {

inline constexpr char libraryName[] = "libtavelo-update-check.so";

// Makes the update window for the site and sends its request; the caller shows the window (it is an
// UpdateWindow) modally and owns it.
inline constexpr char startName[] = "tavelo_start_update_check";
using Start = QDialog* (*)(const UpdateSite& site);

// The library's start function, loading the library the first time (it stays loaded until the program ends);
// null, with the reason in error, when it cannot be loaded.
Start load(QString* error);

} // namespace UpdateCheckLibrary
