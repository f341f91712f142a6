/*
 * Runs the same reading and writing cases as the other settings tests, but against global state:
 * Module1::SoundFlag, the MenuBar1 instance, and windows fetched through Windows::get. init resets
 * Module1 before each row. cleanup discards the windows and destroys the menu bar, so the next
 * open() builds them anew. Saving goes through Window1::savePlist instead of a quit.
 */
#include "TestSupport.h"

#include "app/Menus.h"
#include "app/Preferences.h"
#include "app/WindowRegistry.h"
#include "quiz/Module1.h"
#include "quiz/Window1.h"
#include "scores/GameScores.h"
#include "vocabulary/Maintenance.h"

#include <QAction>

using namespace TestSupport;

// The sound setting, read when the main window opens and written when it closes.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsTheFirstLine_data();
    void readsTheFirstLine();
    void missingFileIsCreatedWithSoundOn();
    void writesOneLine_data();
    void writesOneLine();

private:
    Window1* open();

    // Made anew by init for each row, so each opening reads only that row's file.
    std::unique_ptr<PreferencesFolder> m_prefs;
};

void TestSettingsFile::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    // SoundFlag is global, so without this reset one row's value would carry into the next.
    Module1::reset();
}

void TestSettingsFile::cleanup()
{
    cancelPendingAnswers();
    // The windows and the menu bar are torn down before the folder they were opened on.
    Windows::discard<GameScores>();
    Windows::discard<Window1>();
    Windows::discard<Maintenance>();
    MenuBar1::destroy();
    m_prefs.reset();
}

Window1* TestSettingsFile::open()
{
    Windows::get<Maintenance>();
    // Only the main window is returned, because writesOneLine saves through it.
    return Windows::get<Window1>();
}

void TestSettingsFile::readsTheFirstLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("soundOn");

    QTest::addRow("true") << QByteArray("True\n") << true;
    QTest::addRow("true_without_terminator") << QByteArray("True") << true;
    QTest::addRow("true_with_cr_lf") << QByteArray("True\r\n") << true;
    QTest::addRow("true_then_more_lines") << QByteArray("True\nFalse\nanything\n") << true;
    QTest::addRow("false") << QByteArray("False\n") << false;
    QTest::addRow("empty_file") << QByteArray() << false;
    QTest::addRow("true_and_a_space") << QByteArray("True \n") << false;
    QTest::addRow("lower_case") << QByteArray("true\n") << false;
    QTest::addRow("blank_first_line") << QByteArray("\nTrue\n") << false;
}

void TestSettingsFile::readsTheFirstLine()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, soundOn);
    m_prefs->write(Preferences::settingsFile, file);
    open();
    // The global flag and both menu items must all agree with the file's first line.
    QCOMPARE(Module1::SoundFlag, soundOn);
    QCOMPARE(MenuBar1::instance()->item("SoundOn")->isChecked(), soundOn);
    QCOMPARE(MenuBar1::instance()->item("SoundOff")->isChecked(), !soundOn);
    // Opening the window only reads the file and leaves its bytes as written.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), file);
}

void TestSettingsFile::missingFileIsCreatedWithSoundOn()
{
    open();
    QVERIFY(Module1::SoundFlag);
    QVERIFY(MenuBar1::instance()->item("SoundOn")->isChecked());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
}

void TestSettingsFile::writesOneLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QByteArray>("after");

    QTest::addRow("on_replaces_extra_lines") << QByteArray("True\nold\nlines\n") << true << QByteArray("True\n");
    QTest::addRow("off") << QByteArray("True\n") << false << QByteArray("False\n");
    QTest::addRow("garbage_becomes_false") << QByteArray("maybe\n") << false << QByteArray("False\n");
}

void TestSettingsFile::writesOneLine()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, soundOn);
    QFETCH(QByteArray, after);
    m_prefs->write(Preferences::settingsFile, before);
    Window1* window = open();
    // Setting the global flag is enough for savePlist to write it; for example, "maybe\n" followed
    // by false is saved as "False\n".
    Module1::SoundFlag = soundOn;
    QVERIFY(window->savePlist());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), after);
}

QTEST_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
