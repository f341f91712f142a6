/*
 * Checks how the sound setting moves between the settings file and the program's parts. Each test
 * writes bytes into a fresh preferences folder, opens the parts as at start-up, and then compares
 * the parsed setting, the two sound menu items and the file's bytes. Saving goes through QuitSaver
 * as Quit does. Where reading the file shows a message, the box is answered in advance. The rows
 * expect reading to leave the file byte for byte as it was, and saving to replace it with the
 * single line "True\n" or "False\n", except where the path could not be read at all.
 */
#include "AppParts.h"
#include "TestSupport.h"

#include "app/QuitSaver.h"
#include "common/Preferences.h"
#include "common/Settings.h"

#include <QAction>

using namespace TestSupport;

// The sound setting, read as the program starts and written as it ends.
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
    void windows1252LinesAreRead_data();
    void windows1252LinesAreRead();
    void unreadableFileIsLeftAsItIs_data();
    void unreadableFileIsLeftAsItIs();

private:
    // The program's parts, with the settings read as at start-up.
    AppParts& open();
    // Saves as Quit does, the player being there to answer.
    bool saveAtQuit();

    // Made anew by init for each test function and data row, so each opening sees only what that
    // row wrote.
    std::unique_ptr<PreferencesFolder> m_prefs;
    // Set only by open(); saveAtQuit dereferences it, so open() must come first.
    std::unique_ptr<AppParts> m_parts;
};

void TestSettings::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
}

void TestSettings::cleanup()
{
    // The parts are released before the folder they were opened on.
    cancelPendingAnswers();
    m_parts.reset();
    m_prefs.reset();
}

AppParts& TestSettings::open()
{
    m_parts = std::make_unique<AppParts>();
    m_parts->open();
    return *m_parts;
}

bool TestSettings::saveAtQuit()
{
    // A QuitSaver is built over the opened parts' settings, vocabulary and high scores, and it
    // asks with the main window as the parent.
    return QuitSaver(m_parts->settings(), m_parts->vocabulary(), m_parts->highScores()).saveAsking(m_parts->windows().main());
}

void TestSettings::readsTheFirstLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("soundOn");

    // Only an exact first line "True" turns sound on: its terminator (LF, CR LF or none) and any
    // later lines are ignored.
    QTest::addRow("true") << QByteArray("True\n") << true;
    QTest::addRow("true_without_terminator") << QByteArray("True") << true;
    QTest::addRow("true_with_cr_lf") << QByteArray("True\r\n") << true;
    QTest::addRow("true_then_more_lines") << QByteArray("True\nFalse\nanything\n") << true;
    QTest::addRow("false") << QByteArray("False\n") << false;
    // An empty file reads as off, unlike a missing file, which is created with sound on.
    QTest::addRow("empty_file") << QByteArray() << false;
    // A trailing space, lower case or an empty first line all read as off.
    QTest::addRow("true_and_a_space") << QByteArray("True \n") << false;
    QTest::addRow("lower_case") << QByteArray("true\n") << false;
    QTest::addRow("blank_first_line") << QByteArray("\nTrue\n") << false;
}

void TestSettings::readsTheFirstLine()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, soundOn);
    m_prefs->write(Preferences::settingsFile, file);
    AppParts& parts = open();
    QCOMPARE(parts.settings().soundOn(), soundOn);
    QCOMPARE(parts.item("soundOn")->isChecked(), soundOn);
    QCOMPARE(parts.item("soundOff")->isChecked(), !soundOn);
    // Reading alone never rewrites the file, even for rows that read as off.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), file);
}

void TestSettings::missingFileIsCreatedWithSoundOn()
{
    AppParts& parts = open();
    QVERIFY(parts.settings().soundOn());
    QVERIFY(parts.item("soundOn")->isChecked());
    // With no file at all, start-up writes the single line "True\n".
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
}

void TestSettings::writesOneLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QByteArray>("after");

    // Saving keeps only one line: extra lines are dropped, and an unreadable first line such as
    // "maybe\n", read as off, is saved as "False\n".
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
    open().settings().setSoundOn(soundOn);
    QVERIFY(saveAtQuit());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), after);
}

void TestSettings::utf16FileIsRead()
{
    const QByteArray bytes = utf16WithMark("True\r\n", true);
    m_prefs->write(Preferences::settingsFile, bytes);
    QString text;
    // The answer is set up before open() shows the box; told then proves the box appeared, and
    // text receives its main text.
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    AppParts& parts = open();
    QVERIFY(*told);
    QVERIFY2(text.contains(Preferences::settingsFile) && text.contains("UTF-16"), qPrintable(text));
    QVERIFY(parts.settings().soundOn());
    // The UTF-16 file is still read as on and stays unchanged until the save rewrites it as one
    // plain LF line.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), bytes);
    QVERIFY(saveAtQuit());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
}

void TestSettings::windows1252LinesAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("opening"); // how the message begins, up to the file's name

    // Notes added below the setting by hand, in another editor's encoding or in UTF-8.
    QTest::addRow("windows1252_throughout") << QByteArray("False\nson coup\xE9\n") << false << "Tavelo read the file";
    // When no other line is UTF-8, the message speaks of the whole file; among UTF-8 lines such as
    // "été" it counts only the Windows-1252 ones.
    QTest::addRow("one_windows1252_line_among_utf8")
        << QByteArray("True\n\xC3\xA9t\xC3\xA9\nson coup\xE9\n") << true << "Tavelo read one line of the file";
    // CR LF line ends and an unterminated last line still give a count of 2.
    QTest::addRow("two_windows1252_lines_among_utf8_cr_lf")
        << QByteArray("False\r\ncaf\xE9\r\n\xC3\xA9t\xC3\xA9\r\nth\xE9") << false << "Tavelo read 2 lines of the file";
}

void TestSettings::windows1252LinesAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, soundOn);
    QFETCH(QString, opening);

    m_prefs->write(Preferences::settingsFile, bytes);
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    AppParts& parts = open();
    QVERIFY(*told);
    QVERIFY2(text.startsWith(opening + " \"") && text.contains(Preferences::settingsFile)
                 && text.contains(" as Windows-1252 text."),
             qPrintable(text));
    QCOMPARE(parts.settings().soundOn(), soundOn);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), bytes);
    QVERIFY(saveAtQuit());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)),
             soundOn ? QByteArray("True\n") : QByteArray("False\n"));
}

void TestSettings::unreadableFileIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // kind picks what is put at the settings path; reason is a phrase the message's informative
    // text must contain.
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
    // The folder is made here because these paths are created directly rather than through
    // m_prefs->write.
    QVERIFY(QDir().mkpath(m_prefs->folder()));
    if (kind == "binary") {
        // The length 10 keeps the NUL and the bytes after it; without the length the array would
        // end at the NUL.
        writeFile(path, QByteArray("False\n\0\x01\x02\x03", 10));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        makePipe(path);
    }
    // Recorded before the program runs and compared after saving, to show the path was never
    // replaced or removed.
    const QString before = fileState(path);

    QString text;
    QString informative;
    auto told = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    AppParts& parts = open();
    QVERIFY(*told);
    QVERIFY2(text.contains(Preferences::settingsFile), qPrintable(text));
    QVERIFY2(informative.contains(reason), qPrintable(informative));
    // The program falls back to sound on without creating or overwriting anything at the path.
    QVERIFY2(parts.settings().soundOn(), "sound is on, as for a new player");

    // Sound is switched off so that a save would differ from the default, yet the path must still
    // match its earlier state.
    parts.settings().setSoundOn(false);
    QVERIFY(saveAtQuit());
    QCOMPARE(fileState(path), before);
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
