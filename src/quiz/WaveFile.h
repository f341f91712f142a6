#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <optional>

// The samples of a sound and their format.
struct Samples
{
    QAudioFormat format;
    QByteArray data; // whole frames, in the machine's byte order

    qint64 durationMs() const;
};

namespace WaveFile {

// Reads a RIFF WAVE file of uncompressed samples: 8-bit unsigned or 16- or 32-bit signed integers, or 32-bit
// floats, in any number of channels, as resources/sounds/make-sounds.py and most sound editors write them.
// Compressed formats, a missing or inconsistent format chunk and a file without a whole frame of samples give
// nothing. A data chunk that claims more than the file holds is taken as far as it goes.
std::optional<Samples> read(const QByteArray& bytes);

} // namespace WaveFile
