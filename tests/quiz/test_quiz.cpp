/*
 * Exercises the Quiz rules without a window: a test starts from vocabulary rows, shows question
 * one with ten choices, scores five for a right answer and minus one for a wrong one, takes one
 * answer per question, moves on only after an answer, and stops after twenty questions. The helper
 * rows pair "wordN" with "motN", so answerFor can turn the shown French text into the right answer
 * just by swapping that prefix. Every test gives the quiz a fixed seed before start. The
 * data-driven tests also pin down how sameAnswer compares typed and stored text, how many rows a
 * test needs, and how answers are recorded and cleared by reset and start.
 */
#include "quiz/Quiz.h"

#include <QSet>
#include <QTest>

namespace {

// Builds count rows numbered from 0, each holding the answer "wordN" before the French "motN";
// answerFor depends on this pairing and numbering.
VocabularyRows rows(int count)
{
    VocabularyRows made;
    for (int i = 0; i < count; ++i) {
        made.append({QStringLiteral("word%1").arg(i), QStringLiteral("mot%1").arg(i)});
    }
    return made;
}

QString answerFor(const Quiz& quiz)
{
    // replace works in place, so it runs on a copy of the shown French; "mot7" becomes "word7",
    // the answer stored beside it.
    return QString(quiz.french()).replace(QStringLiteral("mot"), QStringLiteral("word"));
}

} // namespace

// Lets QCOMPARE print a question that differs.
inline char* toString(const AskedQuestion& question)
{
    // Gives QTest a printable form of a recorded question, so a failed comparison of record lists
    // shows each field, for example ("mot3", "word3", "wrong 3", wrong); QTest takes ownership of
    // the returned string.
    return QTest::toString(QStringLiteral("(\"%1\", \"%2\", \"%3\", %4)")
                               .arg(question.french, question.answer, question.given,
                                    question.right ? QStringLiteral("right") : QStringLiteral("wrong")));
}

// The rules of a test, played without a window.
class TestQuiz : public QObject
{
    Q_OBJECT

private slots:
    void startsAtQuestionOneWithTenChoices();
    // Each _data slot adds rows of inputs; QTest then runs the slot of the same name once per row.
    void scoresFivePointsRightAndMinusOneWrong_data();
    void scoresFivePointsRightAndMinusOneWrong();
    void eachQuestionTakesOneAnswer();
    void twentyQuestionsNeverRepeatARow();
    void finishedTestScoresNothingMore();
    void nextQuestionWaitsForAnAnswer();
    void accentsMatchHoweverTheyAreEncoded_data();
    void accentsMatchHoweverTheyAreEncoded();
    void surroundingSpacesDoNotCount_data();
    void surroundingSpacesDoNotCount();
    void wordEndingInSpacesIsAnsweredWithoutThem();
    void resetLeavesNoTest();
    void rowRuleFollowsTheQuestionAndChoiceCounts();
    void enoughRowsForATest_data();
    void enoughRowsForATest();
    void leastRowsStillGiveTheLastQuestionTenChoices_data();
    void leastRowsStillGiveTheLastQuestionTenChoices();
    void answeredQuestionsAreRecordedInOrder_data();
    void answeredQuestionsAreRecordedInOrder();
    void recordGoesWithResetAndStart();
};

// Before start there is no question (number 0) and no answer is taken. Starting with 30 rows
// leaves 29, because question one has already taken its row.
void TestQuiz::startsAtQuestionOneWithTenChoices()
{
    Quiz quiz;
    quiz.seed(1);
    QCOMPARE(quiz.questionNumber(), 0);
    QVERIFY(!quiz.canAnswer());
    quiz.start(rows(30));
    QCOMPARE(quiz.questionNumber(), 1);
    QCOMPARE(quiz.rowsLeft(), 29);
    QCOMPARE(quiz.choices().size(), 10);
    QCOMPARE(quiz.choices().count(quiz.correctAnswer()), 1);
    QCOMPARE(quiz.correctAnswer(), answerFor(quiz));
    QVERIFY(quiz.canAnswer());
}

