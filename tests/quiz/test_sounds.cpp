#include "TestSupport.h"

#include "common/Settings.h"
#include "quiz/Sounds.h"
#include "quiz/WaveFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace TestSupport;

Q_DECLARE_METATYPE(Sound)

namespace {

constexpr Sound everySound[] = {Sound::WrongAnswer, Sound::RightAnswer, Sound::TopTen};

bool haveAudioDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// Whether the test was started where there must be an audio device ("present": on a sound server of its own,
// tests/with-pulseaudio.sh) or must be none ("absent"), as CTest starts it; then a check meant for that case
// fails rather than skips when the device is not as it should be. Run by hand, the checks follow the machine.
QByteArray audioDeviceExpected()
{
    return qgetenv("TAVELO_AUDIO_DEVICE");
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

// Files that hold no sound the program can play.
void addBrokenWaves()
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

// Files of uncompressed samples as sound editors write them, with what they hold.
void addPlainWaves()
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

} // namespace

// The sound effects are played only with sound on, loaded once and lazily, and a sound that cannot be had is
// skipped. Most of these tests run without an audio device, so they look at what was asked for and what was
// loaded; those about the outputs themselves run where there is a device to open (CTest gives them one).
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
    void brokenWavesGiveNothing_data();
    void brokenWavesGiveNothing();
    void brokenSoundIsSkippedAndNotRetried_data();
    void brokenSoundIsSkippedAndNotRetried();
    void plainWavesOfEveryKindAreRead_data();
    void plainWavesOfEveryKindAreRead();
    void soundFromAFileHoldsWhatTheReaderGives_data();
    void soundFromAFileHoldsWhatTheReaderGives();
    void withoutAudioDeviceNothingIsOpened();
    void everyPlayHasItsOwnOutputClosedOnceHeard();

private:
    void playFile(Sound sound, const QByteArray& bytes);
    int outputsInExistence() const { return static_cast<int>(m_sounds->openOutputs().size()); }
    Sounds& sounds() { return *m_sounds; }
    Settings& settings() { return *m_settings; }

    QTemporaryDir m_folder;
    CollectedNotices m_notices;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Sounds> m_sounds;
};

void TestSounds::init()
{
    // Sound is off until the settings file is read, and this test never reads it.
    m_settings = std::make_unique<Settings>(m_notices);
    m_sounds = std::make_unique<Sounds>(*m_settings);
}

void TestSounds::cleanup()
{
    // Whatever was still playing goes with the sounds.
    const QList<QAudioSink*> open = m_sounds->openOutputs();
    const QList<QPointer<QAudioSink>> outputs(open.cbegin(), open.cend());
    m_sounds.reset();
    m_settings.reset();
    for (const QPointer<QAudioSink>& output : outputs) {
        QVERIFY2(output.isNull(), "an audio output outlived the sounds");
    }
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

    settings().setSoundOn(true);
    sounds().setSource(sound, path);
    sounds().play(sound);
}

void TestSounds::soundOffPlaysAndLoadsNothing()
{
    QVERIFY(!settings().soundOn());
    for (int round = 0; round < 3; ++round) {
        for (Sound sound : everySound) {
            sounds().play(sound);
        }
    }
    for (Sound sound : everySound) {
        QCOMPARE(sounds().startedCount(sound), 0);
        QCOMPARE(sounds().loadCount(sound), 0);
        QVERIFY(!sounds().format(sound).isValid());
        QCOMPARE(sounds().durationMs(sound), 0);
    }
    QCOMPARE(outputsInExistence(), 0);
}

void TestSounds::soundOnPlaysTheAskedSound_data()
{
    QTest::addColumn<Sound>("sound");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("milliseconds");
    QTest::addRow("WrongAnswer") << Sound::WrongAnswer << ":/sounds/Laser.wav" << 400;
    QTest::addRow("RightAnswer") << Sound::RightAnswer << ":/sounds/OK3.wav" << 500;
    QTest::addRow("TopTen") << Sound::TopTen << ":/sounds/Applause.wav" << 2400;
}

void TestSounds::soundOnPlaysTheAskedSound()
{
    QFETCH(Sound, sound);
    QFETCH(QString, file);
    QFETCH(int, milliseconds);
    settings().setSoundOn(true);

    sounds().play(sound);

    for (Sound other : everySound) {
        const int expected = other == sound ? 1 : 0;
        QCOMPARE(sounds().startedCount(other), expected);
        QCOMPARE(sounds().loadCount(other), expected);
        QCOMPARE(sounds().format(other).isValid(), other == sound);
    }
    QCOMPARE(sounds().source(sound), file);
    // The embedded file must be read in full, whether or not there is a device to hear it on.
    const QAudioFormat format = sounds().format(sound);
    QCOMPARE(format.sampleRate(), 22050);
    QCOMPARE(format.channelCount(), 1);
    QCOMPARE(format.sampleFormat(), QAudioFormat::Int16);
    QCOMPARE(sounds().durationMs(sound), milliseconds);
}

