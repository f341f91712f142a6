#include "TestSupport.h"

#include "common/Keyboard.h"
#include "common/Preferences.h"
#include "common/WindowRegistry.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/VocabularyModel.h"
#include "vocabulary/VocabularyWindow.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace TestSupport;

Q_DECLARE_METATYPE(VocabularyRows)

// Drives the vocabulary window through its own controls, as the player does.
class TestVocabularyWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunUsesTheDefaultList();
    void existingFileIsLoadedInFileOrder();
    void existingEmptyFileGivesAnEmptyTable();
    void unreadableVocabularyFileIsReportedAndKept();
    void savesTheTableWithLf();
    void failedSaveIsReported();
    void layoutMatchesTheWindowTable();

    void addRowAppendsSortsAndClears();
    void addRowKeepsDuplicatesAndEmptyTranslations();
    void addRowWithEmptyWordAddsNothing();
    void addRowWithShiftSortsByFrench();
    void returnPressesTheCurrentDefaultButton();
    void deleteSelectedRow_data();
    void deleteSelectedRow();
    void tabLeavesTheList();
    void rowCountIsGroupedTheSameInEveryLocale();
    void deleteWithoutSelectionChangesNothing();
    void clearTableAsksFirst();
    void useDefaultListReplacesTheTable();
    void closeWindowKeepsEverything();
    void editingACellInPlace();
    void pastedBreaksBecomeSpaces();

    void loadFile_data();
    void loadFile();
    void loadFileWithShiftSortsByFrench();
    void cancelledLoadStillSortsAndCounts();
    void unreadableLoadLeavesTableIntact();
    void saveFileThenLoadGivesTheSameRows();
    void saveFileOfEmptyTableIsZeroBytes();
    void editModallyReturnsWhenHidden();

private:
    VocabularyWindow* open();
    VocabularyModel* table() { return m_window->vocabulary(); }
    QString rowCountLabel() { return child<QLabel>(m_window, "RowCount")->text(); }
    void typeRow(const QString& word, const QString& french);
    void click(const char* button) { child<QPushButton>(m_window, button)->click(); }
    void selectRow(int row);

    std::unique_ptr<PreferencesFolder> m_prefs;
    VocabularyWindow* m_window = nullptr;
};

void TestVocabularyWindow::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    Keyboard::pinShiftForTesting(false);
}

void TestVocabularyWindow::cleanup()
{
    cancelPendingAnswers();
    Windows::discard<VocabularyWindow>();
    m_window = nullptr;
    Keyboard::pinShiftForTesting(std::nullopt);
    m_prefs.reset();
}

VocabularyWindow* TestVocabularyWindow::open()
{
    m_window = Windows::get<VocabularyWindow>();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window)) {
        qWarning("the maintenance window was not exposed");
    }
    return m_window;
}

void TestVocabularyWindow::typeRow(const QString& word, const QString& french)
{
    auto* newWord = child<QLineEdit>(m_window, "NewWord");
    auto* newDescription = child<QLineEdit>(m_window, "NewTranslation");
    newWord->setFocus();
    QTest::keyClicks(newWord, word);
    QTest::keyClicks(newDescription, french);
}

void TestVocabularyWindow::selectRow(int row)
{
    auto* list = child<QTableView>(m_window, "WordList");
    list->scrollTo(table()->index(row, 0));
    const QRect cell = list->visualRect(table()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestVocabularyWindow::firstRunUsesTheDefaultList()
{
    open();
    QCOMPARE(table()->rows(), DefaultVocabulary::rows());
    QCOMPARE(rowCountLabel(), QString("1,024"));
    QVERIFY2(!QFile::exists(m_prefs->path(Preferences::vocabularyFile)), "the file is written only at the end");
}

void TestVocabularyWindow::existingFileIsLoadedInFileOrder()
{
    m_prefs->write(Preferences::vocabularyFile, "zebra\tzèbre\r\napple\tpomme\r\nmid\tmilieu");
    open();
    QCOMPARE(table()->rows(), (VocabularyRows{{"zebra", u"zèbre"_qs}, {"apple", "pomme"}, {"mid", "milieu"}}));
    QCOMPARE(rowCountLabel(), QString("3"));
}

void TestVocabularyWindow::existingEmptyFileGivesAnEmptyTable()
{
    m_prefs->write(Preferences::vocabularyFile, "");
    open();
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(rowCountLabel(), QString("0"));
}

void TestVocabularyWindow::unreadableVocabularyFileIsReportedAndKept()
{
    // A folder where the file should be cannot be read; the player is told, and it is not written over.
    QVERIFY(QDir().mkpath(m_prefs->path(Preferences::vocabularyFile)));
    QString text;
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    open();
    QVERIFY(*seen);
    QVERIFY2(text.contains(Preferences::vocabularyFile), qPrintable(text));
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(m_window->saveVocabularyFile());
    QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile)).isDir());
}

