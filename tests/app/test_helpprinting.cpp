/*
 * Tests the Help window and the printing of its text: the window's fixed layout, how its text area
 * behaves under typing and focus, and how printed pages are split, laid out and stamped. Each test
 * builds fresh application parts whose print dialog goes through a seam that forwards to
 * m_printDialog, which a test sets with choosePdf or cancelDialog before it prints. A printed PDF
 * is read back by running pdfinfo and pdftotext as separate processes, either as the laid-out text
 * of each page or as word boxes in points. The layout functions layOut, pageBlocks and dateStamp
 * are also tested directly, with no window.
 */
#include "AppParts.h"
#include "TestSupport.h"

#include "app/HelpPrinting.h"
#include "app/HelpWindow.h"

#include <QMenuBar>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QXmlStreamReader>

using namespace TestSupport;

namespace {

// The five paragraphs the program's help text starts with, character for character.
const QStringList quotedParagraphs = {
    "Tavelo was developed to be a fun way to practice your French.  The built-in default list includes over 1000 "
    "words and phrases.",
    "When you click on the \"Start Test\" button, a French translation is selected at random from the Maintenance "
    "window information and displayed.  Your challenge is to select the correct word or phrase (in English) from "
    "the drop-down menu (click on the control's Down-Arrow key to see the ten choices) and click on the \"My "
    "Answer\" button.  If your answer is correct, you will be awarded five points and the next definition will be "
    "displayed automatically after one second.  If your answer is incorrect, you will be penalized one point and "
    "the correct answer will be displayed.  Click on the \"Next\" button to continue the test.  The test is "
    "twenty translations.  At the end of the test, your score is compared to the scores in the High Scores "
    "windows.  If your score is above zero and in the top ten scores, your name and score are added to the High "
    "Scores table.  You can change a name by double-clicking on the name, retyping the name and pressing the "
    "\"Return\" key.  If you decide to clear High Scores, you are asked to verify that this was intentional.",
    "A Maintenance window is used to manage the words and phrases used in the game.  You can use the default "
    "list, add, remove, and change the default list.   You can build your own list from scratch and you can "
    "load/save a tab delimited plain text file which is UTF-8 formatted.  Double-click on a cell to change "
    "information.  There are buttons to add and delete rows, clear the table, load a file, save a file, etc.  "
    "Unusual characters are available for copy/paste. ",
    "Sound is supported.  You can turn sound on/off using the \"Sound\" menu item.  Your sound setting is saved "
    "between sessions.",
    "High scores, Maintenance window words/translations and sound setting are saved between sessions.",
};

// A word of a printed page and its box, in points from the paper's top-left corner.
struct PdfWord
{
    // The word as pdftotext -bbox gives it, with its box read from the xMin, yMin, xMax and yMax
    // attributes.
    QString text;
    QRectF box;
};

// One page of pdftotext -bbox output: its size from the page element's width and height, and its
// words in the order the output lists them.
struct PdfPage
{
    QSizeF size;
    QList<PdfWord> words;
};

// Runs a program to the end and returns its standard output as UTF-8. It returns an empty string
// when the program fails to finish within 30 seconds or exits non-zero, so callers find no pages
// rather than partial output.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The || short-circuits, so the exit code is only read once the process has finished.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the number from pdfinfo's "Pages:" line. It returns -1 when there is no such line, which
// includes a failed run, so the count can never match a page list.
int pdfPageCount(const QString& path)
{
    // MultilineOption lets ^ and $ match at each line of the output, so the "Pages:" line is found
    // wherever it stands.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The text of each page as pdftotext lays it out, trailing blank lines dropped.
QStringList pdfPageTexts(const QString& path)
{
    // pdftotext ends each page with a form feed, so splitting gives one more piece than there are
    // pages. For example, "body\f" splits into "body" and an empty string.
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // Drops that trailing piece. An empty output from a failed run splits into one empty piece, so
    // it also becomes an empty list.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    for (QString& page : pages) {
        // Trailing newlines are cut so the last line of each page is its footer, which footerLine
        // and bodyOf depend on.
        while (page.endsWith(QLatin1Char('\n'))) {
            page.chop(1);
        }
    }
    return pages;
}

QList<PdfPage> pdfWords(const QString& path)
{
    QList<PdfPage> pages;
    // The -bbox output is XML with page and word elements carrying coordinates as attributes. Only
    // start elements are looked at.
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            // readElementText reads up to the word's end element, so the loop goes on after it.
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    return pages;
}

// The last line of a printed page, with its runs of spaces made single.
QString footerLine(const QString& page)
{
    // Section -1 is the text after the last newline. For example, "page 1" and the stamp separated
    // by a run of spaces become one string with single spaces, ready to compare with "page 1 "
    // plus a stamp.
    return page.section(QLatin1Char('\n'), -1).simplified();
}

QString bodyOf(const QString& page)
{
    // Everything but the last line: the page without its footer. A page that holds only the footer
    // gives an empty body.
    return page.section(QLatin1Char('\n'), 0, -2);
}

// Letter paper whose drawing area is exactly the design area, so a design point is a point on paper,
// shifted by the 36 point margins.
void useLetterWithDesignArea(QPrinter& printer)
{
    // Letter paper is 612 by 792 points, so the 36 point margins leave a 540 by 720 point drawing
    // area starting at 36, 36.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                      QPageLayout::Point));
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(QStringLiteral("line %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Checks the Help window and its printing through the application's own windows, with the print
// dialog replaced by the test's m_printDialog.
class TestHelpPrinting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpTextIsTheQuotedTextWithCredits();
    void layoutMatchesTheWindowTable();
    void menuBarKeepsTheContentArea();
    void typedTextIsKeptButTabIsNot();
    void newWindowStartsWithTheHelpText();
    void selectionShowsOnlyWithFocus();

    void dateStamp_data();
    void dateStamp();
    void pageBlocks_data();
    void pageBlocks();
    void linesWrapToTheBodyWidth();

    void helpTextPrintsOnOnePage();
    void threePagesCarryTheirFootersAndEveryLineOnce();
    void emptyTextPrintsOnlyTheFooter();
    void pageLayoutIsInPointsFromTheDrawingArea();
    void smallPaperShrinksTheDesignArea();
    void cancellingPrintsNothingAndClosesHelp_data();
    void cancellingPrintsNothingAndClosesHelp();
    void printingWithHelpClosedOpensAndClosesIt();
    void typedTextIsWhatGetsPrinted();
    void printHelpFromTheHelpWindow();

private:
    // Help as the menu opens it, with the application's menu bar.
    HelpWindow* openHelp();
    AppWindows& windows() { return m_parts->windows(); }
    void printHelp() { windows().printHelp(); }
    // Makes the next print dialog choose a PDF printer writing m_pdf; setup may change the page.
    void choosePdf(std::function<void(QPrinter&)> setup = {});
    // Makes the next print dialog count itself and answer as cancelled.
    void cancelDialog();
    // The text of each page of m_pdf, or an empty list when no PDF was written or the two tools
    // disagree on the page count.
    QStringList printedPages();
    QString stampsAround(const std::function<void()>& print, QString* before);

    // A preferences folder of its own for each test, made in init and removed in cleanup.
    std::unique_ptr<PreferencesFolder> m_prefs;
    // Holds m_pdf. It is made in init and removed in cleanup, so a PDF from one test is never seen
    // by the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // What the print dialog does in this test; the application's windows ask it for every print.
    HelpPrinting::PrintDialog m_printDialog;
    // Built in init after m_printDialog is first set, because its seam calls m_printDialog.
    std::unique_ptr<AppParts> m_parts;
    QString m_pdf;
    // Counts how often the dialogs set by choosePdf and cancelDialog ran. The default dialog set
    // in init does not count.
    int m_dialogs = 0;
    // Set by the choosePdf dialog to whether a Help window existed when the dialog ran.
    bool m_helpExistedAtDialog = false;
};

// Each test gets new folders and new application parts. The default dialog fails the test, so a
// print that reaches the dialog before the test has chosen its answer is reported. Because the
// seam's lambda calls m_printDialog only when invoked, a later choosePdf or cancelDialog takes
// effect without rebuilding m_parts.
void TestHelpPrinting::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_pdf = m_dir->filePath(QStringLiteral("help.pdf"));
    m_dialogs = 0;
    m_printDialog = [](QPrinter&) {
        QTest::qFail("the print dialog came up without the test choosing what it does", __FILE__, __LINE__);
        // qFail records the failure. Returning false then sends the print down the cancel path.
        return false;
    };
    WindowSeams seams;
    seams.printDialog = [this](QPrinter& printer) { return m_printDialog(printer); };
    m_parts = std::make_unique<AppParts>(std::move(seams));
}

// Parts are destroyed before the folders they used, the reverse of the order init made them in.
void TestHelpPrinting::cleanup()
{
    cancelPendingAnswers();
    m_parts.reset();
    m_dir.reset();
    m_prefs.reset();
}

// qFatal stops the whole run when no window appears, since every caller would go on to use a null
// pointer. A window that is never exposed only gives a warning.
HelpWindow* TestHelpPrinting::openHelp()
{
    windows().showHelp();
    HelpWindow* help = windows().existingHelp();
    if (help == nullptr) {
        qFatal("Help made no Help window");
    }
    if (!QTest::qWaitForWindowExposed(help)) {
        qWarning("the help window was not exposed");
    }
    return help;
}

void TestHelpPrinting::choosePdf(std::function<void(QPrinter&)> setup)
{
    // The dialog records whether Help existed at that moment and sends the output to m_pdf as a
    // PDF. setup runs after that, so it can change the page layout, and returning true accepts the
    // dialog.
    m_printDialog = [this, setup](QPrinter& printer) {
        ++m_dialogs;
        m_helpExistedAtDialog = windows().existingHelp() != nullptr;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        if (setup) {
            setup(printer);
        }
        return true;
    };
}

void TestHelpPrinting::cancelDialog()
{
    m_printDialog = [this](QPrinter& printer) {
        ++m_dialogs;
        // Whatever the printer was set to, a cancelled dialog must not lead to a print.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return false;
    };
}

QStringList TestHelpPrinting::printedPages()
{
    // No file means nothing was printed, which gives an empty list.
    if (!QFile::exists(m_pdf)) {
        return {};
    }
    const QStringList pages = pdfPageTexts(m_pdf);
    // Checks one tool against the other. For example, a failed pdftotext gives 0 pages while
    // pdfinfo reports 1, so no pages are returned.
    if (pdfPageCount(m_pdf) != pages.size()) {
        qWarning("pdfinfo and pdftotext disagree on the number of pages");
        return {};
    }
    return pages;
}

// Runs a print and returns the stamp of the minute it ended in; *before gets the one it started in.
QString TestHelpPrinting::stampsAround(const std::function<void()>& print, QString* before)
{
    *before = HelpPrinting::dateStamp(QDateTime::currentDateTime()).simplified();
    // A print can run across a minute boundary, so callers accept a footer with either stamp.
    print();
    return HelpPrinting::dateStamp(QDateTime::currentDateTime()).simplified();
}

void TestHelpPrinting::helpTextIsTheQuotedTextWithCredits()
{
    const QString text = openHelp()->textArea()->toPlainText();
    QCOMPARE(text, HelpWindow::helpText());

    // Split on blank lines, the text must give the five quoted paragraphs and then two one-line
    // credit paragraphs.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 7);
    QCOMPARE(paragraphs.mid(0, 5), quotedParagraphs);
    for (const QString& credit : paragraphs.mid(5)) {
        QVERIFY2(!credit.trimmed().isEmpty() && !credit.contains(QLatin1Char('\n')), qPrintable(credit));
    }
    QVERIFY2(paragraphs[5].contains(QStringLiteral("word list")), qPrintable(paragraphs[5]));
    QVERIFY2(paragraphs[6].contains(QStringLiteral("icon")), qPrintable(paragraphs[6]));
    // A trailing newline or space would make a blank or padded paragraph after the credits.
    QVERIFY2(!text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char(' ')), "nothing follows the credits");
}

void TestHelpPrinting::layoutMatchesTheWindowTable()
{
    // The window as it is made, before the application gives it its menu bar.
    HelpWindow window;
    // Built directly rather than through the application, so no menu bar changes its size yet.
    HelpWindow* help = &window;
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), QString("Help"));
    QCOMPARE(help->centralWidget()->size(), QSize(400, 300));
    QCOMPARE(help->size(), QSize(400, 300));
    // Equal minimum and maximum sizes make the window fixed in size.
    QCOMPARE(help->minimumSize(), help->maximumSize());

    const Qt::WindowFlags flags = help->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    auto* text = child<QPlainTextEdit>(help, "HelpText");
    QCOMPARE(help->textArea(), text);
    QCOMPARE(text->parentWidget(), help->centralWidget());
    // The text area is inset 20 pixels on every side: 20 + 360 + 20 = 400 and 20 + 260 + 20 = 300.
    QCOMPARE(text->geometry(), QRect(20, 20, 360, 260));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(text->frameShape() != QFrame::NoFrame);
    QVERIFY(!text->isReadOnly());
    QVERIFY(text->tabChangesFocus());
    QCOMPARE(text->font(), QApplication::font());
    QCOMPARE(text->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QCOMPARE(text->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
}

void TestHelpPrinting::menuBarKeepsTheContentArea()
{
    // The menu bar that the application gives the window goes above the content, not over the text.
    HelpWindow* help = openHelp();
    auto* menus = help->findChild<QMenuBar*>(QStringLiteral("HelpMenuBar"));
    QVERIFY2(menus != nullptr, "the Help window has no menu bar of its own");
    QCOMPARE(help->menuBar(), menus);
    QVERIFY(menus->isVisible());
    // QTRY waits for the window to grow, since the menu bar's height may be added after the window
    // is shown.
    QTRY_VERIFY(help->height() > 300);
    QCOMPARE(help->centralWidget()->size(), QSize(400, 300));
    QCOMPARE(help->width(), 400);
    // The content starts below the menu bar, so the bar takes extra height and does not cover the
    // text.
    QVERIFY(help->centralWidget()->y() >= menus->height());
    QCOMPARE(help->textArea()->geometry(), QRect(20, 20, 360, 260));
}

void TestHelpPrinting::typedTextIsKeptButTabIsNot()
{
    auto* text = openHelp()->textArea();
    text->setFocus();
    text->selectAll();
    // With all text selected, typing replaces the help text.
    QTest::keyClicks(text, QStringLiteral("Bonjour"));
    // tabChangesFocus makes Tab move the focus instead of inserting a tab character. keyClicks
    // still sends the next keys to the widget, so the result has no tab in it.
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClicks(text, QStringLiteral(" tout"));
    QCOMPARE(text->toPlainText(), QString("Bonjour tout"));
}

void TestHelpPrinting::newWindowStartsWithTheHelpText()
{
    HelpWindow* help = openHelp();
    help->textArea()->setPlainText(QStringLiteral("changed"));
    // A QPointer becomes null when the window is deleted, which shows that closing destroys the
    // window rather than hiding it.
    QPointer<HelpWindow> closed = help;
    QVERIFY(help->close());
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(openHelp()->textArea()->toPlainText(), HelpWindow::helpText());
}

void TestHelpPrinting::selectionShowsOnlyWithFocus()
{
    HelpWindow* help = openHelp();
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto* text = help->textArea();
    text->selectAll();
    // The selection counts as shown when any pixel of the viewport is exactly this active
    // Highlight color.
    const QColor highlight = text->palette().color(QPalette::Active, QPalette::Highlight);
    const auto showsHighlight = [&] {
        const QImage image = text->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == highlight) {
                    return true;
                }
            }
        }
        return false;
    };

    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    QVERIFY2(showsHighlight(), "the selection shows while the text area has the focus");
    text->clearFocus();
    QTRY_VERIFY(!text->hasFocus());
    // The check after this one proves the selection is kept, so the missing highlight comes only
    // from the loss of focus.
    QVERIFY2(!showsHighlight(), "the selection is hidden without the focus");
    QVERIFY(text->textCursor().hasSelection());
}

