#include "scores/HighScoresWindow.h"

#include "scores/HighScoreTable.h"
#include "scores/HighScores.h"
#include "widgets/DefaultButton.h"
#include "widgets/Keyboard.h"
#include "widgets/LastChance.h"
#include "widgets/Layout.h"
#include "widgets/OneLineField.h"
#include "widgets/TextCellDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTableView>

using Layout::place;

// Edits a name in place and hands every change of the editor's text to the table at once, so the file
// follows the name as it is typed. Escape puts back the name the cell had when the edit began. A name of
// any length is edited whole.
class NameEditor : public TextCellDelegate
{
public:
    using TextCellDelegate::TextCellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = TextCellDelegate::createEditor(parent, option, index);
        m_open = true;
        m_index = index;
        m_before = index.data(Qt::EditRole).toString();
        if (auto* field = qobject_cast<QLineEdit*>(editor)) {
            field->setObjectName(QStringLiteral("NameEditor"));
            field->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
            OneLineField::keep(field);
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
        TextCellDelegate::destroyEditor(editor, index);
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

HighScoresWindow::HighScoresWindow(HighScores& scores, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_scores(scores)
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
    m_scores.model()->disconnect(this);
}

void HighScoresWindow::buildControls()
{
    m_scoreList = place<QTableView>(this, "ScoreList", {20, 20, 210, 158});
    m_scoreList->setFont(Layout::arial(font(), false, 12));
    m_scoreList->setModel(m_scores.model());
    m_scoreList->setAccessibleName(QStringLiteral("High Scores"));
    m_scoreList->verticalHeader()->hide();
    m_scoreList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scoreList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scoreList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_scoreList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_scoreList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_scoreList->setShowGrid(true);
    m_scoreList->setGridStyle(Qt::SolidLine);
    m_scoreList->setWordWrap(false);
    m_scoreList->setCornerButtonEnabled(false);
    // Tab moves on to Clear Scores rather than from cell to cell, so the button is reached by keyboard.
    m_scoreList->setTabKeyNavigation(false);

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
    connect(m_scores.model(), &HighScoreModel::cellEdited, this, &HighScoresWindow::saveAfterNameChange);
    connect(m_nameEditor, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                m_nameEditor->ended(m_scores.model(), hint);
                reportFailedWriteAfterEdit();
            });

    m_clearScores = Layout::pushButton(this, "ClearScores", {75, 196, 100, 20}, QStringLiteral("Clear Scores"), this,
                                       &HighScoresWindow::clearScores);
    m_clearScores->setFont(Layout::arial(font(), true, 12));
}

void HighScoresWindow::keyPressEvent(QKeyEvent* event)
{
    // Return and Escape in a name's editor end the edit and go no further. Elsewhere Return presses Clear
    // Scores when it has the focus (the window has no default button), and Escape closes the window.
    if (!DefaultButton::pressOnReturn(this, event) && !Keyboard::closeOnEscape(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

void HighScoresWindow::saveAfterNameChange(int, int)
{
    m_failedWrite.clear();
    if (!m_nameEditor->isOpen()) {
        m_scores.save();
        return;
    }
    // While the name is typed the file is written at every change, quietly: a message box now would end
    // the edit. A failure is reported once the edit is over.
    m_failedWrite = m_scores.write();
}

void HighScoresWindow::reportFailedWriteAfterEdit()
{
    if (!m_failedWrite.isEmpty()) {
        m_failedWrite.clear();
        m_scores.save();
    }
}

void HighScoresWindow::clearScores()
{
    if (!confirmLastChance(this, QStringLiteral("Last chance - I'm going to clear the scores!"))) {
        return;
    }
    m_scores.clear();
}
