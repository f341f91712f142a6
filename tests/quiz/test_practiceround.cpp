#include "quiz/PracticeRound.h"
#include "quiz/Quiz.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <random>

Q_DECLARE_METATYPE(VocabularyRows)

namespace {

// Row n of a vocabulary whose rows are easy to check: "word7" means "mot7".
VocabularyRow numbered(int n)
{
    return {QStringLiteral("word%1").arg(n), QStringLiteral("mot%1").arg(n)};
}

VocabularyRows numberedRows(int count)
{
    VocabularyRows rows;
    for (int n = 0; n < count; ++n) {
        rows.append(numbered(n));
    }
    return rows;
}

// The number of a numbered row's French ("mot7" is 7).
int numberOf(const QString& french)
{
    bool ok = false;
    const int n = french.mid(3).toInt(&ok);
    return ok && french.startsWith(QLatin1String("mot")) ? n : -1;
}

// A choice of the question on screen that is not the right answer.
QString wrongChoice(const PracticeRound& round)
{
    for (const QString& choice : round.choices()) {
        if (!Quiz::sameAnswer(choice, round.correctAnswer())) {
            return choice;
        }
    }
    return QStringLiteral("nothing like it");
}

QString seenAs(const QString& english)
{
    return english.trimmed().normalized(QString::NormalizationForm_C);
}

} // namespace

// A practice round on its own: the order of its questions, its end, and the choices of each question.
class TestPracticeRound : public QObject
{
    Q_OBJECT

private slots:
    void wrongAnswersComeBackLater_data();
    void wrongAnswersComeBackLater();
    void anyRunOfAnswersEndsWithEachWordRightOnce_data();
    void anyRunOfAnswersEndsWithEachWordRightOnce();
    void choicesHoldTheRightEnglishOnceAmongTen_data();
    void choicesHoldTheRightEnglishOnceAmongTen();
    void enoughChoicesForEveryWord_data();
    void enoughChoicesForEveryWord();
    void resetEndsTheRound();

private:
    static void checkChoices(const PracticeRound& round, const VocabularyRows& vocabulary);
};

// Every question's choices: ten different English words drawn from the vocabulary, the right one once, and
// none that a row whose French reads as the question's would make a second right answer.
void TestPracticeRound::checkChoices(const PracticeRound& round, const VocabularyRows& vocabulary)
{
    const QStringList& choices = round.choices();
    QCOMPARE(choices.size(), 10);
    QSet<QString> different;
    int right = 0;
    for (const QString& choice : choices) {
        different.insert(seenAs(choice));
        if (Quiz::sameAnswer(choice, round.correctAnswer())) {
            ++right;
            continue;
        }
        bool inVocabulary = false;
        for (const VocabularyRow& row : vocabulary) {
            if (row.english == choice) {
                inVocabulary = true;
                QVERIFY2(!QuestionDraw::sameFrench(row.french, round.french()),
                         qPrintable(choice + " is a second right answer to " + round.french()));
            }
        }
        QVERIFY2(inVocabulary, qPrintable(choice + " is not in the vocabulary"));
    }
    QCOMPARE(right, 1);
    QCOMPARE(different.size(), 10);
}

void TestPracticeRound::wrongAnswersComeBackLater_data()
{
    QTest::addColumn<QList<int>>("words");    // the numbered rows to practise, in order
    QTest::addColumn<QString>("answers");     // r right, w wrong, one per question
    QTest::addColumn<QList<int>>("expected"); // the rows asked, in order
    QTest::addRow("all_right") << QList<int>{0, 1, 2, 3} << "rrrr" << QList<int>{0, 1, 2, 3};
    QTest::addRow("first_wrong_comes_after_two_others")
        << QList<int>{0, 1, 2, 3} << "wrrrr" << QList<int>{0, 1, 2, 0, 3};
    QTest::addRow("two_wrong_in_a_row") << QList<int>{0, 1, 2, 3} << "wwrrrr" << QList<int>{0, 1, 2, 0, 1, 3};
    QTest::addRow("wrong_again_when_it_comes_back")
        << QList<int>{0, 1, 2, 3, 4} << "wrrwrrr" << QList<int>{0, 1, 2, 0, 3, 4, 0};
    QTest::addRow("one_other_left_goes_first") << QList<int>{5, 6} << "wrr" << QList<int>{5, 6, 5};
    QTest::addRow("last_word_wrong_comes_again_at_once") << QList<int>{0, 1, 2} << "rrwwr" << QList<int>{0, 1, 2, 2, 2};
    QTest::addRow("a_single_word") << QList<int>{9} << "wwr" << QList<int>{9, 9, 9};
    QTest::addRow("each_pair_once") << QList<int>{3, 3, 4, 3} << "rr" << QList<int>{3, 4};
    QTest::addRow("every_word_wrong_once") << QList<int>{0, 1, 2} << "wwwrrr" << QList<int>{0, 1, 2, 0, 1, 2};
}

