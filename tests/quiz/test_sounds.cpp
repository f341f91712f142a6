#include "common/Settings.h"
#include "quiz/Sounds.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(Sound)

namespace {

constexpr Sound everySound[] = {Sound::Laser, Sound::OK3, Sound::Applause};

int outputsInExistence()
{
    return static_cast<int>(qApp->findChildren<QAudioSink*>().size());
}

bool haveAudioDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray bytes = QByteArray(id, 4) + le32(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2 != 0) {
        bytes += '\0';
    }
    return bytes;
}

QByteArray formatChunk(quint16 encoding, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 frameBytes = static_cast<quint16>(channels * bits / 8);
    return chunk("fmt ", le16(encoding) + le16(channels) + le32(rate) + le32(rate * frameBytes) + le16(frameBytes)
                             + le16(bits));
}

QByteArray wave(const QByteArray& chunks)
{
    return "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace

// The sound effects are played only with sound on, loaded once and lazily, and a sound that cannot be had is
// skipped. Most of these tests run without an audio device, so they look at what was asked for and what was
// loaded; those about the outputs themselves run where there is a device to open.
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
    void plainWavesOfEveryKindAreRead_data();
    void plainWavesOfEveryKindAreRead();
    void withoutAudioDeviceNothingIsOpened();
    void everyPlayHasItsOwnOutputClosedOnceHeard();

private:
    void playFile(Sound sound, const QByteArray& bytes);

    QTemporaryDir m_folder;
};

void TestSounds::init()
{
    Settings::instance().reset();
    Sounds::resetForTesting();
}

void TestSounds::cleanup()
{
    Sounds::resetForTesting();
    QCOMPARE(outputsInExistence(), 0);
}

void TestSounds::playFile(Sound sound, const QByteArray& bytes)
{
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("Sound.wav"));
    QFile::remove(path); // a copy of a resource is read-only
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    Settings::instance().setSoundOn(true);
    Sounds::setSourceForTesting(sound, path);
    Sounds::play(sound);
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
        QVERIFY(!Sounds::format(sound).isValid());
        QCOMPARE(Sounds::durationMs(sound), 0);
    }
    QCOMPARE(outputsInExistence(), 0);
}

void TestSounds::soundOnPlaysTheAskedSound_data()
{
    QTest::addColumn<Sound>("sound");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("milliseconds");
    QTest::addRow("Laser") << Sound::Laser << ":/sounds/Laser.wav" << 400;
    QTest::addRow("OK3") << Sound::OK3 << ":/sounds/OK3.wav" << 500;
    QTest::addRow("Applause") << Sound::Applause << ":/sounds/Applause.wav" << 2400;
}

void TestSounds::soundOnPlaysTheAskedSound()
{
    QFETCH(Sound, sound);
    QFETCH(QString, file);
    QFETCH(int, milliseconds);
    Settings::instance().setSoundOn(true);

    Sounds::play(sound);

    for (Sound other : everySound) {
        const int expected = other == sound ? 1 : 0;
        QCOMPARE(Sounds::startedCount(other), expected);
        QCOMPARE(Sounds::loadCount(other), expected);
        QCOMPARE(Sounds::format(other).isValid(), other == sound);
    }
    QCOMPARE(Sounds::source(sound), file);
    // The embedded file must be read in full, whether or not there is a device to hear it on.
    const QAudioFormat format = Sounds::format(sound);
    QCOMPARE(format.sampleRate(), 22050);
    QCOMPARE(format.channelCount(), 1);
    QCOMPARE(format.sampleFormat(), QAudioFormat::Int16);
    QCOMPARE(Sounds::durationMs(sound), milliseconds);
}

void TestSounds::eachSoundIsLoadedOnceOnFirstUse()
{
    Settings::instance().setSoundOn(true);

    Sounds::play(Sound::Laser);
    QVERIFY(Sounds::format(Sound::Laser).isValid());
    QCOMPARE(Sounds::loadCount(Sound::Laser), 1);

    // Played again, the held samples are used; a changed source is not even looked at.
    Sounds::setSourceForTesting(Sound::Laser, QStringLiteral(":/sounds/NoSuchSound.wav"));
    Sounds::play(Sound::Laser);
    Sounds::play(Sound::Laser);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 3);
    QCOMPARE(Sounds::loadCount(Sound::Laser), 1);
    QVERIFY(Sounds::format(Sound::Laser).isValid());

    Sounds::play(Sound::Applause);
    Sounds::play(Sound::OK3);
    Sounds::play(Sound::Applause);
    QCOMPARE(Sounds::loadCount(Sound::Applause), 1);
    QCOMPARE(Sounds::loadCount(Sound::OK3), 1);
    QCOMPARE(Sounds::startedCount(Sound::Applause), 2);
    QCOMPARE(Sounds::startedCount(Sound::OK3), 1);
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
    const int outputs = outputsInExistence();
    Sounds::play(Sound::OK3);
    QCOMPARE(Sounds::startedCount(Sound::OK3), 1);
    QVERIFY(Sounds::format(Sound::OK3).isValid());
    QCOMPARE(outputsInExistence(), outputs);
}

