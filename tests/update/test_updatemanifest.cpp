/*
 * Checks the string functions of UpdateManifest with data-driven Qt tests: tags, finding an
 * element's text, the free flag, whether a version is stated, comparing a version with the running
 * one, reading a whole reply, and shortening text for display. Each test slot has a matching _data
 * slot that adds named rows. QTest runs the slot once for each row. QFETCH pulls a column into a
 * local, and QTEST compares a result with the column of the same name. Nothing is shared between
 * slots or rows, so no row depends on another having run.
 */
#include "update/UpdateManifest.h"

#include <QTest>

// Reading the update manifest: plain text search for three elements and a numeric version comparison.
class TestUpdateManifest : public QObject
{
    Q_OBJECT

private slots:
    void tags_data();
    void tags();
    void elementText_data();
    void elementText();
    void freeFlag_data();
    void freeFlag();
    void versionStated_data();
    void versionStated();
    void versionComparison_data();
    void versionComparison();
    void readReply_data();
    void readReply();
    void shortened_data();
    void shortened();
};

void TestUpdateManifest::tags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addRow("element") << "CurrentVersion"
                             << "<CurrentVersion>"
                             << "</CurrentVersion>";
    // With an empty name the rows expect bare brackets, "<>" and "</>", so the tags are built
    // around the name with no check that it is empty.
    QTest::addRow("empty_name") << ""
                                << "<>"
                                << "</>";
}

void TestUpdateManifest::tags()
{
    QFETCH(QString, name);
    // QTEST compares against the current row's "start" column and fails the row on a mismatch.
    QTEST(UpdateManifest::startTag(name), "start");
    QTEST(UpdateManifest::endTag(name), "end");
}

void TestUpdateManifest::elementText_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::addRow("plain") << "<Free>Yes</Free>"
                           << "Free"
                           << "Yes";
    QTest::addRow("nested_in_other_elements")
        << "<?xml version=\"1.0\"?><Tavelo><Update><Free>No</Free></Update></Tavelo>"
        << "Free"
        << "No";
    // An element with nothing between its tags reads as empty text, the same as an element that is
    // not there, so the caller cannot tell the two apart from the text alone.
    QTest::addRow("start_then_end_is_empty") << "<Free></Free>"
                                             << "Free"
                                             << "";
    // The search stops at the first start tag, so of the two CurrentVersion elements 1.5.0 is
    // returned and 2.0.0 is never looked at.
    QTest::addRow("first_of_two_wins") << "<CurrentVersion>1.5.0</CurrentVersion><CurrentVersion>2.0.0</CurrentVersion>"
                                       << "CurrentVersion"
                                       << "1.5.0";
    // The end tag is looked for only after the start tag, so a closing tag earlier in the page
    // does not end the value.
    QTest::addRow("end_tag_before_start_is_skipped") << "</Free><Free>Yes</Free>"
                                                     << "Free"
                                                     << "Yes";
    // Start tags are not counted for nesting: the value runs from the first <Free> to the first
    // </Free> after it and carries the inner <Free> along.
    QTest::addRow("second_start_tag_is_part_of_the_value") << "<Free><Free>Yes</Free>"
                                                           << "Free"
                                                           << "<Free>Yes";
    // The whole tag is matched, closing bracket included, so <FreeTrial> is not taken for <Free>
    // and the later <Free> element is found.
    QTest::addRow("longer_name_is_another_element") << "<FreeTrial>No</FreeTrial><Free>Yes</Free>"
                                                    << "Free"
                                                    << "Yes";
    // Nothing is trimmed: the leading line break, the \r\n pair and the space before the last line
    // break all stay in the value.
    QTest::addRow("multi_line_keeps_breaks_and_spaces")
        << "<Description>\n  Faster start.\r\n  Fewer typos. \n</Description>"
        << "Description"
        << "\n  Faster start.\r\n  Fewer typos. \n";
    // The text comes back as written. The entity, inner markup and CDATA section are all left as
    // they are, so whatever shows the value has to show it as plain text.
    QTest::addRow("entities_and_markup_are_not_decoded")
        << "<Description>Tom &amp; Jerry <b>bold</b> <![CDATA[x]]></Description>"
        << "Description"
        << "Tom &amp; Jerry <b>bold</b> <![CDATA[x]]>";
    // Positions count QString characters and not UTF-8 bytes, so accented, CJK and emoji text
    // comes back whole. The u""_qs literals build QStrings straight from UTF-16.
    QTest::addRow("characters_not_bytes")
        << u"<Description>Élan – 新しい 🎉</Description>"_qs << "Description" << u"Élan – 新しい 🎉"_qs;

    // An element that cannot be found reads as empty text.
    QTest::addRow("missing_start_tag") << "Yes</Free>"
                                       << "Free"
                                       << "";
    QTest::addRow("missing_end_tag") << "<Free>Yes"
                                     << "Free"
                                     << "";
    // The only end tag comes before the start tag and none follows it, so the value is empty. The
    // search does not reach back to the earlier end tag.
    QTest::addRow("end_tag_only_before_start") << "</Free><Free>Yes"
                                               << "Free"
                                               << "";
    QTest::addRow("missing_element") << "<html><body>404 Not Found</body></html>"
                                     << "CurrentVersion"
                                     << "";
    QTest::addRow("empty_page") << ""
                                << "Free"
                                << "";
    // The start tag is matched as exact text, so a tag with an attribute, a self-closing tag and a
    // tag in another letter case all read as empty.
    QTest::addRow("attribute_is_not_recognised") << "<Free lang=\"en\">Yes</Free>"
                                                 << "Free"
                                                 << "";
    QTest::addRow("self_closing_is_not_recognised") << "<Free/>"
                                                    << "Free"
                                                    << "";
    QTest::addRow("letter_case_counts") << "<free>Yes</free>"
                                        << "Free"
                                        << "";
}

