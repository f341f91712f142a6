/*
 * Tests TextDecoding::decode, which turns file bytes into text and reports how it read them. A
 * UTF-16 byte order mark makes the whole input decode as UTF-16; otherwise each line is read as
 * UTF-8 when valid and as Windows-1252 when not. The conversion report gives the encoding that was
 * not UTF-8, how many lines it covered and whether it covered the whole file, and happened() tells
 * whether any conversion took place. Bytes that look binary are refused with a reason and empty
 * text: NULs, too many control bytes, or broken UTF-16.
 */
#include "common/TextDecoding.h"

#include <QStringEncoder>
#include <QTest>

using TextDecoding::Encoding;

Q_DECLARE_METATYPE(TextDecoding::Encoding)

namespace {

// QStringEncoder writes no byte order mark by default, so each test adds the mark itself, or
// leaves it out for the refusal case.
QByteArray utf16(QStringEncoder::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

class TestTextDecoding : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void decidesEachLineOnItsOwn_data();
    void decidesEachLineOnItsOwn();
    void refusesWhatIsNotText_data();
    void refusesWhatIsNotText();
    void windows1252HasACharacterForEveryByte();
    void encodingNames();
};

// Each row is input in a single encoding, with the text and the reported encoding expected. Only a
// first UTF-8 byte order mark is dropped; a second stays as U+FEFF. Line separators, vertical tab,
// form feed, escape and bell are all kept as text.
void TestTextDecoding::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding>("encoding");

    QTest::addRow("empty") << QByteArray() << QString() << Encoding::Utf8;
    QTest::addRow("ascii") << QByteArray("chat\tcat\r\n") << "chat\tcat\r\n" << Encoding::Utf8;
    QTest::addRow("utf8_accents") << QByteArray("\xC3\xA9l\xC3\xA8ve\ts\xC5\x93ur") << u"élève\tsœur"_qs
                                  << Encoding::Utf8;
    QTest::addRow("utf8_byte_order_mark_dropped") << QByteArray("\xEF\xBB\xBF"
                                                                "abc")
                                                  << "abc" << Encoding::Utf8;
    QTest::addRow("utf8_second_byte_order_mark_kept") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                    "abc")
                                                      << u"\uFEFFabc"_qs << Encoding::Utf8;
    QTest::addRow("utf8_line_separators_kept") << QByteArray("a\xE2\x80\xA8"
                                                             "b\xE2\x80\xA9"
                                                             "c")
                                               << u"a\u2028b\u2029c"_qs << Encoding::Utf8;
    QTest::addRow("vertical_tab_and_form_feed_are_text") << QByteArray("a\vb\fc") << "a\vb\fc" << Encoding::Utf8;
    QTest::addRow("a_few_control_characters_are_text")
        << QByteArray("escape \x1b[1m here\x07") << "escape \x1b[1m here\x07" << Encoding::Utf8;
    QTest::addRow("windows1252_accents") << QByteArray("\xE9l\xE8ve\tpupil") << u"élève\tpupil"_qs
                                         << Encoding::Windows1252;
    QTest::addRow("windows1252_high_range") << QByteArray("c\x9Cur \x8C \x80 \x93ok\x94 l\x92"
                                                          "eau \x96 \x85")
                                            << u"cœur Œ € “ok” l’eau – …"_qs << Encoding::Windows1252;
    // A byte Windows-1252 leaves undefined becomes the control character with the same code, here
    // U+0081.
    QTest::addRow("windows1252_undefined_byte_keeps_its_code")
        << QByteArray("twenty letters here \x81") << u"twenty letters here \u0081"_qs << Encoding::Windows1252;
    QTest::addRow("latin1_upper_half") << QByteArray("\xC7"
                                                     "a \xA0\xFF")
                                       << u"Ça \u00A0ÿ"_qs << Encoding::Windows1252;
    // A cut-off sequence, an encoded surrogate and an overlong form each make the bytes invalid
    // UTF-8, so every byte is read as Windows-1252 instead.
    QTest::addRow("truncated_utf8_at_the_end") << QByteArray("caf\xC3") << u"caf\u00C3"_qs << Encoding::Windows1252;
    QTest::addRow("utf8_encoded_surrogate") << QByteArray("\xED\xA0\x80") << u"í\u00A0€"_qs << Encoding::Windows1252;
    QTest::addRow("utf8_overlong_slash") << QByteArray("\xC0\xAF") << u"À¯"_qs << Encoding::Windows1252;
    // A UTF-8 mark does not force UTF-8: the invalid text after it still falls back, and the mark
    // itself is dropped.
    QTest::addRow("utf8_byte_order_mark_then_windows1252") << QByteArray("\xEF\xBB\xBF"
                                                                         "caf\xE9")
                                                           << u"café"_qs << Encoding::Windows1252;
    QTest::addRow("utf16_little_endian") << QByteArray("\xFF\xFE") + utf16(QStringEncoder::Utf16LE, u"é\tx\r\nœ"_qs)
                                         << u"é\tx\r\nœ"_qs << Encoding::Utf16LittleEndian;
    QTest::addRow("utf16_big_endian") << QByteArray("\xFE\xFF") + utf16(QStringEncoder::Utf16BE, u"é\tx\nœ"_qs)
                                      << u"é\tx\nœ"_qs << Encoding::Utf16BigEndian;
    QTest::addRow("utf16_surrogate_pair") << QByteArray("\xFF\xFE") + utf16(QStringEncoder::Utf16LE, u"a\U0001F600"_qs)
                                          << u"a\U0001F600"_qs << Encoding::Utf16LittleEndian;
    // A UTF-16 mark with nothing after it gives empty text, still reported as UTF-16.
    QTest::addRow("utf16_empty") << QByteArray("\xFF\xFE") << QString() << Encoding::Utf16LittleEndian;
}

