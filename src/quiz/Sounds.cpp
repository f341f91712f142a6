#include "quiz/Sounds.h"

#include "common/Settings.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// Each play has an audio output (QAudioSink) of its own, opened for it and closed once the sound has been
// heard. Two faults of Qt 6.4's PulseAudio output shape how that is done:
// - Deleted while it plays, it handles events as it closes and can abort the program on a tick still queued
//   for it. Stopped first, it goes quietly; so an output is always stopped before it is deleted.
// - When its source has come to an end and the server has played everything, it asks the server to drain
//   and is called back when that is done, even if it has been deleted in between. So its source never ends:
//   after the samples comes silence, and the output is closed once enough of it has followed them for the
//   whole sound to have been heard.

// Silence given after a sound before its output is closed, on top of twice the output's buffer (its own and
// about as much again in the server).
constexpr qint64 tailMarginUs = 300'000;
// An output still open this long after its sound should have ended is closed, whatever became of it.
constexpr qint64 stallMarginMs = 5000;

struct Samples
{
    QAudioFormat format;
    QByteArray data; // whole frames, in the machine's byte order
};

struct Slot
{
    QString source;
    std::optional<Samples> samples;
    int loads = 0; // at most one: a failed load is not retried in the same run
    int plays = 0;
};

QString builtInSource(Sound sound)
{
    switch (sound) {
    case Sound::Laser:
        return QStringLiteral(":/sounds/Laser.wav");
    case Sound::OK3:
        return QStringLiteral(":/sounds/OK3.wav");
    case Sound::Applause:
        return QStringLiteral(":/sounds/Applause.wav");
    }
    return {};
}

std::array<Slot, 3> makeSlots()
{
    std::array<Slot, 3> made;
    for (Sound sound : {Sound::Laser, Sound::OK3, Sound::Applause}) {
        made[static_cast<std::size_t>(sound)].source = builtInSource(sound);
    }
    return made;
}

std::array<Slot, 3>& allSlots()
{
    static std::array<Slot, 3> held = makeSlots();
    return held;
}

Slot& slotOf(Sound sound)
{
    return allSlots()[static_cast<std::size_t>(sound)];
}

quint16 u16At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Reads a RIFF WAVE file of uncompressed samples: 8-bit unsigned or 16- or 32-bit signed integers, or 32-bit
// floats, in any number of channels, as resources/sounds/make-sounds.py and most sound editors write them.
// Compressed formats, a missing or inconsistent format chunk and a file without a whole frame of samples give
// nothing. A data chunk that claims more than the file holds is taken as far as it goes.
std::optional<Samples> readWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    QByteArray formatChunk;
    QByteArray data;
    bool dataFound = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32At(bytes, at + 4);
        const qsizetype body = at + 8;
        const qsizetype present = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            formatChunk = bytes.mid(body, present);
        } else if (id == "data" && !dataFound) {
            data = bytes.mid(body, present);
            dataFound = true;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    if (formatChunk.size() < 16 || !dataFound) {
        return std::nullopt;
    }

    quint16 encoding = u16At(formatChunk, 0);
    const int channels = u16At(formatChunk, 2);
    const int rate = static_cast<int>(std::min<quint32>(u32At(formatChunk, 4), 1'000'000));
    const int frameBytes = u16At(formatChunk, 12);
    const int bits = u16At(formatChunk, 14);
    constexpr quint16 integers = 1, floats = 3, extensible = 0xFFFE;
    if (encoding == extensible && formatChunk.size() >= 26) {
        encoding = u16At(formatChunk, 24); // the first two bytes of the sub-format GUID
    }
    QAudioFormat::SampleFormat sampleFormat = QAudioFormat::Unknown;
    if (encoding == integers && bits == 8) {
        sampleFormat = QAudioFormat::UInt8;
    } else if (encoding == integers && bits == 16) {
        sampleFormat = QAudioFormat::Int16;
    } else if (encoding == integers && bits == 32) {
        sampleFormat = QAudioFormat::Int32;
    } else if (encoding == floats && bits == 32) {
        sampleFormat = QAudioFormat::Float;
    }
    if (sampleFormat == QAudioFormat::Unknown || channels < 1 || rate < 1 || frameBytes != channels * bits / 8) {
        return std::nullopt;
    }
    data.truncate(data.size() / frameBytes * frameBytes);
    if (data.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype values = data.size() / (bits / 8);
    if (bits == 16) {
        qFromLittleEndian<qint16>(data.constData(), values, data.data());
    } else if (bits == 32) {
        qFromLittleEndian<qint32>(data.constData(), values, data.data());
    }

    Samples samples;
    samples.format.setSampleRate(rate);
    samples.format.setChannelCount(channels);
    samples.format.setSampleFormat(sampleFormat);
    samples.data = data;
    return samples;
}

qint64 durationMsOf(const Samples& samples)
{
    const qint64 frames = samples.data.size() / samples.format.bytesPerFrame();
    return frames * 1000 / samples.format.sampleRate();
}

void load(Slot& slot)
{
    ++slot.loads;
    QFile file(slot.source);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    slot.samples = readWave(file.readAll());
}

void closeOutput(QAudioSink* output)
{
    output->stop();
    output->deleteLater();
}

QPointer<QObject>& heldOutputs()
{
    static QPointer<QObject> held;
    return held;
}

void closeAll()
{
    if (heldOutputs() == nullptr) {
        return;
    }
    const QList<QAudioSink*> open = heldOutputs()->findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly);
    for (QAudioSink* output : open) {
        output->stop();
    }
    // Guarded: deleting an output handles events, and in them another may go by itself.
    for (const QPointer<QAudioSink>& output : QList<QPointer<QAudioSink>>(open.cbegin(), open.cend())) {
        delete output.data();
    }
}

