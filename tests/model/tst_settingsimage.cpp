/*
 * Tests the helpers that move amble fields between a fixed-size settings image and the text the
 * window shows. fieldText turns stored bytes into shown text, writing control bytes as tokens such
 * as {CR}, and replaceKeyTokens turns those tokens back into control characters. checkAmbleText
 * and getAmbleCodes check text and copy it into an AmbleCodeBuffer from index 1. ambleCheck
 * combines both with a length limit of 3 or 6 and a Set or Save form, and storeAmbleField copies
 * the accepted entries into the image. The file ends with bit flags in image bytes and the parsing
 * of volume text.
 */
#include "model/SettingsImage.h"

#include <QtTest>

#include <array>

// Registers AmbleCheckForm so it can be a QTest data column in ambleCheck_data.
Q_DECLARE_METATYPE(AmbleCheckForm)

static QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// The two length messages differ only in the limit they quote; ambleCheck's limit argument, 3 or
// 6, selects between them, and they are compared exactly, including the \r before "Please".
static const QString LongMessage3 = QStringLiteral("Wrong input! \rPlease enter no more than 3 digits or letters!");
static const QString LongMessage6 = QStringLiteral("Wrong input! \rPlease enter no more than 6 digits or letters!");
// Given for refused characters, including tokens that Save leaves as typed and tokens that Set
// turns into refused control characters.
static const QString FormatMessage =
    QStringLiteral("Wrong format input! \rPlease enter digit(0-9), or letters(a,b...y,z).");