void TestTextDecoding::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(Encoding, encoding);
    const TextDecoding::Decoded decoded = TextDecoding::decode(bytes);
    QVERIFY2(decoded.isText(), qPrintable(decoded.refusal));
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.conversion.from, encoding);
    // Each of these files is in one encoding throughout.
    QCOMPARE(decoded.conversion.wholeFile, decoded.conversion.happened());
    // When no conversion took place, no lines may be counted as converted.
    if (!decoded.conversion.happened()) {
        QCOMPARE(decoded.conversion.lines, 0);
    }
}

// These inputs mix encodings, and each line is judged alone. `lines` counts the lines read as
// Windows-1252, or every line, blank ones included, for UTF-16. `wholeFile` is set only when no
// line was read as UTF-8 text other than plain ASCII.
void TestTextDecoding::decidesEachLineOnItsOwn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding>("encoding"); // what the converted lines were read from
    QTest::addColumn<qsizetype>("lines");   // how many were
    QTest::addColumn<bool>("wholeFile");

    // Only the middle line fails as UTF-8, so one line is converted and the file is not whole.
    QTest::addRow("one_windows1252_line_among_utf8")
        << QByteArray("\xC3\xA9l\xC3\xA8ve\tpupil\ncr\xE8me\tcream\ns\xC5\x93ur\tsister\n")
        << u"élève\tpupil\ncrème\tcream\nsœur\tsister\n"_qs << Encoding::Windows1252 << qsizetype(1) << false;
    QTest::addRow("two_windows1252_lines_among_utf8")
        << QByteArray("cr\xE8me\tcream\n\xC3\xA9t\xC3\xA9\tsummer\nc\x9Cur\theart\n")
        << u"crème\tcream\nété\tsummer\ncœur\theart\n"_qs << Encoding::Windows1252 << qsizetype(2) << false;
    QTest::addRow("all_utf8") << QByteArray("\xC3\xA9t\xC3\xA9\tsummer\ncr\xC3\xA8me\tcream\n")
                              << u"été\tsummer\ncrème\tcream\n"_qs << Encoding::Utf8 << qsizetype(0) << false;
    // Lines of ASCII alone read the same either way and say nothing of the file's encoding.
    QTest::addRow("all_windows1252_with_ascii_and_blank_lines")
        << QByteArray("cr\xE8me\tcream\n\ncat\tchat\nc\x9Cur\theart\n")
        << u"crème\tcream\n\ncat\tchat\ncœur\theart\n"_qs << Encoding::Windows1252 << qsizetype(2) << true;
    // CRLF and lone CR end lines too. Only the crème line is converted; the blank line and the
    // ASCII "fin" line count neither way.
    QTest::addRow("cr_lf_line_ends") << QByteArray("\xC3\xA9t\xC3\xA9\r\ncr\xE8me\r\n\r\nfin\r\n")
                                     << u"été\r\ncrème\r\n\r\nfin\r\n"_qs << Encoding::Windows1252 << qsizetype(1)
                                     << false;
    QTest::addRow("cr_line_ends") << QByteArray("\xC3\xA9t\xC3\xA9\rcr\xE8me\r\rfin\r") << u"été\rcrème\r\rfin\r"_qs
                                  << Encoding::Windows1252 << qsizetype(1) << false;
    QTest::addRow("windows1252_last_line_without_line_end")
        << QByteArray("\xC3\xA9t\xC3\xA9\tsummer\ncr\xE8me") << u"été\tsummer\ncrème"_qs << Encoding::Windows1252
        << qsizetype(1) << false;
    QTest::addRow("windows1252_first_line") << QByteArray("cr\xE8me\n\xC3\xA9t\xC3\xA9") << u"crème\nété"_qs
                                            << Encoding::Windows1252 << qsizetype(1) << false;
    QTest::addRow("byte_order_mark_utf8_file_with_a_windows1252_line")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\tsummer\ncr\xE8me\tcream\n") << u"été\tsummer\ncrème\tcream\n"_qs
        << Encoding::Windows1252 << qsizetype(1) << false;
    // Only the mark at the start of the file marks its encoding; one at the start of a later line is text.
    QTest::addRow("byte_order_mark_on_a_later_line_kept")
        << QByteArray("cr\xE8me\n\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n") << u"crème\n\uFEFFété\n"_qs << Encoding::Windows1252
        << qsizetype(1) << false;
    // A line that is valid UTF-8 is UTF-8, even in a file whose other lines are not.
    QTest::addRow("line_valid_as_utf8_is_utf8")
        << QByteArray("caf\xE9\n\xC3\xA9\n") << u"café\né\n"_qs << Encoding::Windows1252 << qsizetype(1) << false;
    // No UTF-8 sequence holds a line end, so a sequence cut by one is two broken lines.
    QTest::addRow("utf8_sequence_cut_by_a_line_end") << QByteArray("caf\xC3\n\xA9 noir\n") << u"caf\u00C3\n© noir\n"_qs
                                                     << Encoding::Windows1252 << qsizetype(2) << true;
    // Behind a UTF-16 mark, all four lines are counted, the blank one included, and the whole file
    // is reported as converted.
    QTest::addRow("utf16_stays_whole") << QByteArray("\xFF\xFE")
                                              + utf16(QStringEncoder::Utf16LE, u"crème\r\nété\n\nx"_qs)
                                       << u"crème\r\nété\n\nx"_qs << Encoding::Utf16LittleEndian << qsizetype(4)
                                       << true;
    QTest::addRow("utf16_big_endian_stays_whole")
        << QByteArray("\xFE\xFF") + utf16(QStringEncoder::Utf16BE, u"crème\rété\r"_qs) << u"crème\rété\r"_qs
        << Encoding::Utf16BigEndian << qsizetype(2) << true;
}

