#pragma once

#include "vocabulary/Vocabulary.h"
#include "widgets/Keyboard.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The "Tavelo Maintenance" window: it shows the vocabulary and edits it. The application creates it hidden
// at start-up and only hides and shows it afterwards until the program ends.
class VocabularyWindow : public QWidget
{
    Q_OBJECT

public:
    // How a load is paced: when its progress dialog comes up, and how much each step reads or sorts.
    struct LoadPacing
    {
        int progressAfterMs = 500;
        Vocabulary::WordListImport::Pacing steps;
    };
    struct Options
    {
        // Sort Table and the sort after Load File order by French while Shift is down.
        Keyboard::ShiftState shiftKey = Keyboard::shiftIsDown;
        LoadPacing loadPacing;
    };

    explicit VocabularyWindow(Vocabulary& vocabulary, QWidget* parent = nullptr);
    VocabularyWindow(Vocabulary& vocabulary, Options options, QWidget* parent = nullptr);
    ~VocabularyWindow() override;

    // Lets the player edit the vocabulary, the window alone usable, and returns once they have hidden it.
    void editModally();
    // The program ends: the window closes with it instead of only hiding.
    void allowClose() { m_closeAllowed = true; }
    // A shortcut such as Quit leaves the focus, and with it the text being typed, in the cell's editor:
    // what it holds is put into the table before the table is written.
    void commitOpenEdit();

    // Replace the table with a word list file, sorted as Sort Table sorts it, or write the table to one;
    // the player is told of a failure. A load that takes a while shows its progress and can be cancelled,
    // which leaves the table as it was.
    bool loadWordList(const QString& path);
    bool saveWordList(const QString& path);

signals:
    void hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class LoadOutcome { Loaded, Failed, Cancelled };

    LoadOutcome readWordList(const QString& path);
    int sortColumn() const;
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
    void showPlainCount();
    int selectedRow() const;

    Vocabulary& m_vocabulary;
    Options m_options;
    QTableView* m_wordList = nullptr;
    QLabel* m_rowCount = nullptr;
    QLineEdit* m_newWord = nullptr;
    QLineEdit* m_newTranslation = nullptr;
    QPushButton* m_addRow = nullptr;
    QPushButton* m_deleteRow = nullptr;
    bool m_closeAllowed = false;
};
