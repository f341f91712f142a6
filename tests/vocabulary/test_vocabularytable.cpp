/*
 * Checks the vocabulary table code against simple references built from the same input. The
 * stepped sort is checked against std::stable_sort with VocabularyTable::lessThan, the chunked
 * loader against known rows, and CompactRows against a plain VocabularyRows list,
 * RecordFile::splitLines with fromLines, and RecordFile::encode of toLines. Random rows come from
 * fixed seeds, so every run sees the same data. Objects that work in steps are driven until step()
 * returns false, and only then are their rows or progress read.
 */
#include "TestSupport.h"
#include "vocabulary/PrintVocabularyRow.h"

#include "common/RecordFile.h"
#include "vocabulary/VocabularyTable.h"
#include "vocabulary/WordListLoad.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace TestSupport;

// Lets VocabularyRows serve as a QTest data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(VocabularyRows)

namespace {

// Words that share long beginnings, differ only in letter case, are empty or short, or carry accents:
// the cases where a sort that looks at the first few letters alone would go wrong.
VocabularyRows awkwardRows(int count)
{
    // Stems include an empty word, prefixes of one another, case variants, accented forms and a
    // character outside the Basic Multilingual Plane. That last one takes two UTF-16 units, so a
    // comparison by code unit is tested too.
    static const QStringList stems = {"",      "a",   "ab",  "abcd", "abcde", "ABCDE",
                                      "abcdé", "Été", "été", "œuf",  "zèbre", "\U0001F600"};
    // A fixed seed makes a given count yield the same rows on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(7);
    VocabularyRows rows;
    for (int i = 0; i < count; ++i) {
        const QString stem = stems[random.bounded(int(stems.size()))];
        // One row in three gets no tail; the others get a digit from 0 to 4. This makes exact
        // duplicates such as two bare "Été" rows as common as near misses such as "abcd" and
        // "abcd3".
        const QString tail = random.bounded(3) == 0 ? QString() : QString::number(random.bounded(5));
        // The second cell is the row's index. Rows whose first cells are equal still differ, so
        // any reordering of ties shows in the comparison.
        rows.append({stem + tail, QString::number(i)});
    }
    return rows;
}

// The reference order is a stable sort with the table's own lessThan. A stepped sort must match it
// exactly, including the input order of equal keys.
VocabularyRows stableSorted(VocabularyRows rows, int column)
{
    std::stable_sort(rows.begin(), rows.end(), [column](const VocabularyRow& a, const VocabularyRow& b) {
        return VocabularyTable::lessThan(a.cell(column), b.cell(column));
    });
    return rows;
}

} // namespace

class TestVocabularyTable : public QObject
{
    Q_OBJECT

private slots:
    void sortIgnoresCaseAndKeepsEqualRowsInOrder();
    void steppedSortGivesTheStableOrder_data();
    void steppedSortGivesTheStableOrder();
    void sortProgressRisesToTheEnd();
    void loadInChunksReadsTheWholeFile_data();
    void loadInChunksReadsTheWholeFile();
    void compactRowsReadTextAsLinesDo_data();
    void compactRowsReadTextAsLinesDo();
    void compactRowsFollowEveryChange_data();
    void compactRowsFollowEveryChange();
    void compactRowsWriteWhatTheRecordWriterWrites_data();
    void compactRowsWriteWhatTheRecordWriterWrites();
};

// The tie cases are "Abcd", "abcd" and "ABCD", which lessThan treats as equal. They stay in their
// input order of rows 2, 3 and 6. "abc" comes first as a prefix, and "abcdA" follows them as the
// longer word.
void TestVocabularyTable::sortIgnoresCaseAndKeepsEqualRowsInOrder()
{
    VocabularyRows rows{{"b", "1"}, {"Abcd", "2"}, {"abcd", "3"}, {"abcdA", "4"}, {"abc", "5"}, {"ABCD", "6"}};
    VocabularyTable::sort(rows, 0);
    QCOMPARE(rows,
             (VocabularyRows{{"abc", "5"}, {"Abcd", "2"}, {"abcd", "3"}, {"ABCD", "6"}, {"abcdA", "4"}, {"b", "1"}}));
    // Sorting by the second column brings back the first order, because those cells run "1" to "6"
    // in the rows' original order. The earlier sort by the first column leaves no trace.
    VocabularyTable::sort(rows, 1);
    QCOMPARE(rows,
             (VocabularyRows{{"b", "1"}, {"Abcd", "2"}, {"abcd", "3"}, {"abcdA", "4"}, {"abc", "5"}, {"ABCD", "6"}}));
}

