/*
 * Tests QuestionDraw, which draws one question (an English answer, its French and ten English
 * choices) from parallel lists of words and translations, and its sameFrench comparison of French
 * cells. Each Pool's three lists are passed by reference to take, which removes the asked row.
 * Calling take repeatedly on one pool plays through a test of twenty questions. Helpers build
 * pools of numbered rows, map each word to its French, and name any second right answer among a
 * question's choices. The statistical checks seed QuestionDraw::Random with fixed values, so every
 * run draws the same questions.
 */
#include "quiz/QuestionDraw.h"
#include "vocabulary/DefaultVocabulary.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Three lists handed to take together: words[i] and translations[i] are one row. The helpers leave
// numbers empty, and the tests expect it to come back one entry shorter than the pool.
struct Pool
{
    QStringList words;
    QStringList translations;
    QList<int> numbers;
};

// Row i is "word<i>" with French "mot<i>", so replacing "word" with "mot" in an answer gives its
// French; questionComesFromOneRow relies on this.
Pool poolOf(int size)
{
    Pool pool;
    for (int i = 0; i < size; ++i) {
        pool.words.append(QStringLiteral("word%1").arg(i));
        pool.translations.append(QStringLiteral("mot%1").arg(i));
    }
    return pool;
}

// A pool of distinct words, "word0", "word1", …, with the given translations.
Pool poolOf(const QStringList& translations)
{
    Pool pool;
    for (qsizetype i = 0; i < translations.size(); ++i) {
        pool.words.append(QStringLiteral("word%1").arg(i));
    }
    pool.translations = translations;
    return pool;
}

// Numbering restarts at zero on each call, so these rows never read as the alike rows they are
// appended to; sameFrench only ignores case, spacing, accent encoding and a trailing hint.
QStringList distinctTranslations(int count)
{
    QStringList made;
    for (int i = 0; i < count; ++i) {
        made.append(QStringLiteral("mot%1").arg(i));
    }
    return made;
}

// The translation of every word of a pool whose words are all different.
QHash<QString, QString> translationsByWord(const Pool& pool)
{
    QHash<QString, QString> byWord;
    for (qsizetype i = 0; i < pool.words.size(); ++i) {
        // QHash::insert replaces an earlier value, so a repeated word would keep only its last
        // translation; hence the precondition that the words all differ.
        byWord.insert(pool.words[i], pool.translations[i]);
    }
    return byWord;
}

// Empty when no choice but the right one has French that reads as the question's; otherwise names it.
QString secondRightAnswer(const QuestionDraw::Question& question, const QHash<QString, QString>& byWord)
{
    for (const QString& choice : question.choices) {
        // The right answer is skipped by its English. byWord is built before any draw, so choices
        // still resolve after take has removed their rows.
        if (choice != question.answer && QuestionDraw::sameFrench(byWord.value(choice), question.french)) {
            return QStringLiteral("\"%1\" (%2) was offered with \"%3\" (%4)")
                .arg(choice, byWord.value(choice), question.answer, question.french);
        }
    }
    return {};
}

} // namespace

// The _data slots feed rows through QTest columns to the slot of the same name. The other slots
// loop over many seeds and check frequencies against margins.
class TestQuestionDraw : public QObject
{
    Q_OBJECT

private slots:
    void questionComesFromOneRow_data();
    void questionComesFromOneRow();
    void twentyQuestionsNeverRepeatARow();
    void rightAnswerStandsAnywhere();
    void everyRowCanBeAsked();
    void frenchReadsTheSame_data();
    void frenchReadsTheSame();
    void noChoiceSharesTheQuestionsFrench_data();
    void noChoiceSharesTheQuestionsFrench();
    void otherChoicesStayUniform();
    void tooFewOtherRowsStillGiveTenChoices_data();
    void tooFewOtherRowsStillGiveTenChoices();
    void builtInPairsAreNeverOfferedTogether_data();
    void builtInPairsAreNeverOfferedTogether();
    void builtInListNeverOffersASecondRightAnswer();
};

