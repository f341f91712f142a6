#include "TestSupport.h"
#include "scores/PrintScoreRow.h"

#include "common/Preferences.h"
#include "scores/HighScoreTable.h"
#include "scores/HighScores.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>

using TestSupport::CollectedNotices;
using TestSupport::fileState;
using TestSupport::PreferencesFolder;

Q_DECLARE_METATYPE(ScoreRows)

namespace {

// Rows written compactly: "name=score" each.
ScoreRows rows(std::initializer_list<const char*> cells)
{
    ScoreRows result;
    for (const char* cell : cells) {
        const QString text = QString::fromUtf8(cell);
        const qsizetype equals = text.indexOf(u'=');
        result.append({text.left(equals), text.mid(equals + 1)});
    }
    return result;
}

// A file's bytes from its lines, each ended by LF as the game writes them.
QByteArray fileOf(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

const QByteArray tenScores =
    fileOf({"ann\t90", "bob\t80", "cy\t70", "dee\t60", "eve\t50", "fay\t40", "gus\t30", "hal\t20", "ivy\t10", "jo\t5"});

// Nine rows of the score given, then the tenth row's line as given.
QByteArray nineThen(const char* others, const QByteArray& tenthLine)
{
    QByteArray bytes;
    for (int row = 1; row < HighScoreTable::tableRows; ++row) {
        bytes += "p" + QByteArray::number(row) + '\t' + others + '\n';
    }
    return bytes + tenthLine;
}

// What is wrong with a high-score file that should hold ten lines, best score first; empty when nothing.
QString notTenDescendingLines(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n')) {
        return QStringLiteral("the last line is not ended");
    }
    const QStringList lines = QString::fromUtf8(bytes.chopped(1)).split(u'\n');
    if (lines.size() != HighScoreTable::tableRows) {
        return QStringLiteral("%1 lines").arg(lines.size());
    }
    for (int i = 1; i < lines.size(); ++i) {
        const double above = HighScoreTable::scoreValue(lines[i - 1].section(u'\t', 1, 1));
        const double below = HighScoreTable::scoreValue(lines[i].section(u'\t', 1, 1));
        if (below > above) {
            return QStringLiteral("line %1 (\"%2\") beats the line above it").arg(i + 1).arg(lines[i]);
        }
    }
    return QString();
}

// While it lives, no file may grow beyond nothing, as on a full disk: every write of data fails, and the
// program gets an error instead of the signal that would stop it.
class FullDisk
{
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_limit;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_limit = {};
    void (*m_handler)(int) = SIG_DFL;
};

// While it lives, the folder takes no new files (for whoever the system holds to permissions).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_path, m_permissions); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a file can be made in it all the same, as the superuser can.
    bool writable() const
    {
        QFile probe(QDir(m_path).filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly)) {
            return false;
        }
        probe.remove();
        return true;
    }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
};

} // namespace

class TestHighScoreTable : public QObject
{
    Q_OBJECT

private slots:
    void scoreValue_data();
    void scoreValue();
    void qualifies_data();
    void qualifies();
    void scoreTextIsPlainDigits();

    void sortScores_data();
    void sortScores();

    void fromLines_data();
    void fromLines();
    void toLines_data();
    void toLines();
    void defaultLinesAreTenBlankZeros();
    void linesSurviveTheRoundTrip();

    // The table of the run and its file, without a window.
    void tableQualifiesAgainstTheTenthRow_data();
    void tableQualifiesAgainstTheTenthRow();
    void enterSortsWritesAndDropsTheEleventh_data();
    void enterSortsWritesAndDropsTheEleventh();
    void lastNameFollowsTheEntries();
    void scoreEnteredAsTheProgramEndsWaitsForTheQuitSave();
    void failedWriteIsReportedAndKeepsTheFile_data();
    void failedWriteIsReportedAndKeepsTheFile();
    void unreadableFileIsNeverWrittenOver_data();
    void unreadableFileIsNeverWrittenOver();
};