void TestVocabularyTable::steppedSortGivesTheStableOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stepSize");
    QTest::addColumn<int>("column");

    // With no rows and with one row there is nothing to merge, but step() and takeRows() must
    // still give the input back.
    QTest::addRow("empty") << 0 << 4 << 0;
    QTest::addRow("one_row") << 1 << 4 << 0;
    QTest::addRow("steps_of_one") << 37 << 1 << 0;
    // 100 is not a multiple of 3, so the last run is shorter than the rest.
    QTest::addRow("steps_of_three_uneven_runs") << 100 << 3 << 0;
    QTest::addRow("runs_that_fill_the_list_exactly") << 64 << 8 << 0;
    QTest::addRow("by_french") << 100 << 5 << 1;
    // The step size exceeds the row count, so the check on the number of steps below is skipped
    // for this row.
    QTest::addRow("one_run_holds_everything") << 500 << 1000 << 0;
    // 5000 rows in steps of 7 take many passes, each working only a little per step.
    QTest::addRow("many_passes") << 5000 << 7 << 0;
}

void TestVocabularyTable::steppedSortGivesTheStableOrder()
{
    QFETCH(int, count);
    QFETCH(int, stepSize);
    QFETCH(int, column);

    const VocabularyRows rows = awkwardRows(count);
    // The sorting object is handed the column to sort by and the most work to do in one step.
    VocabularyTable::Sorting sorting(rows, column, stepSize);
    int steps = 0;
    while (sorting.step()) {
        ++steps;
    }
    // takeRows() is read only after step() has returned false.
    QCOMPARE(sorting.takeRows(), stableSorted(rows, column));
    // Only when there is more than one step's worth of rows. For 100 rows in steps of 3, more than
    // 33 true steps are required, so the sort cannot finish in one call.
    if (count > stepSize) {
        QVERIFY2(steps > count / stepSize, "the work is shared out over many steps");
    }
}

void TestVocabularyTable::sortProgressRisesToTheEnd()
{
    // 1000 rows in steps of 16, sorted by the first column.
    VocabularyTable::Sorting sorting(awkwardRows(1000), 0, 16);
    int last = sorting.progress();
    // Progress runs on a scale of 0 to 1000. It starts at 0 before the first step.
    QCOMPARE(last, 0);
    while (sorting.step()) {
        QVERIFY(sorting.progress() >= last);
        // Progress must never fall and never pass 1000 while the sort is still running.
        QVERIFY(sorting.progress() <= 1000);
        last = sorting.progress();
    }
    QCOMPARE(sorting.progress(), 1000);
}

void TestVocabularyTable::loadInChunksReadsTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("chunkBytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<TextDecoding::Encoding>("encoding");

    // The bytes begin with a UTF-8 byte order mark, which must not appear in the rows. They then
    // mix CRLF, a blank line, a lone CR and LF line ends, and a line holding only a tab. The last
    // line has no line end.
    const QByteArray mixed("\xEF\xBB\xBF"
                           "\xC3\xA9t\xC3\xA9\tsummer\r\n\r\nsister\ts\xC5\x93ur\rlone\n\t\nend\tfin");
    // The blank line gives no row. "lone" has no tab, so its translation is empty. The tab-only
    // line gives a row of two empty cells.
    const VocabularyRows mixedRows{
        {u"été"_qs, "summer"}, {"sister", u"sœur"_qs}, {"lone", ""}, {"", ""}, {"end", "fin"}};
    // Chunks of 1, 2, 3 and 7 bytes split CRLF pairs and multi-byte letters, while 4096 holds the
    // whole file in one chunk.
    for (qsizetype chunk : {1, 2, 3, 7, 4096}) {
        QTest::addRow("utf8_in_chunks_of_%lld", qlonglong(chunk))
            << mixed << chunk << mixedRows << TextDecoding::Encoding::Utf8;
    }
    // The whole file is Windows-1252, and its blank line is dropped.
    QTest::addRow("windows1252_in_chunks_of_2")
        << QByteArray("\xE9l\xE8ve\tpupil\n\nc\x9Cur\theart\n") << qsizetype(2)
        << VocabularyRows{{u"élève"_qs, "pupil"}, {u"cœur"_qs, "heart"}} << TextDecoding::Encoding::Windows1252;
    // Chunks cut UTF-8 sequences apart; the lines are decided once the whole file is read.
    QTest::addRow("windows1252_line_among_utf8_in_chunks_of_3")
        << QByteArray("\xC3\xA9t\xC3\xA9\tsummer\r\ncr\xE8me\tcream\r\ns\xC5\x93ur\tsister\r\n") << qsizetype(3)
        << VocabularyRows{{u"été"_qs, "summer"}, {u"crème"_qs, "cream"}, {u"sœur"_qs, "sister"}}
        << TextDecoding::Encoding::Windows1252;
    // An empty file reads as no rows, with UTF-8 as the source encoding.
    QTest::addRow("empty_file") << QByteArray() << qsizetype(3) << VocabularyRows{} << TextDecoding::Encoding::Utf8;
}