void TestHelpPrinting::dateStamp_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("stamp");
    // The stamp is the time, then a comma, then the date in the locale's short format. Seconds are
    // dropped, so 15:07:42 prints as 15:07.
    QTest::addRow("german") << QLocale(QLocale::German, QLocale::Germany)
                            << QDateTime(QDate(2024, 6, 9), QTime(15, 7, 42)) << "15:07, 09.06.24";
    QTest::addRow("german_midnight") << QLocale(QLocale::German, QLocale::Germany)
                                     << QDateTime(QDate(1999, 12, 31), QTime(0, 0)) << "00:00, 31.12.99";
    QTest::addRow("french") << QLocale(QLocale::French, QLocale::France) << QDateTime(QDate(2024, 1, 2), QTime(9, 5))
                            << "09:05, 02/01/2024";
}

void TestHelpPrinting::dateStamp()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, when);
    QFETCH(QString, stamp);
    QCOMPARE(HelpPrinting::dateStamp(when, locale), stamp);
}

void TestHelpPrinting::pageBlocks_data()
{
    // Pages are counted in lines of the body font, whatever its height on this system.
    const auto document = HelpPrinting::layOut(QStringLiteral("x"));
    // perPage is the body height divided by the height of a one-line document, cut down to a whole
    // number. Each case below is built around that count.
    const int perPage = int(HelpPrinting::bodyHeight / document->size().height());
    QVERIFY(perPage > 40);

    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pages");
    QTest::addRow("empty") << QString() << 1;
    QTest::addRow("one_line") << QStringLiteral("one line") << 1;
    // perPage lines exactly fill one page, and one more line moves onto a second page.
    QTest::addRow("exactly_one_page") << numberedLines(perPage) << 1;
    QTest::addRow("one_line_over") << numberedLines(perPage + 1) << 2;
    QTest::addRow("exactly_two_pages") << numberedLines(2 * perPage) << 2;
    QTest::addRow("three_pages") << numberedLines(2 * perPage + 1) << 3;
    // perPage newlines make perPage + 1 empty lines, one more than a page holds, so they take two
    // pages.
    QTest::addRow("empty_lines_count") << QString(perPage, QLatin1Char('\n')) << 2;
    // A line holds fewer than 83 characters of a font 6 points wide.
    QTest::addRow("wrapped_paragraph") << QString(perPage * 2 * 83, QLatin1Char('w')) << 3;
    // Each group of 21 "mot " is 84 characters, more than a line holds, so the words also wrap to
    // more than two pages.
    QTest::addRow("wrapped_words") << QStringLiteral("mot ").repeated(perPage * 2 * 21) << 3;
    QTest::addRow("help_text") << HelpWindow::helpText() << 1;
}

