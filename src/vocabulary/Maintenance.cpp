/*
 * A fixed-size window for editing the vocabulary table. It holds two models: m_vocabulary, the
 * table the player sees and edits in Wordwell, and m_defaultList, the built-in list kept in the
 * hidden Wordwell1 for Use Default List to copy from. Event_Open fills the table from the
 * vocabulary file, or from the built-in list when there is no file, and savePlist1 writes it back
 * from closeEvent once allowClose has been called. Add Row and Delete Selected Row take turns as
 * the default button, so Return presses whichever fits what the player last did. Adding a row and
 * loading a file both end by clicking the hidden Sort Table button.
 */
#include "vocabulary/Maintenance.h"

#include "app/DefaultButton.h"
#include "app/Keyboard.h"
#include "app/Layout.h"
#include "app/PlayerFiles.h"
#include "app/Preferences.h"
#include "quiz/Module1.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/OneLineField.h"
#include "vocabulary/VocabularyModel.h"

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

// Rows have a fixed height of the font's line height plus 6, so a 14-pixel line gives 20-pixel
// rows. Whole rows are selected, one at a time, which is what selectedRow relies on.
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

// Both models are parented to the window, so they live exactly as long as it does.
Maintenance::Maintenance(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_vocabulary(new VocabularyModel(this))
    , m_defaultList(new VocabularyModel(this))
{
    setObjectName(QStringLiteral("Maintenance"));
    setWindowTitle(QStringLiteral("Tavelo Maintenance"));
    setFixedSize(586, 446);
    // The controls must exist before Wordwell_Open, which sets the edit triggers on m_wordwell.
    buildControls();
    Wordwell_Open();
    // The built-in rows are loaded into the hidden list once, at construction.
    m_defaultList->setRows(DefaultVocabulary::rows());
}

Maintenance::~Maintenance() = default;

void Maintenance::buildControls()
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
    // Buttons are not auto-default, so focus alone never makes one the Return target. Only the
    // explicit setDefault calls in the actions and click handlers decide that.
    const auto button = [&](const char* name, QRect geometry, const QString& caption, void (Maintenance::*action)()) {
        auto* widget = place<QPushButton>(this, name, geometry);
        widget->setText(caption);
        widget->setFont(bold);
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, action);
        return widget;
    };

    // Created in the window's keyboard tab order.
    m_wordwell = twoColumnList(this, "Wordwell", {18, 36, 550, 169}, m_vocabulary);
    m_wordwell->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_wordwell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_wordwell, &QTableView::clicked, this, &Maintenance::Wordwell_CellClick);

    label("StaticText1", {18, 226, 122, 20}, QStringLiteral("Number of rows:"), Qt::AlignRight);
    m_numRows = label("NumRows", {149, 226, 65, 20}, QString(), Qt::AlignLeft);
    m_deleteRow =
        button("DeleteRow", {208, 327, 157, 20}, QStringLiteral("Delete Selected Row"), &Maintenance::DeleteRow_Action);
    m_addRow = button("AddRow", {34, 327, 104, 20}, QStringLiteral("Add Row"), &Maintenance::AddRow_Action);

    m_newWord = place<QLineEdit>(this, "NewWord", {18, 288, 267, 22});
    keepOnOneLine(m_newWord);
    connect(m_newWord, &QLineEdit::textChanged, this, &Maintenance::NewWord_TextChange);
    m_newDescription = place<QLineEdit>(this, "NewDescription", {287, 288, 281, 22});
    keepOnOneLine(m_newDescription);

    // Out of sight below the window: the program pushes it after Add Row and Load File.
    m_sortTable = button("SortTable", {456, 455, 96, 20}, QStringLiteral("Sort Table"), &Maintenance::SortTable_Action);
    m_sortTable->setFocusPolicy(Qt::NoFocus);

    auto* separator = place<QFrame>(this, "Separator2", {18, 256, 550, 10});
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    label("StaticText2", {21, 266, 264, 20}, QStringLiteral("Word or Phrase"), Qt::AlignHCenter);
    label("StaticText3", {287, 266, 279, 20}, QStringLiteral("French Translation"), Qt::AlignHCenter);
    button("LoadFile", {34, 406, 80, 20}, QStringLiteral("Load File"), &Maintenance::LoadFile_Action);
    button("SaveFile", {448, 406, 104, 20}, QStringLiteral("Save File"), &Maintenance::SaveFile_Action);
    button("ClearTable", {448, 226, 96, 20}, QStringLiteral("Clear Table"), &Maintenance::ClearTable_Action);

    // The built-in list, never seen: it lies below the window's content area.
    m_wordwell1 = twoColumnList(this, "Wordwell1", {15, 493, 562, 178}, m_defaultList);
    m_wordwell1->setFocusPolicy(Qt::NoFocus);
    // The first column takes a fifth of 562, that is 112 pixels, and the last column stretches
    // over the rest.
    m_wordwell1->setColumnWidth(0, 562 / 5);
    m_wordwell1->horizontalHeader()->setStretchLastSection(true);

    button("UseDefaultList", {236, 226, 120, 20}, QStringLiteral("Use Default List"),
           &Maintenance::UseDefaultList_Action);
    label("StaticText4", {15, 16, 270, 20}, QStringLiteral("Word or Phrase"), Qt::AlignHCenter);
    label("StaticText5", {287, 16, 265, 20}, QStringLiteral("French Translation"), Qt::AlignHCenter);
    button("CloseWindow", {448, 327, 104, 20}, QStringLiteral("Close Window"), &Maintenance::CloseWindow_Action);

    auto* characters = place<QLineEdit>(this, "EditField1", {115, 366, 362, 22});
    characters->setReadOnly(true);
    characters->setAlignment(Qt::AlignCenter);
    characters->setText(QStringLiteral("Unusual characters (f/u/w copy/paste): ' â à ç ë ê è é ï ô œ û ù"));
}

