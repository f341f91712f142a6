#include "vocabulary/VocabularyWindow.h"

#include "common/DefaultButton.h"
#include "common/FileProblem.h"
#include "common/Keyboard.h"
#include "common/LastChance.h"
#include "common/Layout.h"
#include "common/OneLine.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/VocabularyModel.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>

#include <optional>

using Layout::place;

namespace {

VocabularyWindow::LoadPacing& pacing()
{
    static VocabularyWindow::LoadPacing pacing;
    return pacing;
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QTableView* twoColumnList(QWidget* parent, const char* name, QRect geometry, VocabularyModel* model)
{
    auto* list = place<QTableView>(parent, name, geometry);
    list->setModel(model);
    list->horizontalHeader()->hide();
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
    return list;
}

} // namespace

VocabularyWindow::VocabularyWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_vocabulary(new VocabularyModel(this))
    , m_defaultList(new VocabularyModel(this))
{
    setObjectName(QStringLiteral("VocabularyWindow"));
    setWindowTitle(QStringLiteral("Tavelo Maintenance"));
    setFixedSize(586, 446);
    buildControls();
    m_vocabulary->setEditable(true);
    m_wordList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_defaultList->setRows(DefaultVocabulary::rows());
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
        auto* widget = place<QPushButton>(this, name, geometry);
        widget->setText(caption);
        widget->setFont(bold);
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, action);
        return widget;
    };

    // Created in the window's keyboard tab order.
    m_wordList = twoColumnList(this, "WordList", {18, 36, 550, 169}, m_vocabulary);
    m_wordList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_wordList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wordList->setAccessibleName(QStringLiteral("Vocabulary"));
    connect(m_wordList, &QTableView::clicked, this, &VocabularyWindow::makeDeleteTheDefault);

    label("RowCountCaption", {18, 226, 122, 20}, QStringLiteral("Number of rows:"), Qt::AlignRight);
    m_rowCount = label("RowCount", {149, 226, 65, 20}, QString(), Qt::AlignLeft);
    m_deleteRow = button("DeleteRow", {208, 327, 157, 20}, QStringLiteral("Delete Selected Row"),
                         &VocabularyWindow::deleteSelectedRow);
    m_addRow = button("AddRow", {34, 327, 104, 20}, QStringLiteral("Add Row"), &VocabularyWindow::addRow);

    m_newWord = place<QLineEdit>(this, "NewWord", {18, 288, 267, 22});
    OneLine::keep(m_newWord);
    connect(m_newWord, &QLineEdit::textChanged, this, &VocabularyWindow::makeAddTheDefault);
    m_newTranslation = place<QLineEdit>(this, "NewTranslation", {287, 288, 281, 22});
    OneLine::keep(m_newTranslation);

    // Out of sight below the window: the program pushes it after Add Row and Load File.
    m_sortTable = button("SortTable", {456, 455, 96, 20}, QStringLiteral("Sort Table"), &VocabularyWindow::sortTable);
    m_sortTable->setFocusPolicy(Qt::NoFocus);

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

    // The built-in list, never seen: it lies below the window's content area.
    m_defaultWordList = twoColumnList(this, "DefaultWordList", {15, 493, 562, 178}, m_defaultList);
    m_defaultWordList->setFocusPolicy(Qt::NoFocus);
    m_defaultWordList->setColumnWidth(0, 562 / 5);
    m_defaultWordList->horizontalHeader()->setStretchLastSection(true);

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

void VocabularyWindow::initialize()
{
    loadVocabularyFile();
    showGroupedCount();
}

void VocabularyWindow::loadVocabularyFile()
{
    const QString path = Preferences::filePath(Preferences::vocabularyFile);
    if (!QFile::exists(path)) {
        useDefaultList();
        return;
    }
    const std::optional<QStringList> lines = PlayerFiles::read(nullptr, path);
    m_unreadFile = PlayerFiles::standsUnread(lines, path);
    VocabularyRows rows = m_vocabulary->rows();
    rows += VocabularyTable::fromLines(lines.value_or(QStringList()));
    m_vocabulary->setRows(std::move(rows));
    m_rowCount->setText(QString::number(rowCount()));
}

bool VocabularyWindow::worthSaving() const
{
    return !(m_unreadFile && rowCount() == 0);
}

QString VocabularyWindow::writeTable(const QString& path)
{
    commitOpenEdit();
    if (m_unreadFile && QFileInfo(path) == QFileInfo(Preferences::filePath(Preferences::vocabularyFile))) {
        // The quit question then offers to save the table somewhere else.
        return QStringLiteral("It could not be read when Tavelo started, so it is kept as it is.");
    }
    return RecordFile::saveFile(path, VocabularyTable::toLines(m_vocabulary->rows()));
}

// A shortcut such as Quit leaves the focus, and with it the text being typed, in the cell's editor: what
// it holds is put into the table before the table is written.
void VocabularyWindow::commitOpenEdit()
{
    const QModelIndex current = m_wordList->currentIndex();
    if (QWidget* editor = m_wordList->indexWidget(current)) {
        m_wordList->itemDelegateForIndex(current)->setModelData(editor, m_vocabulary, current);
    }
}