void TestHelpPrinting::pageBlocks()
{
    QFETCH(QString, text);
    QFETCH(int, pages);
    const auto document = HelpPrinting::layOut(text);
    const QList<HelpPrinting::PageBlock> blocks = HelpPrinting::pageBlocks(*document);
    QCOMPARE(blocks.size(), pages);

    // The blocks follow each other without a gap or an overlap and cover the whole text.
    QCOMPARE(blocks.first().top, 0.0);
    for (int i = 0; i < blocks.size(); ++i) {
        QVERIFY2(blocks[i].height > 0 && blocks[i].height <= HelpPrinting::bodyHeight, qPrintable(QString::number(i)));
        if (i > 0) {
            QCOMPARE(blocks[i].top, blocks[i - 1].top + blocks[i - 1].height);
        }
    }
    QCOMPARE(blocks.last().top + blocks.last().height, document->size().height());
}

void TestHelpPrinting::linesWrapToTheBodyWidth()
{
    // The 300 m's make one word with no space to break at, so the width limit is also checked
    // where a line must break inside a word.
    const auto document = HelpPrinting::layOut(HelpWindow::helpText() + QStringLiteral("\n\n") + QString(300, 'm'));
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            QVERIFY(block.layout()->lineAt(i).naturalTextWidth() <= HelpPrinting::bodyWidth);
            ++lines;
        }
    }
    // Paragraph 2 alone is more than a thousand characters of a 6 point wide font.
    QVERIFY2(lines > 20, qPrintable(QString::number(lines)));
    // QFontInfo reports the font actually matched, not the one asked for.
    const QFontInfo body(HelpPrinting::bodyFont());
    QVERIFY(body.fixedPitch());
    QVERIFY(body.bold());
}