void TestTextDecoding::decidesEachLineOnItsOwn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(Encoding, encoding);
    QFETCH(qsizetype, lines);
    QFETCH(bool, wholeFile);
    const TextDecoding::Decoded decoded = TextDecoding::decode(bytes);
    QVERIFY2(decoded.isText(), qPrintable(decoded.refusal));
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.conversion.from, encoding);
    // A reported encoding other than UTF-8 must mean a conversion happened, and UTF-8 must mean
    // none did.
    QCOMPARE(decoded.conversion.happened(), encoding != Encoding::Utf8);
    QCOMPARE(decoded.conversion.lines, lines);
    QCOMPARE(decoded.conversion.wholeFile, wholeFile);
}

// Each row is input that must be refused, with a word the refusal must contain.
void TestTextDecoding::refusesWhatIsNotText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::addRow("nul_byte") << QByteArray("abc\0def", 7) << "NUL";
    // Without its mark, UTF-16 text shows up as NUL bytes between ASCII letters and is refused for
    // those.
    QTest::addRow("utf16_without_byte_order_mark") << utf16(QStringEncoder::Utf16LE, "chat\tcat\n") << "NUL";
    QTest::addRow("mostly_control_bytes") << QByteArray("\x01\x02\x03\x04\x05xyz") << "control";
    // These include the five bytes Windows-1252 leaves undefined, and they count toward the
    // control-byte refusal instead of passing through the fallback.
    QTest::addRow("control_bytes_in_windows1252") << QByteArray("\x81\x8D\x8F\x90\x9D\x01\xE9") << "control";
    // An odd byte count after the mark cannot form whole UTF-16 code units.
    QTest::addRow("utf16_odd_length") << QByteArray("\xFF\xFE"
                                                    "a\0b",
                                                    5)
                                      << "UTF-16";
    // A surrogate with no partner makes the UTF-16 invalid.
    QTest::addRow("utf16_lone_surrogate") << QByteArray("\xFF\xFE\x00\xD8"
                                                        "a\0",
                                                        6)
                                          << "UTF-16";
    // Valid earlier lines do not save input whose later bytes are NULs.
    QTest::addRow("nul_bytes_after_utf8_and_windows1252_lines")
        << QByteArray("\xC3\xA9t\xC3\xA9\ncr\xE8me\n\0\0\0", 15) << "NUL";
    QTest::addRow("control_bytes_after_a_utf8_line")
        << QByteArray("\xC3\xA9\n\x81\x8D\x8F\x90\x9D\x01\x02\x03\n") << "control";
    // A UTF-32 little-endian mark begins with the UTF-16 little-endian mark, so the input is tried
    // as UTF-16, and its NUL code units refuse it.
    QTest::addRow("utf32_taken_for_utf16") << QByteArray("\xFF\xFE\0\0a\0\0\0b\0\0\0", 12) << "NUL";
}

