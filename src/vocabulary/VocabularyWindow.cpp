#include "vocabulary/VocabularyWindow.h"

#include "widgets/DefaultButton.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/LastChance.h"
#include "widgets/Layout.h"
#include "widgets/OneLineField.h"
#include "widgets/TextCellDelegate.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

#include <optional>

using Layout::place;

namespace {

// The list is set up before it is given the rows: sizing a thousand rows one by one afterwards would cost
// start-up a few milliseconds.
QTableView* twoColumnList(QWidget* parent, const char* name, QRect geometry, QAbstractItemModel* model)
{
    auto* list = place<QTableView>(parent, name, geometry);
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setWordWrap(false);
    list->setShowGrid(false);
    // Tab moves on to the next control, as everywhere else in the window, rather than from cell to cell.
    list->setTabKeyNavigation(false);
    list->setModel(model);
    return list;
}

} // namespace

VocabularyWindow::VocabularyWindow(Vocabulary& vocabulary, QWidget* parent)
    : VocabularyWindow(vocabulary, Options(), parent)
{
}

VocabularyWindow::VocabularyWindow(Vocabulary& vocabulary, Options options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_vocabulary(vocabulary)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("VocabularyWindow"));
    setWindowTitle(QStringLiteral("Tavelo Maintenance"));
    setFixedSize(586, 446);
    buildControls();
    m_wordList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    showGroupedCount();
}

VocabularyWindow::~VocabularyWindow() = default;

void VocabularyWindow::buildControls()
{
    const QFont plain = Layout::arial(font(), false);
    const QFont bold = Layout::arial(font(), true);
    setFont(plain);

    const auto label = [&](const char* name, QRect geometry, const QString& text, Qt::Alignment alignment) {
        auto* widget = place<QLabel>(this, name, geometry);
        widget->setText(text);
        widget->setFont(bold);
        widget->setAlignment(alignment | Qt::AlignVCenter);
        return widget;
    };
    const auto button = [&](const char* name, QRect geometry, const QString& caption,
                            void (VocabularyWindow::*action)()) {
        QPushButton* widget = Layout::pushButton(this, name, geometry, caption, this, action);
        widget->setFont(bold);
        return widget;
    };

    // Created in the window's keyboard tab order.
    m_wordList = twoColumnList(this, "WordList", {18, 36, 550, 169}, m_vocabulary.model());
    m_wordList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wordList->setAccessibleName(QStringLiteral("Vocabulary"));
    m_wordList->setItemDelegate(new TextCellDelegate(m_wordList));
    connect(m_wordList, &QTableView::clicked, this, &VocabularyWindow::makeDeleteTheDefault);
    m_wordList->installEventFilter(this);

    label("RowCountCaption", {18, 226, 122, 20}, QStringLiteral("Number of rows:"), Qt::AlignRight);
    m_rowCount = label("RowCount", {149, 226, 65, 20}, QString(), Qt::AlignLeft);
    m_deleteRow = button("DeleteRow", {208, 327, 157, 20}, QStringLiteral("Delete Selected Row"),
                         &VocabularyWindow::deleteSelectedRow);
    m_addRow = button("AddRow", {34, 327, 104, 20}, QStringLiteral("Add Row"), &VocabularyWindow::addRow);

    m_newWord = place<QLineEdit>(this, "NewWord", {18, 288, 267, 22});
    OneLineField::keep(m_newWord);
    connect(m_newWord, &QLineEdit::textChanged, this, &VocabularyWindow::makeAddTheDefault);
    m_newTranslation = place<QLineEdit>(this, "NewTranslation", {287, 288, 281, 22});
    OneLineField::keep(m_newTranslation);

    auto* separator = place<QFrame>(this, "Separator", {18, 256, 550, 10});
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    // Each caption names its field, for screen readers too.
    label("NewWordCaption", {21, 266, 264, 20}, QStringLiteral("Word or Phrase"), Qt::AlignHCenter)
        ->setBuddy(m_newWord);
    label("NewTranslationCaption", {287, 266, 279, 20}, QStringLiteral("French Translation"), Qt::AlignHCenter)
        ->setBuddy(m_newTranslation);
    button("LoadFile", {34, 406, 80, 20}, QStringLiteral("Load File"), &VocabularyWindow::loadFile);
    button("SaveFile", {448, 406, 104, 20}, QStringLiteral("Save File"), &VocabularyWindow::saveFile);
    button("ClearTable", {448, 226, 96, 20}, QStringLiteral("Clear Table"), &VocabularyWindow::clearTable);

    button("UseDefaultList", {236, 226, 120, 20}, QStringLiteral("Use Default List"),
           &VocabularyWindow::useDefaultList);
    label("WordColumnCaption", {15, 16, 270, 20}, QStringLiteral("Word or Phrase"), Qt::AlignHCenter);
    label("TranslationColumnCaption", {287, 16, 265, 20}, QStringLiteral("French Translation"), Qt::AlignHCenter);
    button("CloseWindow", {448, 327, 104, 20}, QStringLiteral("Close Window"), &QWidget::hide);

    auto* characters = place<QLineEdit>(this, "UnusualCharacters", {115, 366, 362, 22});
    characters->setAccessibleName(QStringLiteral("Unusual characters"));
    characters->setReadOnly(true);
    characters->setAlignment(Qt::AlignCenter);
    characters->setText(QStringLiteral("Unusual characters (f/u/w copy/paste): ' â à ç ë ê è é ï ô œ û ù"));
}