void TestSounds::eachSoundIsLoadedOnceOnFirstUse()
{
    settings().setSoundOn(true);

    sounds().play(Sound::WrongAnswer);
    QVERIFY(sounds().format(Sound::WrongAnswer).isValid());
    QCOMPARE(sounds().loadCount(Sound::WrongAnswer), 1);

    // Played again, the held samples are used; a changed source is not even looked at.
    sounds().setSource(Sound::WrongAnswer, QStringLiteral(":/sounds/NoSuchSound.wav"));
    sounds().play(Sound::WrongAnswer);
    sounds().play(Sound::WrongAnswer);
    QCOMPARE(sounds().startedCount(Sound::WrongAnswer), 3);
    QCOMPARE(sounds().loadCount(Sound::WrongAnswer), 1);
    QVERIFY(sounds().format(Sound::WrongAnswer).isValid());

    sounds().play(Sound::TopTen);
    sounds().play(Sound::RightAnswer);
    sounds().play(Sound::TopTen);
    QCOMPARE(sounds().loadCount(Sound::TopTen), 1);
    QCOMPARE(sounds().loadCount(Sound::RightAnswer), 1);
    QCOMPARE(sounds().startedCount(Sound::TopTen), 2);
    QCOMPARE(sounds().startedCount(Sound::RightAnswer), 1);
}

void TestSounds::switchingSoundOnMakesOnlyLaterPlaysHeard()
{
    sounds().play(Sound::RightAnswer);
    sounds().play(Sound::WrongAnswer);
    settings().setSoundOn(true);
    sounds().play(Sound::RightAnswer);
    QCOMPARE(sounds().startedCount(Sound::RightAnswer), 1);
    QCOMPARE(sounds().startedCount(Sound::WrongAnswer), 0);
    QCOMPARE(sounds().loadCount(Sound::WrongAnswer), 0);

    // Off again: a sound already loaded stays held but is not played.
    settings().setSoundOn(false);
    const int outputs = outputsInExistence();
    sounds().play(Sound::RightAnswer);
    QCOMPARE(sounds().startedCount(Sound::RightAnswer), 1);
    QVERIFY(sounds().format(Sound::RightAnswer).isValid());
    QCOMPARE(outputsInExistence(), outputs);
}

void TestSounds::missingSoundIsSkippedAndNotRetried()
{
    settings().setSoundOn(true);
    sounds().setSource(Sound::WrongAnswer, QStringLiteral(":/sounds/NoSuchSound.wav"));

    sounds().play(Sound::WrongAnswer);
    sounds().play(Sound::WrongAnswer);

    QCOMPARE(sounds().loadCount(Sound::WrongAnswer), 1);
    QCOMPARE(sounds().startedCount(Sound::WrongAnswer), 2);
    QVERIFY(!sounds().format(Sound::WrongAnswer).isValid());
    QCOMPARE(outputsInExistence(), 0);

    // The other sounds are not held back by the missing one.
    sounds().play(Sound::RightAnswer);
    QVERIFY(sounds().format(Sound::RightAnswer).isValid());
}

void TestSounds::brokenWavesGiveNothing_data()
{
    addBrokenWaves();
}

void TestSounds::brokenWavesGiveNothing()
{
    QFETCH(QByteArray, bytes);
    QVERIFY2(!WaveFile::read(bytes).has_value(), "samples were read from a file that holds none to play");
}

void TestSounds::brokenSoundIsSkippedAndNotRetried_data()
{
    addBrokenWaves();
}

void TestSounds::brokenSoundIsSkippedAndNotRetried()
{
    QFETCH(QByteArray, bytes);

    playFile(Sound::TopTen, bytes);
    QCOMPARE(sounds().loadCount(Sound::TopTen), 1);
    QVERIFY(!sounds().format(Sound::TopTen).isValid());
    QCOMPARE(sounds().durationMs(Sound::TopTen), 0);
    QCOMPARE(outputsInExistence(), 0);

    // Even once the file is mended, the sound stays skipped for the rest of the run.
    QFile::remove(sounds().source(Sound::TopTen));
    QVERIFY(QFile::copy(QStringLiteral(":/sounds/Applause.wav"), sounds().source(Sound::TopTen)));
    sounds().play(Sound::TopTen);
    QCOMPARE(sounds().loadCount(Sound::TopTen), 1);
    QCOMPARE(sounds().startedCount(Sound::TopTen), 2);
    QVERIFY(!sounds().format(Sound::TopTen).isValid());
    QCOMPARE(outputsInExistence(), 0);

    // The other sounds are not held back by the broken one.
    sounds().play(Sound::RightAnswer);
    QVERIFY(sounds().format(Sound::RightAnswer).isValid());
}

