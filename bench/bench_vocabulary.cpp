// Loads, sorts by each column and saves a vocabulary of 100,000 rows through the Maintenance window
// itself, printing how long each step takes, the redrawing of the list included.
// Run it by hand from the build folder: ./bench/bench_vocabulary

#include "common/Keyboard.h"
#include "common/RecordFile.h"
#include "common/WindowRegistry.h"
#include "vocabulary/VocabularyModel.h"
#include "vocabulary/VocabularyWindow.h"

#include <QApplication>
#include <QElapsedTimer>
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
    const int rows = 100000;

    const QString source = dir.filePath("source.txt");
    const QString target = dir.filePath("saved.txt");
    QRandomGenerator random(42);
    QStringList lines;
    for (int i = 0; i < rows; ++i) {
        lines.append(RecordFile::join(randomWord(random), randomWord(random) + QStringLiteral(" (m)")));
    }
    RecordFile::saveFile(source, lines);

    VocabularyWindow* window = Windows::get<VocabularyWindow>();
    window->show();
    QCoreApplication::processEvents();
    auto* sortTable = window->findChild<QPushButton*>(QStringLiteral("SortTable"));

    const double load = timed([&] { window->loadWordList(source); });
    Keyboard::pinShiftForTesting(false);
    const double sortWord = timed([&] { sortTable->click(); });
    Keyboard::pinShiftForTesting(true);
    const double sortFrench = timed([&] { sortTable->click(); });
    const double save = timed([&] { window->saveWordList(target); });

    std::printf("rows loaded: %d\n", window->rowCount());
    std::printf("load           %8.1f ms\n", load);
    std::printf("sort by word   %8.1f ms\n", sortWord);
    std::printf("sort by French %8.1f ms\n", sortFrench);
    std::printf("save           %8.1f ms\n", save);
    return 0;
}