// What it holds is put into the table before the table is written.
void VocabularyWindow::commitOpenEdit()
{
    const QModelIndex current = m_wordList->currentIndex();
    if (QWidget* editor = m_wordList->indexWidget(current)) {
        m_wordList->itemDelegateForIndex(current)->setModelData(editor, m_wordList->model(), current);
    }
}

// Shows the window modally and returns once the player has hidden it again.
void VocabularyWindow::editModally()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    connect(this, &VocabularyWindow::hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    setWindowModality(Qt::NonModal);
}

// The Delete key on the list deletes the selected row, as Delete Selected Row does. A cell's editor takes
// the key itself while it is open, so there it deletes text and never the row.
bool VocabularyWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_wordList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            deleteSelectedRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VocabularyWindow::keyPressEvent(QKeyEvent* event)
{
    if (!DefaultButton::pressOnReturn(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

void VocabularyWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closeAllowed) {
        // The window keeps the vocabulary for the whole run: a close from the window manager only hides it.
        event->ignore();
        hide();
        return;
    }
    // Quitting closes every open window, this one too, once the table has been saved.
    event->accept();
}

void VocabularyWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

void VocabularyWindow::addRow()
{
    if (!m_newWord->text().isEmpty()) {
        m_vocabulary.addRow(m_newWord->text(), m_newTranslation->text());
        showGroupedCount();
        m_newWord->clear();
        m_newTranslation->clear();
        m_newWord->setFocus();
        sortTable();
    }
    m_addRow->setDefault(false);
}

void VocabularyWindow::deleteSelectedRow()
{
    const int row = selectedRow();
    if (row >= 0) {
        m_vocabulary.removeRow(row);
        // The next row is not chosen for the player: every delete is a row they picked.
        m_wordList->selectionModel()->clear();
        showGroupedCount();
    }
    m_deleteRow->setDefault(false);
}

int VocabularyWindow::sortColumn() const
{
    return m_options.shiftKey() ? 1 : 0;
}

void VocabularyWindow::sortTable()
{
    m_vocabulary.sort(sortColumn());
}

void VocabularyWindow::clearTable()
{
    if (!confirmLastChance(this, QStringLiteral("Last chance - I'm going to clear the table!"))) {
        return;
    }
    m_vocabulary.clear();
    m_rowCount->setText(QStringLiteral("0"));
}

void VocabularyWindow::useDefaultList()
{
    m_vocabulary.useDefaultList();
    showPlainCount();
}

void VocabularyWindow::loadFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select a Text file"), fileDialogFolder());
    // A loaded file comes sorted already, in the order Sort Table gives. Otherwise the table is sorted as
    // it stands, unless the player gave up the load.
    const QPointer<VocabularyWindow> alive(this);
    const LoadOutcome outcome = path.isEmpty() ? LoadOutcome::Failed : readWordList(path);
    if (!alive) {
        return;
    }
    if (outcome == LoadOutcome::Failed) {
        sortTable();
    }
    showGroupedCount();
}

bool VocabularyWindow::loadWordList(const QString& path)
{
    return readWordList(path) == LoadOutcome::Loaded;
}

VocabularyWindow::LoadOutcome VocabularyWindow::readWordList(const QString& path)
{
    Vocabulary::WordListImport import(m_vocabulary, path, sortColumn(), m_options.loadPacing.steps);

    const QString name = QFileInfo(path).fileName();
    QPointer<QProgressDialog> progress =
        new QProgressDialog(QStringLiteral("Reading \"%1\"...").arg(name), QStringLiteral("Cancel"), 0, 1000, this);
    const auto dropProgress = qScopeGuard([&progress] { delete progress; });
    progress->setObjectName(QStringLiteral("LoadProgress"));
    progress->setWindowTitle(QStringLiteral("Tavelo"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setMinimumDuration(m_options.loadPacing.progressAfterMs);
    progress->setValue(0);

    const QPointer<VocabularyWindow> alive(this);
    bool sorting = false;
    while (import.step()) {
        if (import.isSorting() && !sorting) {
            sorting = true;
            progress->setLabelText(QStringLiteral("Sorting \"%1\"...").arg(name));
        }
        progress->setValue(import.progress());
        // Until the dialog is up and keeps the player's hands off the windows, the player's input waits.
        QCoreApplication::processEvents(progress->isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
        if (!alive || progress == nullptr || progress->wasCanceled()) {
            return LoadOutcome::Cancelled;
        }
    }
    // The dialog goes, and its timer with it, before the table changes or the player is told anything: it
    // would otherwise come up over the message, and its Cancel could no longer give anything up.
    delete progress;
    return import.finish() ? LoadOutcome::Loaded : LoadOutcome::Failed;
}

void VocabularyWindow::saveFile()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), fileDialogFolder());
    if (path.isEmpty()) {
        return;
    }
    saveWordList(path);
}

bool VocabularyWindow::saveWordList(const QString& path)
{
    commitOpenEdit();
    return m_vocabulary.saveWordList(path);
}

void VocabularyWindow::makeDeleteTheDefault()
{
    m_addRow->setDefault(false);
    m_deleteRow->setDefault(true);
}

void VocabularyWindow::makeAddTheDefault()
{
    m_deleteRow->setDefault(false);
    m_addRow->setDefault(true);
}

void VocabularyWindow::showGroupedCount()
{
    m_rowCount->setText(VocabularyTable::groupedCount(m_vocabulary.rowCount()));
}

// Start-up and Use Default List show the count without grouping.
void VocabularyWindow::showPlainCount()
{
    m_rowCount->setText(QString::number(m_vocabulary.rowCount()));
}

int VocabularyWindow::selectedRow() const
{
    const QModelIndexList rows = m_wordList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
