#include "scores/HighScoresWindow.h"

#include "common/LastChance.h"
#include "common/Layout.h"
#include "common/OneLine.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "scores/HighScoreModel.h"
#include "scores/HighScoreTable.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using Layout::place;

namespace {

QString highScorePath()
{
    return Preferences::filePath(Preferences::highScoreFile);
}

} // namespace

// Edits a name in place and hands every change of the editor's text to the table at once, so the file
// follows the name as it is typed. Escape puts back the name the cell had when the edit began.
class NameEditor : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_open = true;
        m_index = index;
        m_before = index.data(Qt::EditRole).toString();
        if (auto* field = qobject_cast<QLineEdit*>(editor)) {
            field->setObjectName(QStringLiteral("NameEditor"));
            field->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
            OneLine::keep(field);
            // createEditor is const in Qt's interface; handing data back to the view is not.
            auto* self = const_cast<NameEditor*>(this);
            connect(field, &QLineEdit::textEdited, self, [self, field] { emit self->commitData(field); });
        }
        return editor;
    }

    // A reset of the table drops the editor without ending the edit.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        m_open = false;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    bool isOpen() const { return m_open; }

    // The edit is over; after Escape the cell gets its old name back.
    void ended(QAbstractItemModel* model, EndEditHint hint)
    {
        m_open = false;
        if (hint == RevertModelCache && m_index.isValid()) {
            model->setData(m_index, m_before, Qt::EditRole);
        }
        m_index = QPersistentModelIndex();
    }

private:
    mutable bool m_open = false;
    mutable QPersistentModelIndex m_index;
    mutable QString m_before;
};

HighScoresWindow::HighScoresWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_table(new HighScoreModel(this))
{
    setObjectName(QStringLiteral("HighScoresWindow"));
    setWindowTitle(QStringLiteral("High Scores"));
    setFixedSize(250, 236);
    buildControls();
}

HighScoresWindow::~HighScoresWindow()
{
    // The list and its editor outlive this part of the window by a moment; an edit they end now has
    // nowhere to go.
    m_nameEditor->disconnect(this);
    m_table->disconnect(this);
}

void HighScoresWindow::buildControls()
{
    m_scoreList = place<QTableView>(this, "ScoreList", {20, 20, 210, 158});
    m_scoreList->setFont(Layout::arial(font(), false, 12));
    m_scoreList->setModel(m_table);
    m_scoreList->setAccessibleName(QStringLiteral("High Scores"));
    m_scoreList->verticalHeader()->hide();
    m_scoreList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scoreList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scoreList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_scoreList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_scoreList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_scoreList->setShowGrid(true);
    m_scoreList->setGridStyle(Qt::SolidLine);
    m_scoreList->setWordWrap(false);
    m_scoreList->setCornerButtonEnabled(false);

    // Heading and ten rows share the list's height exactly, so no row is ever hidden.
    const int inside = m_scoreList->height() - 2 * m_scoreList->frameWidth();
    const int rowHeight = inside / (HighScoreTable::tableRows + 1);
    QHeaderView* heading = m_scoreList->horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setFixedHeight(inside - HighScoreTable::tableRows * rowHeight);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    // The name takes 65% of the list's width, the score the rest of the inside.
    const int nameWidth = m_scoreList->width() * 65 / 100;
    m_scoreList->setColumnWidth(0, nameWidth);
    m_scoreList->setColumnWidth(1, m_scoreList->width() - 2 * m_scoreList->frameWidth() - nameWidth);
    m_scoreList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_scoreList->verticalHeader()->setMinimumSectionSize(1);
    m_scoreList->verticalHeader()->setDefaultSectionSize(rowHeight);

    m_nameEditor = new NameEditor(m_scoreList);
    m_scoreList->setItemDelegate(m_nameEditor);
    connect(m_table, &HighScoreModel::nameEdited, this, &HighScoresWindow::saveAfterNameChange);
    connect(m_nameEditor, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                m_nameEditor->ended(m_table, hint);
                reportFailedWriteAfterEdit();
            });

    m_clearScores = place<QPushButton>(this, "ClearScores", {75, 196, 100, 20});
    m_clearScores->setText(QStringLiteral("Clear Scores"));
    m_clearScores->setFont(Layout::arial(font(), true, 12));
    m_clearScores->setAutoDefault(false);
    connect(m_clearScores, &QPushButton::clicked, this, &HighScoresWindow::clearScores);
}

void HighScoresWindow::initialize()
{
    m_table->setColumnAlignment(0, Qt::AlignCenter);
    m_table->setColumnAlignment(1, Qt::AlignCenter);
    m_table->setColumnEditable(0, true);
    m_table->setColumnEditable(1, false);
    m_scoreList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    loadScores();
}

void HighScoresWindow::loadScores()
{
    // A file that could not be made or read gives ten empty rows.
    const std::optional<QStringList> lines = PlayerFiles::readOrCreate(highScorePath(), HighScoreTable::defaultLines());
    m_fileUnread = PlayerFiles::standsUnread(lines, highScorePath());
    // The rows join whatever the list holds; a newly opened window's list is empty.
    ScoreRows rows = m_table->rows();
    rows += HighScoreTable::fromLines(lines.value_or(QStringList()));
    m_table->setRows(std::move(rows));
}

QString HighScoresWindow::writeScores() const
{
    if (m_fileUnread) {
        return QStringLiteral("The file could not be read.");
    }
    return RecordFile::saveFile(highScorePath(), HighScoreTable::toLines(m_table->rows()));
}

bool HighScoresWindow::saveScores()
{
    m_failedWrite.clear();
    // A file that is there but could not be read may hold scores of its own: it is never written over.
    if (m_fileUnread) {
        PlayerFiles::tellNotSavedOverUnread(this, highScorePath(), QStringLiteral("the high scores"));
        return false;
    }
    return PlayerFiles::save(this, highScorePath(), HighScoreTable::toLines(m_table->rows()));
}

int HighScoresWindow::rowCount() const
{
    return m_table->rowCount();
}

QString HighScoresWindow::cellText(int row, int column) const
{
    return m_table->cell(row, column);
}

void HighScoresWindow::setCellText(int row, int column, const QString& text)
{
    m_table->setCell(row, column, text);
}

void HighScoresWindow::appendRow(const QString& name)
{
    m_table->appendRow(name);
}

void HighScoresWindow::removeRow(int row)
{
    m_table->removeRowAt(row);
}

void HighScoresWindow::saveAfterNameChange(int, int)
{
    if (!m_nameEditor->isOpen()) {
        saveScores();
        return;
    }
    // While the name is typed the file is written at every change, quietly: a message box now would end
    // the edit. A failure is reported once the edit is over.
    m_failedWrite = writeScores();
}

void HighScoresWindow::reportFailedWriteAfterEdit()
{
    if (!m_failedWrite.isEmpty()) {
        saveScores();
    }
}

void HighScoresWindow::clearScores()
{
    if (!confirmLastChance(this, QStringLiteral("Last chance - I'm going to clear the scores!"))) {
        return;
    }
    const int rows = qMin(rowCount(), HighScoreTable::tableRows);
    for (int row = 0; row < rows; ++row) {
        m_table->setCell(row, 0, QString());
        m_table->setCell(row, 1, QStringLiteral("0"));
    }
    saveScores();
}
