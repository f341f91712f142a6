#include "TestSupport.h"

#include "app/Menus.h"
#include "common/Preferences.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/MainWindow.h"
#include "scores/HighScoresWindow.h"
#include "vocabulary/VocabularyWindow.h"

#include <QAction>

using namespace TestSupport;

// The sound setting, read when the main window opens and written when it closes.
class TestSettings : public QObject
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
    MainWindow* open();

    std::unique_ptr<PreferencesFolder> m_prefs;
};

void TestSettings::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    Settings::instance().reset();
}

void TestSettings::cleanup()
{
    cancelPendingAnswers();
    Windows::discard<HighScoresWindow>();
    Windows::discard<MainWindow>();
    Windows::discard<VocabularyWindow>();
    AppMenus::destroy();
    m_prefs.reset();
}

MainWindow* TestSettings::open()
{
    MainWindow* window = Windows::get<MainWindow>();
    window->setVocabulary(Windows::get<VocabularyWindow>());
    return window;
}

void TestSettings::readsTheFirstLine_data()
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

void TestSettings::readsTheFirstLine()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, soundOn);
    m_prefs->write(Preferences::settingsFile, file);
    open();
    QCOMPARE(Settings::instance().soundOn(), soundOn);
    QCOMPARE(AppMenus::instance()->item("SoundOn")->isChecked(), soundOn);
    QCOMPARE(AppMenus::instance()->item("SoundOff")->isChecked(), !soundOn);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), file);
}

void TestSettings::missingFileIsCreatedWithSoundOn()
{
    open();
    QVERIFY(Settings::instance().soundOn());
    QVERIFY(AppMenus::instance()->item("SoundOn")->isChecked());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
}

void TestSettings::writesOneLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QByteArray>("after");

    QTest::addRow("on_replaces_extra_lines") << QByteArray("True\nold\nlines\n") << true << QByteArray("True\n");
    QTest::addRow("off") << QByteArray("True\n") << false << QByteArray("False\n");
    QTest::addRow("garbage_becomes_false") << QByteArray("maybe\n") << false << QByteArray("False\n");
}

void TestSettings::writesOneLine()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, soundOn);
    QFETCH(QByteArray, after);
    m_prefs->write(Preferences::settingsFile, before);
    MainWindow* window = open();
    Settings::instance().setSoundOn(soundOn);
    QVERIFY(Settings::instance().save(window));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), after);
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
