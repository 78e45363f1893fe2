// What the card reader types for a test card: a table of settings against the
// keys typed and the notes of what is left out.

#include "model/SettingsImage.h"
#include "model/SwipePreview.h"

#include <QtTest>

namespace {

// The test cards' tracks as the stripes hold them.
const QString T1 = QStringLiteral("%B4000001234567899^TESTCARD/ALPHA^2812101000000000000?");
// T1 to T3 are card 0's tracks, B1 and B2 are card 1's, and C2 is card 2's track 2;
// testCardsInStandardFormats ties these constants to testCards().
const QString T2 = QStringLiteral(";4000001234567899=28121010000000000?");
const QString T3 = QStringLiteral(";014000001234567899=724978100000000000030300000000000000=?");
const QString B1 = QStringLiteral("%B5413330000000019^TESTCARD/BRAVO^2512201000000000000?");
const QString B2 = QStringLiteral(";5413330000000019=25122010000000000?");
const QString C2 = QStringLiteral(";6011000000000004=27091010000000000?");

// Drops the first and last character, the start and end sentinels, which gives what is typed when
// sentinels are off.
QString inner(const QString &track) { return track.mid(1, track.size() - 2); }

// Luhn check: from the rightmost digit, every second digit is doubled, with 9 taken off when the
// double exceeds 9, and the number passes when the sum is a multiple of 10; "18" gives 8 + 2 = 10
// and passes.
bool luhn(const QString &number)
{
    int sum = 0;
    for (qsizetype i = 0; i < number.size(); ++i) {
        int d = number[number.size() - 1 - i].digitValue();
        if (i % 2 == 1)
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
    }
    return sum % 10 == 0;
}

using Notes = QList<QString>;  // "refused:<field>", "missing:<track>", "nothing", "off"

// Turns notes into the short names used in preview_data so that rows compare plain string lists; a
// refused field is named by AmbleFields[field].name.
Notes noteNames(const std::vector<SwipeNote> &notes)
{
    Notes names;
    for (const SwipeNote &n : notes) {
        switch (n.kind) {
        case SwipeNote::Kind::FieldRefused:
            names << QStringLiteral("refused:%1").arg(QLatin1String(AmbleFields[n.field].name));
            break;
        case SwipeNote::Kind::TrackMissing:
            names << QStringLiteral("missing:%1").arg(n.track);
            break;
        case SwipeNote::Kind::NothingToType:
            names << QStringLiteral("nothing");
            break;
        case SwipeNote::Kind::TracksOff:
            names << QStringLiteral("off");
            break;
        }
    }
    return names;
}

}  // namespace

class TestSwipePreview : public QObject {
    Q_OBJECT

private slots:
    // The cards are what the preview is tried on: their tracks must be in the
    // standard layouts, or the preview shows the technician nonsense.
    void testCardsInStandardFormats()
    {
        // The preview rows index cards 0 to 2, so exactly three are required.
        QCOMPARE(testCards().size(), size_t(3));
        int withGaps = 0;
        for (const TestCard &card : testCards()) {
            const QString t1 = QString::fromLatin1(card.tracks[0]), t2 = QString::fromLatin1(card.tracks[1]),
                          t3 = QString::fromLatin1(card.tracks[2]);
            // Counts cards lacking a track; at least one is needed for the missing-track rows of
            // preview_data.
            withGaps += t1.isEmpty() || t2.isEmpty() || t3.isEmpty() ? 1 : 0;
            QVERIFY(!t2.isEmpty());  // every card has the track a till reads
            // Track 2: ;PAN=YYMM service code, discretionary data? at most 40 characters.
            const QRegularExpressionMatch m2 =
                QRegularExpression(QStringLiteral("^;(\\d{12,19})=(\\d{4})(\\d{3})\\d*\\?$")).match(t2);
            // Track 2 holds a PAN of 12 to 19 digits, "=", a four-digit expiry and a three-digit
            // service code, and is at most 40 characters including its sentinels.
            QVERIFY2(m2.hasMatch() && t2.size() <= 40, card.name);
            // Luhn-checks the PAN captured from track 2.
            QVERIFY2(luhn(m2.captured(1)), card.name);
            if (!t1.isEmpty()) {
                // Track 1, format B: %B PAN ^ NAME ^ YYMM service code, discretionary data ? at most 79.
                const QRegularExpressionMatch m1 = QRegularExpression(
                    QStringLiteral("^%B(\\d{12,19})\\^([A-Z /.]{2,26})\\^(\\d{4})(\\d{3})[0-9A-Z ]*\\?$")).match(t1);
                QVERIFY2(m1.hasMatch() && t1.size() <= 79, card.name);
                // The PAN and the expiry must agree between track 1 and track 2.
                QCOMPARE(m1.captured(1), m2.captured(1));  // the same card on both tracks
                QCOMPARE(m1.captured(3), m2.captured(2));
            }
            if (!t3.isEmpty())
                QVERIFY2(QRegularExpression(QStringLiteral("^;\\d[0-9=]*\\?$")).match(t3).hasMatch() && t3.size() <= 107,
                         card.name);
        }
        QVERIFY(withGaps >= 1);
        // Pins the constants to the cards, so the expected text in preview_data stays tied to
        // testCards().
        QCOMPARE(QString::fromLatin1(testCards()[0].tracks[0]), T1);
        QCOMPARE(QString::fromLatin1(testCards()[1].tracks[1]), B2);
        QCOMPARE(QString::fromLatin1(testCards()[2].tracks[1]), C2);
    }