void TestHighScoreTable::scoreValue_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<double>("value");

    QTest::addRow("plain") << "35" << 35.0;
    QTest::addRow("zero") << "0" << 0.0;
    QTest::addRow("leading_zeros") << "007" << 7.0;
    QTest::addRow("empty") << "" << 0.0;
    QTest::addRow("one_space") << " " << 0.0;
    QTest::addRow("words") << "none" << 0.0;
    QTest::addRow("digits_then_text") << "12 points" << 12.0;
    QTest::addRow("negative") << "-3" << -3.0;
    QTest::addRow("plus_sign") << "+4" << 4.0;
    QTest::addRow("sign_alone") << "-" << 0.0;
    QTest::addRow("fraction") << "2.5" << 2.5;
    QTest::addRow("point_alone") << "." << 0.0;
    QTest::addRow("trailing_point") << "5." << 5.0;
    QTest::addRow("leading_blanks") << "  42" << 42.0;
    QTest::addRow("no_exponent") << "1e3" << 1.0;
    QTest::addRow("beyond_int") << "99999999999" << 99999999999.0;
    QTest::addRow("second_number_ignored") << "3 4" << 3.0;
}

void TestHighScoreTable::scoreValue()
{
    QFETCH(QString, score);
    QFETCH(double, value);
    QCOMPARE(HighScoreTable::scoreValue(score), value);
}

void TestHighScoreTable::qualifies_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("tenth");
    QTest::addColumn<bool>("enters");

    QTest::addRow("equal_does_not") << 40 << "40" << false;
    QTest::addRow("one_more_does") << 41 << "40" << true;
    QTest::addRow("one_less_does_not") << 39 << "40" << false;
    QTest::addRow("zero_never_on_zero_row") << 0 << "0" << false;
    QTest::addRow("zero_never_on_empty_row") << 0 << "" << false;
    QTest::addRow("negative_never") << -5 << "" << false;
    QTest::addRow("negative_never_on_negative_row") << -5 << "-20" << false;
    QTest::addRow("positive_on_default_row") << 1 << "0" << true;
    QTest::addRow("positive_on_blank_row") << 1 << " " << true;
    QTest::addRow("positive_on_empty_row") << 1 << "" << true;
    QTest::addRow("leading_zeros_compared_as_number") << 7 << "007" << false;
    QTest::addRow("leading_zeros_beaten") << 8 << "007" << true;
    QTest::addRow("text_compare_would_differ") << 100 << "99" << true;
}

void TestHighScoreTable::qualifies()
{
    QFETCH(int, points);
    QFETCH(QString, tenth);
    QFETCH(bool, enters);
    QCOMPARE(HighScoreTable::qualifies(points, tenth), enters);
}

void TestHighScoreTable::scoreTextIsPlainDigits()
{
    QCOMPARE(HighScoreTable::scoreText(35), QString("35"));
    QCOMPARE(HighScoreTable::scoreText(100), QString("100"));
    QCOMPARE(HighScoreTable::scoreText(1000000), QString("1000000"));
    QCOMPARE(HighScoreTable::scoreText(-3), QString("-3"));
}

