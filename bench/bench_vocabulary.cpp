// Times the vocabulary's heavy steps on a table of many rows (100,000 unless a count is given): the read of
// the vocabulary file at start-up, the quit's write of it, and through the Maintenance window itself Load
// File, Add Row (which sorts the table, by French while Shift is down), Save File, then the start of a
// test, which takes its pool from the whole table. The redrawing of the list is counted in each window
// step. Prints the milliseconds of each step.
// Run it by hand from the build folder: ./bench/bench_vocabulary [rows]

#include "common/RecordFile.h"
#include "quiz/Quiz.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyWindow.h"
#include "widgets/FileProblem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString randomWord(QRandomGenerator& random)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzéèàçô");
    QString word;
    const int length = 3 + random.bounded(12);
    for (int i = 0; i < length; ++i) {
        word += letters[random.bounded(int(letters.size()))];
    }
    return word;
}

template <class F>
double timed(F step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (rows < Quiz::minimumRows) {
        std::fprintf(stderr, "usage: bench_vocabulary [rows, at least %d]\n", Quiz::minimumRows);
        return 2;
    }

    const QString source = dir.filePath("source.txt");
    const QString target = dir.filePath("saved.txt");
    QRandomGenerator random(42);
    {
        QStringList lines;
        for (int i = 0; i < rows; ++i) {
            lines.append(RecordFile::join(randomWord(random), randomWord(random) + QStringLiteral(" (m)")));
        }
        RecordFile::saveFile(source, lines);
    }
    QDir().mkpath(QFileInfo(Vocabulary::filePath()).path());
    QFile::copy(source, Vocabulary::filePath());

    FileMessages notices;
    Vocabulary vocabulary(notices);
    const double startUpRead = timed([&] { vocabulary.load(); });
    const double quitWrite = timed([&] { vocabulary.writeTo(Vocabulary::filePath()); });
    vocabulary.clear();

    // Held down or not by the bench itself: the load sorts by word, and so does the first Add Row.
    bool shiftDown = false;
    VocabularyWindow::Options options;
    options.shiftKey = [&shiftDown] { return shiftDown; };
    VocabularyWindow window(vocabulary, options);
    window.show();
    QCoreApplication::processEvents();
    auto* newWord = window.findChild<QLineEdit*>(QStringLiteral("NewWord"));
    auto* newTranslation = window.findChild<QLineEdit*>(QStringLiteral("NewTranslation"));
    auto* addRow = window.findChild<QPushButton*>(QStringLiteral("AddRow"));
    const auto addAndSort = [&] {
        newWord->setText(randomWord(random));
        newTranslation->setText(randomWord(random));
        addRow->click();
    };

    const double load = timed([&] { window.loadWordList(source); });
    const int loaded = vocabulary.rowCount();
    const double sortWord = timed(addAndSort);
    shiftDown = true;
    const double sortFrench = timed(addAndSort);
    const double save = timed([&] { window.saveWordList(target); });
    window.hide();
    Quiz quiz;
    const double quizStart = timed([&] { quiz.start(vocabulary.rows()); });

    std::printf("rows loaded: %d\n", loaded);
    std::printf("start-up read            %8.1f ms\n", startUpRead);
    std::printf("quit write               %8.1f ms\n", quitWrite);
    std::printf("load file                %8.1f ms\n", load);
    std::printf("add row, sort by word    %8.1f ms\n", sortWord);
    std::printf("add row, sort by French  %8.1f ms\n", sortFrench);
    std::printf("save file                %8.1f ms\n", save);
    std::printf("start a test             %8.1f ms\n", quizStart);
    return 0;
}
