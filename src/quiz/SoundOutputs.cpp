// The audio outputs of the sounds, built as libtavelo-sound-outputs.so and loaded by Sounds on the first play
// (see SoundOutputs.h). It links Qt Multimedia; the program itself does not.

#include "quiz/SoundOutputs.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <type_traits>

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
    SoundReader(const QAudioFormat& format, const QByteArray& samples, QAudioSink* output)
        : QIODevice(output)
        , m_samples(samples)
        , m_output(output)
        , m_silence(format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0')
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

} // namespace

// A fresh output each time, rather than one kept and restarted, because Qt 6.4's QSoundEffect, which keeps
// one, stops being heard after a few plays on PulseAudio while it still reports itself playing.
extern "C" Q_DECL_EXPORT void tavelo_play_samples(const QAudioFormat& format, const QByteArray& samples,
                                                  qint64 durationMs, QObject* outputs)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) {
        return;
    }
    auto* output = new QAudioSink(device, format, outputs);
    auto* reader = new SoundReader(format, samples, output);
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
    QTimer::singleShot(durationMs + stallMarginMs, output, [output] { closeOutput(output); });
}

extern "C" Q_DECL_EXPORT void tavelo_close_outputs(QObject* outputs)
{
    // Deleting an output handles events, and in them another may go by itself.
    const QList<QAudioSink*> open = outputs->findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly);
    for (QAudioSink* output : open) {
        output->stop();
    }
    for (const QPointer<QAudioSink>& output : QList<QPointer<QAudioSink>>(open.cbegin(), open.cend())) {
        delete output.data();
    }
}

static_assert(std::is_same_v<decltype(&tavelo_play_samples), SoundOutputs::Play>);
static_assert(std::is_same_v<decltype(&tavelo_close_outputs), SoundOutputs::CloseAll>);