void TestHelpPrinting::helpTextPrintsOnOnePage()
{
    openHelp();
    choosePdf();
    QString before;
    // The print runs while the Help window shows the unchanged help text.
    const QString after = stampsAround([this] { printHelp(); }, &before);

    QCOMPARE(m_dialogs, 1);
    const QStringList pages = printedPages();
    QCOMPARE(pages.size(), 1);
    QVERIFY2(footerLine(pages[0]) == "page 1 " + before || footerLine(pages[0]) == "page 1 " + after,
             qPrintable(footerLine(pages[0])));
    const QString body = bodyOf(pages[0]).simplified();
    QVERIFY2(body.startsWith(QStringLiteral("Tavelo was developed to be a fun way")), qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("sound setting are saved between sessions.")), qPrintable(body));
    // Section -1 on blank lines is the last credit paragraph, so the page ends with it.
    QVERIFY2(body.endsWith(HelpWindow::helpText().section(QStringLiteral("\n\n"), -1).simplified()), qPrintable(body));
    // "page " appears only once, in the footer.
    QCOMPARE(pages[0].count(QStringLiteral("page ")), 1);
}

void TestHelpPrinting::threePagesCarryTheirFootersAndEveryLineOnce()
{
    const QString text = numberedLines(150);
    // 150 lines is checked to make three blocks before printing, so the printed page count means
    // something.
    QCOMPARE(HelpPrinting::pageBlocks(*HelpPrinting::layOut(text)).size(), 3);

    openHelp()->textArea()->setPlainText(text);
    choosePdf();
    QString before;
    const QString after = stampsAround([this] { printHelp(); }, &before);

    const QStringList pages = printedPages();
    QCOMPARE(pages.size(), 3);
    // Fields are split on spaces, and section 2 returns everything from the third field on, so a
    // stamp with its own space, like "09:05, 02/01/2024", stays whole.
    const QString stamp = footerLine(pages[0]).section(QLatin1Char(' '), 2);
    QVERIFY2(stamp == before || stamp == after, qPrintable(stamp));
    QStringList printedLines;
    QList<int> linesPerPage;
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(footerLine(pages[i]), QStringLiteral("page %1 %2").arg(i + 1).arg(stamp));
        QCOMPARE(pages[i].count(QStringLiteral("page ")), 1);
        const QStringList lines = bodyOf(pages[i]).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        linesPerPage.append(lines.size());
        for (const QString& line : lines) {
            printedLines.append(line.trimmed());
        }
    }
    // The trimmed lines of all pages in order must equal the text, so no line is lost or repeated
    // at a page break.
    QCOMPARE(printedLines, text.split(QLatin1Char('\n')));
    // Full pages hold as many whole lines as fit in the block.
    const int perPage = int(HelpPrinting::bodyHeight / HelpPrinting::layOut(QStringLiteral("x"))->size().height());
    // For example, with perPage 60 the pages hold 60, 60 and 30 lines.
    QCOMPARE(linesPerPage, (QList<int>{perPage, perPage, 150 - 2 * perPage}));
}

