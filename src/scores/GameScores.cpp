#include "scores/GameScores.h"

#include "app/Layout.h"
#include "app/PlayerFiles.h"
#include "app/Preferences.h"
#include "scores/HighScoreModel.h"
#include "scores/HighScoreTable.h"
#include "vocabulary/OneLineField.h"
#include "vocabulary/RecordFile.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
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
            keepOnOneLine(field);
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

GameScores::GameScores(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_table(new HighScoreModel(this))
{
    setObjectName(QStringLiteral("GameScores"));
    setWindowTitle(QStringLiteral("High Scores"));
    setFixedSize(250, 236);
    buildControls();
}

GameScores::~GameScores()
{
    // The list and its editor outlive this part of the window by a moment; an edit they end now has
    // nowhere to go.
    m_nameEditor->disconnect(this);
    m_table->disconnect(this);
}

void GameScores::buildControls()
{
    m_highScores = place<QTableView>(this, "HighScores", {20, 20, 210, 158});
    m_highScores->setFont(Layout::arial(font(), false, 12));
    m_highScores->setModel(m_table);
    m_highScores->verticalHeader()->hide();
    m_highScores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_highScores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_highScores->setSelectionMode(QAbstractItemView::SingleSelection);
    m_highScores->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_highScores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_highScores->setShowGrid(true);
    m_highScores->setGridStyle(Qt::SolidLine);
    m_highScores->setWordWrap(false);
    m_highScores->setCornerButtonEnabled(false);

    // Heading and ten rows share the list's height exactly, so no row is ever hidden.
    const int inside = m_highScores->height() - 2 * m_highScores->frameWidth();
    const int rowHeight = inside / (HighScoreTable::tableRows + 1);
    QHeaderView* heading = m_highScores->horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setFixedHeight(inside - HighScoreTable::tableRows * rowHeight);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    // The name takes 65% of the list's width, the score the rest of the inside.
    const int nameWidth = m_highScores->width() * 65 / 100;
    m_highScores->setColumnWidth(0, nameWidth);
    m_highScores->setColumnWidth(1, m_highScores->width() - 2 * m_highScores->frameWidth() - nameWidth);
    m_highScores->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_highScores->verticalHeader()->setMinimumSectionSize(1);
    m_highScores->verticalHeader()->setDefaultSectionSize(rowHeight);

    m_nameEditor = new NameEditor(m_highScores);
    m_highScores->setItemDelegate(m_nameEditor);
    connect(m_table, &HighScoreModel::nameEdited, this, &GameScores::HighScores_CellTextChange);
    connect(m_nameEditor, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                m_nameEditor->ended(m_table, hint);
                HighScores_EditEnded();
            });

    m_clearScores = place<QPushButton>(this, "ClearScores", {75, 196, 100, 20});
    m_clearScores->setText(QStringLiteral("Clear Scores"));
    m_clearScores->setFont(Layout::arial(font(), true, 12));
    m_clearScores->setAutoDefault(false);
    connect(m_clearScores, &QPushButton::clicked, this, &GameScores::ClearScores_Action);
}

void GameScores::Event_Open()
{
    m_table->setColumnAlignment(0, Qt::AlignCenter);
    m_table->setColumnAlignment(1, Qt::AlignCenter);
    m_table->setColumnEditable(0, true);
    m_table->setColumnEditable(1, false);
    m_highScores->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    getScoresPlist();
}

void GameScores::getScoresPlist()
{
    // A file that could not be made or read gives ten empty rows.
    const std::optional<QStringList> lines = PlayerFiles::readOrCreate(highScorePath(), HighScoreTable::defaultLines());
    // The rows join whatever the list holds; a newly opened window's list is empty.
    ScoreRows rows = m_table->rows();
    rows += HighScoreTable::fromLines(lines.value_or(QStringList()));
    m_table->setRows(std::move(rows));
}

QString GameScores::writeScores() const
{
    return RecordFile::saveFile(highScorePath(), HighScoreTable::toLines(m_table->rows()));
}

bool GameScores::saveScoresPlist()
{
    m_failedWrite.clear();
    return PlayerFiles::save(this, highScorePath(), HighScoreTable::toLines(m_table->rows()));
}

int GameScores::rowCount() const
{
    return m_table->rowCount();
}

QString GameScores::cellText(int row, int column) const
{
    return m_table->cell(row, column);
}

void GameScores::setCellText(int row, int column, const QString& text)
{
    m_table->setCell(row, column, text);
}

void GameScores::appendRow(const QString& name)
{
    m_table->appendRow(name);
}

void GameScores::removeRow(int row)
{
    m_table->removeRowAt(row);
}

void GameScores::HighScores_CellTextChange(int, int)
{
    if (!m_nameEditor->isOpen()) {
        saveScoresPlist();
        return;
    }
    // While the name is typed the file is written at every change, quietly: a message box now would end
    // the edit. A failure is reported once the edit is over.
    m_failedWrite = writeScores();
}

void GameScores::HighScores_EditEnded()
{
    if (!m_failedWrite.isEmpty()) {
        saveScoresPlist();
    }
}

void GameScores::ClearScores_Action()
{
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Last chance - I'm going to clear the scores!"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok) {
        return;
    }
    const int rows = qMin(rowCount(), HighScoreTable::tableRows);
    for (int row = 0; row < rows; ++row) {
        m_table->setCell(row, 0, QString());
        m_table->setCell(row, 1, QStringLiteral("0"));
    }
    saveScoresPlist();
}