void TestVocabularyWindow::savesTheTableWithLf()
{
    m_prefs->write(Preferences::vocabularyFile, "one  \tun\r\t\rb\tc\td\r");
    open();
    QVERIFY(m_window->saveVocabularyFile());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), QByteArray("one  \tun\n\t\nb\tc\n"));

    auto seen = answerMessageBox(QMessageBox::Ok);
    click("ClearTable");
    QVERIFY(*seen);
    QVERIFY(m_window->saveVocabularyFile());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), QByteArray());
}

void TestVocabularyWindow::failedSaveIsReported()
{
    open();
    QVERIFY(QDir().mkpath(m_prefs->path(Preferences::vocabularyFile) + "/blocked"));
    QString text;
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    QVERIFY(!m_window->saveVocabularyFile());
    QVERIFY(*seen);
    QVERIFY2(text.contains(Preferences::vocabularyFile), qPrintable(text));
}

void TestVocabularyWindow::layoutMatchesTheWindowTable()
{
    open();
    QCOMPARE(m_window->windowTitle(), QString("Tavelo Maintenance"));
    QCOMPARE(m_window->size(), QSize(586, 446));
    const struct
    {
        const char* name;
        QRect geometry;
        const char* text;
    } buttons[] = {
        {"DeleteRow", {208, 327, 157, 20}, "Delete Selected Row"},
        {"AddRow", {34, 327, 104, 20}, "Add Row"},
        {"SortTable", {456, 455, 96, 20}, "Sort Table"},
        {"LoadFile", {34, 406, 80, 20}, "Load File"},
        {"SaveFile", {448, 406, 104, 20}, "Save File"},
        {"ClearTable", {448, 226, 96, 20}, "Clear Table"},
        {"UseDefaultList", {236, 226, 120, 20}, "Use Default List"},
        {"CloseWindow", {448, 327, 104, 20}, "Close Window"},
    };
    for (const auto& expected : buttons) {
        auto* button = child<QPushButton>(m_window, expected.name);
        QCOMPARE(button->geometry(), expected.geometry);
        QCOMPARE(button->text(), QString(expected.text));
        QVERIFY2(!button->isDefault(), expected.name);
    }
    QCOMPARE(child<QTableView>(m_window, "WordList")->geometry(), QRect(18, 36, 550, 169));
    QCOMPARE(child<QTableView>(m_window, "DefaultWordList")->geometry(), QRect(15, 493, 562, 178));
    QCOMPARE(child<QLabel>(m_window, "RowCountCaption")->text(), QString("Number of rows:"));
    QCOMPARE(child<QLabel>(m_window, "WordColumnCaption")->text(), QString("Word or Phrase"));
    QCOMPARE(child<QLabel>(m_window, "TranslationColumnCaption")->text(), QString("French Translation"));
    auto* characters = child<QLineEdit>(m_window, "UnusualCharacters");
    QVERIFY(characters->isReadOnly());
    QCOMPARE(characters->text(), u"Unusual characters (f/u/w copy/paste): ' â à ç ë ê è é ï ô œ û ù"_qs);
    QVERIFY(!child<QTableView>(m_window, "DefaultWordList")->isVisibleTo(m_window)
            || !m_window->rect().intersects(child<QTableView>(m_window, "DefaultWordList")->geometry()));
}