void TestTextDecoding::refusesWhatIsNotText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const TextDecoding::Decoded decoded = TextDecoding::decode(bytes);
    QVERIFY(!decoded.isText());
    QVERIFY2(decoded.refusal.contains(reason), qPrintable(decoded.refusal));
    // A refused input gives no partial text.
    QCOMPARE(decoded.text, QString());
}

// Every byte must map to exactly one UTF-16 unit. Bytes outside 0x80 to 0x9F map to the same code
// point, and those inside map to a character at 0x80 or above, never back into ASCII.
void TestTextDecoding::windows1252HasACharacterForEveryByte()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        all.append(char(byte));
    }
    const QString text = TextDecoding::fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80 || byte > 0x9f) {
            QCOMPARE(text[byte].unicode(), char16_t(byte));
        } else {
            QVERIFY2(text[byte].unicode() >= 0x80, "the high range never falls back to ASCII");
        }
    }
    // Every character but the five undefined bytes is a distinct printable one.
    QCOMPARE(QString(text.mid(0x80, 32)), u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"_qs);
}

// Both UTF-16 byte orders share one display name.
void TestTextDecoding::encodingNames()
{
    QCOMPARE(TextDecoding::name(Encoding::Utf8), QString("UTF-8"));
    QCOMPARE(TextDecoding::name(Encoding::Utf16LittleEndian), QString("UTF-16"));
    QCOMPARE(TextDecoding::name(Encoding::Utf16BigEndian), QString("UTF-16"));
    QCOMPARE(TextDecoding::name(Encoding::Windows1252), QString("Windows-1252"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTextDecoding)
#include "test_textdecoding.moc"
