#include "common/FileNotices.h"
#include "common/Settings.h"
#include "quiz/Speech.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

// Notices that go nowhere: the check reads no file.
class NoNotices : public FileNotices
{
public:
    void cannotRead(const QString&, const QString&) override {}
    void cannotWrite(const QString&, const QString&) override {}
    void cannotReadKept(const QString&, const QString&) override {}
    void notSavedOverUnread(const QString&, const QString&) override {}
    void converted(const QString&, const TextDecoding::Conversion&) override {}
};

} // namespace

// The program's own speech, through Qt's engine and speech-dispatcher, says a French word. Run through
// tests/with-speech-dispatcher.sh, which gives it a speech service and a sound server of its own, records
// what is played and checks that a word was heard.
class TestSpeechHeard : public QObject
{
    Q_OBJECT

private slots:
    void frenchWordIsSaid();
};

void TestSpeechHeard::frenchWordIsSaid()
{
    if (qgetenv("TAVELO_SPEECH_SERVICE") != "present") {
        QSKIP("needs the speech service of tests/with-speech-dispatcher.sh");
    }
    NoNotices notices;
    Settings settings(notices);
    Speech speech(settings, SpeechEngines::system());
    QVERIFY2(speech.available(), qPrintable(speech.unavailableReason()));
    QSignalSpy started(&speech, &Speech::started);
    QSignalSpy unavailable(&speech, &Speech::availabilityChanged);
    QVERIFY(!speech.engineRequested());

    speech.setWordOnScreen(QStringLiteral("bonjour"));
    QElapsedTimer asked;
    asked.start();
    speech.sayWordOnScreen();
    // Asking returns at once, whatever the engine takes to start.
    QVERIFY2(asked.elapsed() < 200, qPrintable(QString::number(asked.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty() || !unavailable.isEmpty(), 60000);
    QVERIFY2(speech.available(), qPrintable(speech.unavailableReason()));
    QCOMPARE(speech.locale().language(), QLocale::French);
    std::printf("speech started after %lld ms in %s with the voice \"%s\"\n", qint64(asked.elapsed()),
                qPrintable(speech.locale().name()), qPrintable(speech.voiceName()));
    std::fflush(stdout);
    // The word is played meanwhile; the recording around this program tells whether it was heard.
    QTest::qWait(5000);
}

QTEST_GUILESS_MAIN(TestSpeechHeard)
#include "test_speech_heard.moc"