void TestVocabularyWindow::addRowAppendsSortsAndClears()
{
    m_prefs->write(Preferences::vocabularyFile, "dog\tchien\nbird\toiseau\n");
    open();
    typeRow("cat", "");
    QVERIFY(child<QPushButton>(m_window, "AddRow")->isDefault());
    click("AddRow");
    QCOMPARE(table()->rows(), (VocabularyRows{{"bird", "oiseau"}, {"cat", ""}, {"dog", "chien"}}));
    QCOMPARE(child<QLineEdit>(m_window, "NewWord")->text(), QString());
    QCOMPARE(child<QLineEdit>(m_window, "NewTranslation")->text(), QString());
    QVERIFY(child<QLineEdit>(m_window, "NewWord")->hasFocus());
    QVERIFY(!child<QPushButton>(m_window, "AddRow")->isDefault());
    QCOMPARE(rowCountLabel(), QString("3"));
}

void TestVocabularyWindow::addRowKeepsDuplicatesAndEmptyTranslations()
{
    open();
    typeRow("zoo", "");
    click("AddRow");
    QCOMPARE(table()->rowCount(), 1025);
    QCOMPARE(rowCountLabel(), QString("1,025"));
    QCOMPARE(table()->rows().mid(1021),
             (VocabularyRows{{"zoo", "zoo"}, {"zoo", ""}, {"zoology", "zoologie"}, {"zucchini", "courgettes"}}));
}

void TestVocabularyWindow::addRowWithEmptyWordAddsNothing()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    open();
    typeRow("", "orphelin");
    click("AddRow");
    QCOMPARE(table()->rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}}));
    QCOMPARE(child<QLineEdit>(m_window, "NewTranslation")->text(), QString("orphelin"));

    typeRow("   ", "");
    click("AddRow");
    QCOMPARE(table()->rowCount(), 3);
}

void TestVocabularyWindow::addRowWithShiftSortsByFrench()
{
    m_prefs->write(Preferences::vocabularyFile, "apple\tpomme\ndog\tchien\n");
    open();
    typeRow("bird", "oiseau");
    Keyboard::pinShiftForTesting(true);
    click("AddRow");
    QCOMPARE(table()->rows(), (VocabularyRows{{"dog", "chien"}, {"bird", "oiseau"}, {"apple", "pomme"}}));
}

void TestVocabularyWindow::returnPressesTheCurrentDefaultButton()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\nc\t3\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    typeRow("a", "1");
    QTest::keyClick(child<QLineEdit>(m_window, "NewTranslation"), Qt::Key_Return);
    QCOMPARE(table()->rows(), (VocabularyRows{{"a", "1"}, {"b", "2"}, {"c", "3"}}));

    // Nothing is the default now, so Return does nothing.
    QTest::keyClick(child<QLineEdit>(m_window, "NewWord"), Qt::Key_Return);
    QCOMPARE(table()->rowCount(), 3);

    selectRow(1);
    QVERIFY(child<QPushButton>(m_window, "DeleteRow")->isDefault());
    QVERIFY(!child<QPushButton>(m_window, "AddRow")->isDefault());
    QTest::keyClick(child<QTableView>(m_window, "WordList"), Qt::Key_Return);
    QCOMPARE(table()->rows(), (VocabularyRows{{"a", "1"}, {"c", "3"}}));
    QVERIFY(!child<QPushButton>(m_window, "DeleteRow")->isDefault());
}

void TestVocabularyWindow::deleteSelectedRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<VocabularyRows>("left");
    QTest::addRow("first") << 0 << VocabularyRows{{"a", "1"}, {"b", "2"}};
    QTest::addRow("middle") << 1 << VocabularyRows{{"c", "3"}, {"b", "2"}};
    QTest::addRow("last") << 2 << VocabularyRows{{"c", "3"}, {"a", "1"}};
}

void TestVocabularyWindow::deleteSelectedRow()
{
    QFETCH(int, row);
    QFETCH(VocabularyRows, left);
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    open();
    selectRow(row);
    click("DeleteRow");
    QCOMPARE(table()->rows(), left);
    QCOMPARE(rowCountLabel(), QString("2"));

    // No other row is chosen in its place: pressing again deletes nothing.
    QVERIFY(child<QTableView>(m_window, "WordList")->selectionModel()->selectedRows().isEmpty());
    click("DeleteRow");
    click("DeleteRow");
    QCOMPARE(table()->rows(), left);
}

void TestVocabularyWindow::tabLeavesTheList()
{
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    open();
    selectRow(1);
    auto* list = child<QTableView>(m_window, "WordList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(m_window, "DeleteRow"));
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(m_window, "AddRow"));
}