void TestQuestionDraw::questionComesFromOneRow_data()
{
    QTest::addColumn<int>("poolSize");
    // Ten rows is the smallest pool that can give ten choices.
    QTest::addRow("smallest_pool") << 10;
    // A 30-row test has 30 − 19 = 11 rows left when its twentieth question is drawn.
    QTest::addRow("last_question_of_a_30_row_test") << 11;
    QTest::addRow("default_list") << 1024;
    QTest::addRow("beyond_5000_rows") << 6000;
}

void TestQuestionDraw::questionComesFromOneRow()
{
    QFETCH(int, poolSize);
    // The pool is not const because take shrinks it. The copy in before checks that every choice,
    // including the now-removed answer, came from the pool as it was before the draw.
    Pool pool = poolOf(poolSize);
    const QStringList before = pool.words;
    QuestionDraw::Random random(7);

    const QuestionDraw::Question question = QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);

    QVERIFY(question.answer.startsWith("word"));
    // The answer is copied because QString::replace changes the string in place.
    QCOMPARE(question.french, QString(question.answer).replace("word", "mot"));
    QCOMPARE(question.choices.size(), 10);
    QCOMPARE(QSet<QString>(question.choices.cbegin(), question.choices.cend()).size(), 10);
    QCOMPARE(question.choices.count(question.answer), 1);
    for (const QString& choice : question.choices) {
        QVERIFY2(before.contains(choice), qPrintable(choice));
    }
    // numbers is passed in empty, so ending at poolSize − 1 means take fills it as well as
    // removing the asked row from all three lists.
    QCOMPARE(pool.words.size(), poolSize - 1);
    QCOMPARE(pool.translations.size(), poolSize - 1);
    QCOMPARE(pool.numbers.size(), poolSize - 1);
    QVERIFY(!pool.words.contains(question.answer));
    QVERIFY(!pool.translations.contains(question.french));
}

