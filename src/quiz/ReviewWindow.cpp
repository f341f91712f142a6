/*
 * Builds a fixed-size window that lists the wrongly answered questions of a TestResult, one table
 * row each, and turns the player's requests into signals: sayRequested with a row's French,
 * practiseRequested with all the missed pairs. The constructor runs buildControls before fillList
 * and showState, because both use the widgets it creates. m_mistakes keeps one pair per table row,
 * in the same order, so a table row index picks its word directly. setSayAvailable reruns
 * showState, which switches between the table and the no-mistakes label and enables the buttons.
 */
#include "quiz/ReviewWindow.h"

#include "widgets/DefaultButton.h"
#include "widgets/Keyboard.h"
#include "widgets/Layout.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using Layout::place;

namespace {

// The order matches the header labels set in buildControls; columnCount, the last enumerator, is
// 3, the number of columns.
enum Column { FrenchColumn, RightColumn, GivenColumn, columnCount };

} // namespace

ReviewWindow::ReviewWindow(const TestResult& result, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
    , m_sayTooltip(QStringLiteral("Saying words aloud is not available."))
{
    setObjectName(QStringLiteral("ReviewWindow"));
    setWindowTitle(QStringLiteral("Review Last Test"));
    // The size fits the fixed geometries below: 420-wide widgets at x 20 leave the same 20 pixels
    // on the right of 460.
    setFixedSize(460, 298);
    buildControls();
    fillList(result);
    showState();
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::buildControls()
{
    const QFont plain = Layout::arial(font(), false, 12);
    const QFont bold = Layout::arial(font(), true, 12);

    // Created in the window's keyboard tab order: the list, Say It, Practise These, Close.
    m_caption = place<QLabel>(this, "Caption", {20, 14, 420, 20});
    m_caption->setText(QStringLiteral("The questions you answered wrongly:"));
    m_caption->setFont(bold);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_mistakeList = place<QTableWidget>(this, "MistakeList", {20, 40, 420, 200});
    m_mistakeList->setFont(plain);
    m_mistakeList->setAccessibleName(QStringLiteral("Mistakes of the last test"));
    m_mistakeList->setColumnCount(columnCount);
    m_mistakeList->setHorizontalHeaderLabels(
        {QStringLiteral("French"), QStringLiteral("Right answer"), QStringLiteral("Your answer")});
    m_mistakeList->verticalHeader()->hide();
    m_mistakeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mistakeList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mistakeList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mistakeList->setWordWrap(false);
    m_mistakeList->setCornerButtonEnabled(false);
    m_mistakeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the buttons rather than from cell to cell.
    m_mistakeList->setTabKeyNavigation(false);
    QHeaderView* heading = m_mistakeList->horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setSectionResizeMode(QHeaderView::Stretch);
    // The filter lets eventFilter take Return, Enter and Space before the table handles them
    // itself.
    m_mistakeList->installEventFilter(this);
    connect(m_mistakeList, &QAbstractItemView::doubleClicked, this, &ReviewWindow::sayCurrentRow);
    m_caption->setBuddy(m_mistakeList);

    // Same rectangle as the table; showState makes exactly one of the two visible.
    m_noMistakes = place<QLabel>(this, "NoMistakes", {20, 40, 420, 200});
    m_noMistakes->setText(QStringLiteral("No mistakes in this test \u2014 well done!"));
    m_noMistakes->setFont(bold);
    m_noMistakes->setAlignment(Qt::AlignCenter);

    const auto button = [&](const char* name, QRect geometry, const QString& caption, auto action) {
        QPushButton* widget = Layout::pushButton(this, name, geometry, caption, this, action);
        widget->setFont(bold);
        return widget;
    };
    m_sayIt = button("SayIt", {20, 256, 100, 22}, QStringLiteral("Say It"), &ReviewWindow::sayCurrentRow);
    m_sayIt->setAccessibleName(QStringLiteral("Say the French of the selected row"));
    m_practise =
        button("PractiseThese", {135, 256, 130, 22}, QStringLiteral("Practise These"), &ReviewWindow::practise);
    m_practise->setAccessibleName(QStringLiteral("Practise the missed words"));
    m_close = button("CloseWindow", {340, 256, 100, 22}, QStringLiteral("Close"), &QWidget::close);
}

void ReviewWindow::fillList(const TestResult& result)
{
    for (const AskedQuestion& question : result.questions) {
        if (question.right) {
            continue;
        }
        // Rows are only appended, so table row i and m_mistakes[i] are the same question: with
        // answers right, wrong, wrong, the two wrong ones become rows 0 and 1.
        const int row = m_mistakeList->rowCount();
        m_mistakeList->insertRow(row);
        m_mistakeList->setItem(row, FrenchColumn, new QTableWidgetItem(question.french));
        m_mistakeList->setItem(row, RightColumn, new QTableWidgetItem(question.answer));
        m_mistakeList->setItem(row, GivenColumn, new QTableWidgetItem(question.given));
        // Stored as right English first, then French, the pair order mistakes() describes.
        m_mistakes.append({question.answer, question.french});
    }
    if (!m_mistakes.isEmpty()) {
        // A first row is current from the start, so Say It and the keys have a row to act on.
        m_mistakeList->setCurrentCell(0, FrenchColumn);
    }
}

void ReviewWindow::setSayAvailable(bool available, const QString& tooltip)
{
    m_sayAvailable = available;
    m_sayTooltip = tooltip;
    showState();
}

void ReviewWindow::showState()
{
    const bool anyMistake = !m_mistakes.isEmpty();
    m_caption->setVisible(anyMistake);
    m_mistakeList->setVisible(anyMistake);
    m_noMistakes->setVisible(!anyMistake);
    // Say It needs a row and speech: with mistakes but m_sayAvailable still at its default false,
    // it stays disabled and its tooltip gives the reason.
    m_sayIt->setEnabled(anyMistake && m_sayAvailable);
    m_sayIt->setToolTip(m_sayTooltip);
    m_sayIt->setAccessibleDescription(m_sayTooltip);
    m_practise->setEnabled(anyMistake);
}

void ReviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The player can read down the list, and hear a row, at once; with nothing to list, Close waits.
    if (m_mistakes.isEmpty()) {
        m_close->setFocus();
        return;
    }
    m_mistakeList->setFocus();
    // With no current row, for instance after the selection was cleared, the first row is made
    // current again so keys act at once.
    if (m_mistakeList->currentRow() < 0) {
        m_mistakeList->setCurrentCell(0, FrenchColumn);
    }
}

// Return, Enter and Space on a row say its French.
bool ReviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mistakeList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool say = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // Keypad Enter carries KeypadModifier, which is masked out so it counts as plain; with
        // Shift, Ctrl or Alt held the key goes on to the table.
        if (say && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            sayCurrentRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReviewWindow::keyPressEvent(QKeyEvent* event)
{
    // Return first goes to the default button, then Escape may close; only a key neither takes
    // reaches the base handler.
    if (!DefaultButton::pressOnReturn(this, event) && !Keyboard::closeOnEscape(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

void ReviewWindow::sayCurrentRow()
{
    const int row = m_mistakeList->currentRow();
    // Double-click and the keys reach here even while speech is unavailable, and the row must
    // index m_mistakes.
    if (!m_sayAvailable || row < 0 || row >= m_mistakes.size()) {
        return;
    }
    emit sayRequested(m_mistakes[row].french);
}

void ReviewWindow::practise()
{
    // The button is disabled with no mistakes, but the slot still refuses an empty list.
    if (!m_mistakes.isEmpty()) {
        emit practiseRequested(m_mistakes);
    }
}