void TestVocabularyWindow::rowCountIsGroupedTheSameInEveryLocale()
{
    // The count reads "1,024" for every player, whatever their language.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    click("DeleteRow"); // a command that shows the grouped count
    const QString shown = rowCountLabel();
    QLocale::setDefault(before);
    QCOMPARE(shown, QString("1,024"));
}

void TestVocabularyWindow::deleteWithoutSelectionChangesNothing()
{
    open();
    click("DeleteRow");
    QCOMPARE(table()->rowCount(), 1024);
    QCOMPARE(rowCountLabel(), QString("1,024"));
}

void TestVocabularyWindow::clearTableAsksFirst()
{
    open();
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    auto seen = answerMessageBox(QMessageBox::Cancel, &text, &defaultButton);
    click("ClearTable");
    QVERIFY(*seen);
    QCOMPARE(text, QString("Last chance - I'm going to clear the table!"));
    QCOMPARE(defaultButton, QMessageBox::Cancel);
    QCOMPARE(table()->rowCount(), 1024);
    QCOMPARE(rowCountLabel(), QString("1,024"));

    seen = answerMessageBox(QMessageBox::Ok);
    click("ClearTable");
    QVERIFY(*seen);
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(rowCountLabel(), QString("0"));
}

void TestVocabularyWindow::useDefaultListReplacesTheTable()
{
    m_prefs->write(Preferences::vocabularyFile, "mine\tà moi\n");
    open();
    click("UseDefaultList");
    QCOMPARE(table()->rows(), DefaultVocabulary::rows());
    QCOMPARE(rowCountLabel(), QString("1024"));
    click("UseDefaultList");
    QCOMPARE(table()->rowCount(), 1024);

    typeRow("aardvark", "oryctope");
    click("AddRow");
    QCOMPARE(rowCountLabel(), QString("1,025"));
    QCOMPARE(table()->cell(3, 0), QString("aardvark"));
}

void TestVocabularyWindow::closeWindowKeepsEverything()
{
    m_prefs->write(Preferences::vocabularyFile, "a\t1\nb\t2\n");
    open();
    selectRow(1);
    child<QLineEdit>(m_window, "NewTranslation")->setText("draft");
    click("CloseWindow");
    QVERIFY(!m_window->isVisible());
    QCOMPARE(Windows::get<VocabularyWindow>(), m_window);
    m_window->show();
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(child<QLineEdit>(m_window, "NewTranslation")->text(), QString("draft"));
    QCOMPARE(child<QTableView>(m_window, "WordList")->selectionModel()->selectedRows().value(0).row(), 1);
}

void TestVocabularyWindow::editingACellInPlace()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto* list = child<QTableView>(m_window, "WordList");
    const QPoint cell = list->visualRect(table()->index(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor != nullptr, "double-clicking a cell opens its editor");
    editor->selectAll();
    QApplication::clipboard()->setText("deux\tdeux\r\nfois");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an edit once the key event is over.
    QTRY_COMPARE(table()->rows(), (VocabularyRows{{"b", "deux deux fois"}, {"a", "1"}}));

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(table()->rows(), (VocabularyRows{{"b", ""}, {"a", "1"}}));
    QCOMPARE(rowCountLabel(), QString("2"));
}

void TestVocabularyWindow::pastedBreaksBecomeSpaces()
{
    open();
    auto* newWord = child<QLineEdit>(m_window, "NewWord");
    newWord->setFocus();
    QApplication::clipboard()->setText("ice\tcream");
    QTest::keyClick(newWord, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(newWord->text(), QString("ice cream"));
    newWord->setText("a\nb");
    QCOMPARE(newWord->text(), QString("a b"));
}

void TestVocabularyWindow::loadFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("label");

    QTest::addRow("three_rows_sorted") << QByteArray("dog\tchien\ncat\tchat\nbird\toiseau\n")
                                       << VocabularyRows{{"bird", "oiseau"}, {"cat", "chat"}, {"dog", "chien"}} << "3";
    QTest::addRow("blank_third_line") << QByteArray("b\t2\r\na\t1\r\n\r\nc\t3\r\n")
                                      << VocabularyRows{{"a", "1"}, {"b", "2"}} << "2";
    QTest::addRow("lines_without_tab") << QByteArray("beta\ralpha\r") << VocabularyRows{{"alpha", ""}, {"beta", ""}}
                                       << "2";
    QTest::addRow("first_line_empty") << QByteArray("\nx\ty\n") << VocabularyRows{} << "0";
}

