#include "quiz/QuestionDraw.h"

#include <QSet>
#include <QTest>

namespace {

struct Pool
{
    QStringList words;
    QStringList translations;
    QList<int> numbers;
};

Pool poolOf(int size)
{
    Pool pool;
    for (int i = 0; i < size; ++i) {
        pool.words.append(QStringLiteral("word%1").arg(i));
        pool.translations.append(QStringLiteral("mot%1").arg(i));
    }
    return pool;
}

} // namespace

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private slots:
    void questionComesFromOneRow_data();
    void questionComesFromOneRow();
    void twentyQuestionsNeverRepeatARow();
    void rightAnswerStandsAnywhere();
    void everyRowCanBeAsked();
};

void TestQuestionDraw::questionComesFromOneRow_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addRow("smallest_pool") << 10;
    QTest::addRow("last_question_of_a_30_row_test") << 11;
    QTest::addRow("default_list") << 1024;
    QTest::addRow("beyond_5000_rows") << 6000;
}

void TestQuestionDraw::questionComesFromOneRow()
{
    QFETCH(int, poolSize);
    Pool pool = poolOf(poolSize);
    const QStringList before = pool.words;
    QuestionDraw::Random random(7);

    const QuestionDraw::Question question = QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);

    QVERIFY(question.answer.startsWith("word"));
    QCOMPARE(question.french, QString(question.answer).replace("word", "mot"));
    QCOMPARE(question.choices.size(), 10);
    QCOMPARE(QSet<QString>(question.choices.cbegin(), question.choices.cend()).size(), 10);
    QCOMPARE(question.choices.count(question.answer), 1);
    for (const QString& choice : question.choices) {
        QVERIFY2(before.contains(choice), qPrintable(choice));
    }
    QCOMPARE(pool.words.size(), poolSize - 1);
    QCOMPARE(pool.translations.size(), poolSize - 1);
    QCOMPARE(pool.numbers.size(), poolSize - 1);
    QVERIFY(!pool.words.contains(question.answer));
    QVERIFY(!pool.translations.contains(question.french));
}

void TestQuestionDraw::twentyQuestionsNeverRepeatARow()
{
    for (unsigned seed = 0; seed < 50; ++seed) {
        Pool pool = poolOf(30);
        QuestionDraw::Random random(seed);
        QSet<QString> asked;
        for (int question = 1; question <= 20; ++question) {
            const QuestionDraw::Question drawn =
                QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
            QVERIFY2(!asked.contains(drawn.answer), qPrintable(drawn.answer + " asked twice"));
            for (const QString& choice : drawn.choices) {
                QVERIFY2(!asked.contains(choice), qPrintable(choice + " offered after it was asked"));
            }
            asked.insert(drawn.answer);
        }
        QCOMPARE(pool.words.size(), 10);
    }
}

void TestQuestionDraw::rightAnswerStandsAnywhere()
{
    QuestionDraw::Random random(11);
    QList<int> places(10, 0);
    for (int round = 0; round < 2000; ++round) {
        Pool pool = poolOf(40);
        const QuestionDraw::Question question = QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
        ++places[question.choices.indexOf(question.answer)];
    }
    for (int place = 0; place < 10; ++place) {
        QVERIFY2(places[place] > 120,
                 qPrintable(QStringLiteral("place %1 held the answer %2 times of 2000").arg(place).arg(places[place])));
    }
}

void TestQuestionDraw::everyRowCanBeAsked()
{
    QuestionDraw::Random random(3);
    QSet<QString> asked;
    for (int round = 0; round < 3000; ++round) {
        Pool pool = poolOf(50);
        asked.insert(QuestionDraw::take(pool.words, pool.translations, pool.numbers, random).answer);
    }
    QCOMPARE(asked.size(), 50);
}

QTEST_GUILESS_MAIN(TestQuestionDraw)
#include "test_questiondraw.moc"