void TestUpdateManifest::elementText()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QTEST(UpdateManifest::elementText(page, name), "value");
}

void TestUpdateManifest::freeFlag_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("free");
    // Only the exact text Yes counts as free. Nothing is trimmed and letter case is not folded, so
    // " Yes", "\nYes\n", "yes" and "YES" all read as a paid upgrade.
    QTest::addRow("yes") << "Yes" << true;
    QTest::addRow("no") << "No" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("space_before") << " Yes" << false;
    QTest::addRow("space_after") << "Yes " << false;
    QTest::addRow("line_breaks_around") << "\nYes\n" << false;
    QTest::addRow("lower_case") << "yes" << false;
    QTest::addRow("upper_case") << "YES" << false;
}

void TestUpdateManifest::freeFlag()
{
    QFETCH(QString, value);
    QTEST(UpdateManifest::isFree(value), "free");
}

void TestUpdateManifest::versionStated_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("stated");
    // Checked case by case, every true row holds at least one ASCII digit 0 to 9 somewhere, even
    // after a word or prefix as in "v2.0" or "x.5". Every false row holds none: blank text, line
    // breaks, a word, bare dots, empty markup.
    QTest::addRow("full") << "1.5.0" << true;
    QTest::addRow("one_number") << "2" << true;
    QTest::addRow("on_its_own_line") << "\n  1.5.0\n" << true;
    QTest::addRow("with_a_word") << "1.05.0 beta" << true;
    QTest::addRow("with_a_prefix") << "v2.0" << true;
    QTest::addRow("number_in_a_later_field") << "x.5" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("spaces") << "   " << false;
    QTest::addRow("line_breaks") << "\n\r\n" << false;
    QTest::addRow("a_word") << "soon" << false;
    QTest::addRow("dots") << ".." << false;
    QTest::addRow("markup") << "<i></i>" << false;
    // Only the digits a version is compared by count.
    QTest::addRow("digits_of_another_script") << u"\u0661.\u0665"_qs << false;
    // Full-width digits are different code points from 0 to 9 as well, so they state no version
    // even though they look like numbers.
    QTest::addRow("full_width_digits") << u"\uFF11.\uFF15"_qs << false;
}

void TestUpdateManifest::versionStated()
{
    QFETCH(QString, version);
    QTEST(UpdateManifest::statesVersion(version), "stated");
}