void TestHighScoreTable::sortScores_data()
{
    QTest::addColumn<ScoreRows>("before");
    QTest::addColumn<ScoreRows>("after");

    QTest::addRow("new_entry_rises_to_its_place")
        << rows({"a=90", "b=80", "c=70", "d=60", "e=50", "f=40", "g=30", "h=20", "i=10", "j=5", "new=45"})
        << rows({"a=90", "b=80", "c=70", "d=60", "e=50", "new=45", "f=40", "g=30", "h=20", "i=10", "j=5"});
    QTest::addRow("new_entry_goes_below_equal_scores")
        << rows({"a=90", "b=50", "c=50", "d=50", "e=40", "f=30", "g=20", "h=10", "i=5", "j=1", "new=50"})
        << rows({"a=90", "b=50", "c=50", "d=50", "new=50", "e=40", "f=30", "g=20", "h=10", "i=5", "j=1"});
    QTest::addRow("new_best_goes_to_the_top")
        << rows({"a=90", "b=80", "c=70", "d=60", "e=50", "f=40", "g=30", "h=20", "i=10", "j=5", "new=100"})
        << rows({"new=100", "a=90", "b=80", "c=70", "d=60", "e=50", "f=40", "g=30", "h=20", "i=10", "j=5"});
    QTest::addRow("low_entry_stays_last")
        << rows({"a=90", "b=80", "c=70", "d=60", "e=50", "f=40", "g=30", "h=20", "i=10", "j=5", "new=5"})
        << rows({"a=90", "b=80", "c=70", "d=60", "e=50", "f=40", "g=30", "h=20", "i=10", "j=5", "new=5"});
    QTest::addRow("out_of_order_table_fully_ordered")
        << rows({"a=5", "b=70", "c=007", "d=70", "e=", "f=100", "g=7", "h= ", "i=0", "j=33", "new=40"})
        << rows({"f=100", "b=70", "d=70", "new=40", "j=33", "c=007", "g=7", "a=5", "e=", "h= ", "i=0"});
    QTest::addRow("blank_empty_and_zero_are_equal")
        << rows({"a= ", "b=", "c=0", "d=zero", "e= ", "f=", "g=0", "h= ", "i=", "j=0", "new=0"})
        << rows({"a= ", "b=", "c=0", "d=zero", "e= ", "f=", "g=0", "h= ", "i=", "j=0", "new=0"});
    QTest::addRow("new_entry_rises_through_blank_rows")
        << rows({"a=20", "b= ", "c= ", "d= ", "e= ", "f= ", "g= ", "h= ", "i= ", "j= ", "new=15"})
        << rows({"a=20", "new=15", "b= ", "c= ", "d= ", "e= ", "f= ", "g= ", "h= ", "i= ", "j= "});
    QTest::addRow("reversed_table") << rows(
        {"k=0", "j=1", "i=2", "h=3", "g=4", "f=5", "e=6", "d=7", "c=8", "b=9",
         "a=10"}) << rows({"a=10", "b=9", "c=8", "d=7", "e=6", "f=5", "g=4", "h=3", "i=2", "j=1", "k=0"});
    QTest::addRow("numbers_not_text") << rows(
        {"a=9", "b=10", "c=100", "d=2", "e=20", "f=1", "g=11", "h=3", "i=30", "j=0",
         "new=99"}) << rows({"c=100", "new=99", "i=30", "e=20", "g=11", "b=10", "a=9", "h=3", "d=2", "f=1", "j=0"});
}

void TestHighScoreTable::sortScores()
{
    QFETCH(ScoreRows, before);
    QFETCH(ScoreRows, after);
    ScoreRows sorted = before;
    HighScoreTable::sortScores(sorted);
    QCOMPARE(sorted, after);
}

void TestHighScoreTable::fromLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<ScoreRows>("table");

    QTest::addRow("ten_lines") << QStringList{"a\t10", "b\t9", "c\t8", "d\t7", "e\t6",
                                              "f\t5",  "g\t4", "h\t3", "i\t2", "j\t1"}
                               << rows({"a=10", "b=9", "c=8", "d=7", "e=6", "f=5", "g=4", "h=3", "i=2", "j=1"});
    QTest::addRow("no_lines") << QStringList{} << rows({"=", "=", "=", "=", "=", "=", "=", "=", "=", "="});
    QTest::addRow("three_lines") << QStringList{"ann\t30", "bob\t20", "cy\t10"}
                                 << rows({"ann=30", "bob=20", "cy=10", "=", "=", "=", "=", "=", "=", "="});
    QTest::addRow("line_without_tab") << QStringList{"just a name", "b\t5"}
                                      << rows({"just a name=", "b=5", "=", "=", "=", "=", "=", "=", "=", "="});
    QTest::addRow("second_tab_ends_the_score")
        << QStringList{"a\t12\textra\tmore"} << rows({"a=12", "=", "=", "=", "=", "=", "=", "=", "=", "="});
    QTest::addRow("nothing_trimmed_or_sorted")
        << QStringList{" \t0", "  x  \t 007 ", "low\t1", "high\t99", "\t", "", "z\t", "\t5", "y\ty", "w\t0"}
        << rows({" =0", "  x  = 007 ", "low=1", "high=99", "=", "=", "z=", "=5", "y=y", "w=0"});
    QTest::addRow("lines_after_the_tenth_unread")
        << QStringList{"1\t1", "2\t2", "3\t3", "4\t4",   "5\t5",   "6\t6",
                       "7\t7", "8\t8", "9\t9", "10\t10", "11\t11", "12\t12"}
        << rows({"1=1", "2=2", "3=3", "4=4", "5=5", "6=6", "7=7", "8=8", "9=9", "10=10"});
}

void TestHighScoreTable::fromLines()
{
    QFETCH(QStringList, lines);
    QFETCH(ScoreRows, table);
    QCOMPARE(HighScoreTable::fromLines(lines), table);
}