void TestHelpPrinting::emptyTextPrintsOnlyTheFooter()
{
    openHelp()->textArea()->clear();
    choosePdf();
    QString before;
    const QString after = stampsAround([this] { printHelp(); }, &before);

    const QStringList pages = printedPages();
    QCOMPARE(pages.size(), 1);
    // Once trimmed, the page has no newline left, so only the footer line was printed.
    QCOMPARE(pages[0].trimmed().count(QLatin1Char('\n')), 0);
    QVERIFY2(footerLine(pages[0]) == "page 1 " + before || footerLine(pages[0]) == "page 1 " + after,
             qPrintable(pages[0]));
}

void TestHelpPrinting::pageLayoutIsInPointsFromTheDrawingArea()
{
    openHelp()->textArea()->setPlainText(HelpWindow::helpText() + QStringLiteral("\n\nlast"));
    // The PDF writer uses the Letter layout with 36 point margins.
    choosePdf(useLetterWithDesignArea);
    printHelp();

    const QList<PdfPage> pages = pdfWords(m_pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].size, QSizeF(612, 792));
    const QList<PdfWord>& words = pages[0].words;
    QVERIFY(words.size() > 100);

    // The drawing area starts at 36, 36 on this paper: the body at 72, 72, the footer's baseline at 756.
    const PdfWord& first = words.first();
    QCOMPARE(first.text, QString("Tavelo"));
    QVERIFY2(qAbs(first.box.left() - 72) < 1, qPrintable(QString::number(first.box.left())));
    QVERIFY2(qAbs(first.box.top() - 72) < 2.5, qPrintable(QString::number(first.box.top())));
    qreal right = 0;
    qreal bodyBottom = 0;
    // The loop stops at the first "page", which is the footer. The body text holds no word "page",
    // so the loop sees only body words.
    for (const PdfWord& word : words.mid(0, words.size() - 1)) {
        if (word.text == QLatin1String("page")) {
            break;
        }
        right = qMax(right, word.box.right());
        bodyBottom = qMax(bodyBottom, word.box.bottom());
    }
    // The text block is 492 points wide from x 72, so no word may end past 564, allowing 0.5
    // points of rounding.
    QVERIFY2(right <= 72 + 492 + 0.5, qPrintable(QString::number(right)));
    QVERIFY2(right > 72 + 492 - 20, "long paragraphs use the width of the text block");
    // 72 + 672 = 744 is where the body's block ends. No word may reach below it, which keeps the
    // body above the footer's baseline at 756.
    QVERIFY(bodyBottom < 72 + 672);

    const auto footer = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "page"; });
    QVERIFY(footer != words.end());
    QVERIFY2(qAbs(footer->box.left() - 76) < 1, qPrintable(QString::number(footer->box.left())));
    // A 10 point Arial line reaches about 9 points above its baseline and 2 below it.
    QVERIFY2(footer->box.bottom() > 756 && footer->box.bottom() < 759,
             qPrintable(QString::number(footer->box.bottom())));
    QVERIFY2(footer->box.height() < 13, "the footer is 10 points high");
    // The footer reads "page", the page number, then the stamp, so two words after "page" is the
    // stamp's first word.
    const PdfWord& stamp = *(footer + 2);
    QVERIFY2(qAbs(stamp.box.left() - 136) < 1, qPrintable(stamp.text + " " + QString::number(stamp.box.left())));
    QCOMPARE(stamp.box.bottom(), footer->box.bottom());
    QCOMPARE((footer + 1)->text, QString("1"));
}

