#pragma once

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

// Printing the help text. Pages are laid out on a fixed design area of 540 x 720 points whatever the
// paper: the body in Courier 10 bold, wrapped to 492 points and cut into blocks of at most 672 points,
// one block per page, and every page ends with the footer "page N" and the date stamp of the job.
namespace HelpPrinting {

inline constexpr qreal designWidth = 540;
inline constexpr qreal designHeight = 720;
inline constexpr qreal bodyLeft = 36;
inline constexpr qreal bodyTop = 36;
inline constexpr qreal bodyWidth = designWidth - 48;
inline constexpr qreal bodyHeight = designHeight - 48;
inline constexpr qreal pageNumberX = 40;
inline constexpr qreal dateStampX = 100;
inline constexpr qreal footerBaseline = 720;

// Sizes are in design units, so a 10 unit font prints at 10 points.
QFont bodyFont();
QFont footerFont();

// The current time and date in the locale's short formats: "time, date".
QString dateStamp(const QDateTime& when, const QLocale& locale = QLocale::system());
QString pageLabel(int page);

// The text laid out as it is printed: plain text in the body font, lines wrapped to the body width.
std::unique_ptr<QTextDocument> layOut(const QString& text);

// The part of a laid-out text that one page shows, from top to top + height in document coordinates.
// Only whole lines are on a page; a line that does not fit starts the next page.
struct PageBlock
{
    qreal top = 0;
    qreal height = 0;
};
QList<PageBlock> pageBlocks(const QTextDocument& document);

// Draws every page of the text with its footer on the printer, as one print job.
void printText(QPrinter& printer, const QString& text, const QString& stamp);

// Asks the player for a printer; false when the player cancels. The program shows the platform's print
// dialog (askWithDialog); tests hand in a printer that writes a file.
using PrintDialog = std::function<bool(QPrinter& printer)>;
bool askWithDialog(QPrinter& printer);

} // namespace HelpPrinting