void TestHighScoreTable::toLines_data()
{
    QTest::addColumn<ScoreRows>("table");
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("ten_rows") << rows({"a=10", "b=9", "c=8", "d=7", "e=6", "f=5", "g=4", "h=3", "i=2", "j=1"})
                              << QStringList{"a\t10", "b\t9", "c\t8", "d\t7", "e\t6",
                                             "f\t5",  "g\t4", "h\t3", "i\t2", "j\t1"};
    QTest::addRow("eleventh_row_not_written")
        << rows({"a=10", "b=9", "c=8", "d=7", "e=6", "f=5", "g=4", "h=3", "i=2", "j=1", "out=0"})
        << QStringList{"a\t10", "b\t9", "c\t8", "d\t7", "e\t6", "f\t5", "g\t4", "h\t3", "i\t2", "j\t1"};
    QTest::addRow("empty_rows_are_a_tab")
        << rows({"ann=30", "=", "=", "=", "=", "=", "=", "=", "=", "="})
        << QStringList{"ann\t30", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"};
    QTest::addRow("cleared_rows") << rows({"=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"})
                                  << QStringList(10, "\t0");
    QTest::addRow("texts_unchanged") << rows({" =007", "x y=", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"})
                                     << QStringList{" \t007", "x y\t", "\t0", "\t0", "\t0",
                                                    "\t0",    "\t0",   "\t0", "\t0", "\t0"};
}

void TestHighScoreTable::toLines()
{
    QFETCH(ScoreRows, table);
    QFETCH(QStringList, lines);
    QCOMPARE(HighScoreTable::toLines(table), lines);
}

void TestHighScoreTable::defaultLinesAreTenBlankZeros()
{
    QCOMPARE(HighScoreTable::defaultLines(), QStringList(10, " \t0"));
    QCOMPARE(HighScoreTable::fromLines(HighScoreTable::defaultLines()),
             rows({" =0", " =0", " =0", " =0", " =0", " =0", " =0", " =0", " =0", " =0"}));
}

void TestHighScoreTable::linesSurviveTheRoundTrip()
{
    const QStringList lines{"007\t007", " \t ", "\t", "Zoë\t12", "a b\t3x", "x\t", "\t0", "é\t-1", "q\t1.50", "r\t+2"};
    QCOMPARE(HighScoreTable::toLines(HighScoreTable::fromLines(lines)), lines);
}

void TestHighScoreTable::tableQualifiesAgainstTheTenthRow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("enters");

    QTest::addRow("zero") << nineThen("90", "ten\t0\n") << 0 << false;
    QTest::addRow("zero_on_an_empty_tenth_score") << nineThen("90", "ten\t\n") << 0 << false;
    QTest::addRow("equal_to_the_tenth") << nineThen("90", "ten\t40\n") << 40 << false;
    QTest::addRow("above_the_tenth") << nineThen("90", "ten\t40\n") << 41 << true;
    QTest::addRow("below_the_tenth") << nineThen("90", "ten\t40\n") << 39 << false;
    QTest::addRow("empty_tenth_score") << nineThen("90", "ten\t\n") << 1 << true;
    QTest::addRow("blank_tenth_score") << nineThen("90", "ten\t \n") << 1 << true;
    QTest::addRow("no_tenth_line") << nineThen("90", "") << 1 << true;
    QTest::addRow("negative") << nineThen("90", "ten\t\n") << -5 << false;
    QTest::addRow("negative_above_a_negative_tenth") << nineThen("90", "ten\t-20\n") << -5 << false;
    QTest::addRow("only_the_tenth_row_counts") << nineThen("1", "ten\t40\n") << 30 << false;
    QTest::addRow("numbers_not_text") << nineThen("900", "ten\t99\n") << 100 << true;
}

void TestHighScoreTable::tableQualifiesAgainstTheTenthRow()
{
    QFETCH(QByteArray, file);
    QFETCH(int, points);
    QFETCH(bool, enters);

    PreferencesFolder prefs;
    prefs.write(Preferences::highScoreFile, file);
    CollectedNotices notices;
    HighScores scores(notices);
    scores.load();
    QCOMPARE(scores.qualifies(points), enters);
    QCOMPARE(TestSupport::fileBytes(prefs.path(Preferences::highScoreFile)), file); // asking writes nothing
    QCOMPARE(notices.lines, QStringList());
}

void TestHighScoreTable::enterSortsWritesAndDropsTheEleventh_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file yet
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QByteArray>("after");

    QTest::addRow("below_equal_scores")
        << fileOf({"a\t50", "b\t40", "c\t40", "d\t40", "e\t30", "f\t20", "g\t10", "h\t5", "i\t3", "j\t1"}) << "New"
        << 40 << fileOf({"a\t50", "b\t40", "c\t40", "d\t40", "New\t40", "e\t30", "f\t20", "g\t10", "h\t5", "i\t3"});
    QTest::addRow("new_best") << tenScores << "Top" << 100
                              << fileOf({"Top\t100", "ann\t90", "bob\t80", "cy\t70", "dee\t60", "eve\t50", "fay\t40",
                                         "gus\t30", "hal\t20", "ivy\t10"});
    QTest::addRow("first_start_without_file")
        << QByteArray() << "First" << 5
        << fileOf({"First\t5", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0"});
    QTest::addRow("leading_zeros_compared_as_numbers")
        << fileOf({"a\t100", "b\t050", "c\t007", "d\t7", "e\t6", "f\t5", "g\t4", "h\t3", "i\t2", "j\t1"}) << "Ate" << 8
        << fileOf({"a\t100", "b\t050", "Ate\t8", "c\t007", "d\t7", "e\t6", "f\t5", "g\t4", "h\t3", "i\t2"});
    QTest::addRow("out_of_order_file_sorted_whole")
        << fileOf({"low\t1", "high\t99", "mid\t50", "\t", "x\t", "y\t7"}) << "Me" << 20
        << fileOf({"high\t99", "mid\t50", "Me\t20", "y\t7", "low\t1", "\t", "x\t", "\t", "\t", "\t"});
    // Equal to the tenth row, the entry settles below it as the eleventh, and is dropped.
    QTest::addRow("eleventh_dropped") << tenScores << "Late" << 5 << tenScores;
}

void TestHighScoreTable::enterSortsWritesAndDropsTheEleventh()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QByteArray, after);

    PreferencesFolder prefs;
    if (!before.isNull()) {
        prefs.write(Preferences::highScoreFile, before);
    }
    CollectedNotices notices;
    HighScores scores(notices);
    scores.load();
    scores.enter(name, points);

    const QByteArray written = TestSupport::fileBytes(prefs.path(Preferences::highScoreFile));
    QCOMPARE(written, after);
    const QString problem = notTenDescendingLines(written);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(scores.rowCount(), HighScoreTable::tableRows);
    QCOMPARE(HighScoreTable::toLines(scores.rows()), QString::fromUtf8(after).split(u'\n').first(10));
    QCOMPARE(scores.lastName(), name);
    QCOMPARE(notices.lines, QStringList());
}

void TestHighScoreTable::scoreEnteredAsTheProgramEndsWaitsForTheQuitSave()
{
    PreferencesFolder prefs;
    prefs.write(Preferences::highScoreFile, tenScores);
    CollectedNotices notices;
    HighScores scores(notices);
    scores.load();
    QVERIFY(!scores.hasUnsavedChanges());

    scores.enterUnsaved("Neo", 45);
    QCOMPARE(TestSupport::fileBytes(prefs.path(Preferences::highScoreFile)), tenScores);
    QVERIFY(scores.hasUnsavedChanges());
    QCOMPARE(scores.rowCount(), HighScoreTable::tableRows);
    QCOMPARE(scores.rows().value(5), (ScoreRow{"Neo", "45"}));
    QCOMPARE(scores.lastName(), QString("Neo"));

    // Written elsewhere (a recovery copy), the table is still to be saved in its own file.
    const QString elsewhere = prefs.folder() + "/copy.txt";
    QCOMPARE(scores.writeTo(elsewhere), QString());
    QVERIFY(scores.hasUnsavedChanges());
    QCOMPARE(scores.writeTo(prefs.path(Preferences::highScoreFile)), QString());
    QVERIFY(!scores.hasUnsavedChanges());
    QCOMPARE(TestSupport::fileBytes(prefs.path(Preferences::highScoreFile)), TestSupport::fileBytes(elsewhere));
    QCOMPARE(notices.lines, QStringList());
}

void TestHighScoreTable::lastNameFollowsTheEntries()
{
    PreferencesFolder prefs;
    CollectedNotices notices;
    HighScores scores(notices);
    scores.load();
    QCOMPARE(scores.lastName(), QString());
    scores.enter("Ann", 30);
    QCOMPARE(scores.lastName(), QString("Ann"));
    scores.enter("Bo", 20);
    QCOMPARE(scores.lastName(), QString("Bo"));
    scores.clear();
    QCOMPARE(scores.lastName(), QString("Bo"));
    scores.enter("", 10);
    QCOMPARE(scores.lastName(), QString());
    QCOMPARE(scores.rows().first(), (ScoreRow{"", "10"}));
}

void TestHighScoreTable::failedWriteIsReportedAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("kind");

    QTest::addRow("disk_full") << "disk_full";
    QTest::addRow("read_only_folder") << "read_only_folder";
    QTest::addRow("folder_in_place") << "folder_in_place";
}

