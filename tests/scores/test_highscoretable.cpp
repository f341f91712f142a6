#include "TestSupport.h"

#include "scores/HighScoreTable.h"

#include <QTest>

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

QTEST_GUILESS_MAIN(TestHighScoreTable)
#include "test_highscoretable.moc"