void TestPracticeRound::wrongAnswersComeBackLater()
{
    QFETCH(QList<int>, words);
    QFETCH(QString, answers);
    QFETCH(QList<int>, expected);
    const VocabularyRows vocabulary = numberedRows(40);
    VocabularyRows practised;
    for (int n : words) {
        practised.append(numbered(n));
    }
    PracticeRound round;
    round.seed(7);
    round.start(practised, vocabulary);

    QList<int> asked;
    QSet<int> answeredRight;
    const QSet<int> distinct(words.cbegin(), words.cend());
    for (qsizetype step = 0; step < answers.size(); ++step) {
        QVERIFY2(round.canAnswer() && !round.isOver(), qPrintable(QStringLiteral("step %1").arg(step)));
        QCOMPARE(round.questionNumber(), int(step) + 1);
        const int n = numberOf(round.french());
        asked.append(n);
        QCOMPARE(round.correctAnswer(), numbered(n).english);
        QCOMPARE(round.wordsLeft(), int(distinct.size() - answeredRight.size()));
        checkChoices(round, vocabulary);
        if (QTest::currentTestFailed()) {
            return;
        }
        const bool right = answers[step] == u'r';
        QCOMPARE(round.answer(right ? round.correctAnswer() : wrongChoice(round)), right);
        if (right) {
            answeredRight.insert(n);
        }
        QCOMPARE(round.wordsLeft(), int(distinct.size() - answeredRight.size()));
        // A question takes one answer.
        QVERIFY(!round.canAnswer());
        QVERIFY(!round.answer(round.correctAnswer()));
        round.nextQuestion();
    }
    QCOMPARE(asked, expected);
    QVERIFY(round.isOver());
    QVERIFY(!round.isActive());
    QCOMPARE(round.wordsLeft(), 0);
    // Nothing comes after the end.
    const int questions = round.questionNumber();
    round.nextQuestion();
    QCOMPARE(round.questionNumber(), questions);
}

void TestPracticeRound::anyRunOfAnswersEndsWithEachWordRightOnce_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<unsigned>("seed");
    for (int words : {1, 2, 3, 5, 12}) {
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            QTest::addRow("%d_words_seed_%u", words, seed) << words << seed;
        }
    }
}

// Answered wrongly at random, a round still ends, and only once each word has been answered right; a word
// answered wrongly is asked again only after min(2, the others waiting) other words.
void TestPracticeRound::anyRunOfAnswersEndsWithEachWordRightOnce()
{
    QFETCH(int, words);
    QFETCH(unsigned, seed);
    const VocabularyRows vocabulary = numberedRows(30);
    std::mt19937 player(seed);
    std::bernoulli_distribution rightAnswer(0.5);
    PracticeRound round;
    round.seed(seed);
    round.start(numberedRows(words), vocabulary);

    QSet<int> done;
    QList<int> asked;
    QHash<int, int> missedAt; // word -> the question at which it was last missed, while it waits
    QHash<int, int> waitFor;  // word -> how many other words come before it is asked again
    while (!round.isOver()) {
        QVERIFY2(asked.size() < 1000, "the round does not end");
        const int n = numberOf(round.french());
        QVERIFY2(!done.contains(n), qPrintable(round.french() + " was asked again after a right answer"));
        if (missedAt.contains(n)) {
            QCOMPARE(int(asked.size()) - missedAt.value(n) - 1, waitFor.value(n));
            missedAt.remove(n);
        }
        asked.append(n);
        const bool right = rightAnswer(player);
        round.answer(right ? round.correctAnswer() : wrongChoice(round));
        if (right) {
            done.insert(n);
        } else {
            const int othersWaitingWhenMissed = words - int(done.size()) - 1;
            missedAt.insert(n, int(asked.size()) - 1);
            waitFor.insert(n, std::min(2, othersWaitingWhenMissed));
        }
        round.nextQuestion();
    }
    QCOMPARE(int(done.size()), words);
    QVERIFY(missedAt.isEmpty());
    QCOMPARE(round.questionNumber(), int(asked.size()));
}