void TestHelpPrinting::smallPaperShrinksTheDesignArea()
{
    openHelp()->textArea()->setPlainText(numberedLines(40));
    // A6 with 10 point margins is smaller than the design area, so the print must shrink to fit.
    choosePdf([](QPrinter& printer) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Point));
    });
    printHelp();

    const QList<PdfPage> pages = pdfWords(m_pdf);
    QCOMPARE(pages.size(), 1);
    // The drawing area is the paper less 10 points on each side. Every word box must lie within
    // it, allowing 0.5 points of rounding.
    const QRectF area(QPointF(10, 10), pages[0].size - QSizeF(20, 20));
    QVERIFY(!pages[0].words.isEmpty());
    for (const PdfWord& word : pages[0].words) {
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box), qPrintable(word.text));
    }
    QCOMPARE(pages[0].words.last().text.isEmpty(), false);
    QVERIFY(
        std::any_of(pages[0].words.begin(), pages[0].words.end(), [](const PdfWord& w) { return w.text == "line"; }));
    QVERIFY(
        std::any_of(pages[0].words.begin(), pages[0].words.end(), [](const PdfWord& w) { return w.text == "page"; }));
}

void TestHelpPrinting::cancellingPrintsNothingAndClosesHelp_data()
{
    QTest::addColumn<bool>("helpOpen");
    QTest::addRow("help_open") << true;
    QTest::addRow("help_closed") << false;
}

