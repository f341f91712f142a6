#pragma once

#include "vocabulary/VocabularyStore.h"
#include "vocabulary/WordListLoad.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class VocabularyModel;

// The "Tavelo Maintenance" window. Its word list holds the one vocabulary table of the run: the window
// is created hidden at start-up, loads the table when it opens, and is only ever hidden and shown
// afterwards until the program ends.
class VocabularyWindow : public QWidget, public VocabularyStore
{
    Q_OBJECT

public:
    explicit VocabularyWindow(QWidget* parent = nullptr);
    ~VocabularyWindow() override;

    // Loads the vocabulary file, or the built-in list when there is none.
    void initialize();

    // The vocabulary table: the rows of the word list.
    VocabularyModel* vocabulary() const { return m_vocabulary; }
    VocabularyRows rows() const override;
    int rowCount() const override;
    QString cell(int row, int column) const;

    void editModally() override;
    void putAway() override { hide(); }
    bool worthSaving() const override;
    QString writeTable(const QString& path) override;
    void closeWithProgram() override { m_closeAllowed = true; }

    // Replace the table with a word list file, sorted as Sort Table sorts it, or write the table to one;
    // the player is told of a failure. A load that takes a while shows its progress and can be cancelled,
    // which leaves the table as it was.
    bool loadWordList(const QString& path);
    bool saveWordList(const QString& path);

    // How a load is paced: when its progress dialog comes up, and how much each step reads or sorts.
    struct LoadPacing
    {
        int progressAfterMs = 500;
        qsizetype chunkBytes = WordListLoad::defaultChunkBytes;
        qsizetype sortStep = VocabularyTable::Sorting::defaultStepSize;
    };
    // Lets a test make a small file load slowly.
    static void setLoadPacing(const LoadPacing& pacing);

signals:
    void hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class LoadOutcome { Loaded, Failed, Cancelled };

    void loadVocabularyFile();
    LoadOutcome readWordList(const QString& path);
    static int sortColumn();
    void commitOpenEdit();
    void addRow();
    void deleteSelectedRow();
    void sortTable();
    void clearTable();
    void useDefaultList();
    void loadFile();
    void saveFile();
    void makeDeleteTheDefault();
    void makeAddTheDefault();

    void buildControls();
    void showGroupedCount();
    int selectedRow() const;

    VocabularyModel* m_vocabulary;
    VocabularyModel* m_defaultList;
    QTableView* m_wordList = nullptr;
    QTableView* m_defaultWordList = nullptr;
    QLabel* m_rowCount = nullptr;
    QLineEdit* m_newWord = nullptr;
    QLineEdit* m_newTranslation = nullptr;
    QPushButton* m_addRow = nullptr;
    QPushButton* m_deleteRow = nullptr;
    QPushButton* m_sortTable = nullptr;
    bool m_closeAllowed = false;
    bool m_unreadFile = false;
};