// The parent of the outputs, made with the first of them and owned by the application. The outputs still
// open at the end of the program are closed before the application deletes its children.
QObject* outputs()
{
    if (heldOutputs() == nullptr) {
        heldOutputs() = new QObject(QCoreApplication::instance());
        qAddPostRoutine(closeAll);
    }
    return heldOutputs();
}

// What an output plays: the sound's samples, then silence for as long as it is open. Once the given length
// of silence has followed the samples, it closes the output.
class SoundReader : public QIODevice
{
public:
    SoundReader(const Samples& samples, QAudioSink* output)
        : QIODevice(output)
        , m_samples(samples.data)
        , m_output(output)
        , m_silence(samples.format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0')
    {
    }

    void closeOutputAfter(qint64 silenceBytes) { m_tailBytes = silenceBytes; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 fromSamples = std::min(maxSize, m_samples.size() - m_position);
        std::memcpy(data, m_samples.constData() + m_position, static_cast<std::size_t>(fromSamples));
        m_position += fromSamples;
        std::memset(data + fromSamples, m_silence, static_cast<std::size_t>(maxSize - fromSamples));
        m_silenceGiven += maxSize - fromSamples;
        if (!m_closing && m_tailBytes >= 0 && m_silenceGiven >= m_tailBytes) {
            m_closing = true;
            // Not from here: the output is in the middle of taking these bytes.
            QAudioSink* output = m_output;
            QTimer::singleShot(0, output, [output] { closeOutput(output); });
        }
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_samples; // shares the held samples, copies nothing
    QAudioSink* const m_output;
    const char m_silence;
    qint64 m_position = 0;
    qint64 m_silenceGiven = 0;
    qint64 m_tailBytes = -1; // not known until the output is open
    bool m_closing = false;
};

// Plays the samples through an output of their own on the current default device. A fresh output each time,
// rather than one kept and restarted, because Qt 6.4's QSoundEffect, which keeps one, stops being heard after
// a few plays on PulseAudio while it still reports itself playing.
void playOut(const Samples& samples)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(samples.format)) {
        return;
    }
    auto* output = new QAudioSink(device, samples.format, outputs());
    auto* reader = new SoundReader(samples, output);
    // Unbuffered, so that every byte the output takes is counted when it takes it.
    reader->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QObject::connect(output, &QAudioSink::stateChanged, output, [output](QAudio::State state) {
        if (state == QAudio::StoppedState && output->error() != QAudio::NoError) {
            output->deleteLater(); // the server went away, say
        }
    });
    output->start(reader);
    if (output->error() != QAudio::NoError) {
        delete output;
        return;
    }
    const qint64 bufferUs = output->format().durationForBytes(static_cast<qint32>(output->bufferSize()));
    reader->closeOutputAfter(output->format().bytesForDuration(2 * bufferUs + tailMarginUs));
    QTimer::singleShot(durationMsOf(samples) + stallMarginMs, output, [output] { closeOutput(output); });
}

} // namespace

void Sounds::play(Sound sound)
{
    if (!Settings::instance().soundOn()) {
        return;
    }
    Slot& slot = slotOf(sound);
    ++slot.plays;
    if (slot.loads == 0) {
        load(slot);
    }
    if (!slot.samples) {
        return;
    }
    playOut(*slot.samples);
}

int Sounds::startedCount(Sound sound)
{
    return slotOf(sound).plays;
}

int Sounds::loadCount(Sound sound)
{
    return slotOf(sound).loads;
}

QAudioFormat Sounds::format(Sound sound)
{
    const Slot& slot = slotOf(sound);
    return slot.samples ? slot.samples->format : QAudioFormat();
}

qint64 Sounds::durationMs(Sound sound)
{
    const Slot& slot = slotOf(sound);
    return slot.samples ? durationMsOf(*slot.samples) : 0;
}

QString Sounds::source(Sound sound)
{
    return slotOf(sound).source;
}

void Sounds::setSourceForTesting(Sound sound, const QString& path)
{
    slotOf(sound).source = path;
}

void Sounds::resetForTesting()
{
    closeAll();
    allSlots() = makeSlots();
}
