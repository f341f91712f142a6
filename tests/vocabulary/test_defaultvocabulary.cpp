/*
 * Checks the built-in word list both as stored bytes and as parsed rows. initTestCase reads the
 * stored text once into m_stored and parses it into m_rows. QTest runs it before any other slot,
 * and every check reads only those two members. The checks cover the exact byte layout, agreement
 * with the compact form, the order VocabularyTable sorts in, particular rows word for word, the
 * hints on ambiguous English words, uniqueness ignoring case, how often a translation repeats,
 * cells with outer spaces and the set of letters outside ASCII.
 */
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/VocabularyTable.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <algorithm>

// The built-in list is data the whole game stands on; these checks pin down its form.
class TestDefaultVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedFormIsExact();
    void compactFormHoldsTheSameRows();
    void hasTheFixedFirstAndLastRows();
    void isInSortTableOrder();
    void africaStandsBetweenAdvertisingAndAfter();
    void hasTheRow_data();
    void hasTheRow();
    void wordIsNeverLeftWithoutItsHint_data();
    void wordIsNeverLeftWithoutItsHint();
    void wordWithOneTranslationSharesItsRow_data();
    void wordWithOneTranslationSharesItsRow();
    void wordsAreUniqueIgnoringCase();
    void twelveTranslationsAppearTwice();
    void onlyTheFourKnownCellsHaveOuterSpaces();
    void usesExactlyTheFrenchLetters();

private:
    // Linear search on the exact, case-sensitive English cell, so a trailing space must match too;
    // gives the first match's index, or -1 when no row has that word.
    qsizetype indexOfWord(const QString& word) const;

    // The list's raw bytes as stored; storedFormIsExact checks them before any parsing.
    QByteArray m_stored;
    // The stored bytes parsed into rows; most checks look only at these.
    VocabularyRows m_rows;
};

qsizetype TestDefaultVocabulary::indexOfWord(const QString& word) const
{
    const auto found =
        std::find_if(m_rows.cbegin(), m_rows.cend(), [&word](const VocabularyRow& row) { return row.english == word; });
    return found == m_rows.cend() ? -1 : found - m_rows.cbegin();
}

void TestDefaultVocabulary::initTestCase()
{
    m_stored = DefaultVocabulary::storedText();
    m_rows = DefaultVocabulary::parse(m_stored);
}

void TestDefaultVocabulary::storedFormIsExact()
{
    // The exact byte count catches any edit to the list, even one that keeps the row count and
    // layout.
    QCOMPARE(m_stored.size(), 18626);
    // Rows are split by a lone CR with none after the last, so 1024 rows give 1023 separators; an
    // LF anywhere would mean another line-end style had crept in.
    QCOMPARE(m_stored.count('\r'), 1023);
    QCOMPARE(m_stored.count('\n'), 0);
    QVERIFY2(!m_stored.endsWith('\r'), "nothing may follow the last row");
    // One tab per row splits English from French, so a tab inside a cell would show here and again
    // in the per-row check below.
    QCOMPARE(m_stored.count('\t'), 1024);
    const QList<QByteArray> rows = m_stored.split('\r');
    QCOMPARE(rows.size(), 1024);
    for (const QByteArray& row : rows) {
        QVERIFY2(row.count('\t') == 1, row.constData());
    }
    QCOMPARE(m_rows.size(), 1024);
    // Decoding replaces any invalid sequence, so the round trip only gives back the same bytes
    // when they were valid UTF-8.
    QVERIFY2(QString::fromUtf8(m_stored).toUtf8() == m_stored, "the list must be valid UTF-8");
}

void TestDefaultVocabulary::compactFormHoldsTheSameRows()
{
    // The compact form is a second copy of the list and must hold the same rows, in the same
    // order, as parsing the stored text.
    const CompactRows compact = DefaultVocabulary::compactRows();
    QCOMPARE(compact.size(), m_rows.size());
    QVERIFY(compact == m_rows);
    // Cell by cell too, so that a failure names the row.
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        QCOMPARE(compact.row(row).english, m_rows.at(row).english);
        QCOMPARE(compact.row(row).french, m_rows.at(row).french);
    }
}

void TestDefaultVocabulary::hasTheFixedFirstAndLastRows()
{
    // These rows sit at the start because of the order lessThan gives; a change to that order or
    // to the list moves them.
    const VocabularyRows first{{"(coffee) table", "table (basse)"},
                               {"a lot of", "tas de"},
                               {"a quarter after three", "trois heures et quart"}};
    const VocabularyRows last{{"zoo", "zoo"}, {"zoology", "zoologie"}, {"zucchini", "courgettes"}};
    QCOMPARE(m_rows.first(3), first);
    QCOMPARE(m_rows.last(3), last);
}

