#include "common/Settings.h"
#include "quiz/Sounds.h"

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

Q_DECLARE_METATYPE(Sound)

namespace {

constexpr Sound everySound[] = {Sound::Laser, Sound::OK3, Sound::Applause};

int effectsInExistence()
{
    return static_cast<int>(qApp->findChildren<QSoundEffect*>().size());
}

} // namespace

// The sound effects are played only with sound on, loaded once and lazily, and a sound that cannot be had is
// skipped. These tests run without an audio device, so they look at what was asked for and what was loaded.
class TestSounds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void soundOffPlaysAndLoadsNothing();
    void soundOnPlaysTheAskedSound_data();
    void soundOnPlaysTheAskedSound();
    void eachSoundIsLoadedOnceOnFirstUse();
    void switchingSoundOnMakesOnlyLaterPlaysHeard();
    void missingSoundIsSkippedAndNotRetried();
    void brokenSoundIsSkippedAndNotRetried_data();
    void brokenSoundIsSkippedAndNotRetried();
};

void TestSounds::init()
{
    Settings::instance().reset();
    Sounds::resetForTesting();
}

void TestSounds::cleanup()
{
    Sounds::resetForTesting();
    QCOMPARE(effectsInExistence(), 0);
}

void TestSounds::soundOffPlaysAndLoadsNothing()
{
    QVERIFY(!Settings::instance().soundOn());
    for (int round = 0; round < 3; ++round) {
        for (Sound sound : everySound) {
            Sounds::play(sound);
        }
    }
    for (Sound sound : everySound) {
        QCOMPARE(Sounds::startedCount(sound), 0);
        QCOMPARE(Sounds::loadCount(sound), 0);
        QVERIFY(Sounds::effect(sound) == nullptr);
    }
    QCOMPARE(effectsInExistence(), 0);
}

void TestSounds::soundOnPlaysTheAskedSound_data()
{
    QTest::addColumn<Sound>("sound");
    QTest::addColumn<QString>("file");
    QTest::addRow("Laser") << Sound::Laser << "qrc:/sounds/Laser.wav";
    QTest::addRow("OK3") << Sound::OK3 << "qrc:/sounds/OK3.wav";
    QTest::addRow("Applause") << Sound::Applause << "qrc:/sounds/Applause.wav";
}

void TestSounds::soundOnPlaysTheAskedSound()
{
    QFETCH(Sound, sound);
    QFETCH(QString, file);
    Settings::instance().setSoundOn(true);

    Sounds::play(sound);

    for (Sound other : everySound) {
        const int expected = other == sound ? 1 : 0;
        QCOMPARE(Sounds::startedCount(other), expected);
        QCOMPARE(Sounds::loadCount(other), expected);
    }
    const QSoundEffect* effect = Sounds::effect(sound);
    QVERIFY(effect != nullptr);
    QCOMPARE(effect->source(), QUrl(file));
    // The embedded file must be a WAV the decoder takes, whether or not there is a device to hear it on.
    QTRY_COMPARE(effect->status(), QSoundEffect::Ready);
}

void TestSounds::eachSoundIsLoadedOnceOnFirstUse()
{
    Settings::instance().setSoundOn(true);
    QCOMPARE(effectsInExistence(), 0);

    Sounds::play(Sound::Laser);
    const QSoundEffect* first = Sounds::effect(Sound::Laser);
    QVERIFY(first != nullptr);
    QCOMPARE(effectsInExistence(), 1);

    // Played again, mid-load and after it, the held sound is reused.
    Sounds::play(Sound::Laser);
    QTRY_COMPARE(first->status(), QSoundEffect::Ready);
    Sounds::play(Sound::Laser);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 3);
    QCOMPARE(Sounds::loadCount(Sound::Laser), 1);
    QCOMPARE(Sounds::effect(Sound::Laser), first);
    QCOMPARE(effectsInExistence(), 1);

    Sounds::play(Sound::Applause);
    Sounds::play(Sound::OK3);
    Sounds::play(Sound::Applause);
    QCOMPARE(effectsInExistence(), 3);
    QCOMPARE(Sounds::loadCount(Sound::Applause), 1);
    QCOMPARE(Sounds::loadCount(Sound::OK3), 1);
    QCOMPARE(Sounds::startedCount(Sound::Applause), 2);
    QCOMPARE(Sounds::effect(Sound::Laser), first);
}

void TestSounds::switchingSoundOnMakesOnlyLaterPlaysHeard()
{
    Sounds::play(Sound::OK3);
    Sounds::play(Sound::Laser);
    Settings::instance().setSoundOn(true);
    Sounds::play(Sound::OK3);
    QCOMPARE(Sounds::startedCount(Sound::OK3), 1);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 0);
    QCOMPARE(Sounds::loadCount(Sound::Laser), 0);

    // Off again: a sound already loaded stays held but is not played.
    Settings::instance().setSoundOn(false);
    Sounds::play(Sound::OK3);
    QCOMPARE(Sounds::startedCount(Sound::OK3), 1);
    QVERIFY(Sounds::effect(Sound::OK3) != nullptr);
}

void TestSounds::missingSoundIsSkippedAndNotRetried()
{
    Settings::instance().setSoundOn(true);
    Sounds::setSourceForTesting(Sound::Laser, QStringLiteral(":/sounds/NoSuchSound.wav"));

    Sounds::play(Sound::Laser);
    Sounds::play(Sound::Laser);

    QCOMPARE(Sounds::loadCount(Sound::Laser), 1);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 2);
    QVERIFY(Sounds::effect(Sound::Laser) == nullptr);
    QCOMPARE(effectsInExistence(), 0);

    // The other sounds are not held back by the missing one.
    Sounds::play(Sound::OK3);
    QVERIFY(Sounds::effect(Sound::OK3) != nullptr);
    QTRY_COMPARE(Sounds::effect(Sound::OK3)->status(), QSoundEffect::Ready);
}

void TestSounds::brokenSoundIsSkippedAndNotRetried_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoderGivesUp");
    QTest::addRow("text, not a sound") << QByteArray("This is plain text, not a sound at all.\n").repeated(100) << true;
    QTest::addRow("format chunk of zeros") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) + QByteArray(200, '\0') << true;
    // Too short to tell what it is: the decoder keeps waiting for more, so the sound simply never sounds.
    QTest::addRow("header cut short") << QByteArray("RIFF....WAVEfmt ") << false;
}

void TestSounds::brokenSoundIsSkippedAndNotRetried()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoderGivesUp);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Broken.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    Settings::instance().setSoundOn(true);
    Sounds::setSourceForTesting(Sound::Applause, path);
    Sounds::play(Sound::Applause);
    QCOMPARE(Sounds::loadCount(Sound::Applause), 1);
    if (decoderGivesUp) {
        // The decoder finds out in its own time; the failed sound is then dropped for the rest of the run.
        QTRY_VERIFY(Sounds::effect(Sound::Applause) == nullptr);
        QTRY_COMPARE(effectsInExistence(), 0);
    } else {
        QTest::qWait(200);
    }

    Sounds::play(Sound::Applause);
    QCOMPARE(Sounds::loadCount(Sound::Applause), 1);
    QCOMPARE(Sounds::startedCount(Sound::Applause), 2);
    if (decoderGivesUp) {
        QVERIFY(Sounds::effect(Sound::Applause) == nullptr);
    }
}

QTEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