void TestVocabularyTable::loadInChunksReadsTheWholeFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, chunkBytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(TextDecoding::Encoding, encoding);

    // The temporary folder and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    WordListLoad load(path, chunkBytes);
    int steps = 0;
    int last = 0;
    // Progress may hold still between steps but must never fall.
    while (load.step()) {
        ++steps;
        QVERIFY(load.progress() >= last);
        last = load.progress();
    }
    // An empty error string is how the loader reports success.
    QCOMPARE(load.error(), QString());
    QCOMPARE(load.progress(), 1000);
    // conversion().from is the encoding the loader decided the file was in.
    QCOMPARE(load.conversion().from, encoding);
    QCOMPARE(load.takeRows(), rows);
    // With chunks of one byte and a file of N bytes, more than N steps must run. For the empty
    // file, 0/3 is 0, so even it must report at least one true step.
    QVERIFY2(steps > bytes.size() / chunkBytes, "every chunk is a step of its own");
}

// The compact table makes the same rows of a text as splitting it into lines and each line into cells.
void TestVocabularyTable::compactRowsReadTextAsLinesDo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << QString();
    // Every kind of line end with nothing between them gives no rows at all.
    QTest::addRow("only_line_ends") << QStringLiteral("\n\r\n\r\r");
    QTest::addRow("lf") << QStringLiteral("a\tb\nc\td\n");
    QTest::addRow("no_last_line_end") << QStringLiteral("a\tb\nc\td");
    QTest::addRow("cr_and_crlf") << QStringLiteral("a\tb\r\nc\td\re\tf");
    QTest::addRow("blank_lines_between") << QStringLiteral("\n\na\tb\n\n\nc\td\n\n");
    QTest::addRow("no_tab") << QStringLiteral("alone\nx\ty\n");
    QTest::addRow("empty_cells") << QStringLiteral("\t\n\tb\na\t\n");
    QTest::addRow("more_fields") << QStringLiteral("a\tb\tc\td\na\t\tc\n");
    // A CR as the very last character must end the line without leaving an empty row after it.
    QTest::addRow("lone_cr_at_the_end") << QStringLiteral("a\tb\r");
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, so offsets into the
    // text are tested beyond one unit per character.
    QTest::addRow("accents_and_beyond") << u"été\tsummer\n\U0001F600\tsmile\nœuf\tegg"_qs;
}

void TestVocabularyTable::compactRowsReadTextAsLinesDo()
{
    QFETCH(QString, text);
    // CompactRows compares directly with VocabularyRows here, and again after toList(). Both the
    // comparison and the conversion must agree with the plain split.
    const CompactRows rows = CompactRows::fromText(text);
    QCOMPARE(rows, VocabularyTable::fromLines(RecordFile::splitLines(text)));
    QCOMPARE(rows.toList(), VocabularyTable::fromLines(RecordFile::splitLines(text)));
}

// Cells changed, rows added and removed, over and over, until the buffer has been packed many times: the
// table always holds what a plain list holds after the same changes, and a copy taken on the way keeps what
// it held.
void TestVocabularyTable::compactRowsFollowEveryChange_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("changes");
    QTest::addColumn<unsigned>("seed");
    QTest::addRow("few_rows_many_changes") << 3 << 40000 << 1u;
    QTest::addRow("many_rows") << 3000 << 30000 << 2u;
    QTest::addRow("from_empty") << 0 << 20000 << 3u;
}

