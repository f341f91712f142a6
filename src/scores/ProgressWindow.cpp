/*
 * Builds the fixed-size Progress window and fills it from a TestHistory: refresh turns the records
 * into chart points, a summary line and a table of the most missed words. refresh runs once in the
 * constructor and again on each TestHistory::changed, so the window follows the history while
 * open. m_words is rebuilt alongside the table rows, and is what Practise These emits. With no
 * records, one note replaces all other controls, and focus is moved so it never stays on a hidden
 * or disabled control.
 */
#include "scores/ProgressWindow.h"

#include "common/HistoryFile.h"
#include "scores/PointsChart.h"
#include "scores/TestHistory.h"
#include "widgets/DefaultButton.h"
#include "widgets/Keyboard.h"
#include "widgets/Layout.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

using Layout::place;

namespace {

// Used both for the table's row height and, plus two pixels, for its header.
constexpr int rowHeight = 18;

// The items can be selected but not edited, and text is always centred vertically.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

ProgressWindow::ProgressWindow(TestHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_history(history)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(600, 530);
    buildControls();
    refresh();
    // Connected only after the first refresh, so a load started by that refresh's records() call
    // cannot run refresh again from inside itself.
    connect(&m_history, &TestHistory::changed, this, &ProgressWindow::refresh);
}

void ProgressWindow::buildControls()
{
    m_chart = place<PointsChart>(this, "PointsChart", {20, 20, 560, 200});

    // In place of everything else while there is nothing to show.
    m_emptyNote = place<QLabel>(this, "EmptyNote", {60, 20, 480, 440});
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setFont(Layout::arial(font(), false, 14));
    // It takes the keyboard when it is all there is, so a screen reader reads it as the window opens.
    m_emptyNote->setFocusPolicy(Qt::StrongFocus);

    m_summary = place<QLabel>(this, "Summary", {20, 230, 560, 20});
    m_summary->setFont(Layout::arial(font(), true, 12));
    m_summary->setAccessibleName(QStringLiteral("Tests and Average"));

    m_missedHeading = place<QLabel>(this, "MissedHeading", {20, 258, 560, 18});
    m_missedHeading->setFont(Layout::arial(font(), false, 12));

    // Its height of 0 is replaced by the fixed height computed below.
    m_missedWords = place<QTableWidget>(this, "MissedWords", {20, 278, 560, 0});
    m_missedWords->setAccessibleName(QStringLiteral("Words Missed Most Often"));
    m_missedWords->setColumnCount(3);
    m_missedWords->setHorizontalHeaderLabels({QStringLiteral("French"), QStringLiteral("Missed"), QStringLiteral("Asked")});
    m_missedWords->verticalHeader()->hide();
    m_missedWords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_missedWords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_missedWords->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_missedWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_missedWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_missedWords->setWordWrap(false);
    m_missedWords->setCornerButtonEnabled(false);
    // Tab moves on to Practise These rather than from cell to cell.
    m_missedWords->setTabKeyNavigation(false);
    QHeaderView* heading = m_missedWords->horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setFixedHeight(rowHeight + 2);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    m_missedWords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_missedWords->verticalHeader()->setMinimumSectionSize(1);
    m_missedWords->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Heading and ten rows fit exactly, so no row is ever hidden.
    const int frame = 2 * m_missedWords->frameWidth();
    // Example: with a frame 1 pixel wide, 20 for the header plus 10 rows of 18 plus 2 makes 202
    // pixels.
    m_missedWords->setFixedHeight(heading->height() + listedWords * rowHeight + frame);
    const int inside = m_missedWords->width() - frame;
    m_missedWords->setColumnWidth(1, 90);
    m_missedWords->setColumnWidth(2, 90);
    // The French column takes what the two 90-pixel columns leave; with that 1-pixel frame, 558 -
    // 180 = 378.
    m_missedWords->setColumnWidth(0, inside - 180);
    // The heading's "&Words" mnemonic sends the keyboard to the table through this buddy.
    m_missedHeading->setBuddy(m_missedWords);

    m_practise = Layout::pushButton(this, "PractiseThese", {450, 490, 130, 24}, QStringLiteral("Practise These"),
                                    this, [this] {
                                        // Also guarded here, as the button is only disabled when
                                        // the list is empty.
                                        if (!m_words.isEmpty()) {
                                            emit practiseRequested(m_words);
                                        }
                                    });
    m_practise->setAccessibleName(QStringLiteral("Practise These"));
    m_practise->setFont(Layout::arial(font(), true, 12));

    // The empty note comes first, since it is the only control shown when there are no records.
    setTabOrder(m_emptyNote, m_chart);
    setTabOrder(m_chart, m_missedWords);
    setTabOrder(m_missedWords, m_practise);
}

void ProgressWindow::refresh()
{
    const QList<HistoryFile::Record>& records = m_history.records();
    const bool empty = records.isEmpty();

    QList<PointsChart::Test> tests;
    tests.reserve(records.size());
    for (const HistoryFile::Record& record : records) {
        tests.append({record.when, record.points});
    }
    // The chart is always given the tests, even when it is hidden, so its data and description
    // stay current.
    m_chart->setTests(std::move(tests));

    // A history that could not be read leaves no records, so this note is shown in place of the
    // empty-history text, naming the file and the reason.
    if (!m_history.readProblem().isEmpty()) {
        m_emptyNote->setText(QStringLiteral("Your history of tests could not be read, so there is nothing to show "
                                            "here. Tavelo leaves the file \"%1\" as it is.\n\n%2")
                                 .arg(QDir::toNativeSeparators(TestHistory::filePath()), m_history.readProblem()));
    } else {
        m_emptyNote->setText(QStringLiteral("Nothing to show yet. Once you finish a test (Start Test in the main "
                                            "window, then twenty answers), its points appear here on a chart, with "
                                            "the words you missed most often, ready to practise."));
    }
    // The text doubles as the accessible name so a screen reader reads the whole note when it
    // takes focus.
    m_emptyNote->setAccessibleName(m_emptyNote->text());
    m_emptyNote->setVisible(empty);
    m_chart->setVisible(!empty);
    m_summary->setVisible(!empty);
    m_missedHeading->setVisible(!empty);
    m_missedWords->setVisible(!empty);

    // Example: with 4 records the summary reads "Average of the last 4"; from 10 on it stays at
    // 10.
    const qsizetype averaged = std::min(records.size(), qsizetype(averagedTests));
    QString summary = QStringLiteral("Tests: %1    Average of the last %2: %3")
                          .arg(records.size())
                          .arg(averaged)
                          .arg(QLocale().toString(HistoryFile::averageOfLast(records, averagedTests), 'f', 1));
    if (const int skipped = m_history.skippedLines(); skipped > 0) {
        // Adds an "s" for any count but one: "1 line", "3 lines".
        summary += QStringLiteral("    (%1 line%2 of the file passed over)").arg(skipped).arg(skipped == 1 ? "" : "s");
    }
    m_summary->setText(summary);

    const QList<HistoryFile::MissedWord> missed = HistoryFile::mostMissed(records, listedWords);
    // Cleared and refilled in step with the table, so m_words always matches the rows, most missed
    // first.
    m_words.clear();
    m_missedWords->setRowCount(int(missed.size()));
    for (int row = 0; row < missed.size(); ++row) {
        const HistoryFile::MissedWord& word = missed[row];
        m_words.append(word.french);
        m_missedWords->setItem(row, 0, cell(word.french, Qt::AlignLeft));
        m_missedWords->setItem(row, 1, cell(QString::number(word.missed), Qt::AlignCenter));
        m_missedWords->setItem(row, 2, cell(QString::number(word.asked), Qt::AlignCenter));
    }
    // Only visible when there are records, so this text means every recorded answer was right.
    m_missedHeading->setText(missed.isEmpty() ? QStringLiteral("No word missed yet: every answer was right.")
                                              : QStringLiteral("&Words missed most often"));
    m_practise->setEnabled(!m_words.isEmpty());

    // The keyboard never stays on a control that went out of sight or out of use.
    QWidget* focused = focusWidget();
    // Example: once the last record goes, the table hides and focus moves to the note.
    if (focused != nullptr && (!focused->isVisibleTo(this) || !focused->isEnabled())) {
        firstFocus()->setFocus();
    }
}

// Practise These when there are words to practise, else the list of them; the note when there is no test.
QWidget* ProgressWindow::firstFocus() const
{
    // The note is then the only visible control.
    if (m_history.records().isEmpty()) {
        return m_emptyNote;
    }
    // The cast gives both branches of the conditional the same type.
    return m_practise->isEnabled() ? static_cast<QWidget*>(m_practise) : m_missedWords;
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // As it opens; a window brought back from the taskbar keeps the focus it had.
    if (!event->spontaneous()) {
        firstFocus()->setFocus();
    }
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // The key reaches QWidget only when both helpers return false, so Return and Escape can be
    // taken before it.
    if (!DefaultButton::pressOnReturn(this, event) && !Keyboard::closeOnEscape(this, event)) {
        QWidget::keyPressEvent(event);
    }
}
