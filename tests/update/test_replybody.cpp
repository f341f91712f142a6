/*
 * Checks ReplyBody, which is given a byte limit and the Content-Encoding value, takes the body in
 * pieces through add() and reports a State and the content. Bodies are packed with PackedBodies'
 * gzipped() and deflated(), and one test checks those helpers against the system gzip program.
 * body() feeds each data row in pieces of a set size, calls end() and compares the final state
 * and, for bodies still reading, the content. The rows show the 1024-byte limit applying to bytes
 * received and to bytes unpacked alike. The last test feeds a small, highly compressible body and
 * expects it refused early.
 */
#include "update/PackedBodies.h"
#include "update/ReplyBody.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using PackedBodies::deflated;
using PackedBodies::gzipped;

namespace {

// Names states so QCOMPARE failures print readable text and data rows can hold the expected state
// as a QString; a value outside the enum prints its number.
QString stateName(ReplyBody::State state)
{
    switch (state) {
    case ReplyBody::State::Reading:
        return QStringLiteral("reading");
    case ReplyBody::State::TooLarge:
        return QStringLiteral("too large");
    case ReplyBody::State::Unreadable:
        return QStringLiteral("unreadable");
    }
    return QStringLiteral("unknown state %1").arg(int(state));
}

// Bytes that no packing makes smaller.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed yields the same bytes on every run, and random bytes barely compress, so their
    // packed form stays larger than the limit.
    QRandomGenerator generator(15);
    for (char& byte : bytes) {
        byte = char(generator.bounded(256));
    }
    return bytes;
}

} // namespace

// Taking the update reply's body as it comes over the network: unpacked when it was packed, and stopped
// at the limit, over the network and unpacked alike.
class TestReplyBody : public QObject
{
    Q_OBJECT

private slots:
    void packedBodiesOfTheseTestsAreGzip();
    void body_data();
    void body();
    void packedBodyStopsUnpackingAtTheLimit();
};

// The gzip bodies the tests send are what the gzip program makes of them.
void TestReplyBody::packedBodiesOfTheseTestsAreGzip()
{
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    // The check needs gzip on the PATH and is skipped without it.
    if (gzip.isEmpty()) {
        QSKIP("no gzip program to check the packed bodies with");
    }
    // 120000 bytes of the repeated 24-byte phrase followed by 3000 random bytes.
    const QByteArray text = QByteArray("Plus de mots pour tous. ").repeated(5000) + noise(3000);
    QProcess unpack;
    unpack.start(gzip, {QStringLiteral("--decompress"), QStringLiteral("--stdout")});
    QVERIFY2(unpack.waitForStarted(), qPrintable(unpack.errorString()));
    unpack.write(gzipped(text));
    // Closing the write channel gives gzip the end of its input so it can finish.
    unpack.closeWriteChannel();
    QVERIFY2(unpack.waitForFinished(), qPrintable(unpack.errorString()));
    // An exit code of 0 means gzip accepted the header, the data and the CRC-32 and length
    // trailer.
    QVERIFY2(unpack.exitCode() == 0, unpack.readAllStandardError().constData());
    QVERIFY(unpack.readAllStandardOutput() == text);
}