void TestDefaultVocabulary::isInSortTableOrder()
{
    for (qsizetype i = 1; i < m_rows.size(); ++i) {
        // The comparison is strict, so two equal neighbours fail here as well as two in the wrong
        // order.
        QVERIFY2(VocabularyTable::lessThan(m_rows[i - 1].english, m_rows[i].english),
                 qPrintable(m_rows[i - 1].english + " should come after " + m_rows[i].english));
    }
    VocabularyRows sorted = m_rows;
    // Sorting by column 0 must leave the list as it is, which shows that sort and lessThan agree.
    VocabularyTable::sort(sorted, 0);
    QCOMPARE(sorted, m_rows);
    // In ASCII 'A' is 65 and 'a' is 97, so a plain byte comparison would put "Africa" before
    // "advertising"; these two checks show that lessThan ignores letter case.
    QVERIFY(VocabularyTable::lessThan("advertising", "Africa"));
    QVERIFY(VocabularyTable::lessThan("Africa", "after"));
}

void TestDefaultVocabulary::africaStandsBetweenAdvertisingAndAfter()
{
    const qsizetype africa = indexOfWord("Africa");
    // indexOfWord gives -1 when the word is missing, so this check also keeps the neighbour
    // lookups below inside the list.
    QVERIFY(africa > 0 && africa + 1 < m_rows.size());
    QCOMPARE(m_rows[africa - 1].english, "advertising");
    QCOMPARE(m_rows[africa + 1].english, "after");
}

// Rows the list must hold word for word: entries that show its conventions, corrections from a French
// review, and English words that carry a hint so that they can be read only one way.
void TestDefaultVocabulary::hasTheRow_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("translation");
    // Each data row is named after its English word, so a failure says which entry broke.
    const auto row = [](const QString& word, const QString& translation) {
        QTest::addRow("%s", qPrintable(word)) << word << translation;
    };
    // Hints, alternatives, gender marks, shared translations and the cells that end in spaces.
    row("advertising", u"publicité (f)"_qs);
    row("Africa", "Afrique (f)");
    row("after", u"après"_qs);
    row("also, too", "aussi");
    row("amusing / fun", "amusant/e");
    row("body (of car)", "carrosserie (f)");
    row("boots", "bottes (f)");
    row("bush / shrub", "buisson (m)");
    row("by bike", u"en vélo (m)"_qs);
    row("control panel", "tableau de bord");
    row("dashboard", "tableau de bord");
    row("cousin (f)", "cousine (f)");
    row("cousin (m)", "cousin (m)");
    // The trailing spaces belong to the stored cells; the lookup compares exactly, so they must
    // stay in the expected text.
    row("candy store ", "confiserie (f)");
    row("how much / many    ", "combien");
    row("one  ", "un");
    row("Sunday", "Dimanche      ");
    // French forms: a job for either sex, verbs in the infinitive, gender and number marked.
    row("nurse", u"infirmier/ière"_qs);
    row("neighbour", "voisin/e");
    row("calm down", "se calmer");
    row("best wishes", u"meilleurs vœux (m pl)"_qs);
    // The usual French for everyday words, with the pronouns a beginner meets first.
    row("cheers", u"à la vôtre"_qs);
    row("nobody", "ne... personne");
    row("daughter, girl", "fille (f)");
    row("woman, wife", "femme (f)");
    row("what", "que / quoi");
    row("lawyer", "avocat/e");
    row("how are you", u"comment ça va"_qs);
    row("health", u"santé (f)"_qs);
    row("I", "je");
    row("he", "il");
    row("she", "elle");
    // English made unambiguous.
    row("bill (in a restaurant)", "addition (f)");
    row("it's nice out", "il fait beau");
    row("cry (weep)", "pleurer");
    row("kind (nice)", "gentil/le");
    row("late (not on time)", "en retard");
    row("spring (season)", "printemps (m)");
    row("like (verb)", "aimer bien");
    row("love (verb)", "aimer");
    row("open (verb)", "ouvrir");
    row("rest (verb)", "se reposer");
    row("lock (noun)", "serrure (f)");
    row("park (noun)", "parc (m)");
    row("rain (noun)", "pluie (f)");
    row("snow (noun)", "neige (f)");
}

void TestDefaultVocabulary::hasTheRow()
{
    QFETCH(QString, word);
    QFETCH(QString, translation);
    const qsizetype index = indexOfWord(word);
    // Fails before the index is used, so a missing word never reaches m_rows[-1].
    QVERIFY2(index >= 0, qPrintable("missing word: \"" + word + "\""));
    QCOMPARE(m_rows[index].french, translation);
}