void TestPracticeRound::choicesHoldTheRightEnglishOnceAmongTen_data()
{
    QTest::addColumn<VocabularyRows>("vocabulary");
    QTest::addColumn<VocabularyRows>("words");
    QTest::addColumn<int>("offerable"); // how many different wrong choices the first word has

    QTest::addRow("long_list") << numberedRows(200) << VocabularyRows{numbered(4), numbered(150)} << 199;
    QTest::addRow("just_enough") << numberedRows(10) << VocabularyRows{numbered(0)} << 9;
    // The practised word's row is not in the vocabulary any more: nine others are enough.
    QTest::addRow("word_not_in_list") << numberedRows(9) << VocabularyRows{{"hello", "bonjour"}} << 9;

    // Rows with the right English, as it reads, are never offered; an English written with its accent encoded
    // two ways is offered once.
    VocabularyRows sameEnglish = numberedRows(10);
    sameEnglish << VocabularyRow{"word0", "autre"} << VocabularyRow{" word0 ", "encore"}
                << VocabularyRow{"cafe\u0301", "un cafe"} << VocabularyRow{"caf\u00e9", "du cafe"};
    QTest::addRow("right_english_in_other_rows") << sameEnglish << VocabularyRows{numbered(0)} << 10;

    VocabularyRows sameFrench = numberedRows(10);
    sameFrench << VocabularyRow{"male", "mot0 (m)"} << VocabularyRow{"upper", "MOT0"}
               << VocabularyRow{"spaced", " mot0 "} << VocabularyRow{"other", "mot00"};
    QTest::addRow("same_french_in_other_rows") << sameFrench << VocabularyRows{numbered(0)} << 10;

    VocabularyRows repeated = numberedRows(10);
    for (int i = 0; i < 30; ++i) {
        repeated << VocabularyRow{"again", QStringLiteral("encore%1").arg(i)};
    }
    QTest::addRow("one_english_in_many_rows") << repeated << VocabularyRows{numbered(3)} << 10;
}

void TestPracticeRound::choicesHoldTheRightEnglishOnceAmongTen()
{
    QFETCH(VocabularyRows, vocabulary);
    QFETCH(VocabularyRows, words);
    QFETCH(int, offerable);
    QVERIFY(PracticeRound::hasEnoughChoices(words, vocabulary));
    PracticeRound round;
    round.seed(11);
    round.start(words, vocabulary);
    // The first word is answered wrongly again and again: each time it comes back with a new draw.
    QSet<QString> offered;
    const QString first = words.first().french;
    for (int question = 0; question < 400; ++question) {
        checkChoices(round, vocabulary);
        if (QTest::currentTestFailed()) {
            return;
        }
        if (round.french() == first) {
            for (const QString& choice : round.choices()) {
                offered.insert(seenAs(choice));
            }
        }
        round.answer(round.french() == first ? wrongChoice(round) : round.correctAnswer());
        round.nextQuestion();
    }
    // Every wrong choice the vocabulary allows is offered sooner or later, besides the right English.
    QCOMPARE(int(offered.size()), std::min(offerable, 199) + 1);
}

void TestPracticeRound::enoughChoicesForEveryWord_data()
{
    QTest::addColumn<VocabularyRows>("vocabulary");
    QTest::addColumn<VocabularyRows>("words");
    QTest::addColumn<bool>("enough");

    QTest::addRow("ten_rows") << numberedRows(10) << VocabularyRows{numbered(0)} << true;
    QTest::addRow("nine_rows") << numberedRows(9) << VocabularyRows{numbered(0)} << false;
    QTest::addRow("nine_other_rows") << numberedRows(9) << VocabularyRows{{"hello", "bonjour"}} << true;

    VocabularyRows sameEnglish = numberedRows(9);
    sameEnglish << VocabularyRow{"word0", "autre"} << VocabularyRow{"word0 ", "encore"};
    QTest::addRow("right_english_does_not_count") << sameEnglish << VocabularyRows{numbered(0)} << false;

    VocabularyRows sameFrench = numberedRows(9);
    sameFrench << VocabularyRow{"male", "mot0 (m)"};
    QTest::addRow("same_french_does_not_count") << sameFrench << VocabularyRows{numbered(0)} << false;
    // The same row gives another word a choice.
    QTest::addRow("same_french_counts_for_another_word") << sameFrench << VocabularyRows{numbered(1)} << true;
    QTest::addRow("one_word_short_of_choices") << sameFrench << VocabularyRows{numbered(1), numbered(0)} << false;

    VocabularyRows repeated = numberedRows(9);
    repeated << VocabularyRow{"word1", "encore"};
    QTest::addRow("an_english_counts_once") << repeated << VocabularyRows{numbered(0)} << false;
    repeated << VocabularyRow{"new", "nouveau"};
    QTest::addRow("one_more_english") << repeated << VocabularyRows{numbered(0)} << true;
}

void TestPracticeRound::enoughChoicesForEveryWord()
{
    QFETCH(VocabularyRows, vocabulary);
    QFETCH(VocabularyRows, words);
    QFETCH(bool, enough);
    QCOMPARE(PracticeRound::hasEnoughChoices(words, vocabulary), enough);
}

void TestPracticeRound::resetEndsTheRound()
{
    PracticeRound round;
    QVERIFY(!round.isActive() && !round.canAnswer() && !round.isOver());
    QCOMPARE(round.wordsLeft(), 0);
    round.start(numberedRows(3), numberedRows(20));
    QVERIFY(round.isActive());
    QCOMPARE(round.wordsLeft(), 3);
    round.reset();
    QVERIFY(!round.isActive() && !round.canAnswer() && !round.isOver());
    QCOMPARE(round.questionNumber(), 0);
    QCOMPARE(round.wordsLeft(), 0);
}

QTEST_APPLESS_MAIN(TestPracticeRound)
#include "test_practiceround.moc"
