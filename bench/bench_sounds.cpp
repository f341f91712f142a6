// Plays the sounds of a whole test with sound on: an answer sound for each of the 20 questions, a chime for a
// right answer and the laser for a wrong one, 1.2 seconds apart (a brisk player), then the applause of a new
// high score. Each play is printed as "MILLISECONDS_SINCE_EPOCH NAME" the moment it is asked for, so that a
// recording of the audio output can be matched against it: bench/record-sounds.sh does that.
//
//   bench_sounds [--interval MS] [--qsoundeffect]
//
// --qsoundeffect plays the same schedule through one QSoundEffect per sound, played again each time, for
// comparison with the way the program plays its sounds (Sounds::play).

#include "common/FileNotices.h"
#include "common/Settings.h"
#include "quiz/Sounds.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int questions = 20;
// The questions answered wrongly; the others are answered rightly.
constexpr int wrongAnswers[] = {3, 7, 8, 12, 16};

// Each sound by the name of its file.
const char* nameOf(Sound sound)
{
    switch (sound) {
    case Sound::WrongAnswer:
        return "Laser";
    case Sound::RightAnswer:
        return "OK3";
    case Sound::TopTen:
        return "Applause";
    }
    return "?";
}

// The settings file is never read here; should anything be told all the same, it goes to the error output,
// out of the way of the schedule on the standard output.
class NoticesOnStderr : public FileNotices
{
public:
    void cannotRead(const QString& path, const QString& reason) override { tell("cannot read", path, reason); }
    void cannotWrite(const QString& path, const QString& reason) override { tell("cannot write", path, reason); }
    void cannotReadKept(const QString& path, const QString& reason) override { tell("cannot read", path, reason); }
    void notSavedOverUnread(const QString& path, const QString& what) override { tell("not saved", path, what); }
    void converted(const QString& path, const TextDecoding::Conversion& conversion) override
    {
        tell("converted", path, TextDecoding::name(conversion.from));
    }

private:
    static void tell(const char* what, const QString& path, const QString& detail)
    {
        std::fprintf(stderr, "%s: %s (%s)\n", what, qPrintable(path), qPrintable(detail));
    }
};

Sound answerSound(int question)
{
    for (int wrong : wrongAnswers) {
        if (wrong == question) {
            return Sound::WrongAnswer;
        }
    }
    return Sound::RightAnswer;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Plays the sounds of a whole test and prints when."));
    options.addHelpOption();
    const QCommandLineOption interval(QStringLiteral("interval"), QStringLiteral("Milliseconds between answers."),
                                      QStringLiteral("ms"), QStringLiteral("1200"));
    const QCommandLineOption replay(QStringLiteral("qsoundeffect"),
                                    QStringLiteral("Play through one QSoundEffect per sound, played again."));
    options.addOption(interval);
    options.addOption(replay);
    options.process(app);
    const int gapMs = std::max(100, options.value(interval).toInt());
    const bool viaSoundEffect = options.isSet(replay);

    NoticesOnStderr notices;
    Settings settings(notices);
    settings.setSoundOn(true);
    Sounds sounds(settings);
    std::map<Sound, QSoundEffect*> effects;
    if (viaSoundEffect) {
        for (Sound sound : {Sound::WrongAnswer, Sound::RightAnswer, Sound::TopTen}) {
            auto* effect = new QSoundEffect(&app);
            effect->setSource(QUrl(QStringLiteral("qrc") + sounds.source(sound)));
            effects[sound] = effect;
        }
    }

    const auto play = [&](Sound sound) {
        std::printf("%lld %s\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), nameOf(sound));
        std::fflush(stdout);
        if (viaSoundEffect) {
            effects[sound]->play();
        } else {
            sounds.play(sound);
        }
    };

    // Precise timers: a coarse one may be late by a twentieth of its interval, a second and more by the end.
    // The applause comes one interval after the last answer rather than with it, as in the game, so that a
    // recording tells it apart from the last answer sound.
    for (int question = 1; question <= questions; ++question) {
        QTimer::singleShot(question * gapMs, Qt::PreciseTimer, &app, [play, question] { play(answerSound(question)); });
    }
    QTimer::singleShot((questions + 1) * gapMs, Qt::PreciseTimer, &app, [play] { play(Sound::TopTen); });
    QTimer::singleShot((questions + 1) * gapMs + 3500, &app, &QCoreApplication::quit);
    return app.exec();
}