void TestQuiz::scoresFivePointsRightAndMinusOneWrong_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("points");
    QTest::addRow("one_right") << QList<bool>{true} << 5;
    QTest::addRow("one_wrong") << QList<bool>{false} << -1;
    // Three right and two wrong: 3 × 5 − 2 × 1 = 13.
    QTest::addRow("mixed") << QList<bool>{true, false, false, true, true} << 13;
    QTest::addRow("all_wrong") << QList<bool>(20, false) << -20;
    QTest::addRow("all_right") << QList<bool>(20, true) << 100;
}

void TestQuiz::scoresFivePointsRightAndMinusOneWrong()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, points);
    Quiz quiz;
    quiz.seed(2);
    quiz.start(rows(40));
    // start already shows question one, so nextQuestion is called only between answers. answer
    // returns whether the answer was right, and that result is checked against the row.
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (i > 0) {
            quiz.nextQuestion();
        }
        QCOMPARE(quiz.answer(answers[i] ? answerFor(quiz) : QStringLiteral("nothing like it")), answers[i]);
    }
    QCOMPARE(quiz.points(), points);
}

void TestQuiz::eachQuestionTakesOneAnswer()
{
    Quiz quiz;
    quiz.seed(3);
    quiz.start(rows(30));
    QVERIFY(!quiz.answer(QStringLiteral("wrong")));
    QVERIFY(quiz.isAnswered());
    QVERIFY(!quiz.canAnswer());
    // The second answer is the right one but still returns false, and the score stays at the
    // single wrong answer's −1.
    QVERIFY2(!quiz.answer(answerFor(quiz)), "a second answer to the same question counted");
    QCOMPARE(quiz.points(), -1);
}

void TestQuiz::twentyQuestionsNeverRepeatARow()
{
    Quiz quiz;
    quiz.seed(4);
    quiz.start(rows(30));
    QSet<QString> asked;
    // nextQuestion also runs after the twentieth answer, which ends the test rather than drawing a
    // twenty-first question.
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        QCOMPARE(quiz.questionNumber(), question);
        QVERIFY2(!asked.contains(quiz.french()), qPrintable(quiz.french() + " was asked twice"));
        asked.insert(quiz.french());
        QVERIFY(!quiz.isOver());
        quiz.answer(answerFor(quiz));
        quiz.nextQuestion();
    }
    QCOMPARE(asked.size(), 20);
    // Each of the twenty questions used one row: 30 − 20 = 10 rows remain.
    QCOMPARE(quiz.rowsLeft(), 10);
}

void TestQuiz::finishedTestScoresNothingMore()
{
    Quiz quiz;
    quiz.seed(5);
    quiz.start(rows(30));
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        quiz.answer(QStringLiteral("wrong"));
        quiz.nextQuestion();
    }
    QVERIFY(quiz.isOver());
    QCOMPARE(quiz.questionNumber(), 20);
    QVERIFY(!quiz.canAnswer());
    // After the test ends, even the right answer to the last question is refused, and the count
    // stays at twenty wrong answers, −20.
    QVERIFY(!quiz.answer(answerFor(quiz)));
    quiz.nextQuestion();
    QCOMPARE(quiz.questionNumber(), 20);
    QCOMPARE(quiz.points(), -20);
}

void TestQuiz::nextQuestionWaitsForAnAnswer()
{
    Quiz quiz;
    quiz.seed(6);
    quiz.start(rows(30));
    const QString first = quiz.french();
    // No answer was given, so the quiz stays on question one with the same French word.
    quiz.nextQuestion();
    QCOMPARE(quiz.questionNumber(), 1);
    QCOMPARE(quiz.french(), first);
}

void TestQuiz::accentsMatchHoweverTheyAreEncoded_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<bool>("same");
    // The same é in two encodings: one precomposed code point, or e followed by a combining acute
    // accent. sameAnswer must treat them as equal.
    const QString precomposed = QStringLiteral("caf\u00e9");
    const QString combining = QStringLiteral("cafe\u0301");
    QTest::addRow("identical") << precomposed << precomposed << true;
    QTest::addRow("typed_precomposed_stored_combining") << precomposed << combining << true;
    QTest::addRow("typed_combining_stored_precomposed") << combining << precomposed << true;
    QTest::addRow("missing_accent") << QStringLiteral("cafe") << precomposed << false;
    // Only the capital C differs, and that alone makes the answer wrong.
    QTest::addRow("letter_case_counts") << QStringLiteral("Caf\u00e9") << precomposed << false;
    QTest::addRow("trailing_space_does_not_count") << precomposed + u' ' << precomposed << true;
}