void TestUpdateManifest::versionComparison_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bug");
    QTest::addColumn<bool>("current");

    // The running version is 1.4.0 here. A row is current only when the first three dot-separated
    // fields equal major, minor and bug. An older version is not current any more than a newer one
    // is, as lower_bug_fix and lower_major show.
    QTest::addRow("same") << "1.4.0" << 1 << 4 << 0 << true;
    // A missing field counts as 0, so "1.4" is read as 1.4.0 and matches.
    QTest::addRow("missing_third_field") << "1.4" << 1 << 4 << 0 << true;
    // Fields are compared as numbers and not as text, so "04" equals 4 and "00" equals 0.
    QTest::addRow("leading_zero") << "1.04.0" << 1 << 4 << 0 << true;
    QTest::addRow("trailing_zero_digits") << "1.4.00" << 1 << 4 << 0 << true;
    QTest::addRow("fourth_field_ignored") << "1.4.0.9" << 1 << 4 << 0 << true;
    // The rows expect only a field's leading digits to count, so " beta" or "-rc1" after the last
    // number drops away. Line breaks and spaces around the whole text do not stop 1.4.0 from being
    // read either.
    QTest::addRow("word_after_number") << "1.4.0 beta" << 1 << 4 << 0 << true;
    QTest::addRow("suffix_after_number") << "1.4.0-rc1" << 1 << 4 << 0 << true;
    QTest::addRow("surrounding_line_breaks") << "\n  1.4.0\n" << 1 << 4 << 0 << true;

    QTest::addRow("lower_bug_fix") << "1.3.9" << 1 << 4 << 0 << false;
    QTest::addRow("higher_minor") << "1.5.0" << 1 << 4 << 0 << false;
    QTest::addRow("higher_bug_fix") << "1.4.1" << 1 << 4 << 0 << false;
    QTest::addRow("higher_major") << "2.4.0" << 1 << 4 << 0 << false;
    QTest::addRow("lower_major") << "0.4.0" << 1 << 4 << 0 << false;
    // "1" is read as 1.0.0, which differs from 1.4.0 in the minor field, so it is not current.
    QTest::addRow("only_major") << "1" << 1 << 4 << 0 << false;
    // An empty field between two dots reads as 0, so "1..4" is 1.0.4 and is current against a
    // running 1.0.4.
    QTest::addRow("empty_fields_count_as_zero") << "1..4" << 1 << 0 << 4 << true;
    QTest::addRow("empty_is_zero") << "" << 1 << 4 << 0 << false;
    // Empty text reads as 0.0.0. It is current against a running 0.0.0 and not against 1.4.0, so
    // isCurrent alone cannot tell "no version" from version zero. statesVersion is what draws that
    // line.
    QTest::addRow("empty_equals_zero_version") << "" << 0 << 0 << 0 << true;
    // A leading letter or sign leaves no leading digits, so "v1" and "-1" both read as major 0,
    // which is not 1.
    QTest::addRow("prefix_makes_zero") << "v1.4.0" << 1 << 4 << 0 << false;
    QTest::addRow("not_a_number_is_zero") << "1.x.0" << 1 << 0 << 0 << true;
    QTest::addRow("sign_is_not_a_number") << "-1.4.0" << 1 << 4 << 0 << false;
    // Fields holding the largest int, 2147483647, still compare equal, so reading a field reaches
    // INT_MAX without wrapping.
    QTest::addRow("largest_running_version")
        << "2147483647.2147483647.2147483647" << 2147483647 << 2147483647 << 2147483647 << true;
    // A field of 400 nines is far past int range. The row expects it not to equal a running major
    // of 0, so an overlong field is not read as 0.
    QTest::addRow("overlong_field_is_not_zero") << QString(400, u'9') + ".4.0" << 0 << 4 << 0 << false;
}

void TestUpdateManifest::versionComparison()
{
    QFETCH(QString, version);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bug);
    QTEST(UpdateManifest::isCurrent(version, major, minor, bug), "current");
}

