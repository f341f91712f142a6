#include "TestSupport.h"

#include "app/Menus.h"
#include "app/QuitSaver.h"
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
    void utf16FileIsRead();
    void unreadableFileIsLeftAsItIs_data();
    void unreadableFileIsLeftAsItIs();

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
    QVERIFY(QuitSaver(nullptr).saveAsking(window));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), after);
}

void TestSettings::utf16FileIsRead()
{
    const QByteArray bytes = utf16WithMark("True\r\n", true);
    m_prefs->write(Preferences::settingsFile, bytes);
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    MainWindow* window = open();
    QVERIFY(*told);
    QVERIFY2(text.contains(Preferences::settingsFile) && text.contains("UTF-16"), qPrintable(text));
    QVERIFY(Settings::instance().soundOn());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), bytes);
    QVERIFY(QuitSaver(nullptr).saveAsking(window));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
}

void TestSettings::unreadableFileIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::addRow("binary") << "binary"
                            << "not a text file";
    QTest::addRow("folder") << "folder"
                            << "folder";
    QTest::addRow("pipe") << "pipe"
                          << "pipe";
}

void TestSettings::unreadableFileIsLeftAsItIs()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString path = m_prefs->path(Preferences::settingsFile);
    QVERIFY(QDir().mkpath(m_prefs->folder()));
    if (kind == "binary") {
        writeFile(path, QByteArray("False\n\0\x01\x02\x03", 10));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        makePipe(path);
    }
    const QString before = fileState(path);

    QString text;
    QString informative;
    auto told = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    MainWindow* window = open();
    QVERIFY(*told);
    QVERIFY2(text.contains(Preferences::settingsFile), qPrintable(text));
    QVERIFY2(informative.contains(reason), qPrintable(informative));
    QVERIFY2(Settings::instance().soundOn(), "sound is on, as for a new player");

    Settings::instance().setSoundOn(false);
    QVERIFY(QuitSaver(nullptr).saveAsking(window));
    QCOMPARE(fileState(path), before);
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
