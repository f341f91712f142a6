#include "vocabulary/VocabularyWindow.h"

#include "common/DefaultButton.h"
#include "common/Keyboard.h"
#include "common/Layout.h"
#include "common/OneLine.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/VocabularyModel.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

using Layout::place;

namespace {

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

    label("NewWordCaption", {21, 266, 264, 20}, QStringLiteral("Word or Phrase"), Qt::AlignHCenter);
    label("NewTranslationCaption", {287, 266, 279, 20}, QStringLiteral("French Translation"), Qt::AlignHCenter);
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
    m_unreadFile = !lines;
    VocabularyRows rows = m_vocabulary->rows();
    rows += VocabularyTable::fromLines(lines.value_or(QStringList()));
    m_vocabulary->setRows(std::move(rows));
    m_rowCount->setText(QString::number(rowCount()));
}

bool VocabularyWindow::saveVocabularyFile()
{
    if (!worthSaving()) {
        return true;
    }
    return saveWordList(Preferences::filePath(Preferences::vocabularyFile));
}

bool VocabularyWindow::worthSaving() const
{
    return !(m_unreadFile && rowCount() == 0);
}

QString VocabularyWindow::writeTable(const QString& path)
{
    commitOpenEdit();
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
        showGroupedCount();
    }
    m_deleteRow->setDefault(false);
}

void VocabularyWindow::sortTable()
{
    const int column = Keyboard::shiftIsDown() ? 1 : 0;
    m_vocabulary->sort(column, Qt::AscendingOrder);
}

void VocabularyWindow::clearTable()
{
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Last chance - I'm going to clear the table!"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok) {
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
    if (!path.isEmpty()) {
        loadWordList(path);
    }
    m_sortTable->click();
    showGroupedCount();
}

bool VocabularyWindow::loadWordList(const QString& path)
{
    // The chosen file is read whole before anything is replaced, so a file that cannot be read costs
    // the player nothing.
    const std::optional<QStringList> lines = PlayerFiles::read(this, path);
    if (!lines) {
        return false;
    }
    m_vocabulary->setRows(VocabularyTable::fromLines(*lines));
    return true;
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