void TestHighScoreTable::failedWriteIsReportedAndKeepsTheFile()
{
    QFETCH(QString, kind);

    PreferencesFolder prefs;
    prefs.write(Preferences::highScoreFile, tenScores);
    CollectedNotices notices;
    HighScores scores(notices);
    scores.load();
    QCOMPARE(notices.lines, QStringList());

    const QString path = prefs.path(Preferences::highScoreFile);
    std::unique_ptr<FullDisk> fullDisk;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (kind == "disk_full") {
        fullDisk = std::make_unique<FullDisk>();
    } else if (kind == "read_only_folder") {
        readOnly = std::make_unique<ReadOnlyFolder>(prefs.folder());
        if (readOnly->writable()) {
            QSKIP("this user may write in a read-only folder");
        }
    } else {
        // Something else took the file's place meanwhile.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path + "/kept"));
    }
    const QString before = fileState(path);

    scores.enter("Neo", 45);
    fullDisk.reset();
    readOnly.reset();

    QCOMPARE(notices.lines, QStringList{"cannot write: " + HighScores::filePath()});
    QCOMPARE(fileState(path), before);
    if (kind != "folder_in_place") {
        QCOMPARE(TestSupport::fileBytes(path), tenScores);
    }
    // The run goes on with the entry in its table.
    QCOMPARE(scores.rowCount(), HighScoreTable::tableRows);
    QCOMPARE(scores.rows().value(5), (ScoreRow{"Neo", "45"}));
    // It is still to be saved, and once the cause is gone it is.
    QVERIFY(scores.hasUnsavedChanges());
    if (kind == "folder_in_place") {
        QVERIFY(QDir(path).removeRecursively());
    }
    QCOMPARE(scores.write(), QString());
    QVERIFY(!scores.hasUnsavedChanges());
    QVERIFY(TestSupport::fileBytes(path).startsWith("ann\t90\n"));
}

