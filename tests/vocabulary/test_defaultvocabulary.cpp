#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/VocabularyTable.h"

#include <QHash>
#include <QSet>
#include <QTest>

// The built-in list is data the whole game stands on; these checks pin down its form.
class TestDefaultVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedFormIsExact();
    void hasTheFixedFirstAndLastRows();
    void isInSortTableOrder();
    void wordsAreUniqueIgnoringCase();
    void twelveTranslationsAppearTwice();
    void onlyTheFourKnownCellsHaveOuterSpaces();
    void usesExactlyTheFrenchLetters();

private:
    QByteArray m_stored;
    VocabularyRows m_rows;
};

void TestDefaultVocabulary::initTestCase()
{
    m_stored = DefaultVocabulary::storedText();
    m_rows = DefaultVocabulary::parse(m_stored);
}

void TestDefaultVocabulary::storedFormIsExact()
{
    QCOMPARE(m_stored.size(), 18626);
    QCOMPARE(m_stored.count('\r'), 1023);
    QCOMPARE(m_stored.count('\n'), 0);
    QVERIFY2(!m_stored.endsWith('\r'), "nothing may follow the last row");
    QCOMPARE(m_stored.count('\t'), 1024);
    const QList<QByteArray> rows = m_stored.split('\r');
    QCOMPARE(rows.size(), 1024);
    for (const QByteArray& row : rows) {
        QVERIFY2(row.count('\t') == 1, row.constData());
    }
    QCOMPARE(m_rows.size(), 1024);
    QVERIFY2(QString::fromUtf8(m_stored).toUtf8() == m_stored, "the list must be valid UTF-8");
}

void TestDefaultVocabulary::hasTheFixedFirstAndLastRows()
{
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
        QVERIFY2(VocabularyTable::lessThan(m_rows[i - 1].word, m_rows[i].word),
                 qPrintable(m_rows[i - 1].word + " should come after " + m_rows[i].word));
    }
    VocabularyRows sorted = m_rows;
    VocabularyTable::sort(sorted, 0);
    QCOMPARE(sorted, m_rows);
    QVERIFY(VocabularyTable::lessThan("advertising", "Africa"));
    QVERIFY(VocabularyTable::lessThan("Africa", "after"));
}

void TestDefaultVocabulary::wordsAreUniqueIgnoringCase()
{
    QSet<QString> seen;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        const QString folded = row.word.toCaseFolded();
        QVERIFY2(!seen.contains(folded), qPrintable("repeated word: " + row.word));
        seen.insert(folded);
    }
}

void TestDefaultVocabulary::twelveTranslationsAppearTwice()
{
    QHash<QString, int> uses;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        ++uses[row.translation];
    }
    QStringList twice;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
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
        for (const QString& cell : {row.word, row.translation}) {
            if (cell != cell.trimmed()) {
                spaced.append(cell);
            }
        }
    }
    spaced.sort();
    QCOMPARE(spaced, (QStringList{"Dimanche      ", "candy store ", "how much / many    ", "one  "}));
}

void TestDefaultVocabulary::usesExactlyTheFrenchLetters()
{
    QSet<QChar> outsideAscii;
    for (const VocabularyRow& row : std::as_const(m_rows)) {
        for (const QString& cell : {row.word, row.translation}) {
            for (QChar c : cell) {
                if (c.unicode() > 127) {
                    outsideAscii.insert(c);
                }
            }
        }
    }
    const QString expected = u"àâçèéêëîïôùûœÉ"_qs;
    QCOMPARE(outsideAscii, QSet<QChar>(expected.cbegin(), expected.cend()));
}

QTEST_GUILESS_MAIN(TestDefaultVocabulary)
#include "test_defaultvocabulary.moc"