void TestVocabularyTable::compactRowsFollowEveryChange()
{
    QFETCH(int, rows);
    QFETCH(int, changes);
    QFETCH(unsigned, seed);

    // The seed comes from the data row, so each row's long sequence of changes repeats exactly on
    // every run.
    QRandomGenerator random(seed);
    const auto text = [&random] {
        // A cell is 0 to 11 copies of one random letter followed by a random 32-bit number. Cells
        // vary in length and rarely repeat by chance.
        return QString(random.bounded(12), QChar(u'a' + random.bounded(26))) + QString::number(random.generate());
    };
    VocabularyRows list;
    for (int i = 0; i < rows; ++i) {
        list.append({text(), text()});
    }
    CompactRows compact(list);
    CompactRows copy;
    VocabularyRows copyList;
    for (int change = 0; change < changes; ++change) {
        // An empty list forces an append, since removing or setting a cell needs a row to pick.
        // Otherwise an append has a chance of 1 in 4.
        const int kind = list.isEmpty() ? 0 : random.bounded(4);
        if (kind == 0) {
            const VocabularyRow row{text(), text()};
            list.append(row);
            compact.append(row.english, row.french);
        } else if (kind == 1 && random.bounded(3) == 0) {
            const int row = random.bounded(int(list.size()));
            list.removeAt(row);
            compact.removeAt(row);
        } else {
            const int row = random.bounded(int(list.size()));
            const int column = random.bounded(2);
            // One time in four the cell is set to what it already holds. setCell must then return
            // false, and true only when the text really changes.
            const QString cell = random.bounded(4) == 0 ? list[row].cell(column) : text();
            const bool changed = list[row].cell(column) != cell;
            list[row].cell(column) = cell;
            QCOMPARE(compact.setCell(row, column, cell), changed);
        }
        // The copy is taken halfway through. Comparing it at the end shows that later changes to
        // compact never reach copy.
        if (change == changes / 2) {
            copy = compact;
            copyList = list;
        }
    }
    QCOMPARE(compact, list);
    QCOMPARE(copy, copyList);
}

// What the table writes, piece by piece, is what the record writer makes of its rows as lines: every cell in
// UTF-8, a tab between the two, a line feed after each row, and nothing lost where a piece ends.
void TestVocabularyTable::compactRowsWriteWhatTheRecordWriterWrites_data()
{
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addRow("none") << VocabularyRows{};
    QTest::addRow("empty_cells") << VocabularyRows{{"", ""}, {"a", ""}, {"", "b"}};
    QTest::addRow("accents_and_beyond") << VocabularyRows{{u"été"_qs, u"😀"_qs}, {u"œuf"_qs, "egg"}};
    VocabularyRows many;
    // At about 30 UTF-8 bytes a row, 120000 rows come to over 3 MB. This makes the writer hand out
    // more than one piece, with rows and multi-byte letters that can end near a piece boundary.
    for (int i = 0; i < 120000; ++i) {
        many.append({QStringLiteral("word%1 é").arg(i), QStringLiteral("mot %1 😀").arg(i)});
    }
    QTest::addRow("several_pieces") << many;
}

void TestVocabularyTable::compactRowsWriteWhatTheRecordWriterWrites()
{
    QFETCH(VocabularyRows, rows);
    const CompactRows compact(rows);
    // FileBytes hands out the table's encoded bytes in pieces. An empty piece marks the end.
    CompactRows::FileBytes bytes(compact);
    QByteArray written;
    int pieces = 0;
    for (QByteArrayView piece = bytes.next(); !piece.isEmpty(); piece = bytes.next()) {
        written.append(piece);
        ++pieces;
    }
    // The reference is the record writer's encoding of the same rows as tab-joined lines.
    QCOMPARE(written, RecordFile::encode(VocabularyTable::toLines(rows)));
    // The output must use at most one piece per full MiB plus one. For example, 3.5 MB of output
    // may come in at most four pieces, and no rows gives no pieces at all.
    QVERIFY2(pieces <= 1 + written.size() / (1 << 20), "pieces are large");
}

QTEST_MAIN(TestVocabularyTable)
#include "test_vocabularytable.moc"
