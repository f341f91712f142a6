#pragma once

#include "app/HelpPrinting.h"

#include <QString>

#include <functional>

// Printing lives in a library of its own, libtavelo-help-printing.so, loaded the first time the player prints
// the help. It holds the printer, the print dialog and the page drawing (HelpPrinting), so the program starts
// without Qt PrintSupport.
namespace HelpPrintingLibrary {

inline constexpr char libraryName[] = "libtavelo-help-printing.so";

// Asks for a printer through the dialog (the platform's print dialog when it is empty) and, when the player
// chose one, prints the text that text() returns then. The date stamp of the pages' footers is taken before the
// dialog, so a dialog left open for a while does not change it.
inline constexpr char printName[] = "tavelo_print_help";
using Print = void (*)(const HelpPrinting::PrintDialog& dialog, const std::function<QString()>& text);

// The library's print function, loading the library the first time (it stays loaded until the program ends);
// null, with the reason in error, when it cannot be loaded.
Print load(QString* error);

} // namespace HelpPrintingLibrary