void Maintenance::Wordwell_Open()
{
    m_vocabulary->setEditable(true);
    // Cells of the table are edited in place only on a double click or the platform's edit key,
    // not on a single click, which Wordwell_CellClick uses for selection.
    m_wordwell->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void Maintenance::Event_Open()
{
    getPlist1();
    showGroupedCount();
}

void Maintenance::getPlist1()
{
    const QString path = Preferences::filePath(Preferences::vocabularyFile);
    if (!QFile::exists(path)) {
        UseDefaultList_Action();
        return;
    }
    // A file that exists but cannot be read leaves m_unreadFile set. It also contributes an empty
    // list, so the table keeps what it already held.
    const std::optional<QStringList> lines = PlayerFiles::read(nullptr, path);
    m_unreadFile = !lines;
    // The file's rows are appended to whatever the table holds rather than replacing it.
    VocabularyRows rows = m_vocabulary->rows();
    rows += VocabularyTable::fromLines(lines.value_or(QStringList()));
    m_vocabulary->setRows(std::move(rows));
    m_numRows->setText(QString::number(rowCount()));
}

bool Maintenance::savePlist1()
{
    // A vocabulary file that could not be read at start is not replaced by an empty table: the player's
    // words may still be in it.
    if (m_unreadFile && rowCount() == 0) {
        return true;
    }
    return saveWordList(Preferences::filePath(Preferences::vocabularyFile));
}

int Maintenance::rowCount() const
{
    return m_vocabulary->rowCount();
}

QString Maintenance::cell(int row, int column) const
{
    return m_vocabulary->cell(row, column);
}

// The nested event loop blocks the caller until hideEvent emits hidden, or the window is
// destroyed. Modality is turned off again afterwards, so a later plain show() is not
// application-modal.
void Maintenance::showModally()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    connect(this, &Maintenance::hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    setWindowModality(Qt::NonModal);
}

void Maintenance::keyPressEvent(QKeyEvent* event)
{
    // Return goes to the current default button when pressOnReturn handles the key. Otherwise the
    // key takes its usual path.
    if (!DefaultButton::pressOnReturn(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

void Maintenance::closeEvent(QCloseEvent* event)
{
    if (!m_closeAllowed) {
        // The window keeps the vocabulary for the whole run: a close from the window manager only hides it.
        event->ignore();
        hide();
        return;
    }
    // The save result is ignored, so the program's close goes ahead even if writing fails.
    savePlist1();
    event->accept();
}

void Maintenance::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

void Maintenance::AddRow_Action()
{
    // An empty word adds nothing, but a row with an empty translation is allowed. The new row is
    // appended and then its second cell is filled, so it always lands in the last row.
    if (!m_newWord->text().isEmpty()) {
        m_vocabulary->appendRow(m_newWord->text());
        m_vocabulary->setCell(rowCount() - 1, 1, m_newDescription->text());
        showGroupedCount();
        m_newWord->clear();
        m_newDescription->clear();
        m_newWord->setFocus();
        // Clicking the hidden button sorts at once, so the new row moves to its sorted place, by
        // English or by French if Shift is held at that moment.
        m_sortTable->click();
    }
    m_addRow->setDefault(false);
}

void Maintenance::DeleteRow_Action()
{
    // A result of -1 means nothing is selected, and then nothing is removed.
    const int row = selectedRow();
    if (row >= 0) {
        m_vocabulary->removeRowAt(row);
        showGroupedCount();
    }
    m_deleteRow->setDefault(false);
}

void Maintenance::SortTable_Action()
{
    const int column = Keyboard::shiftIsDown() ? 1 : 0;
    m_vocabulary->sort(column, Qt::AscendingOrder);
}

void Maintenance::ClearTable_Action()
{
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Last chance - I'm going to clear the table!"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    // Cancel is the default, so Return or Escape in the dialog leaves the table as it is.
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok) {
        return;
    }
    m_vocabulary->clear();
    // The label is set to a plain 0 here, not through showGroupedCount, so NoRows keeps its old
    // value.
    m_numRows->setText(QStringLiteral("0"));
}

void Maintenance::CloseWindow_Action()
{
    hide();
}

void Maintenance::UseDefaultList_Action()
{
    // The defaults are copied into the editable model, and the hidden list itself never changes.
    const VocabularyRows& defaults = m_defaultList->rows();
    m_vocabulary->setRows(defaults);
    if (!defaults.isEmpty()) {
        // The last built-in pair becomes Module1's current word and description.
        Module1::WordName = defaults.last().word;
        Module1::Description = defaults.last().translation;
    }
    m_numRows->setText(QString::number(rowCount()));
}

void Maintenance::LoadFile_Action()
{
    // The sort and the count run whether or not a file was chosen and read.
    getNewFileData();
    m_sortTable->click();
    showGroupedCount();
}

void Maintenance::getNewFileData()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select a Text file"), documentsFolder());
    if (path.isEmpty()) {
        return;
    }
    loadWordList(path);
}

bool Maintenance::loadWordList(const QString& path)
{
    // The chosen file is read whole before anything is replaced, so a file that cannot be read costs
    // the player nothing.
    const std::optional<QStringList> lines = PlayerFiles::read(this, path);
    if (!lines) {
        return false;
    }
    // A successful read replaces the whole table, unlike getPlist1, which appends to it.
    m_vocabulary->setRows(VocabularyTable::fromLines(*lines));
    return true;
}

void Maintenance::SaveFile_Action()
{
    saveFileData();
}

void Maintenance::saveFileData()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), documentsFolder());
    if (path.isEmpty()) {
        return;
    }
    saveWordList(path);
}

bool Maintenance::saveWordList(const QString& path)
{
    return PlayerFiles::save(this, path, VocabularyTable::toLines(m_vocabulary->rows()));
}

void Maintenance::Wordwell_CellClick()
{
    // A row click makes Delete Selected Row the Return target, and typing in NewWord hands that
    // role back to Add Row.
    m_addRow->setDefault(false);
    m_deleteRow->setDefault(true);
}

void Maintenance::NewWord_TextChange()
{
    m_deleteRow->setDefault(false);
    m_addRow->setDefault(true);
}

void Maintenance::showGroupedCount()
{
    // NoRows is public, so other code can read the current row count from it.
    NoRows = rowCount();
    m_numRows->setText(VocabularyTable::groupedCount(NoRows));
}

int Maintenance::selectedRow() const
{
    // Under the single-row selection set in twoColumnList, at most one row is ever selected.
    const QModelIndexList rows = m_wordwell->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