void TestVocabularyWindow::loadFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, label);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    open();
    QString title;
    auto seen = answerFileDialog(path, &title);
    click("LoadFile");
    QVERIFY(*seen);
    QCOMPARE(title, QString("Select a Text file"));
    QCOMPARE(table()->rows(), rows);
    QCOMPARE(rowCountLabel(), label);
}

void TestVocabularyWindow::loadFileWithShiftSortsByFrench()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, "dog\tchien\ncat\tchat\nbird\toiseau\n");
    open();
    Keyboard::pinShiftForTesting(true);
    auto seen = answerFileDialog(path);
    click("LoadFile");
    QVERIFY(*seen);
    QCOMPARE(table()->rows(), (VocabularyRows{{"cat", "chat"}, {"dog", "chien"}, {"bird", "oiseau"}}));
}

void TestVocabularyWindow::cancelledLoadStillSortsAndCounts()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\nA\t1\nc\t3\n");
    open();
    click("UseDefaultList");
    QCOMPARE(rowCountLabel(), QString("1024"));
    auto seen = answerFileDialog(QString());
    click("LoadFile");
    QVERIFY(*seen);
    QCOMPARE(rowCountLabel(), QString("1,024"));
    QCOMPARE(table()->rows(), DefaultVocabulary::rows());
}

void TestVocabularyWindow::unreadableLoadLeavesTableIntact()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    open();
    // The process's own memory file opens but cannot be read from its start: a read error, even for root.
    auto chosen = answerFileDialog(QStringLiteral("/proc/self/mem"));
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY(*told);
    QVERIFY2(text.contains("mem"), qPrintable(text));
    QCOMPARE(table()->rows(), (VocabularyRows{{"a", "1"}, {"b", "2"}}));
}

void TestVocabularyWindow::saveFileThenLoadGivesTheSameRows()
{
    m_prefs->write(Preferences::vocabularyFile, "z\tzed  \n  a\t\nÉté\tsummer\n");
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath("export.txt");
    auto seen = answerFileDialog(path);
    click("SaveFile");
    QVERIFY(*seen);
    QCOMPARE(fileBytes(path), QByteArray("z\tzed  \n  a\t\n\xC3\x89t\xC3\xA9\tsummer\n"));
    QCOMPARE(table()->cell(0, 0), QString("z"));

    click("UseDefaultList");
    seen = answerFileDialog(path);
    click("LoadFile");
    QVERIFY(*seen);
    QCOMPARE(table()->rows(), (VocabularyRows{{"  a", ""}, {"z", "zed  "}, {u"Été"_qs, "summer"}}));
    QVERIFY2(!QFile::exists(m_prefs->path(Preferences::vocabularyFile))
                 || fileBytes(m_prefs->path(Preferences::vocabularyFile)).startsWith("z\tzed"),
             "Save File leaves the vocabulary file alone");
}

void TestVocabularyWindow::saveFileOfEmptyTableIsZeroBytes()
{
    m_prefs->write(Preferences::vocabularyFile, "");
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    writeFile(path, "old content\n");
    auto seen = answerFileDialog(path);
    auto overwrite = answerMessageBox(QMessageBox::Yes);
    click("SaveFile");
    QVERIFY(*seen);
    QCOMPARE(fileBytes(path), QByteArray());
    Q_UNUSED(overwrite);
}

void TestVocabularyWindow::editModallyReturnsWhenHidden()
{
    VocabularyWindow* window = Windows::get<VocabularyWindow>();
    m_window = window;
    bool returned = false;
    QTimer::singleShot(50, window, [&] {
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), window);
        QVERIFY(!returned);
        child<QPushButton>(window, "CloseWindow")->click();
    });
    window->editModally();
    returned = true;
    QVERIFY(!window->isVisible());
    QCOMPARE(window->windowModality(), Qt::NonModal);
}

QTEST_MAIN(TestVocabularyWindow)
#include "test_vocabularywindow.moc"