void TestReplyBody::body_data()
{
    // The limit is 1024 bytes; the bytes come in pieces of the given size (all at once for 0).
    QTest::addColumn<QByteArray>("coding");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<qsizetype>("pieceSize");
    QTest::addColumn<QString>("state");      // once the end is told
    QTest::addColumn<QByteArray>("content"); // when it is read to its end

    const QByteArray text = QByteArray("Plus de mots. ").repeated(20); // 280 bytes
    // 43 copies of a 24-byte phrase make 1032 bytes, cut to exactly the 1024-byte limit; overFull
    // is 1025.
    const QByteArray full = QByteArray("Plus de mots pour tous. ").repeated(43).left(1024);
    const QByteArray overFull = full + '!';

    QTest::addRow("plain") << QByteArray() << text << qsizetype(0) << "reading" << text;
    QTest::addRow("plain_byte_by_byte") << QByteArray() << text << qsizetype(1) << "reading" << text;
    QTest::addRow("identity_is_plain") << QByteArray("identity") << text << qsizetype(0) << "reading" << text;
    // 1024 bytes in pieces of 100, ten full pieces and one of 24, stay within the limit.
    QTest::addRow("plain_exactly_the_limit") << QByteArray() << full << qsizetype(100) << "reading" << full;
    QTest::addRow("plain_past_the_limit") << QByteArray() << overFull << qsizetype(100) << "too large" << QByteArray();
    QTest::addRow("nothing") << QByteArray() << QByteArray() << qsizetype(0) << "reading" << QByteArray();

    QTest::addRow("gzip") << QByteArray("gzip") << gzipped(text) << qsizetype(0) << "reading" << text;
    QTest::addRow("gzip_byte_by_byte") << QByteArray("gzip") << gzipped(text) << qsizetype(1) << "reading" << text;
    // The coding name is expected to match regardless of case and surrounding spaces.
    QTest::addRow("gzip_in_capitals_with_spaces")
        << QByteArray(" GZIP ") << gzipped(text) << qsizetype(0) << "reading" << text;
    QTest::addRow("x_gzip") << QByteArray("x-gzip") << gzipped(text) << qsizetype(0) << "reading" << text;
    QTest::addRow("deflate") << QByteArray("deflate") << deflated(text) << qsizetype(0) << "reading" << text;
    QTest::addRow("deflate_byte_by_byte")
        << QByteArray("deflate") << deflated(text) << qsizetype(1) << "reading" << text;
    QTest::addRow("gzip_unpacking_to_exactly_the_limit")
        << QByteArray("gzip") << gzipped(full) << qsizetype(0) << "reading" << full;
    QTest::addRow("gzip_unpacking_to_exactly_the_limit_byte_by_byte")
        << QByteArray("gzip") << gzipped(full) << qsizetype(1) << "reading" << full;
    QTest::addRow("gzip_unpacking_past_the_limit")
        << QByteArray("gzip") << gzipped(overFull) << qsizetype(0) << "too large" << QByteArray();
    QTest::addRow("gzip_unpacking_past_the_limit_byte_by_byte")
        << QByteArray("gzip") << gzipped(overFull) << qsizetype(1) << "too large" << QByteArray();
    QTest::addRow("gzip_of_nothing") << QByteArray("gzip") << gzipped(QByteArray()) << qsizetype(0) << "reading"
                                     << QByteArray();
    // An empty body is fine even though gzip is named, giving empty content.
    QTest::addRow("nothing_though_gzip_is_named")
        << QByteArray("gzip") << QByteArray() << qsizetype(0) << "reading" << QByteArray();

    // What came over the network counts, whatever it unpacks to.
    QTest::addRow("gzip_larger_than_the_limit_itself")
        << QByteArray("gzip") << gzipped(noise(2000)) << qsizetype(100) << "too large" << QByteArray();
    QTest::addRow("bytes_after_the_packed_end_are_no_part_of_it")
        << QByteArray("gzip") << gzipped(text) + "trailing" << qsizetype(0) << "reading" << text;
    // Unpacked, this is only 280 bytes, but the 1024 trailing spaces push the received total past
    // the limit.
    QTest::addRow("bytes_after_the_packed_end_count_against_the_limit")
        << QByteArray("gzip") << gzipped(text) + QByteArray(1024, ' ') << qsizetype(0) << "too large" << QByteArray();
    // The size limit is expected to win over the unknown coding: too large, not unreadable.
    QTest::addRow("unknown_coding_past_the_limit")
        << QByteArray("br") << QByteArray(2000, ' ') << qsizetype(100) << "too large" << QByteArray();

    // What cannot be unpacked.
    QTest::addRow("unknown_coding") << QByteArray("br") << text << qsizetype(0) << "unreadable" << QByteArray();
    QTest::addRow("two_codings") << QByteArray("gzip, gzip") << gzipped(gzipped(text)) << qsizetype(0) << "unreadable"
                                 << QByteArray();
    QTest::addRow("plain_text_said_to_be_gzip")
        << QByteArray("gzip") << text << qsizetype(0) << "unreadable" << QByteArray();
    QByteArray wrongChecksum = gzipped(text);
    // The trailer is four CRC-32 bytes and then four length bytes, so size - 5 is the last CRC
    // byte; one bit is flipped there, leaving the data and the length intact.
    wrongChecksum[wrongChecksum.size() - 5] = char(wrongChecksum.at(wrongChecksum.size() - 5) ^ 0x01);
    QTest::addRow("gzip_with_a_wrong_checksum")
        << QByteArray("gzip") << wrongChecksum << qsizetype(0) << "unreadable" << QByteArray();
    // Dropping eight bytes removes the whole trailer.
    QTest::addRow("gzip_cut_short") << QByteArray("gzip") << gzipped(text).chopped(8) << qsizetype(0) << "unreadable"
                                    << QByteArray();
    // "deflate" is zlib's format; deflate data without its header is not.
    const QByteArray zlib = deflated(text);
    // mid(2, size - 6) strips zlib's two-byte header and four-byte Adler-32 trailer, leaving raw
    // deflate data.
    QTest::addRow("deflate_without_zlib_header")
        << QByteArray("deflate") << zlib.mid(2, zlib.size() - 6) << qsizetype(0) << "unreadable" << QByteArray();
}

