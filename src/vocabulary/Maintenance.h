#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class VocabularyModel;

// The vocabulary window. Its list Wordwell holds the one vocabulary table of the run: the window is
// created hidden at start-up, loads the table when it opens, is only ever hidden and shown afterwards,
// and saves the table as the program ends.
class Maintenance : public QWidget
{
    Q_OBJECT

public:
    explicit Maintenance(QWidget* parent = nullptr);
    ~Maintenance() override;

    void Event_Open();
    void getPlist1();
    bool savePlist1();

    // The vocabulary table: the rows of Wordwell.
    VocabularyModel* vocabulary() const { return m_vocabulary; }
    int rowCount() const;
    QString cell(int row, int column) const;

    // Replace the table with a word list file, or write the table to one; the player is told of a failure.
    bool loadWordList(const QString& path);
    bool saveWordList(const QString& path);

    // Shows the window modally and returns once the player has hidden it again.
    void showModally();

    // Lets the next close event through: the program is ending.
    void allowClose() { m_closeAllowed = true; }

    int NoRows = 0;

signals:
    void hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void AddRow_Action();
    void DeleteRow_Action();
    void SortTable_Action();
    void ClearTable_Action();
    void CloseWindow_Action();
    void UseDefaultList_Action();
    void LoadFile_Action();
    void SaveFile_Action();
    void getNewFileData();
    void saveFileData();
    void Wordwell_Open();
    void Wordwell_CellClick();
    void NewWord_TextChange();

    void buildControls();
    void showGroupedCount();
    int selectedRow() const;

    VocabularyModel* m_vocabulary;
    VocabularyModel* m_defaultList;
    QTableView* m_wordwell = nullptr;
    QTableView* m_wordwell1 = nullptr;
    QLabel* m_numRows = nullptr;
    QLineEdit* m_newWord = nullptr;
    QLineEdit* m_newDescription = nullptr;
    QPushButton* m_addRow = nullptr;
    QPushButton* m_deleteRow = nullptr;
    QPushButton* m_sortTable = nullptr;
    bool m_closeAllowed = false;
    bool m_unreadFile = false;
};
