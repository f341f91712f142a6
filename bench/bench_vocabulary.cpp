// Loads, sorts by each column and saves a vocabulary of 100,000 rows through the Maintenance window
// itself, printing how long each step takes, the redrawing of the list included. The table is sorted as the
// player sorts it: Add Row adds a word and sorts the table, by French while Shift is down.
// Run it by hand from the build folder: ./bench/bench_vocabulary

#include "common/RecordFile.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyWindow.h"
#include "widgets/FileProblem.h"

#include <QApplication>
#include <QElapsedTimer>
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
    const int rows = 100000;

    const QString source = dir.filePath("source.txt");
    const QString target = dir.filePath("saved.txt");
    QRandomGenerator random(42);
    QStringList lines;
    for (int i = 0; i < rows; ++i) {
        lines.append(RecordFile::join(randomWord(random), randomWord(random) + QStringLiteral(" (m)")));
    }
    RecordFile::saveFile(source, lines);

    FileMessages notices;
    Vocabulary vocabulary(notices);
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

    std::printf("rows loaded: %d\n", loaded);
    std::printf("load                     %8.1f ms\n", load);
    std::printf("add row, sort by word    %8.1f ms\n", sortWord);
    std::printf("add row, sort by French  %8.1f ms\n", sortFrench);
    std::printf("save                     %8.1f ms\n", save);
    return 0;
}