VocabularyRows VocabularyWindow::rows() const
{
    return m_vocabulary->rows();
}

int VocabularyWindow::rowCount() const
{
    return m_vocabulary->rowCount();
}

QString VocabularyWindow::cell(int row, int column) const
{
    return m_vocabulary->cell(row, column);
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
        m_vocabulary->appendRow(m_newWord->text());
        m_vocabulary->setCell(rowCount() - 1, 1, m_newTranslation->text());
        showGroupedCount();
        m_newWord->clear();
        m_newTranslation->clear();
        m_newWord->setFocus();
        m_sortTable->click();
    }
    m_addRow->setDefault(false);
}

void VocabularyWindow::deleteSelectedRow()
{
    const int row = selectedRow();
    if (row >= 0) {
        m_vocabulary->removeRowAt(row);
        // The next row is not chosen for the player: every delete is a row they picked.
        m_wordList->selectionModel()->clear();
        showGroupedCount();
    }
    m_deleteRow->setDefault(false);
}

int VocabularyWindow::sortColumn()
{
    return Keyboard::shiftIsDown() ? 1 : 0;
}

void VocabularyWindow::sortTable()
{
    m_vocabulary->sort(sortColumn(), Qt::AscendingOrder);
}

void VocabularyWindow::clearTable()
{
    if (!confirmLastChance(this, QStringLiteral("Last chance - I'm going to clear the table!"))) {
        return;
    }
    m_vocabulary->clear();
    m_rowCount->setText(QStringLiteral("0"));
}

void VocabularyWindow::useDefaultList()
{
    const VocabularyRows& defaults = m_defaultList->rows();
    m_vocabulary->setRows(defaults);
    m_rowCount->setText(QString::number(rowCount()));
}

void VocabularyWindow::loadFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select a Text file"), documentsFolder());
    // A loaded file comes sorted already, in the order Sort Table gives. Otherwise the table is sorted as
    // it stands, unless the player gave up the load.
    const QPointer<VocabularyWindow> alive(this);
    const LoadOutcome outcome = path.isEmpty() ? LoadOutcome::Failed : readWordList(path);
    if (!alive) {
        return;
    }
    if (outcome == LoadOutcome::Failed) {
        m_sortTable->click();
    }
    showGroupedCount();
}

bool VocabularyWindow::loadWordList(const QString& path)
{
    return readWordList(path) == LoadOutcome::Loaded;
}

void VocabularyWindow::setLoadPacing(const LoadPacing& next)
{
    pacing() = next;
}

VocabularyWindow::LoadOutcome VocabularyWindow::readWordList(const QString& path)
{
    // The file is read and sorted whole before anything is replaced, so a file that cannot be read, or a
    // load the player cancels, costs the player nothing.
    WordListLoad load(path, pacing().chunkBytes);
    std::optional<VocabularyTable::Sorting> sorting;

    const QString name = QFileInfo(path).fileName();
    QPointer<QProgressDialog> progress =
        new QProgressDialog(QStringLiteral("Reading \"%1\"...").arg(name), QStringLiteral("Cancel"), 0, 1000, this);
    const auto dropProgress = qScopeGuard([&progress] { delete progress; });
    progress->setObjectName(QStringLiteral("LoadProgress"));
    progress->setWindowTitle(QStringLiteral("Tavelo"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setMinimumDuration(pacing().progressAfterMs);
    progress->setValue(0);

    const QPointer<VocabularyWindow> alive(this);
    for (;;) {
        int done = 0;
        if (!sorting) {
            if (load.step()) {
                done = load.progress() / 2;
            } else if (!load.error().isEmpty()) {
                progress->hide();
                FileProblem::cannotRead(this, path, load.error());
                return LoadOutcome::Failed;
            } else {
                sorting.emplace(load.takeRows(), sortColumn(), pacing().sortStep);
                progress->setLabelText(QStringLiteral("Sorting \"%1\"...").arg(name));
                done = 500;
            }
        } else if (sorting->step()) {
            done = 500 + sorting->progress() / 2;
        } else {
            break;
        }
        progress->setValue(done);
        // Until the dialog is up and keeps the player's hands off the windows, the player's input waits.
        QCoreApplication::processEvents(progress->isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
        if (!alive || progress == nullptr || progress->wasCanceled()) {
            return LoadOutcome::Cancelled;
        }
    }
    progress->hide();
    m_vocabulary->setRows(sorting->takeRows());
    if (load.encoding() != TextDecoding::Encoding::Utf8) {
        FileProblem::converted(this, path, TextDecoding::name(load.encoding()));
    }
    return LoadOutcome::Loaded;
}

void VocabularyWindow::saveFile()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), documentsFolder());
    if (path.isEmpty()) {
        return;
    }
    saveWordList(path);
}

bool VocabularyWindow::saveWordList(const QString& path)
{
    commitOpenEdit();
    return PlayerFiles::save(this, path, VocabularyTable::toLines(m_vocabulary->rows()));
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
    m_rowCount->setText(VocabularyTable::groupedCount(rowCount()));
}

int VocabularyWindow::selectedRow() const
{
    const QModelIndexList rows = m_wordList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