void TestReplyBody::body()
{
    QFETCH(QByteArray, coding);
    QFETCH(QByteArray, received);
    QFETCH(qsizetype, pieceSize);
    QFETCH(QString, state);
    QFETCH(QByteArray, content);

    ReplyBody body(1024, coding);
    // A piece size of 0 sends everything at once; the max with 1 keeps the step above zero even
    // for an empty body.
    const qsizetype step = pieceSize > 0 ? pieceSize : std::max<qsizetype>(received.size(), 1);
    for (qsizetype at = 0; at < received.size(); at += step) {
        body.add(received.mid(at, step));
    }
    // end() gives the final state, and state() must agree with it afterwards.
    QCOMPARE(stateName(body.end()), state);
    QCOMPARE(stateName(body.state()), state);
    // Content must stay within the limit whatever the state.
    QVERIFY2(body.content().size() <= 1024, qPrintable(QString::number(body.content().size())));
    if (state == "reading") {
        QCOMPARE(body.content(), content);
    }
}

// A small packed body that unpacks to a great deal is refused as it comes, after little of it.
void TestReplyBody::packedBodyStopsUnpackingAtTheLimit()
{
    // 64 MiB of spaces pack to roughly 64 KiB, a thousand times smaller than what they unpack to.
    const QByteArray packed = gzipped(QByteArray(64 * 1024 * 1024, ' ')); // some 64 KiB
    const qint64 limit = 64 * 1024;
    ReplyBody body(limit, "gzip");
    qsizetype taken = 0;
    // Sixteen bytes at a time, stopping as soon as the state leaves Reading.
    while (taken < packed.size() && body.state() == ReplyBody::State::Reading) {
        body.add(packed.mid(taken, 16));
        taken += 16;
    }
    qInfo("refused after %lld of %lld bytes", qint64(taken), qint64(packed.size()));
    QCOMPARE(stateName(body.state()), QString("too large"));
    // Refusal within the first 1024 packed bytes shows the unpacked size is checked while
    // unpacking, not at the end.
    QVERIFY2(taken < 1024, qPrintable(QString::number(taken)));
    QVERIFY(body.content().size() <= limit);
    // Nothing more is taken.
    body.add(packed.mid(taken, 16));
    QCOMPARE(stateName(body.end()), QString("too large"));
}

QTEST_GUILESS_MAIN(TestReplyBody)
#include "test_replybody.moc"
