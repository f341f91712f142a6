#include "quiz/Sounds.h"

#include "common/Settings.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>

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

void closeOutput(QAudioSink* output)
{
    output->stop();
    output->deleteLater();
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
void playOut(const Samples& samples, QObject* outputs)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(samples.format)) {
        return;
    }
    auto* output = new QAudioSink(device, samples.format, outputs);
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
    QTimer::singleShot(samples.durationMs() + stallMarginMs, output, [output] { closeOutput(output); });
}


} // namespace

Sounds::Sounds(const Settings& settings)
    : m_settings(settings)
{
    for (Sound sound : {Sound::WrongAnswer, Sound::RightAnswer, Sound::TopTen}) {
        slotOf(sound).source = builtInSource(sound);
    }
}

Sounds::~Sounds()
{
    // Deleting an output handles events, and in them another may go by itself.
    const QList<QAudioSink*> open = m_outputs.findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly);
    for (QAudioSink* output : open) {
        output->stop();
    }
    for (const QPointer<QAudioSink>& output : QList<QPointer<QAudioSink>>(open.cbegin(), open.cend())) {
        delete output.data();
    }
}

QString Sounds::builtInSource(Sound sound)
{
    switch (sound) {
    case Sound::WrongAnswer:
        return QStringLiteral(":/sounds/Laser.wav");
    case Sound::RightAnswer:
        return QStringLiteral(":/sounds/OK3.wav");
    case Sound::TopTen:
        return QStringLiteral(":/sounds/Applause.wav");
    }
    return {};
}

void Sounds::play(Sound sound)
{
    if (!m_settings.soundOn()) {
        return;
    }
    Slot& slot = slotOf(sound);
    ++slot.plays;
    if (slot.loads == 0) {
        ++slot.loads;
        QFile file(slot.source);
        if (file.open(QIODevice::ReadOnly)) {
            slot.samples = WaveFile::read(file.readAll());
        }
    }
    if (slot.samples) {
        playOut(*slot.samples, &m_outputs);
    }
}

int Sounds::startedCount(Sound sound) const
{
    return slotOf(sound).plays;
}

int Sounds::loadCount(Sound sound) const
{
    return slotOf(sound).loads;
}

QAudioFormat Sounds::format(Sound sound) const
{
    const Slot& slot = slotOf(sound);
    return slot.samples ? slot.samples->format : QAudioFormat();
}

qint64 Sounds::durationMs(Sound sound) const
{
    const Slot& slot = slotOf(sound);
    return slot.samples ? slot.samples->durationMs() : 0;
}

QString Sounds::source(Sound sound) const
{
    return slotOf(sound).source;
}

void Sounds::setSource(Sound sound, const QString& path)
{
    slotOf(sound).source = path;
}

QList<QAudioSink*> Sounds::openOutputs() const
{
    return m_outputs.findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly);
}