// A word that is both a verb and a noun, or that has two common senses, appears only with its hint.
void TestDefaultVocabulary::wordIsNeverLeftWithoutItsHint_data()
{
    QTest::addColumn<QString>("bare");
    QTest::addColumn<QString>("hinted");
    const auto hint = [](const QString& bare, const QString& hinted) {
        QTest::addRow("%s", qPrintable(bare)) << bare << hinted;
    };
    // Each of these words may stand only as "<word> (verb)".
    for (const char* verb :
         {"answer", "book",  "break", "call",  "change", "check", "clean", "close", "cook",  "cost", "cough",
          "cross",  "cut",   "dance", "dream", "drink",  "fly",   "help",  "kiss",  "laugh", "like", "love",
          "open",   "paint", "rest",  "run",   "sleep",  "stop",  "turn",  "use",   "walk",  "work"}) {
        hint(verb, QString::fromLatin1(verb) + " (verb)");
    }
    for (const char* noun : {"lock", "park", "rain", "snow"}) {
        hint(noun, QString::fromLatin1(noun) + " (noun)");
    }
    hint("bill", "bill (in a restaurant)");
    hint("cry", "cry (weep)");
    hint("kind", "kind (nice)");
    hint("late", "late (not on time)");
    hint("spring", "spring (season)");
    hint("fall", "fall (season)");
    hint("cousin", "cousin (f)");
}

void TestDefaultVocabulary::wordIsNeverLeftWithoutItsHint()
{
    QFETCH(QString, bare);
    QFETCH(QString, hinted);
    // Both sides are case-folded and the cell trimmed, so "Open" or " open " would also count as
    // the bare word.
    const QString folded = bare.toCaseFolded();
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        QVERIFY2(row.english.trimmed().toCaseFolded() != folded, qPrintable("\"" + row.english + "\" needs its hint"));
    }
    // Ruling out the bare word is not enough on its own: the hinted form must also be present,
    // spelled exactly.
    QVERIFY2(indexOfWord(hinted) >= 0, qPrintable("missing word: \"" + hinted + "\""));
}

// English words whose French is the same word stand in one row, so that a question never has two rows
// that read the same.
void TestDefaultVocabulary::wordWithOneTranslationSharesItsRow_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("row");
    QTest::addRow("girl") << "girl" << "daughter, girl";
    QTest::addRow("wife") << "wife" << "woman, wife";
}

void TestDefaultVocabulary::wordWithOneTranslationSharesItsRow()
{
    QFETCH(QString, word);
    QFETCH(QString, row);
    // The English word must not have its own row, and the shared row must exist under its exact
    // joint name.
    QVERIFY2(indexOfWord(word) < 0, qPrintable("\"" + word + "\" has a row of its own"));
    QVERIFY2(indexOfWord(row) >= 0, qPrintable("missing word: \"" + row + "\""));
}

void TestDefaultVocabulary::wordsAreUniqueIgnoringCase()
{
    QSet<QString> seen;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        // Case folding makes "Bird" and "bird" collide; the message names the later of the two.
        const QString folded = row.english.toCaseFolded();
        QVERIFY2(!seen.contains(folded), qPrintable("repeated word: " + row.english));
        seen.insert(folded);
    }
}

void TestDefaultVocabulary::twelveTranslationsAppearTwice()
{
    QHash<QString, int> uses;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        // Counts French cells exactly, so a different case or trailing space makes a different
        // translation.
        ++uses[row.french];
    }
    QStringList twice;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        // No translation may serve more than two rows, and exactly 12 may serve two; "control
        // panel" and "dashboard" are one such pair.
        QVERIFY2(it.value() <= 2, qPrintable(it.key() + " is used more than twice"));
        if (it.value() == 2) {
            twice.append(it.key());
        }
    }
    QCOMPARE(twice.size(), 12);
    QVERIFY(twice.contains("tableau de bord"));
}

void TestDefaultVocabulary::onlyTheFourKnownCellsHaveOuterSpaces()
{
    QStringList spaced;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        for (const QString& cell : {row.english, row.french}) {
            // A cell that differs from its trimmed form has whitespace at its start or end.
            if (cell != cell.trimmed()) {
                spaced.append(cell);
            }
        }
    }
    // Sorted so that the list's own order does not matter; the default sort is case-sensitive, so
    // "Dimanche" comes before the lowercase cells.
    spaced.sort();
    QCOMPARE(spaced, (QStringList{"Dimanche      ", "candy store ", "how much / many    ", "one  "}));
}

void TestDefaultVocabulary::usesExactlyTheFrenchLetters()
{
    QSet<QChar> outsideAscii;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        for (const QString& cell : {row.english, row.french}) {
            for (QChar c : cell) {
                // Gathers every character outside ASCII from both columns.
                if (c.unicode() > 127) {
                    outsideAscii.insert(c);
                }
            }
        }
    }
    const QString expected = u"àâçèéêëîïôùûœÉ"_qs;
    // A set comparison, so each letter must appear at least once and no other letter outside ASCII
    // may appear.
    QCOMPARE(outsideAscii, QSet<QChar>(expected.cbegin(), expected.cend()));
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDefaultVocabulary)
#include "test_defaultvocabulary.moc"