void TestQuiz::accentsMatchHoweverTheyAreEncoded()
{
    QFETCH(QString, given);
    QFETCH(QString, correct);
    QFETCH(bool, same);
    QCOMPARE(Quiz::sameAnswer(given, correct), same);
}

// Spaces around an answer are not seen on screen, so they are not held against the player; everything else
// the player types counts as it is.
void TestQuiz::surroundingSpacesDoNotCount_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<bool>("same");
    // Each row gives what was typed, what is stored, and whether sameAnswer takes them as the
    // same.
    QTest::addRow("typed_without_the_stored_trailing_spaces") << "one" << "one  " << true;
    QTest::addRow("typed_with_trailing_spaces_stored_without") << "one  " << "one" << true;
    QTest::addRow("typed_with_leading_spaces") << "  one" << "one" << true;
    QTest::addRow("stored_with_leading_spaces") << "one" << " one" << true;
    QTest::addRow("spaces_around_both_differ") << " one " << "one  " << true;
    QTest::addRow("phrase_stored_with_one_trailing_space") << "candy store" << "candy store " << true;
    QTest::addRow("phrase_stored_with_four_trailing_spaces") << "how much / many" << "how much / many    " << true;
    // Both sides are empty once the spaces around them are dropped, so they match.
    QTest::addRow("only_spaces_for_an_empty_word") << "   " << "" << true;
    // Spaces inside an answer are compared as they stand, so a missing, doubled or moved inner
    // space makes the answer wrong.
    QTest::addRow("inner_space_missing") << "candystore" << "candy store " << false;
    QTest::addRow("inner_space_doubled") << "candy  store" << "candy store " << false;
    QTest::addRow("inner_spaces_changed") << "how much/many" << "how much / many    " << false;
    QTest::addRow("letter_case_still_counts") << "One" << "one  " << false;
    QTest::addRow("accent_still_counts") << "cafe " << u"caf\u00e9"_qs << false;
    // Spaces around the answer and a different accent encoding are both set aside in one
    // comparison.
    QTest::addRow("accent_encoded_otherwise_with_spaces") << u" cafe\u0301 "_qs << u"caf\u00e9  "_qs << true;
    QTest::addRow("different_word") << "once" << "one  " << false;
    // An empty answer does not match a stored word, even one whose only extra characters are
    // spaces.
    QTest::addRow("nothing_typed") << "" << "one  " << false;
}

void TestQuiz::surroundingSpacesDoNotCount()
{
    QFETCH(QString, given);
    QFETCH(QString, correct);
    QFETCH(bool, same);
    QCOMPARE(Quiz::sameAnswer(given, correct), same);
}

// A test over words that end in spaces, answered as the player would type them: each scores five points and
// is recorded right.
void TestQuiz::wordEndingInSpacesIsAnsweredWithoutThem()
{
    // Thirty stored answers, each ending in two spaces; answerFor gives the same word with no
    // spaces, as the player would type it.
    VocabularyRows spaced;
    for (int i = 0; i < Quiz::minimumRows; ++i) {
        spaced.append({QStringLiteral("word%1  ").arg(i), QStringLiteral("mot%1").arg(i)});
    }
    Quiz quiz;
    quiz.seed(21);
    quiz.start(spaced);
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        QVERIFY2(quiz.correctAnswer().endsWith(u"  "), qPrintable(quiz.correctAnswer()));
        const QString typed = answerFor(quiz);
        QVERIFY2(quiz.answer(typed), qPrintable("\"" + typed + "\" was marked wrong for \"" + quiz.correctAnswer() + "\""));
        // The score climbs by rightPoints on each question, so after question n it is n × 5.
        QCOMPARE(quiz.points(), question * Quiz::rightPoints);
        quiz.nextQuestion();
    }
    QVERIFY(quiz.isOver());
    // Every record in the test is marked right, not only the returned result of each answer.
    for (const AskedQuestion& asked : quiz.asked()) {
        QVERIFY(asked.right);
    }
}

