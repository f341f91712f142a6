#include "quiz/Sounds.h"

#include "common/LoadedLibrary.h"
#include "common/Settings.h"
#include "quiz/SoundOutputs.h"

#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QList>


Sounds::Sounds(const Settings& settings)
    : m_settings(settings)
{
    for (Sound sound : {Sound::WrongAnswer, Sound::RightAnswer, Sound::TopTen}) {
        slotOf(sound).source = builtInSource(sound);
    }
}

Sounds::~Sounds()
{
    // Outputs are only ever opened by the library, which is loaded for good once it has opened one.
    if (m_closeAll != nullptr) {
        m_closeAll(&m_outputs);
    }
}

bool Sounds::loadOutputs()
{
    if (m_outputsLoaded) {
        return m_play != nullptr;
    }
    m_outputsLoaded = true;
    // Found beside the program (its run path names the folder), and kept loaded until the program ends: the
    // outputs it opens may still be going when the sounds are.
    QString error;
    auto play = LoadedLibrary::function<SoundOutputs::Play>(SoundOutputs::libraryName, SoundOutputs::playName, &error);
    auto closeAll = play == nullptr ? nullptr
                                    : LoadedLibrary::function<SoundOutputs::CloseAll>(
                                          SoundOutputs::libraryName, SoundOutputs::closeAllName, &error);
    if (play == nullptr || closeAll == nullptr) {
        qWarning("Tavelo plays no sounds: %s", qPrintable(error));
        return false;
    }
    m_play = play;
    m_closeAll = closeAll;
    return true;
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
    if (slot.samples && loadOutputs()) {
        m_play(slot.samples->format, slot.samples->data, slot.samples->durationMs(), &m_outputs);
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
    // The outputs are the only children; they are told apart by class name, which leaves the program free
    // of Qt Multimedia until the library is loaded.
    QList<QAudioSink*> open;
    for (QObject* child : m_outputs.children()) {
        if (child->inherits("QAudioSink")) {
            open.append(static_cast<QAudioSink*>(child));
        }
    }
    return open;
}
