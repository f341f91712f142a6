// The printing of the help, built as libtavelo-help-printing.so with HelpPrinting.cpp and loaded on the first
// print (see HelpPrintingLibrary.h). It links Qt PrintSupport; the program itself does not.

#include "app/HelpPrinting.h"
#include "app/HelpPrintingLibrary.h"

#include <QDateTime>
#include <QPrinter>

#include <type_traits>

extern "C" Q_DECL_EXPORT void tavelo_print_help(const HelpPrinting::PrintDialog& dialog,
                                                const std::function<QString()>& text)
{
    const QString stamp = HelpPrinting::dateStamp(QDateTime::currentDateTime());
    QPrinter printer(QPrinter::HighResolution);
    const bool chosen = dialog ? dialog(printer) : HelpPrinting::askWithDialog(printer);
    if (chosen) {
        HelpPrinting::printText(printer, text(), stamp);
    }
}

static_assert(std::is_same_v<decltype(&tavelo_print_help), HelpPrintingLibrary::Print>);