void TestSounds::missingSoundIsSkippedAndNotRetried()
{
    Settings::instance().setSoundOn(true);
    Sounds::setSourceForTesting(Sound::Laser, QStringLiteral(":/sounds/NoSuchSound.wav"));

    Sounds::play(Sound::Laser);
    Sounds::play(Sound::Laser);

    QCOMPARE(Sounds::loadCount(Sound::Laser), 1);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 2);
    QVERIFY(!Sounds::format(Sound::Laser).isValid());
    QCOMPARE(outputsInExistence(), 0);

    // The other sounds are not held back by the missing one.
    Sounds::play(Sound::OK3);
    QVERIFY(Sounds::format(Sound::OK3).isValid());
}

void TestSounds::brokenSoundIsSkippedAndNotRetried_data()
{
    const QByteArray someSamples(400, '\x10');
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("empty file") << QByteArray();
    QTest::addRow("text, not a sound") << QByteArray("This is plain text, not a sound at all.\n").repeated(100);
    QTest::addRow("format chunk of zeros") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) + QByteArray(200, '\0');
    QTest::addRow("header cut short") << QByteArray("RIFF....WAVEfmt ");
    QTest::addRow("format chunk cut short")
        << wave(chunk("fmt ", formatChunk(1, 1, 22050, 16).mid(8, 12)) + chunk("data", someSamples));
    QTest::addRow("no format chunk") << wave(chunk("data", someSamples));
    QTest::addRow("no data chunk") << wave(formatChunk(1, 1, 22050, 16));
    QTest::addRow("no samples") << wave(formatChunk(1, 1, 22050, 16) + chunk("data", {}));
    QTest::addRow("less than one frame") << wave(formatChunk(1, 2, 22050, 16) + chunk("data", "abc"));
    QTest::addRow("compressed (MP3)") << wave(formatChunk(0x55, 1, 22050, 16) + chunk("data", someSamples));
    QTest::addRow("24-bit samples") << wave(formatChunk(1, 1, 22050, 24) + chunk("data", someSamples));
    QTest::addRow("no channels") << wave(formatChunk(1, 0, 22050, 16) + chunk("data", someSamples));
    QTest::addRow("no sample rate") << wave(formatChunk(1, 1, 0, 16) + chunk("data", someSamples));
    QByteArray wrongFrame = formatChunk(1, 2, 22050, 16);
    wrongFrame[8 + 12] = 3; // a frame of two 16-bit samples cannot take 3 bytes
    QTest::addRow("frame size not matching") << wave(wrongFrame + chunk("data", someSamples));
}

void TestSounds::brokenSoundIsSkippedAndNotRetried()
{
    QFETCH(QByteArray, bytes);

    playFile(Sound::Applause, bytes);
    QCOMPARE(Sounds::loadCount(Sound::Applause), 1);
    QVERIFY(!Sounds::format(Sound::Applause).isValid());
    QCOMPARE(Sounds::durationMs(Sound::Applause), 0);
    QCOMPARE(outputsInExistence(), 0);

    // Even once the file is mended, the sound stays skipped for the rest of the run.
    QFile::remove(Sounds::source(Sound::Applause));
    QVERIFY(QFile::copy(QStringLiteral(":/sounds/Applause.wav"), Sounds::source(Sound::Applause)));
    Sounds::play(Sound::Applause);
    QCOMPARE(Sounds::loadCount(Sound::Applause), 1);
    QCOMPARE(Sounds::startedCount(Sound::Applause), 2);
    QVERIFY(!Sounds::format(Sound::Applause).isValid());
    QCOMPARE(outputsInExistence(), 0);

    // The other sounds are not held back by the broken one.
    Sounds::play(Sound::OK3);
    QVERIFY(Sounds::format(Sound::OK3).isValid());
}

void TestSounds::plainWavesOfEveryKindAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QAudioFormat::SampleFormat>("sampleFormat");
    QTest::addColumn<int>("milliseconds");

    // A tenth of a second at 8000 frames a second: 800 frames.
    QTest::addRow("8-bit mono") << wave(formatChunk(1, 1, 8000, 8) + chunk("data", QByteArray(800, '\x80'))) << 8000
                                << 1 << QAudioFormat::UInt8 << 100;
    QTest::addRow("16-bit stereo") << wave(formatChunk(1, 2, 8000, 16) + chunk("data", QByteArray(3200, '\0'))) << 8000
                                   << 2 << QAudioFormat::Int16 << 100;
    QTest::addRow("32-bit integers") << wave(formatChunk(1, 1, 8000, 32) + chunk("data", QByteArray(3200, '\0')))
                                     << 8000 << 1 << QAudioFormat::Int32 << 100;
    QTest::addRow("32-bit floats") << wave(formatChunk(3, 1, 8000, 32) + chunk("data", QByteArray(3200, '\0'))) << 8000
                                   << 1 << QAudioFormat::Float << 100;

    // The extensible header names the encoding in a GUID after the plain fields.
    QByteArray extensible = formatChunk(0xFFFE, 2, 44100, 16).mid(8);
    extensible += le16(22) + le16(16) + le32(3) + le16(1) + QByteArray("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
    QTest::addRow("extensible header") << wave(chunk("fmt ", extensible) + chunk("data", QByteArray(17640, '\0')))
                                       << 44100 << 2 << QAudioFormat::Int16 << 100;

    // Chunks the program has no use for, one of odd length with its padding byte, come before the samples.
    QTest::addRow("other chunks around") << wave(chunk("LIST", QByteArray("INFOISFT\x05\0\0\0Tool\0", 17))
                                                 + formatChunk(1, 1, 8000, 16) + chunk("fact", le32(800))
                                                 + chunk("data", QByteArray(1600, '\0')) + chunk("LIST", "INFO"))
                                         << 8000 << 1 << QAudioFormat::Int16 << 100;

    // Written by a recorder that never went back to fill in the lengths: the samples run to the end of the file.
    QByteArray unfinished = wave(formatChunk(1, 1, 8000, 16) + chunk("data", QByteArray(1601, '\0')));
    unfinished.replace(unfinished.size() - 1602 - 4, 4, le32(0xFFFFFFFF));
    QTest::addRow("data length never filled in") << unfinished << 8000 << 1 << QAudioFormat::Int16 << 100;
}

void TestSounds::plainWavesOfEveryKindAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QAudioFormat::SampleFormat, sampleFormat);
    QFETCH(int, milliseconds);

    playFile(Sound::OK3, bytes);

    const QAudioFormat format = Sounds::format(Sound::OK3);
    QVERIFY(format.isValid());
    QCOMPARE(format.sampleRate(), rate);
    QCOMPARE(format.channelCount(), channels);
    QCOMPARE(format.sampleFormat(), sampleFormat);
    QCOMPARE(Sounds::durationMs(Sound::OK3), milliseconds);
}

void TestSounds::withoutAudioDeviceNothingIsOpened()
{
    if (haveAudioDevice()) {
        QSKIP("This machine has an audio device");
    }
    Settings::instance().setSoundOn(true);
    for (Sound sound : everySound) {
        Sounds::play(sound);
        Sounds::play(sound);
        QVERIFY(Sounds::format(sound).isValid());
        QCOMPARE(Sounds::startedCount(sound), 2);
    }
    QCOMPARE(outputsInExistence(), 0);
}

void TestSounds::everyPlayHasItsOwnOutputClosedOnceHeard()
{
    if (!haveAudioDevice()) {
        QSKIP("No audio device to open outputs on");
    }
    Settings::instance().setSoundOn(true);

    // Played while it still sounds, a sound is heard twice over, each through its own output.
    Sounds::play(Sound::OK3);
    Sounds::play(Sound::OK3);
    Sounds::play(Sound::Laser);
    QCOMPARE(outputsInExistence(), 3);
    const QList<QAudioSink*> outputs = qApp->findChildren<QAudioSink*>();
    for (const QAudioSink* output : outputs) {
        QCOMPARE(output->error(), QAudio::NoError);
        QVERIFY(output->state() != QAudio::StoppedState);
    }

    // Each output is let go soon after its sound has played out.
    QTRY_COMPARE_WITH_TIMEOUT(outputsInExistence(), 0, 3000);

    // A sound is just as well heard the next time and the time after.
    for (int round = 0; round < 3; ++round) {
        Sounds::play(Sound::Laser);
        QCOMPARE(outputsInExistence(), 1);
        QCOMPARE(qApp->findChild<QAudioSink*>()->error(), QAudio::NoError);
        QTRY_COMPARE_WITH_TIMEOUT(outputsInExistence(), 0, 3000);
    }

    // But not before: the 2.4-second applause keeps its output all along.
    Sounds::play(Sound::Applause);
    QTest::qWait(2000);
    QCOMPARE(outputsInExistence(), 1);
    QCOMPARE(qApp->findChild<QAudioSink*>()->state(), QAudio::ActiveState);
    QTRY_COMPARE_WITH_TIMEOUT(outputsInExistence(), 0, 4000);
}

QTEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