void TestQuestionDraw::twentyQuestionsNeverRepeatARow()
{
    // Fifty seeds, each with twenty draws from thirty rows. This leaves ten rows, just enough for
    // the last question's ten choices.
    for (unsigned seed = 0; seed < 50; ++seed) {
        Pool pool = poolOf(30);
        QuestionDraw::Random random(seed);
        QSet<QString> asked;
        for (int question = 1; question <= 20; ++question) {
            const QuestionDraw::Question drawn =
                QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
            QVERIFY2(!asked.contains(drawn.answer), qPrintable(drawn.answer + " asked twice"));
            for (const QString& choice : drawn.choices) {
                // Choices may only come from rows still in the pool, so an answered word never
                // returns as a wrong choice.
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
    // Each round uses a fresh 40-row pool but the same Random, so the rounds differ. An even
    // spread puts the answer in each place about 200 times in 2000; the bound of 120 leaves room
    // for chance.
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
    // With a uniform draw, each of the 50 rows is asked about 60 times in 3000 draws, so a row
    // that is never asked points to a bias.
    for (int round = 0; round < 3000; ++round) {
        Pool pool = poolOf(50);
        asked.insert(QuestionDraw::take(pool.words, pool.translations, pool.numbers, random).answer);
    }
    QCOMPARE(asked.size(), 50);
}

void TestQuestionDraw::frenchReadsTheSame_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    // sameFrench ignores outer spaces, letter case, how an accent is encoded, and a hint in
    // brackets at the end, even without a space or with nested brackets. A hint elsewhere, a
    // missing accent, a feminine ending and doubled inner spaces all still count.
    QTest::addRow("identical") << u"canapé (m)"_qs << u"canapé (m)"_qs << true;
    QTest::addRow("accent_encoded_otherwise") << u"canap\u00e9 (m)"_qs << u"canape\u0301 (m)"_qs << true;
    QTest::addRow("hint_on_one_side") << u"santé"_qs << u"santé (f)"_qs << true;
    QTest::addRow("different_hints") << "table (basse)" << "table (f)" << true;
    QTest::addRow("hint_without_space") << "bottes(f)" << "bottes (f)" << true;
    QTest::addRow("trailing_spaces") << "Dimanche      " << "Dimanche" << true;
    QTest::addRow("spaces_around_the_hint") << " tas de (m)  " << "tas de" << true;
    QTest::addRow("letter_case") << "Dimanche" << "dimanche" << true;
    QTest::addRow("accented_capital") << u"École (f)"_qs << u"école"_qs << true;
    QTest::addRow("nested_hint") << "pomme (f (fruit))" << "pomme" << true;
    // A cell that is only a hint matches itself, but it is not stripped down to the letter inside
    // it.
    QTest::addRow("cell_that_is_only_a_hint") << "(f)" << "(f)" << true;
    QTest::addRow("only_a_hint_against_a_word") << "(f)" << "f" << false;
    QTest::addRow("hint_in_front_counts") << "(f) santé" << u"santé"_qs << false;
    QTest::addRow("hint_in_the_middle_counts") << "tas (m) de" << "tas de" << false;
    QTest::addRow("accent_counts") << "sante" << u"santé"_qs << false;
    QTest::addRow("feminine_form_counts") << "petit/e" << "petit" << false;
    QTest::addRow("inner_spaces_count") << "tableau  de bord" << "tableau de bord" << false;
    QTest::addRow("longer_phrase") << u"en vélo (m)"_qs << u"vélo (m)"_qs << false;
    QTest::addRow("both_empty") << "" << "  " << true;
}

void TestQuestionDraw::frenchReadsTheSame()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // Checked both ways round, because take may compare either cell against the other.
    QCOMPARE(QuestionDraw::sameFrench(a, b), same);
    QCOMPARE(QuestionDraw::sameFrench(b, a), same);
}

// Pools where some rows read as the same French; the draws of whole tests over them, many seeds each, never
// offer such a row beside another as a wrong choice while nine rows with other French are left. Late in a
// test fewer may be left; then all of them are offered.
void TestQuestionDraw::noChoiceSharesTheQuestionsFrench_data()
{
    QTest::addColumn<QStringList>("translations");
    // The alike rows come first, so they are word0, word1, …, and the numbered rows follow. Most
    // cases total 30 rows, for example 2 + 28 or 8 + 22; the last has 11 + 30 = 41.
    const auto withDistinct = [](QStringList alike, int distinct) { return alike + distinctTranslations(distinct); };
    QTest::addRow("shared_translation") << withDistinct({u"canapé (m)"_qs, u"canapé (m)"_qs}, 28);
    QTest::addRow("hint_on_one_row") << withDistinct({u"santé"_qs, u"santé (f)"_qs}, 28);
    QTest::addRow("four_spellings_of_one_word")
        << withDistinct({u"santé"_qs, u"santé (f)"_qs, u" Santé  "_qs, u"sante\u0301 (f)"_qs}, 26);
    QTest::addRow("several_groups")
        << withDistinct({"seau (m)", "seau (m)", "malade", "Malade ", "taxi (m)", "taxi", "film (m)", "film"}, 22);
    QTest::addRow("half_the_pool_reads_alike")
        << withDistinct({"rapide", "rapide", "rapide", "rapide", "rapide", "rapide", "rapide", "rapide", "rapide",
                         "rapide", "rapide"},
                        30);
}

void TestQuestionDraw::noChoiceSharesTheQuestionsFrench()
{
    QFETCH(QStringList, translations);
    for (unsigned seed = 0; seed < 300; ++seed) {
        // A fresh pool and map for each seed; the map keeps the French of rows that take has since
        // removed.
        Pool pool = poolOf(translations);
        const QHash<QString, QString> byWord = translationsByWord(pool);
        QuestionDraw::Random random(seed);
        QSet<QString> asked;
        for (int question = 1; question <= 20; ++question) {
            const QuestionDraw::Question drawn =
                QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
            QCOMPARE(drawn.choices.size(), 10);
            QCOMPARE(QSet<QString>(drawn.choices.cbegin(), drawn.choices.cend()).size(), 10);
            QCOMPARE(drawn.choices.count(drawn.answer), 1);
            QStringList otherFrench; // the rows that were left beside the question, with French of their own
            // These are the rows left after the draw, other than the asked one, whose French
            // differs from the question's. Ten choices minus the right one need nine of them.
            for (qsizetype i = 0; i < pool.words.size(); ++i) {
                if (!QuestionDraw::sameFrench(pool.translations[i], drawn.french)) {
                    otherFrench.append(pool.words[i]);
                }
            }
            const QString where = QStringLiteral("seed %1, question %2: ").arg(seed).arg(question);
            // With nine or more, no wrong choice may read as the question's French. With fewer,
            // every one of them must be used before any twin fills the remaining places.
            if (otherFrench.size() >= 9) {
                const QString second = secondRightAnswer(drawn, byWord);
                QVERIFY2(second.isEmpty(), qPrintable(where + second));
            } else {
                // Too few rows left to fill the choices otherwise: all of those are offered.
                for (const QString& other : std::as_const(otherFrench)) {
                    QVERIFY2(drawn.choices.contains(other), qPrintable(where + other + " was left out"));
                }
            }
            QVERIFY2(!asked.contains(drawn.answer), qPrintable(drawn.answer + " asked twice"));
            for (const QString& choice : drawn.choices) {
                QVERIFY2(!asked.contains(choice), qPrintable(choice + " offered after it was asked"));
            }
            asked.insert(drawn.answer);
        }
    }
}

// Leaving out the rows that read as the question's French changes nothing else: every other row is offered
// as often as any. Twelve rows, two of them alike: asking one of those, each of the ten others is offered
// nine times in ten; asking any other row, each of the eleven others nine times in eleven.
void TestQuestionDraw::otherChoicesStayUniform()
{
    // word0 "santé" and word1 "santé (f)" read alike under sameFrench. The other ten rows have
    // French of their own.
    const QStringList translations = QStringList{u"santé"_qs, u"santé (f)"_qs} + distinctTranslations(10);
    QuestionDraw::Random random(5);
    QHash<QString, QHash<QString, int>> offered; // question → choice → times
    QHash<QString, int> askedTimes;
    // Each round draws from a fresh pool, so all twelve rows are always present. Over 60000 rounds
    // each row is asked about 5000 times, so 4500 is a lower bound with room for chance.
    for (int round = 0; round < 60000; ++round) {
        Pool pool = poolOf(translations);
        const QuestionDraw::Question drawn = QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
        ++askedTimes[drawn.answer];
        for (const QString& choice : drawn.choices) {
            if (choice != drawn.answer) {
                ++offered[drawn.answer][choice];
            }
        }
    }
    QCOMPARE(askedTimes.size(), 12);
    for (auto question = askedTimes.cbegin(); question != askedTimes.cend(); ++question) {
        const bool alike = question.key() == "word0" || question.key() == "word1";
        const double expected = alike ? 0.9 : 9.0 / 11.0;
        QVERIFY2(question.value() > 4500, qPrintable(question.key() + " was asked too seldom"));
        for (int i = 0; i < 12; ++i) {
            const QString choice = QStringLiteral("word%1").arg(i);
            if (choice == question.key()) {
                continue;
            }
            const int times = offered[question.key()].value(choice);
            if (alike && (choice == "word0" || choice == "word1")) {
                QVERIFY2(times == 0, qPrintable(choice + " was offered with " + question.key()));
                continue;
            }
            const double share = double(times) / question.value();
            // A tolerance of 0.03 around 0.9 or about 0.818 separates a uniform draw from one that
            // favours some rows.
            QVERIFY2(qAbs(share - expected) < 0.03,
                     qPrintable(QStringLiteral("asking %1, %2 was offered in %3 of the draws, not about %4")
                                    .arg(question.key(), choice)
                                    .arg(share)
                                    .arg(expected)));
        }
    }
}

// Where fewer than nine rows with other French are left, a question still offers ten choices: all the rows
// with other French, and the rest drawn from the rows that read as the question's French.
void TestQuestionDraw::tooFewOtherRowsStillGiveTenChoices_data()
{
    QTest::addColumn<int>("alikeRows");
    QTest::addColumn<int>("otherRows");
    // Eight others plus the answer make nine choices, so the tenth must be the asked row's twin.
    QTest::addRow("eight_others_of_ten") << 2 << 8;
    QTest::addRow("five_others_of_thirty") << 25 << 5;
    QTest::addRow("one_other_of_eleven") << 10 << 1;
    // No row with other French: the ten choices are the answer and all nine of its twins.
    QTest::addRow("no_other_of_ten") << 10 << 0;
    QTest::addRow("no_other_of_thirty") << 30 << 0;
}

void TestQuestionDraw::tooFewOtherRowsStillGiveTenChoices()
{
    QFETCH(int, alikeRows);
    QFETCH(int, otherRows);
    QStringList translations;
    for (int i = 0; i < alikeRows; ++i) {
        // "santé" and "Santé (f)" read alike despite the capital and the hint, so all alikeRows
        // form one group. The others start with "mot", which tells which kind of row was asked.
        translations.append(i % 2 == 0 ? u"santé"_qs : u"Santé (f)"_qs);
    }
    translations += distinctTranslations(otherRows);
    for (unsigned seed = 0; seed < 200; ++seed) {
        Pool pool = poolOf(translations);
        const QHash<QString, QString> byWord = translationsByWord(pool);
        QuestionDraw::Random random(seed);
        const QuestionDraw::Question drawn = QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
        QCOMPARE(drawn.choices.size(), 10);
        QCOMPARE(QSet<QString>(drawn.choices.cbegin(), drawn.choices.cend()).size(), 10);
        QCOMPARE(drawn.choices.count(drawn.answer), 1);
        if (!drawn.french.startsWith(u"mot")) {
            // Asked one of the rows alike: every row with other French is among the choices.
            for (qsizetype i = alikeRows; i < alikeRows + otherRows; ++i) {
                QVERIFY2(drawn.choices.contains(QStringLiteral("word%1").arg(i)),
                         qPrintable(QStringLiteral("seed %1: word%2, with other French, was left out").arg(seed).arg(i)));
            }
        }
    }
}

// Every pair of rows in the built-in list that reads as the same French, each in a pool of eleven rows with
// nine whose French differs: whichever of the two is asked, the other is never offered.
void TestQuestionDraw::builtInPairsAreNeverOfferedTogether_data()
{
    QTest::addColumn<QString>("firstWord");
    QTest::addColumn<QString>("firstFrench");
    QTest::addColumn<QString>("secondWord");
    QTest::addColumn<QString>("secondFrench");
    // Each pair is compared once (j > i) and becomes a data row named by its two English words.
    const VocabularyRows rows = DefaultVocabulary::rows();
    int pairs = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            if (QuestionDraw::sameFrench(rows[i].french, rows[j].french)) {
                QTest::addRow("%s_and_%s", qPrintable(rows[i].english), qPrintable(rows[j].english))
                    << rows[i].english << rows[i].french << rows[j].english << rows[j].french;
                ++pairs;
            }
        }
    }
    // The test fails here unless at least twelve such pairs are found.
    QVERIFY2(pairs >= 12, "the built-in list's twelve shared translations were not found");
}