void TestQuiz::resetLeavesNoTest()
{
    Quiz quiz;
    quiz.seed(7);
    quiz.start(rows(30));
    quiz.answer(answerFor(quiz));
    // reset after an answer clears the score, the question number and the remaining rows, and
    // leaves the quiz neither answerable nor over.
    quiz.reset();
    QCOMPARE(quiz.points(), 0);
    QCOMPARE(quiz.questionNumber(), 0);
    QCOMPARE(quiz.rowsLeft(), 0);
    QVERIFY(!quiz.canAnswer());
    QVERIFY(!quiz.isOver());
}

void TestQuiz::rowRuleFollowsTheQuestionAndChoiceCounts()
{
    // Twenty questions of ten choices: the 30 rows the player is told a test needs.
    QCOMPARE(Quiz::questionsPerTest, 20);
    // These constants are checked as fixed values, so changing any of them fails here until the
    // rule below still holds.
    QCOMPARE(QuestionDraw::choiceCount, 10);
    QCOMPARE(Quiz::minimumRows, 30);
    // What is left for the last question's draw, with a row to spare.
    QCOMPARE(Quiz::minimumRows - (Quiz::questionsPerTest - 1), QuestionDraw::choiceCount + 1);
}

void TestQuiz::enoughRowsForATest_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("enough");
    // Twenty rows, one per question, are too few, because each question's ten choices need more
    // rows than that.
    QTest::addRow("none") << 0 << false;
    QTest::addRow("one_for_each_question") << Quiz::questionsPerTest << false;
    QTest::addRow("one_short") << Quiz::minimumRows - 1 << false;
    QTest::addRow("just_enough") << Quiz::minimumRows << true;
    QTest::addRow("more") << Quiz::minimumRows + 1 << true;
    // Anything from minimumRows (30) upward is enough.
    QTest::addRow("many") << 5000 << true;
}

void TestQuiz::enoughRowsForATest()
{
    QFETCH(int, rows);
    QFETCH(bool, enough);
    QCOMPARE(Quiz::hasEnoughRows(rows), enough);
}

void TestQuiz::leastRowsStillGiveTheLastQuestionTenChoices_data()
{
    QTest::addColumn<unsigned>("seed");
    // The same least-rows test runs under five seeds, so it is checked against more than one draw
    // order.
    for (unsigned seed : {8U, 9U, 10U, 11U, 12U}) {
        QTest::addRow("seed_%u", seed) << seed;
    }
}

// The fewest rows a test may have: every question, the twentieth too, draws its ten choices from rows not
// yet asked, and no row is asked twice.
void TestQuiz::leastRowsStillGiveTheLastQuestionTenChoices()
{
    QFETCH(unsigned, seed);
    Quiz quiz;
    quiz.seed(seed);
    quiz.start(rows(Quiz::minimumRows));
    QSet<QString> asked;
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        QCOMPARE(quiz.questionNumber(), question);
        const QStringList& choices = quiz.choices();
        QCOMPARE(choices.size(), QuestionDraw::choiceCount);
        // Ten distinct strings in the set means no choice is repeated within a question.
        QCOMPARE(QSet<QString>(choices.cbegin(), choices.cend()).size(), QuestionDraw::choiceCount);
        QCOMPARE(choices.count(quiz.correctAnswer()), 1);
        QCOMPARE(quiz.correctAnswer(), answerFor(quiz));
        QVERIFY2(!asked.contains(quiz.correctAnswer()), qPrintable(quiz.correctAnswer() + " was asked twice"));
        for (const QString& choice : choices) {
            QVERIFY2(!asked.contains(choice), qPrintable(choice + ", asked before, came back as a choice"));
        }
        asked.insert(quiz.correctAnswer());
        QVERIFY(quiz.answer(answerFor(quiz)));
        quiz.nextQuestion();
    }
    QVERIFY(quiz.isOver());
    QCOMPARE(asked.size(), Quiz::questionsPerTest);
    // Twenty questions from thirty rows leave 30 − 20 = 10, and twenty right answers give 20 × 5 =
    // 100.
    QCOMPARE(quiz.rowsLeft(), Quiz::minimumRows - Quiz::questionsPerTest);
    QCOMPARE(quiz.points(), Quiz::questionsPerTest * Quiz::rightPoints);
}

