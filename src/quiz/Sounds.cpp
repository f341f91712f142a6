#include "quiz/Sounds.h"

#include "common/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace {

struct Slot
{
    QString source;
    QPointer<QSoundEffect> effect;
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

QUrl urlOf(const QString& path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        return QUrl(QStringLiteral("qrc") + path);
    }
    return QUrl::fromLocalFile(path);
}

void load(Slot& slot)
{
    ++slot.loads;
    // A missing file would only earn a warning on the console from the decoder; skip it quietly instead.
    if (!QFile::exists(slot.source)) {
        return;
    }
    // Owned by the application, so the sound lives as long as the program and goes with it.
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error) {
            effect->deleteLater();
        }
    });
    effect->setSource(urlOf(slot.source));
    slot.effect = effect;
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
    if (slot.effect == nullptr || slot.effect->status() == QSoundEffect::Error) {
        return;
    }
    // Still loading is fine: the effect starts as soon as its samples are in. A sound played again while it
    // still sounds starts over.
    slot.effect->play();
}

int Sounds::startedCount(Sound sound)
{
    return slotOf(sound).plays;
}

int Sounds::loadCount(Sound sound)
{
    return slotOf(sound).loads;
}

const QSoundEffect* Sounds::effect(Sound sound)
{
    return slotOf(sound).effect;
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
    for (Slot& slot : allSlots()) {
        delete slot.effect;
    }
    allSlots() = makeSlots();
}