void TestHighScoreTable::unreadableFileIsNeverWrittenOver_data()
{
    TestSupport::addUnreadableKinds();
}

void TestHighScoreTable::unreadableFileIsNeverWrittenOver()
{
    QFETCH(QString, kind);

    PreferencesFolder prefs;
    const QString path = prefs.path(Preferences::highScoreFile);
    QVERIFY(QDir().mkpath(prefs.folder()));
    TestSupport::makeUnreadable(kind, path, QByteArray("ann\t90\n\0\0\x01\x02" "bob\t80\n", 18));
    const QString before = fileState(path);

    CollectedNotices notices;
    HighScores scores(notices);
    scores.load();
    const QString told = "cannot read: " + HighScores::filePath();
    QCOMPARE(notices.lines, QStringList{told});
    QCOMPARE(scores.rows(), ScoreRows(HighScoreTable::tableRows));

    // The run keeps what changes in its table, but the file stays as it was.
    const QString notSaved = "not saved: " + HighScores::filePath();
    QVERIFY(scores.qualifies(50));
    scores.enter("Neo", 50);
    QCOMPARE(scores.rows().first(), (ScoreRow{"Neo", "50"}));
    QCOMPARE(notices.lines, (QStringList{told, notSaved}));
    QCOMPARE(fileState(path), before);

    scores.clear();
    QCOMPARE(scores.rows(), ScoreRows(HighScoreTable::tableRows, ScoreRow{"", "0"}));
    QCOMPARE(notices.lines, (QStringList{told, notSaved, notSaved}));
    QCOMPARE(fileState(path), before);

    QVERIFY(!scores.save());
    QVERIFY(!scores.write().isEmpty());
    QCOMPARE(fileState(path), before);
}

QTEST_GUILESS_MAIN(TestHighScoreTable)
#include "test_highscoretable.moc"