void TestQuestionDraw::builtInPairsAreNeverOfferedTogether()
{
    QFETCH(QString, firstWord);
    QFETCH(QString, firstFrench);
    QFETCH(QString, secondWord);
    QFETCH(QString, secondFrench);
    int askedEither = 0;
    for (unsigned seed = 0; seed < 400; ++seed) {
        // Eleven rows: the pair plus nine numbered rows. Asking one of the pair leaves ten others,
        // nine with differing French, which is enough, so the twin must be left out.
        Pool pool;
        pool.words = QStringList{firstWord, secondWord};
        pool.translations = QStringList{firstFrench, secondFrench} + distinctTranslations(9);
        for (int i = 0; i < 9; ++i) {
            pool.words.append(QStringLiteral("word%1").arg(i));
        }
        QuestionDraw::Random random(seed);
        const QuestionDraw::Question drawn = QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
        if (drawn.answer == firstWord) {
            ++askedEither;
            QVERIFY2(!drawn.choices.contains(secondWord), qPrintable(QStringLiteral("seed %1").arg(seed)));
        } else if (drawn.answer == secondWord) {
            ++askedEither;
            QVERIFY2(!drawn.choices.contains(firstWord), qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }
    // With each row asked in about 1 of 11 draws, either of the pair comes up around 73 times in
    // 400 seeds; 30 is a loose floor.
    QVERIFY2(askedEither > 30, "the pair was hardly ever asked");
}

// Whole tests over the built-in list, every question of each: none offers a second row that reads as the
// question's French. Many of the questions ask a row whose twin is still in the pool.
void TestQuestionDraw::builtInListNeverOffersASecondRightAnswer()
{
    const VocabularyRows rows = DefaultVocabulary::rows();
    // A size of 1024 rows, and a map of the same size, show that the built-in English words are
    // all different, which translationsByWord needs.
    QCOMPARE(rows.size(), 1024);
    Pool full;
    for (const VocabularyRow& row : rows) {
        full.words.append(row.english);
        full.translations.append(row.french);
    }
    const QHash<QString, QString> byWord = translationsByWord(full);
    QCOMPARE(byWord.size(), rows.size());
    // Each twin is recorded in both directions, so a lookup by either word finds the other.
    QHash<QString, QStringList> twins; // word → the other words whose French reads the same
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            if (QuestionDraw::sameFrench(rows[i].french, rows[j].french)) {
                twins[rows[i].english].append(rows[j].english);
                twins[rows[j].english].append(rows[i].english);
            }
        }
    }
    QVERIFY2(!twins.isEmpty(), "the built-in list's shared translations were not found");
    int askedWithTwinLeft = 0;
    for (unsigned seed = 0; seed < 3000; ++seed) {
        // Each seed plays a whole test from its own copy of the full list.
        Pool pool = full;
        QuestionDraw::Random random(seed);
        QSet<QString> asked;
        for (int question = 1; question <= 20; ++question) {
            const QuestionDraw::Question drawn =
                QuestionDraw::take(pool.words, pool.translations, pool.numbers, random);
            QCOMPARE(drawn.choices.size(), 10);
            const QString second = secondRightAnswer(drawn, byWord);
            QVERIFY2(second.isEmpty(), qPrintable(QStringLiteral("seed %1, question %2: ").arg(seed).arg(question) + second));
            const QStringList twinsOfAsked = twins.value(drawn.answer);
            // A question counts only while a twin is still unasked and so still in the pool; only
            // then could a second right answer have been offered.
            if (std::any_of(twinsOfAsked.cbegin(), twinsOfAsked.cend(), [&asked](const QString& twin) { return !asked.contains(twin); })) {
                ++askedWithTwinLeft;
            }
            asked.insert(drawn.answer);
        }
    }
    // This bound makes sure the check above ran many times on questions where it could fail.
    QVERIFY2(askedWithTwinLeft > 500,
             qPrintable(QStringLiteral("only %1 questions asked a row whose twin was left").arg(askedWithTwinLeft)));
}

// QTEST_GUILESS_MAIN starts a QCoreApplication: the draw needs an event loop but no widgets.
QTEST_GUILESS_MAIN(TestQuestionDraw)
#include "test_questiondraw.moc"