void TestUpdateManifest::readReply_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("free");
    QTest::addColumn<bool>("current");

    // A whole manifest: the version and description come back as written, Yes makes it free, and
    // 1.5.0 is not current against the running 1.4.0.
    QTest::addRow("free_offer")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TaveloUpdate>\n  <CurrentVersion>1.5.0</CurrentVersion>\n"
           "  <Description>New words.</Description>\n  <Free>Yes</Free>\n</TaveloUpdate>\n"
        << "1.5.0"
        << "New words." << true << false;
    // The elements may come in any order, because each one is looked up on its own.
    QTest::addRow("any_order_current_paid")
        << "<Free>No</Free><Description>Same as yours.</Description><CurrentVersion>1.4</CurrentVersion>"
        << "1.4"
        << "Same as yours." << false << true;
    QTest::addRow("empty_free_is_paid")
        << "<CurrentVersion>1.3.9</CurrentVersion><Description></Description><Free></Free>"
        << "1.3.9"
        << "" << false << false;
    // " Yes " is not the exact Yes, so the offer is paid. The missing Description reads as empty.
    QTest::addRow("spaced_free_is_paid") << "<CurrentVersion>1.5.0</CurrentVersion><Free> Yes </Free>"
                                         << "1.5.0"
                                         << "" << false << false;
    // A page with none of the three elements gives an empty version and description and is not
    // free. Its empty version reads as 0.0.0, which is not current against 1.4.0.
    QTest::addRow("error_page_without_elements")
        << "<html><head><title>404 Not Found</title></head><body>Not Found</body></html>"
        << ""
        << "" << false << false;
    // Every value is searched for in the whole body, so a description that mentions a tag can shadow it.
    QTest::addRow("each_value_searched_from_the_start")
        << "<Description>See <CurrentVersion>9</CurrentVersion>.</Description><CurrentVersion>1.4.0</CurrentVersion>"
           "<Free>Yes</Free>"
        << "9"
        << "See <CurrentVersion>9</CurrentVersion>." << true << false;
}

void TestUpdateManifest::readReply()
{
    QFETCH(QString, body);
    // Each row's current column is judged against the running version 1.4.0 passed in here.
    const UpdateManifest::Manifest manifest = UpdateManifest::read(body, 1, 4, 0);
    QTEST(manifest.version, "version");
    QTEST(manifest.description, "description");
    QTEST(manifest.free, "free");
    QTEST(manifest.current, "current");
}

