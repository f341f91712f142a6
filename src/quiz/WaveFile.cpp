/*
 * Turns the bytes of a RIFF WAVE file into Samples. read checks the header, walks the chunks to
 * keep the last format chunk and the first data chunk, and maps the encoding and bit depth to a Qt
 * sample format. It then cuts the data to whole frames and converts multi-byte samples from
 * little-endian to the machine's order in place. durationMs derives the length from the frame
 * count and the rate.
 */
#include "quiz/WaveFile.h"

#include <QtEndian>

#include <algorithm>

qint64 Samples::durationMs() const
{
    // Samples from read have at least one channel, a known sample format and a rate of at least 1,
    // so neither divisor is zero. Example: 88200 bytes of 16-bit stereo is 88200 / 4 = 22050
    // frames, which at 44100 Hz gives 500 ms.
    const qint64 frames = data.size() / format.bytesPerFrame();
    return frames * 1000 / format.sampleRate();
}

namespace WaveFile {

namespace {

quint16 u16At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

std::optional<Samples> read(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    QByteArray formatChunk;
    QByteArray data;
    bool dataFound = false;
    qsizetype at = 12;
    // The walk stops when fewer than 8 bytes remain for a chunk header.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32At(bytes, at + 4);
        const qsizetype body = at + 8;
        // Example: a data chunk claiming 1000 bytes with 600 left after its header yields those
        // 600.
        const qsizetype present = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            formatChunk = bytes.mid(body, present);
        } else if (id == "data" && !dataFound) {
            data = bytes.mid(body, present);
            dataFound = true;
        }
        // Example: a 7-byte chunk body moves the next header 8 bytes on.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    if (formatChunk.size() < 16 || !dataFound) {
        return std::nullopt;
    }

    quint16 encoding = u16At(formatChunk, 0);
    const int channels = u16At(formatChunk, 2);
    // Capping the rate at a million keeps the cast to int from overflowing.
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
    // Example: 2 channels of 16 bits must declare 4 bytes per frame.
    if (sampleFormat == QAudioFormat::Unknown || channels < 1 || rate < 1 || frameBytes != channels * bits / 8) {
        return std::nullopt;
    }
    // Example: 10 bytes of 4-byte frames keep 8.
    data.truncate(data.size() / frameBytes * frameBytes);
    if (data.isEmpty()) {
        return std::nullopt;
    }
    // 8-bit samples need no conversion. 32-bit floats are swapped as 32-bit integers, since only
    // the byte order changes.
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

} // namespace WaveFile
