#include "common/TextDecoding.h"

#include <QStringEncoder>
#include <QTest>

using TextDecoding::Encoding;

Q_DECLARE_METATYPE(TextDecoding::Encoding)

namespace {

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
    void refusesWhatIsNotText_data();
    void refusesWhatIsNotText();
    void windows1252HasACharacterForEveryByte();
    void encodingNames();
};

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
    QTest::addRow("windows1252_undefined_byte_keeps_its_code")
        << QByteArray("twenty letters here \x81") << u"twenty letters here \u0081"_qs << Encoding::Windows1252;
    QTest::addRow("latin1_upper_half") << QByteArray("\xC7"
                                                     "a \xA0\xFF")
                                       << u"Ça \u00A0ÿ"_qs << Encoding::Windows1252;
    QTest::addRow("truncated_utf8_at_the_end") << QByteArray("caf\xC3") << u"caf\u00C3"_qs << Encoding::Windows1252;
    QTest::addRow("utf8_encoded_surrogate") << QByteArray("\xED\xA0\x80") << u"í\u00A0€"_qs << Encoding::Windows1252;
    QTest::addRow("utf8_overlong_slash") << QByteArray("\xC0\xAF") << u"À¯"_qs << Encoding::Windows1252;
    QTest::addRow("utf8_byte_order_mark_then_windows1252") << QByteArray("\xEF\xBB\xBF"
                                                                         "caf\xE9")
                                                           << u"café"_qs << Encoding::Windows1252;
    QTest::addRow("utf16_little_endian") << QByteArray("\xFF\xFE") + utf16(QStringEncoder::Utf16LE, u"é\tx\r\nœ"_qs)
                                         << u"é\tx\r\nœ"_qs << Encoding::Utf16LittleEndian;
    QTest::addRow("utf16_big_endian") << QByteArray("\xFE\xFF") + utf16(QStringEncoder::Utf16BE, u"é\tx\nœ"_qs)
                                      << u"é\tx\nœ"_qs << Encoding::Utf16BigEndian;
    QTest::addRow("utf16_surrogate_pair") << QByteArray("\xFF\xFE") + utf16(QStringEncoder::Utf16LE, u"a\U0001F600"_qs)
                                          << u"a\U0001F600"_qs << Encoding::Utf16LittleEndian;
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
    QCOMPARE(decoded.encoding, encoding);
}

void TestTextDecoding::refusesWhatIsNotText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::addRow("nul_byte") << QByteArray("abc\0def", 7) << "NUL";
    QTest::addRow("utf16_without_byte_order_mark") << utf16(QStringEncoder::Utf16LE, "chat\tcat\n") << "NUL";
    QTest::addRow("mostly_control_bytes") << QByteArray("\x01\x02\x03\x04\x05xyz") << "control";
    QTest::addRow("control_bytes_in_windows1252") << QByteArray("\x81\x8D\x8F\x90\x9D\x01\xE9") << "control";
    QTest::addRow("utf16_odd_length") << QByteArray("\xFF\xFE"
                                                    "a\0b",
                                                    5)
                                      << "UTF-16";
    QTest::addRow("utf16_lone_surrogate") << QByteArray("\xFF\xFE\x00\xD8"
                                                        "a\0",
                                                        6)
                                          << "UTF-16";
    QTest::addRow("utf32_taken_for_utf16") << QByteArray("\xFF\xFE\0\0a\0\0\0b\0\0\0", 12) << "NUL";
}

void TestTextDecoding::refusesWhatIsNotText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const TextDecoding::Decoded decoded = TextDecoding::decode(bytes);
    QVERIFY(!decoded.isText());
    QVERIFY2(decoded.refusal.contains(reason), qPrintable(decoded.refusal));
    QCOMPARE(decoded.text, QString());
}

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

void TestTextDecoding::encodingNames()
{
    QCOMPARE(TextDecoding::name(Encoding::Utf8), QString("UTF-8"));
    QCOMPARE(TextDecoding::name(Encoding::Utf16LittleEndian), QString("UTF-16"));
    QCOMPARE(TextDecoding::name(Encoding::Utf16BigEndian), QString("UTF-16"));
    QCOMPARE(TextDecoding::name(Encoding::Windows1252), QString("Windows-1252"));
}

QTEST_GUILESS_MAIN(TestTextDecoding)
#include "test_textdecoding.moc"