void TestSounds::plainWavesOfEveryKindAreRead_data()
{
    addPlainWaves();
}

void TestSounds::plainWavesOfEveryKindAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QAudioFormat::SampleFormat, sampleFormat);
    QFETCH(int, milliseconds);

    const std::optional<Samples> samples = WaveFile::read(bytes);
    QVERIFY2(samples.has_value(), "the file was not read");
    QVERIFY(samples->format.isValid());
    QCOMPARE(samples->format.sampleRate(), rate);
    QCOMPARE(samples->format.channelCount(), channels);
    QCOMPARE(samples->format.sampleFormat(), sampleFormat);
    QCOMPARE(samples->durationMs(), milliseconds);
}

void TestSounds::soundFromAFileHoldsWhatTheReaderGives_data()
{
    addPlainWaves();
}

// A sound whose source is a file of the player's is loaded from it just as the built-in ones are.
void TestSounds::soundFromAFileHoldsWhatTheReaderGives()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QAudioFormat::SampleFormat, sampleFormat);
    QFETCH(int, milliseconds);

    playFile(Sound::RightAnswer, bytes);

    QCOMPARE(sounds().loadCount(Sound::RightAnswer), 1);
    const QAudioFormat format = sounds().format(Sound::RightAnswer);
    QVERIFY(format.isValid());
    QCOMPARE(format.sampleRate(), rate);
    QCOMPARE(format.channelCount(), channels);
    QCOMPARE(format.sampleFormat(), sampleFormat);
    QCOMPARE(sounds().durationMs(Sound::RightAnswer), milliseconds);
}

void TestSounds::withoutAudioDeviceNothingIsOpened()
{
    if (haveAudioDevice()) {
        QVERIFY2(audioDeviceExpected() != "absent", "an audio device was found where there should be none");
        QSKIP("This machine has an audio device");
    }
    settings().setSoundOn(true);
    for (Sound sound : everySound) {
        sounds().play(sound);
        sounds().play(sound);
        QVERIFY(sounds().format(sound).isValid());
        QCOMPARE(sounds().startedCount(sound), 2);
    }
    QCOMPARE(outputsInExistence(), 0);
}

void TestSounds::everyPlayHasItsOwnOutputClosedOnceHeard()
{
    if (!haveAudioDevice()) {
        QVERIFY2(audioDeviceExpected() != "present", "no audio device on the sound server the test was given");
        QSKIP("No audio device to open outputs on");
    }
    settings().setSoundOn(true);

    // Played while it still sounds, a sound is heard twice over, each through its own output.
    sounds().play(Sound::RightAnswer);
    sounds().play(Sound::RightAnswer);
    sounds().play(Sound::WrongAnswer);
    QCOMPARE(outputsInExistence(), 3);
    const QList<QAudioSink*> outputs = sounds().openOutputs();
    for (const QAudioSink* output : outputs) {
        QCOMPARE(output->error(), QAudio::NoError);
        QVERIFY(output->state() != QAudio::StoppedState);
    }

    // Each output is let go soon after its sound has played out.
    QTRY_COMPARE_WITH_TIMEOUT(outputsInExistence(), 0, 3000);

    // A sound is just as well heard the next time and the time after.
    for (int round = 0; round < 3; ++round) {
        sounds().play(Sound::WrongAnswer);
        QCOMPARE(outputsInExistence(), 1);
        QCOMPARE(sounds().openOutputs().constFirst()->error(), QAudio::NoError);
        QTRY_COMPARE_WITH_TIMEOUT(outputsInExistence(), 0, 3000);
    }

    // But not before: the 2.4-second applause keeps its output all along.
    sounds().play(Sound::TopTen);
    QTest::qWait(2000);
    QCOMPARE(outputsInExistence(), 1);
    QCOMPARE(sounds().openOutputs().constFirst()->state(), QAudio::ActiveState);
    QTRY_COMPARE_WITH_TIMEOUT(outputsInExistence(), 0, 4000);
}

QTEST_GUILESS_MAIN(TestSounds)
#include "test_sounds.moc"