    // A field whose index is absent from held is to be sent and must pass Set's checks; held
    // fields are typed as they stand.
    void preview_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("tracks");  // the enabled tracks
        QTest::addColumn<bool>("sentinels");
        QTest::addColumn<QStringList>("fields");  // pre, post, t1 pre, t1 post, t2 pre, t2 post, t3 pre, t3 post
        QTest::addColumn<QString>("held");  // the fields (0..7) the keyboard holds; the others are to be sent
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Notes>("notes");
        // Eight null strings: no field has any text.
        const QStringList none(8);
        // An empty held string means every field is to be sent.
        const QString sent;

        QTest::newRow("all tracks, sentinels, no fields") << 0 << "123" << true << none << sent << T1 + T2 + T3 << Notes{};
        QTest::newRow("sentinels off") << 0 << "123" << false << none << sent << inner(T1) + inner(T2) + inner(T3) << Notes{};
        // Traced order: the general preamble, then for each enabled track its preamble, data and
        // postamble, and the general postamble last; track 2's empty preamble adds nothing.
        QTest::newRow("general and track fields around their data")
            << 0 << "123" << true
            << QStringList{"{ESC}", "{CR}", "T1", "{CR}", "", "x{CR}", "<3>", "{ESC}{CR}"} << sent
            << "{ESC}" + QStringLiteral("T1") + T1 + "{CR}" + T2 + "x{CR}" + "<3>" + T3 + "{ESC}{CR}" + "{CR}"
            << Notes{};
        // "{CR}{CR}ABCD" is 12 characters as typed but 6 after replacement, exactly a track
        // field's limit; the typed text keeps the tokens as written, and "ab1" keeps its lower
        // case.
        QTest::newRow("a field full to its length, lower case kept")
            << 0 << "2" << false << QStringList{"ab1", "", "", "", "{CR}{CR}ABCD", "", "", ""} << sent
            << "ab1{CR}{CR}ABCD" + inner(T2) << Notes{};
        // Track 2 is disabled, so its "C" and "D" go with it.
        QTest::newRow("a disabled track types nothing, its fields neither")
            << 0 << "13" << true << QStringList{"", "", "A", "B", "C", "D", "E", "F"} << sent << "A" + T1 + "BE" + T3 + "F"
            << Notes{};
        // Card 1 has no track 3: its "e" and "f" are dropped and one missing note says so.
        QTest::newRow("a track the card lacks: its fields left out and said so")
            << 1 << "123" << true << QStringList{"P", "Q", "a", "b", "c", "d", "e", "f"} << sent
            << "Pa" + B1 + "bc" + B2 + "dQ" << Notes{"missing:3"};
        // Card 2 has only track 2, which is disabled here, so both enabled tracks are missing,
        // nothing is typed, and the general P and Q are left out too.
        QTest::newRow("no enabled track on the card")
            << 2 << "13" << true << QStringList{"P", "Q", "", "", "", "", "", ""} << sent << QString()
            << Notes{"missing:1", "missing:3", "nothing"};
        // With no track enabled only "off" is noted, with no missing or nothing notes.
        QTest::newRow("every track off: said so") << 0 << "" << true << QStringList{"P", "Q", "", "", "", "", "", ""}
                                                  << sent << QString() << Notes{"off"};
        // The refusals match the ambleCheck rows: "{cr}" has braces, "ABCD" is over 3, "ABCDEFGH"
        // is over 6, "{TAB}" becomes a tab, and "a b" has a blank; track fields are noted before
        // the general ones.
        QTest::newRow("fields Set would refuse are left out")
            << 0 << "12" << true << QStringList{"{cr}", "ABCD", "ABCDEFGH", "{TAB}", "a b", "", "", ""} << sent
            << T1 + T2 << Notes{"refused:track 1 preamble", "refused:track 1 postamble", "refused:track 2 preamble",
                                "refused:preamble", "refused:postamble"};
        // "{BS}" would be refused, but track 2 is off, so its field gives no note.
        QTest::newRow("a refused field of a disabled track is not told")
            << 0 << "1" << true << QStringList{"", "", "", "", "{BS}", "", "", ""} << sent << T1 << Notes{};
        // What the keyboard holds it types: nothing about sending it keeps it out.
        QTest::newRow("held fields typed as held, beyond what Set takes")
            << 0 << "1" << true << QStringList{"{CR}", "", "ABCDEFGH", "A-B", "", "", "", ""} << "0123"
            << "{CR}ABCDEFGH" + T1 + "A-B" << Notes{};
        // Held field 2, "A-B", is typed though Set refuses "-", while field 3, "x y", is to be
        // sent and is refused.
        QTest::newRow("held and to be sent side by side")
            << 0 << "12" << false << QStringList{"", "", "A-B", "x y", "<1>", "", "", ""} << "2"
            << "A-B" + inner(T1) + "<1>" + inner(T2) << Notes{"refused:track 1 postamble"};
    }
    void preview()
    {
        QFETCH(int, card);
        QFETCH(QString, tracks);
        QFETCH(bool, sentinels);
        QFETCH(QStringList, fields);
        QFETCH(QString, held);
        QFETCH(QString, typed);
        QFETCH(Notes, notes);
        SwipeSettings s;
        s.sendSentinels = sentinels;
        // Field i is to be sent unless its digit appears in held.
        auto field = [&](int i) { return SwipeSettings::Field{fields[i], !held.contains(QChar(u'0' + i))}; };
        s.preamble = field(0);
        s.postamble = field(1);
        for (int t = 0; t < 3; ++t) {
            // Track t is enabled when its 1-based digit appears in the tracks string.
            s.tracks[t].enabled = tracks.contains(QChar(u'1' + t));
            s.tracks[t].preamble = field(2 + 2 * t);
            s.tracks[t].postamble = field(3 + 2 * t);
        }
        const SwipePreview p = previewSwipe(s, testCards()[card]);
        QCOMPARE(p.typed, typed);
        QCOMPARE(noteNames(p.notes), notes);
    }

    // The simulated reader types from its own settings block, read as the
    // window shows it.
    void settingsFromImage()
    {
        // Zero-filled, so only the bytes set below carry any setting.
        std::array<quint8, 128> image{};
        // 0x0A sets bits 1 and 3; with bit 0 for track 1 and bit 2 for track 3 as in
        // tst_settingsimage, bit 1 enables track 2 alone, and sendSentinels reads true below.
        image[49] = 0x0A;  // Track2 Enable, MSR SEND SS/ES
        // The general preamble starts at 50, as in storeField, and its 0x0D is read back as the
        // {CR} token.
        image[50] = 0x0D;
        image[51] = 'A';
        const char t1pre[] = "ABCDEFGH";  // eight bytes: more than Set takes
        // Eight bytes at 71 fill the track 1 preamble's full shown width.
        std::copy(t1pre, t1pre + 8, image.begin() + 71);
        image[111] = 0x1B;  // track 3 postamble
        const SwipeSettings s = swipeSettingsFromImage(image);
        using F = SwipeSettings::Field;
        // Fields read from an image are held, so their text is typed even where Set would refuse
        // it.
        QCOMPARE(s.preamble, (F{"{CR}A", false}));  // held, none to be sent
        QCOMPARE(s.postamble, F{});
        QCOMPARE(s.tracks[0].preamble, (F{"ABCDEFGH", false}));
        QCOMPARE(s.tracks[2].postamble, (F{"{ESC}", false}));
        QVERIFY(!s.tracks[0].enabled && s.tracks[1].enabled && !s.tracks[2].enabled);
        QVERIFY(s.sendSentinels);
        // Only track 2 is enabled, so the held track 1 and track 3 fields drop out with their
        // tracks, leaving the general preamble and then T2 with its sentinels.
        QCOMPARE(previewSwipe(s, testCards()[0]).typed, "{CR}A" + T2);
    }

    void notesNameTheSettings()
    {
        using K = SwipeNote::Kind;
        const QStringList texts =
            swipeNoteTexts({{K::FieldRefused, 3}, {K::TrackMissing, -1, 1}, {K::TrackMissing, -1, 3}, {K::NothingToType}});
        QCOMPARE(texts.size(), 4);
        // Field 3 is named "Track1 Postamble", matching its place in preview_data's field order.
        QCOMPARE(texts[0],
                 QStringLiteral("\"Track1 Postamble\" is left out: \"Msr Pre/Postamble Set\" would refuse its text."));
        // Two missing-track notes merge into one sentence naming both tracks, which is why four
        // notes still give four texts with this final one added.
        QVERIFY2(texts[1].startsWith(u"Tracks 1 and 3 are not on this card."), qPrintable(texts[1]));
        QVERIFY(texts[2].startsWith(u"No enabled track is on this card."));
        QVERIFY(texts[3].contains(u"\"MSR function\" and \"CA Driver ID\""));  // said under every preview
        // Even with no notes one text remains, the one said under every preview.
        QCOMPARE(swipeNoteTexts({}).size(), 1);
        QVERIFY(swipeNoteTexts({{K::TrackMissing, -1, 2}})[0].startsWith(u"Track 2 is not on this card."));
        QCOMPARE(swipeNoteTexts({{K::TracksOff}})[0],
                 QStringLiteral("Every track is off (\"Track1 Enable\", \"Track2 Enable\", \"Track3 Enable\"). "
                                "Whether the reader then types anything is not known."));
    }
};

QTEST_GUILESS_MAIN(TestSwipePreview)
#include "tst_swipepreview.moc"