// Whether or not Help was open, a cancelled dialog prints nothing, and the Help window ends up
// gone.
void TestHelpPrinting::cancellingPrintsNothingAndClosesHelp()
{
    QFETCH(bool, helpOpen);
    if (helpOpen) {
        openHelp();
    }
    cancelDialog();
    printHelp();

    QCOMPARE(m_dialogs, 1);
    QVERIFY(!QFile::exists(m_pdf));
    // A window still there at this point must at least be hidden. QTRY then waits for it to be
    // deleted.
    if (HelpWindow* closing = windows().existingHelp()) {
        QVERIFY(!closing->isVisible());
    }
    QTRY_VERIFY(windows().existingHelp() == nullptr);
}

void TestHelpPrinting::printingWithHelpClosedOpensAndClosesIt()
{
    // Counts Show events of Help windows anywhere in the application, because it is installed on
    // qApp for the length of the print.
    struct ShowWatcher : QObject
    {
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<HelpWindow*>(object) != nullptr) {
                ++shown;
            }
            return false;
        }
        int shown = 0;
    } watcher;
    qApp->installEventFilter(&watcher);

    QVERIFY(windows().existingHelp() == nullptr);
    choosePdf();
    printHelp();
    qApp->removeEventFilter(&watcher);

    // Together with a single Show, this means the window was opened only after the dialog was
    // accepted, then closed again.
    QVERIFY2(!m_helpExistedAtDialog, "the window is opened for the print, after the dialog");
    QCOMPARE(watcher.shown, 1);
    QTRY_VERIFY(windows().existingHelp() == nullptr);
    const QStringList pages = printedPages();
    QCOMPARE(pages.size(), 1);
    QVERIFY2(bodyOf(pages[0]).simplified().startsWith(quotedParagraphs[0].simplified()), qPrintable(pages[0]));
}