class TestSettingsImage : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a field's bytes as stored in the image with the text the window shows for
    // them.
    void fieldText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("eight letters of a track field") << hex("4142434445464748") << "ABCDEFGH";
        QTest::newRow("carriage return then a letter") << hex("0D4100") << "{CR}A";
        QTest::newRow("escape, lower case, digit") << hex("1B6131") << "{ESC}a1";
        // The shown text stops at the first 0 byte, so the 42 after it is not shown.
        QTest::newRow("nothing shown behind a 0 byte") << hex("410042") << "A";
        // A 0 in the first place empties the field whatever follows it.
        QTest::newRow("leading 0 byte: empty") << hex("0041424344454647") << "";
        QTest::newRow("any other code as its character") << hex("3C3E") << "<>";
    }
    void fieldText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // fieldText takes unsigned bytes, so the QByteArray's char data is viewed through a span
        // of the same storage.
        const auto *data = reinterpret_cast<const quint8 *>(bytes.constData());
        QCOMPARE(::fieldText(std::span<const quint8>(data, bytes.size())), text);
    }

    void shownWidth()
    {
        QCOMPARE(shownFieldWidth(3), 3);
        // A 6-byte track field is shown 8 wide; this matches the eight-letter read-back row in
        // ambleCheck_data and the 7th and 8th image bytes that storeField leaves alone.
        QCOMPARE(shownFieldWidth(6), 8);
    }

    // Only the upper-case tokens BS, TAB, CR and ESC are replaced, each by its one control
    // character.
    void replaceKeyTokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("CR") << "{CR}" << "\r";
        QTest::newRow("all four") << "{BS}{TAB}{CR}{ESC}" << "\x08\x09\r\x1b";
        QTest::newRow("inside a text") << "a{CR}b{ESC}" << "a\rb\x1b";
        QTest::newRow("lower case stays") << "{cr}{Esc}" << "{cr}{Esc}";
        // Without its closing brace the token is kept as typed.
        QTest::newRow("broken token stays") << "{CR" << "{CR";
    }
    void replaceKeyTokens()
    {
        QFETCH(QString, text);
        QFETCH(QString, replaced);
        // The :: prefix calls the free function rather than this slot of the same name.
        QCOMPARE(::replaceKeyTokens(text), replaced);
    }

    void checkAmbleText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("digits and both cases") << "09AZaz" << true;
        QTest::newRow("angle brackets, CR, ESC") << "<>\r\x1b" << true;
        // Empty text is refused here, yet ambleCheck accepts an empty field (the "" rows below),
        // so the two do not treat empty text alike.
        QTest::newRow("empty") << "" << false;
        // A brace is refused, so token text only passes after replaceKeyTokens has run on it.
        QTest::newRow("brace") << "{CR}" << false;
        QTest::newRow("blank") << "A B" << false;
        QTest::newRow("tab") << "\t" << false;
        QTest::newRow("backspace") << "\x08" << false;
        QTest::newRow("letter outside ASCII") << QString::fromLatin1("\xe9") << false;
        // U+0141 has the low byte 0x41, an allowed letter; it is still refused, so the check looks
        // at the whole character and not at a narrowed byte.
        QTest::newRow("wide character with an allowed low byte") << QString(QChar(0x0141)) << false;
    }
    void checkAmbleText()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QCOMPARE(::checkAmbleText(text), allowed);
    }

    // Filling with 99 makes any entry the call leaves unset show up in the comparison.
    void getAmbleCodes()
    {
        AmbleCodeBuffer codes;
        codes.fill(99);
        QVERIFY(::getAmbleCodes(QStringLiteral("ab1"), codes));
        // "ab1" lands at indexes 1 to 3, entry 0 stays 0 and the rest are zeroed, so the buffer is
        // 1-based and cleared before the copy.
        QCOMPARE(codes, (AmbleCodeBuffer{0, 0x61, 0x62, 0x31, 0, 0, 0, 0, 0}));

        codes.fill(99);
        QVERIFY(::getAmbleCodes(QString(), codes));
        QCOMPARE(codes, AmbleCodeBuffer{});

        codes.fill(99);
        // On refusal the buffer is zeroed, not left holding the 99s or a partial copy.
        QVERIFY(!::getAmbleCodes(QStringLiteral("a-b"), codes));
        QCOMPARE(codes, AmbleCodeBuffer{});

        // More than the buffer holds is refused rather than written past it.
        QVERIFY(!::getAmbleCodes(QStringLiteral("ABCDEFGHI"), codes));
        QCOMPARE(codes, AmbleCodeBuffer{});
    }

    // A limit of 3 marks a general field and 6 a track field; Set replaces tokens before checking,
    // while Save checks the text as typed.
    void ambleCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<AmbleCheckForm>("form");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QByteArray>("bytes");  // entries 1..limit when accepted

        const auto Set = AmbleCheckForm::Set, Save = AmbleCheckForm::Save;
        // Eight letters, which a track field can show when read back, still exceed the 6 bytes it
        // stores.
        QTest::newRow("eight letters read back, saved") << "ABCDEFGH" << 6 << Save << LongMessage6 << QByteArray();
        QTest::newRow("seven letters set") << "ABCDEFG" << 6 << Set << LongMessage6 << QByteArray();
        QTest::newRow("four letters in a 3-byte field") << "ABCD" << 3 << Save << LongMessage3 << QByteArray();
        QTest::newRow("six letters fill a track field") << "ABCDEF" << 6 << Save << "" << hex("414243444546");
        QTest::newRow("{CR}A set") << "{CR}A" << 3 << Set << "" << hex("0D4100");
        // Save keeps "{CR}" literally, so its braces reach the character check and give the format
        // message, where Set accepts the same text.
        QTest::newRow("{CR}A saved: typed token") << "{CR}A" << 3 << Save << FormatMessage << QByteArray();
        QTest::newRow("{CR} saved in a track field") << "{CR}" << 6 << Save << FormatMessage << QByteArray();
        QTest::newRow("{CR} saved in a 3-byte field") << "{CR}" << 3 << Save << FormatMessage << QByteArray();
        QTest::newRow("typed letters kept as typed") << "ab1" << 3 << Save << "" << hex("616231");
        // Empty text is accepted and stored as zeros up to the limit.
        QTest::newRow("empty 3-byte field") << "" << 3 << Save << "" << hex("000000");
        QTest::newRow("empty track field") << "" << 6 << Set << "" << hex("000000000000");
        // Set turns "{TAB}" into a tab, which checkAmbleText refuses.
        QTest::newRow("{TAB} set becomes a tab") << "{TAB}" << 3 << Set << FormatMessage << QByteArray();
        QTest::newRow("{BS} set becomes a backspace") << "{BS}" << 6 << Set << FormatMessage << QByteArray();
        QTest::newRow("{cr} set stays four characters") << "{cr}" << 6 << Set << FormatMessage << QByteArray();
        // Length is counted after replacement: seven typed characters become three bytes, which
        // fit a limit of 3.
        QTest::newRow("tokens make a long text fit") << "{ESC}<>" << 3 << Set << "" << hex("1B3C3E");
        // Four CRs after replacement exceed 3, so the length message wins over the format check.
        QTest::newRow("four tokens too many") << "{CR}{CR}{CR}{CR}" << 3 << Set << LongMessage3 << QByteArray();
        QTest::newRow("blank") << "A B" << 6 << Set << FormatMessage << QByteArray();
    }
    // The 99 fill lets the accepted case check exactly bytes 1 to limit and the refused case prove
    // that the buffer was zeroed.
    void ambleCheck()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(AmbleCheckForm, form);
        QFETCH(QString, message);
        QFETCH(QByteArray, bytes);

        AmbleCodeBuffer codes;
        codes.fill(99);
        const AmbleCheckResult r = ::ambleCheck(text, limit, form, codes);
        QCOMPARE(r.ok, message.isEmpty());
        QCOMPARE(r.text, message);
        // Format refusals come with a stop icon and their own title; length refusals have a
        // different title and no stop icon.
        if (message == FormatMessage) {
            QCOMPARE(r.title, QStringLiteral("Warmming"));
            QVERIFY(r.stopIcon);
        } else if (!message.isEmpty()) {
            QCOMPARE(r.title, QStringLiteral("Warnning"));
            QVERIFY(!r.stopIcon);
        }
        if (r.ok) {
            QByteArray got;
            // The loop starts at 1 because entry 0 is not part of the field (see getAmbleCodes).
            for (int i = 1; i <= limit; ++i)
                got.append(char(codes[i]));
            // Compared as hex so that a mismatch prints readable bytes.
            QCOMPARE(got.toHex(), bytes.toHex());
        } else {
            QCOMPARE(codes, AmbleCodeBuffer{});
        }
    }

    void storeField()
    {
        std::array<quint8, 128> image;
        // The 0xEE fill shows any byte written outside the field.
        image.fill(0xEE);
        AmbleCodeBuffer codes;
        QVERIFY(::ambleCheck(QStringLiteral("{CR}A"), 3, AmbleCheckForm::Set, codes).ok);
        // Offset 50 with limit 3 puts entries 1 to 3 at image[50] to image[52]; image[49] and
        // image[53] must stay 0xEE.
        storeAmbleField(image, 50, 3, codes);
        QCOMPARE(image[49], quint8(0xEE));
        QCOMPARE(image[50], quint8(0x0D));
        QCOMPARE(image[51], quint8(0x41));
        QCOMPARE(image[52], quint8(0x00));
        QCOMPARE(image[53], quint8(0xEE));

        // A track field writes 6 bytes; its 7th and 8th stay as they were.
        QVERIFY(::ambleCheck(QStringLiteral("XY"), 6, AmbleCheckForm::Save, codes).ok);
        // Offset 79 with limit 6 writes image[79] to image[84], zeros after "XY", and leaves
        // image[85] and image[86] untouched.
        storeAmbleField(image, 79, 6, codes);
        QCOMPARE(image[79], quint8('X'));
        QCOMPARE(image[80], quint8('Y'));
        for (int i = 81; i <= 84; ++i)
            QCOMPARE(image[i], quint8(0));
        QCOMPARE(image[85], quint8(0xEE));
        QCOMPARE(image[86], quint8(0xEE));
    }

    // bit counts from 0: 0x1F with bit 0 cleared gives 0x1E, and 0x18 with bit 2 set gives 0x1C.
    void flags_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("after");
        QTest::newRow("track 1 off from 1F") << 0x1F << 0 << false << 0x1E;
        QTest::newRow("track 3 on from 18") << 0x18 << 2 << true << 0x1C;
        // Setting a bit that is already set leaves the byte as it was.
        QTest::newRow("already on") << 0x84 << 7 << true << 0x84;
        QTest::newRow("high bit off") << 0x84 << 7 << false << 0x04;
    }
    void flags()
    {
        QFETCH(int, before);
        QFETCH(int, bit);
        QFETCH(bool, on);
        QFETCH(int, after);
        QCOMPARE(int(withImageFlag(quint8(before), bit, on)), after);
        // Reads the same bit back from the result, so the getter and the setter agree on bit
        // numbering.
        QCOMPARE(imageFlag(quint8(after), bit), on);
    }

    // Reads the number at the start, after any leading blanks, and ignores text after it; with no
    // number the result is 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "200" << 200.0;
        QTest::newRow("fraction") << "64.9" << 64.9;
        QTest::newRow("blanks first") << "  12" << 12.0;
        QTest::newRow("letters after") << "12abc" << 12.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("point first") << ".5" << 0.5;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(::leadingNumber(text), value);
    }

    // volumeToSend rounds half to even while volumeToStore cuts the fraction; both refuse values
    // over 128, negatives, and text that is not wholly a number.
    void volumes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sent");    // -1: refused
        QTest::addColumn<int>("stored");  // -1: refused
        QTest::newRow("whole") << "90" << 90 << 90;
        // 64.9 rounds to 65 for sending and is cut to 64 for storing.
        QTest::newRow("fraction rounds up when sent, is cut when kept") << "64.9" << 65 << 64;
        QTest::newRow("half to even, down") << "64.5" << 64 << 64;
        QTest::newRow("half to even, up") << "65.5" << 66 << 65;
        QTest::newRow("zero") << "0" << 0 << 0;
        QTest::newRow("blanks around") << " 12 " << 12 << 12;
        QTest::newRow("largest volume") << "128" << 128 << 128;
        QTest::newRow("half to even stays at 128") << "128.5" << 128 << 128;
        // 128.6 rounds to 129 and is refused for sending, yet is cut to 128 and accepted for
        // storing.
        QTest::newRow("rounds past 128") << "128.6" << -1 << 128;
        QTest::newRow("past 128") << "129" << -1 << -1;
        QTest::newRow("largest byte is past 128") << "255" << -1 << -1;
        QTest::newRow("past a byte") << "256" << -1 << -1;
        QTest::newRow("negative") << "-1" << -1 << -1;
        QTest::newRow("no number") << "abc" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
        // Unlike leadingNumber, which reads 12 here, trailing letters refuse the whole text.
        QTest::newRow("number then letters") << "12abc" << -1 << -1;
    }
    void volumes()
    {
        QFETCH(QString, text);
        QFETCH(int, sent);
        QFETCH(int, stored);
        // An empty optional means refused; it is mapped to -1 to match the columns.
        const std::optional<quint8> s = volumeToSend(text), k = volumeToStore(text);
        QCOMPARE(s ? int(*s) : -1, sent);
        QCOMPARE(k ? int(*k) : -1, stored);
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestSettingsImage)
#include "tst_settingsimage.moc"