void TestQuiz::answeredQuestionsAreRecordedInOrder_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("points");
    QTest::addRow("one_right") << QList<bool>{true} << 5;
    QTest::addRow("one_wrong") << QList<bool>{false} << -1;
    QTest::addRow("mixed") << QList<bool>{true, false, false, true, true} << 13;
    // Fifteen right and five wrong: 15 × 5 − 5 = 70.
    QTest::addRow("whole_test") << QList<bool>{true,  true, false, true, true,  false, true, true, true, true,
                                               false, true, true,  true, false, true,  true, true, true, false}
                                << 70;
}

// Each answer is recorded as given, beside the question it answered; a second answer to the same question is
// not, nor is one after the test.
void TestQuiz::answeredQuestionsAreRecordedInOrder()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, points);
    Quiz quiz;
    quiz.seed(13);
    quiz.start(rows(40));
    QList<AskedQuestion> expected;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (i > 0) {
            quiz.nextQuestion();
        }
        // Each wrong answer carries its index, so a record placed out of order does not compare
        // equal.
        const QString given = answers[i] ? answerFor(quiz) : QStringLiteral("wrong %1").arg(i);
        // The expected record is built from what is on screen before answering: French, stored
        // answer, typed text, and whether it should count.
        expected.append({quiz.french(), quiz.correctAnswer(), given, answers[i]});
        quiz.answer(given);
        QCOMPARE(quiz.asked(), expected);
        // A second answer to the same question must leave the record exactly as it was.
        quiz.answer(QStringLiteral("second thoughts"));
        QCOMPARE(quiz.asked(), expected);
    }
    const TestResult result = quiz.result();
    QCOMPARE(result.points, points);
    QCOMPARE(result.questions, expected);
    // After the last answer no nextQuestion is called, so the extra answer is tried only if the
    // quiz already reports the test over.
    if (quiz.isOver()) {
        quiz.answer(answerFor(quiz));
        QCOMPARE(quiz.result().questions, expected);
        QCOMPARE(quiz.result().points, points);
    }
}

void TestQuiz::recordGoesWithResetAndStart()
{
    Quiz quiz;
    quiz.seed(14);
    quiz.start(rows(30));
    quiz.answer(answerFor(quiz));
    quiz.nextQuestion();
    quiz.answer(QStringLiteral("wrong"));
    QCOMPARE(quiz.asked().size(), 2);

    // reset drops the two recorded answers, and result then reports neither points nor questions.
    quiz.reset();
    QVERIFY(quiz.asked().isEmpty());
    QCOMPARE(quiz.result().points, 0);
    QVERIFY(quiz.result().questions.isEmpty());

    // A new test starts with no record, even straight after a finished one.
    quiz.start(rows(30));
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        quiz.answer(QStringLiteral("wrong"));
        quiz.nextQuestion();
    }
    QVERIFY(quiz.isOver());
    QCOMPARE(quiz.asked().size(), Quiz::questionsPerTest);
    // start on a finished test clears its twenty records and its −20 score.
    quiz.start(rows(30));
    QVERIFY(quiz.asked().isEmpty());
    QCOMPARE(quiz.result().points, 0);
    QVERIFY(quiz.result().questions.isEmpty());
    quiz.answer(answerFor(quiz));
    QCOMPARE(quiz.asked().size(), 1);
    // The new test's first right answer counts from zero: one record and rightPoints.
    QCOMPARE(quiz.result().points, Quiz::rightPoints);
}

// Runs the TestQuiz slots under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestQuiz)
#include "test_quiz.moc"