void TestHelpPrinting::typedTextIsWhatGetsPrinted()
{
    auto* text = openHelp()->textArea();
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Mes notes"));
    // Return splits the typed text into the two lines checked below.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("le chat"));
    choosePdf();
    printHelp();

    // The open window's edited text, not the built-in help text, is what gets printed.
    QVERIFY(m_helpExistedAtDialog);
    const QStringList pages = printedPages();
    QCOMPARE(pages.size(), 1);
    const QStringList lines = bodyOf(pages[0]).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].trimmed(), QString("Mes notes"));
    QCOMPARE(lines[1].trimmed(), QString("le chat"));
    QTRY_VERIFY(windows().existingHelp() == nullptr);

    // The changes went with the window.
    QCOMPARE(openHelp()->textArea()->toPlainText(), HelpWindow::helpText());
}

void TestHelpPrinting::printHelpFromTheHelpWindow()
{
    // printHelpFromFront is called with Help as the active window. A cancel must still close Help,
    // and an accepted print gives one page.
    QPointer<HelpWindow> help = openHelp();
    QVERIFY(QTest::qWaitForWindowActive(help));
    cancelDialog();
    windows().printHelpFromFront();
    QCOMPARE(m_dialogs, 1);
    QTRY_VERIFY(help.isNull());
    QVERIFY(!QFile::exists(m_pdf));

    help = openHelp();
    QVERIFY(QTest::qWaitForWindowActive(help));
    choosePdf();
    windows().printHelpFromFront();
    QTRY_VERIFY(help.isNull());
    QCOMPARE(printedPages().size(), 1);
    // The count carries over from the cancelled first dialog, so the second print brings it to 2.
    QCOMPARE(m_dialogs, 2);
}

QTEST_MAIN(TestHelpPrinting)
#include "test_helpprinting.moc"