void TestUpdateManifest::shortened_data()
{
    // Most rows cut to 20 characters on 3 lines, so that the texts stay readable.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("maxLength");
    QTest::addColumn<qsizetype>("maxLines");
    QTest::addColumn<QString>("shown");

    // Text within both limits comes back unchanged. A text of exactly 20 characters still fits,
    // because no ellipsis is needed then.
    QTest::addRow("short_text_unchanged") << "Plus de mots." << qsizetype(20) << qsizetype(3) << "Plus de mots.";
    QTest::addRow("exactly_the_length_unchanged")
        << "Plus de mots pour to" << qsizetype(20) << qsizetype(3) << "Plus de mots pour to";
    QTest::addRow("empty_unchanged") << "" << qsizetype(20) << qsizetype(3) << "";
    // The text is 22 characters and one of the 20 is kept for the ellipsis, so 19 remain. Those 19
    // end inside "tous", so that word is dropped whole with the space before it, leaving "Plus de
    // mots pour…", 18 characters.
    QTest::addRow("one_too_many_drops_the_word_cut_into")
        << "Plus de mots pour tous" << qsizetype(20) << qsizetype(3) << u"Plus de mots pour…"_qs;
    // "Plus de mots, enfin" is exactly 19 characters, the room left beside the ellipsis, so
    // "enfin" ends where the room does and is kept.
    QTest::addRow("word_that_ends_where_the_room_does_is_kept")
        << "Plus de mots, enfin oui" << qsizetype(20) << qsizetype(3) << u"Plus de mots, enfin…"_qs;
    // "Plus de mots," is 13 characters, and six spaces fill the room to 19. The spaces are
    // dropped, so the ellipsis follows the comma straight away.
    QTest::addRow("spaces_before_the_cut_are_dropped")
        << "Plus de mots,      oui encore" << qsizetype(20) << qsizetype(3) << u"Plus de mots,…"_qs;
    // Here the word that runs past the room is cut between characters instead of being dropped:
    // "Bonjour " is 8 characters, and 11 x's bring it to 19 before the ellipsis.
    QTest::addRow("long_word_is_cut_between_characters")
        << "Bonjour " + QString(30, u'x') << qsizetype(20) << qsizetype(3) << u"Bonjour xxxxxxxxxxx…"_qs;
    // A single word of 30 characters is cut to 19 x's plus the ellipsis, 20 in all.
    QTest::addRow("one_word_alone_is_cut_between_characters")
        << QString(30, u'x') << qsizetype(20) << qsizetype(3) << QString(19, u'x') + u'…';
    // Lengths count UTF-16 units and each emoji takes two. "Fêtes " is 6, and six emoji make 6 +
    // 12 = 18. A seventh would need 20, past the 19 left, so it is left out whole and not split
    // into half a pair.
    QTest::addRow("character_outside_the_basic_plane_is_not_split")
        << u"Fêtes 🎉🎉🎉🎉🎉🎉🎉🎉🎉"_qs << qsizetype(20) << qsizetype(3) << u"Fêtes 🎉🎉🎉🎉🎉🎉…"_qs;
    // "Ahh " is 4, and each e with its combining acute is 2. Seven of them make 4 + 14 = 18. An
    // eighth would reach 20, and the accent is never parted from its e.
    QTest::addRow("accent_stays_with_its_letter") << u"Ahh "_qs + u"e\u0301"_qs.repeated(10) << qsizetype(20)
                                                  << qsizetype(3) << u"Ahh "_qs + u"e\u0301"_qs.repeated(7) + u'…';
    // Only the first three lines are kept. The ellipsis takes the place of the break that began
    // the fourth line.
    QTest::addRow("lines_past_the_last_are_dropped")
        << "Un\nDeux\nTrois\nQuatre" << qsizetype(20) << qsizetype(3) << u"Un\nDeux\nTrois…"_qs;
    // A \r\n pair ends one line and not two, so this text is three lines and comes back unchanged.
    QTest::addRow("carriage_return_and_line_feed_end_one_line")
        << "Un\r\nDeux\r\nTrois" << qsizetype(20) << qsizetype(3) << "Un\r\nDeux\r\nTrois";
    // A line separator, a lone \r and a paragraph separator each end a line just as \n does.
    QTest::addRow("every_kind_of_line_break_counts")
        << u"Un\u2028Deux\rTrois\u2029Quatre"_qs << qsizetype(20) << qsizetype(3) << u"Un\u2028Deux\rTrois…"_qs;
    // The first three lines are all empty, and with nothing but breaks in them only the ellipsis
    // remains.
    QTest::addRow("empty_lines_count_too") << "\n\n\n\nfin" << qsizetype(20) << qsizetype(3) << u"…"_qs;
    // Both limits apply. The first line alone is 25 characters, so it is cut at a word to "Un deux
    // trois" before the line limit comes into play.
    QTest::addRow("too_long_and_too_many_lines")
        << "Un deux trois quatre cinq\nsix\nsept\nhuit" << qsizetype(20) << qsizetype(3) << u"Un deux trois…"_qs;

    const QString sentence = QStringLiteral("Plus de mots et des phrases entières pour les voyageurs. ");
    // With the window's own limits, the 4000-character text comes back as five whole sentences of
    // 57 characters, 285 in all, then "Plus de mots" and the ellipsis.
    QTest::addRow("description_of_4000_characters")
        << sentence.repeated(70).left(4000) << UpdateManifest::descriptionShownLength
        << UpdateManifest::descriptionShownLines << sentence.repeated(5) + u"Plus de mots…"_qs;
    // Nine lines and "Fin." make ten short lines, which the row expects to fit within
    // descriptionShownLines unchanged.
    QTest::addRow("description_of_ten_lines_unchanged")
        << QStringLiteral("Une ligne.\n").repeated(9) + "Fin." << UpdateManifest::descriptionShownLength
        << UpdateManifest::descriptionShownLines << QStringLiteral("Une ligne.\n").repeated(9) + "Fin.";
    QTest::addRow("version_on_its_own_line_unchanged")
        << "\n  1.5.0\n"
        << UpdateManifest::versionShownLength << UpdateManifest::versionShownLines << "\n  1.5.0\n";
}

void TestUpdateManifest::shortened()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, maxLength);
    QFETCH(qsizetype, maxLines);
    const QString shown = UpdateManifest::shortened(text, maxLength, maxLines);
    QTEST(shown, "shown");
    // Whatever the row, the result, ellipsis included, must never be longer than maxLength.
    QVERIFY(shown.size() <= maxLength);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is all that these string
// functions need.
QTEST_GUILESS_MAIN(TestUpdateManifest)
#include "test_updatemanifest.moc"
