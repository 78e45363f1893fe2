/*
 * Checks the two udev rule files the package ships by parsing them as text and returning a sorted
 * list of faults, where an empty list means a pass. ruleProblems scans the access rule line by
 * line with regular expressions. applyRuleProblems splits the plug-in rule into key, operator and
 * value items, then replays add and change events for every keyboard identity through a small
 * evaluator. The rule and applyRules builders make well-formed lines. Each _data table appends one
 * faulty line to a known-good file, so every check is shown to report the listed message.
 */
#include "device/Link.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// What is wrong with a udev rule file for the VX63: each rule must name one
// of the four vendor/product pairs (both ids, lower-case hex), act on hidraw
// nodes and grant access through the uaccess tag; no rule may open a node to
// everyone; every pair must be covered.
static QStringList ruleProblems(const QByteArray &file)
{
    // Each id must be exactly four lower-case hex digits in quotes, so "076C" does not match; such
    // a line is reported as having no ids, not as a wrong pair.
    static const QRegularExpression vendor(QStringLiteral("ATTRS\\{idVendor\\}==\"([0-9a-f]{4})\""));
    static const QRegularExpression product(QStringLiteral("ATTRS\\{idProduct\\}==\"([0-9a-f]{4})\""));
    // Matches MODE="0666", MODE:="666" and blanks around the operator; a stricter mode such as
    // "0660" does not match.
    static const QRegularExpression everyone(QStringLiteral("MODE\\s*:?=\\s*\"0?666\""));
    // wanted holds "vvvv:pppp" strings. covered collects every pair seen, wanted or not, so the
    // set difference at the end names only the pairs with no rule.
    QSet<QString> wanted, covered;
    // Width 4, base 16 and fill '0' give the same lower-case, zero-padded form the regex captures;
    // for example, 0x76c becomes "076c".
    for (const KeyboardIdentity &id : KeyboardIdentities)
        wanted << QStringLiteral("%1:%2").arg(id.vendorId, 4, 16, QLatin1Char('0')).arg(id.productId, 4, 16, QLatin1Char('0'));

    QStringList problems;
    // Splitting on '\n' leaves a '\r' on CRLF lines and an empty string after the last line end;
    // trimmed() and the empty-line skip deal with both.
    const QStringList lines = QString::fromUtf8(file).split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        const auto v = vendor.match(line), p = product.match(line);
        // A line without both ids is reported once and skipped, so the later checks add no further
        // messages for it.
        if (!v.hasMatch() || !p.hasMatch()) {
            problems << where + QStringLiteral("no lower-case vendor and product id");
            continue;
        }
        // For example, captures "076c" and "0102" give "076c:0102", the same form the wanted set
        // is built in.
        const QString pair = v.captured(1) + u':' + p.captured(1);
        if (!wanted.contains(pair))
            problems << where + QStringLiteral("%1 is not a VX63").arg(pair);
        // A pair that is not wanted is still recorded; covering it does nothing, because only
        // wanted - covered is reported.
        covered << pair;
        // These are plain substring tests. The keys must therefore be written exactly, with no
        // blanks around == or +=.
        if (!line.contains(QLatin1String("SUBSYSTEM==\"hidraw\"")))
            problems << where + QStringLiteral("not limited to hidraw");
        if (!line.contains(QLatin1String("TAG+=\"uaccess\"")))
            problems << where + QStringLiteral("no uaccess tag");
        if (everyone.match(line).hasMatch())
            problems << where + QStringLiteral("opens the node to everyone");
    }
    for (const QString &pair : wanted - covered)
        problems << QStringLiteral("no rule for %1").arg(pair);
    // Sorting makes the output independent of QSet's iteration order.
    problems.sort();
    return problems;
}

// Builds one CRLF-free rule line. The default tail adds the uaccess tag; another tail replaces it,
// which is how the fault rows drop the tag or add a MODE.
static QByteArray rule(const char *vid, const char *pid, const char *tail = ", TAG+=\"uaccess\"")
{
    return QByteArray("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"") + vid + "\", ATTRS{idProduct}==\"" + pid +
           '"' + tail + '\n';
}

static QByteArray fourRules()
{
    return rule("1900", "2000") + rule("076c", "0102") + rule("076c", "0002") + rule("076c", "0001");
}

// The plug-in rule, run as udev would on each event that matters: a hidraw
// node of a keyboard identity gets the systemd tag on every event but
// "remove" (without it on a "change", systemd takes the node for gone) and
// wants the installed template unit on "add" alone; card readers and other
// subsystems are left alone. Only the keys the rule needs are understood.
static const QString ApplyUnit = QStringLiteral("vx63-apply@%k.service");

// Parses every non-comment line into items and reports any item that is unreadable, not a known
// matcher, a pattern, or a TAG or wants that is assigned rather than added to. It then replays
// events through the parsed rules and compares the outcome with what each identity should get.
static QStringList applyRuleProblems(const QByteArray &file)
{
    // One comma-separated part must be an upper-case key with an optional {attribute}, one of six
    // operators, and a quoted value with no quote inside, all of it alone in the part.
    static const QRegularExpression item(
        QStringLiteral("^\\s*([A-Z_]+(?:\\{[A-Za-z_]+\\})?)\\s*(==|!=|\\+=|:=|-=|=)\\s*\"([^\"]*)\"\\s*$"));
    struct Item {
        QString key, op, value;
    };
    QStringList problems;
    QList<QList<Item>> rules;
    const QStringList lines = QString::fromUtf8(file).split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        QList<Item> rule;
        for (const QString &part : line.split(u',')) {
            const auto m = item.match(part);
            if (!m.hasMatch()) {
                problems << where + QStringLiteral("cannot read \"%1\"").arg(part.trimmed());
                // An unreadable part is reported, but the rest of the line is still read, so one
                // bad item does not hide others.
                continue;
            }
            const Item i{m.captured(1), m.captured(2), m.captured(3)};
            const bool match = i.op == u"==" || i.op == u"!=";
            // TAG and ENV{SYSTEMD_WANTS} must use +=, so they add to what other rules give; "="
            // would replace them, as the "another unit's wants replaced" row shows.
            if (i.key == u"TAG" || i.key == u"ENV{SYSTEMD_WANTS}") {
                if (i.op != u"+=")
                    problems << where + QStringLiteral("%1 is set, not added to").arg(i.key);
            } else if (!QStringList{QStringLiteral("ACTION"), QStringLiteral("SUBSYSTEM"), QStringLiteral("ATTRS{idVendor}"),
                                    QStringLiteral("ATTRS{idProduct}")}.contains(i.key) || !match) {
                // Any other key must be ACTION, SUBSYSTEM or one of the two ATTRS ids, and must
                // match with == or !=. Keys such as RUN or KERNEL, or an assignment to a match
                // key, land here.
                problems << where + QStringLiteral("%1 is not expected").arg(i.key);
            } else if (i.value.contains(QRegularExpression(QStringLiteral("[*?\\[|]")))) {
                problems << where + QStringLiteral("%1 is a pattern").arg(i.key);
            }
            // Items are kept even after a problem, so the replay still runs on what was read and
            // can add event-level messages.
            rule << i;
        }
        rules << rule;
    }

    // What one event gives a device: its tags and the units it wants.
    const auto run = [&](const QString &action, const QString &subsystem, const QString &vendor, const QString &product) {
        QStringList tags, wants;
        for (const QList<Item> &rule : rules) {
            bool matches = true;
            for (const Item &i : rule) {
                // Only the four match keys get a real value; any other key compares against an
                // empty string. Items with += are skipped by the next test, so they never block a
                // match.
                const QString value = i.key == u"ACTION"      ? action
                                      : i.key == u"SUBSYSTEM" ? subsystem
                                      : i.key.endsWith(u"idVendor}") ? vendor
                                      : i.key.endsWith(u"idProduct}") ? product
                                                                      : QString();
                // A rule matches only if every == item equals and every != item differs; one
                // failed condition rules it out.
                if ((i.op == u"==" && value != i.value) || (i.op == u"!=" && value == i.value))
                    matches = false;
            }
            // Additions from every matching rule accumulate in file order, so two rules hitting
            // one device both contribute.
            for (const Item &i : rule) {
                if (matches && i.op == u"+=")
                    (i.key == u"TAG" ? tags : wants) << i.value;
            }
        }
        return std::pair{tags, wants};
    };
    // Each identity is replayed four times: hidraw and usb, each with add and change.
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        const QString vendor = QStringLiteral("%1").arg(id.vendorId, 4, 16, QLatin1Char('0'));
        const QString product = QStringLiteral("%1").arg(id.productId, 4, 16, QLatin1Char('0'));
        // Only identities whose name starts with "keyboard" should be acted on. Others, such as
        // 076c:0002 in the fault rows, must get nothing.
        const bool keyboard = QByteArray(id.name).startsWith("keyboard");
        for (const QString &subsystem : {QStringLiteral("hidraw"), QStringLiteral("usb")}) {
            for (const QString &action : {QStringLiteral("add"), QStringLiteral("change")}) {
                const QString what = QStringLiteral("%1:%2 %3 %4: ").arg(vendor, product, subsystem, action);
                const auto [tags, wants] = run(action, subsystem, vendor, product);
                // A usb event, or any event of an identity that is not a keyboard, must get
                // neither a tag nor a unit.
                if (!keyboard || subsystem != u"hidraw") {
                    if (!tags.isEmpty() || !wants.isEmpty())
                        problems << what + QStringLiteral("acted on");
                    continue;
                }
                if (!tags.contains(QStringLiteral("systemd")))
                    problems << what + QStringLiteral("no systemd tag");
                // On add, the wants must be exactly the one unit; on change, they must be empty.
                // The whole list is compared, so a duplicate or extra unit also fails.
                const QStringList wanted = action == u"add" ? QStringList{ApplyUnit} : QStringList{};
                if (wants != wanted)
                    problems << what + (wants.isEmpty() ? QStringLiteral("wants nothing")
                                                        : QStringLiteral("wants \"%1\"").arg(wants.join(u' ')));
            }
        }
    }
    problems.sort();
    return problems;
}

// Produces two lines. The first tags the node on every action but remove, and the second wants the
// unit on add only. The unit parameter lets a row pass a name without %k.
static QByteArray applyRules(const char *vid, const char *pid, const char *unit = "vx63-apply@%k.service")
{
    const QByteArray match = QByteArray("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"") + vid + "\", ATTRS{idProduct}==\"" +
                             pid + "\", ";
    return "ACTION!=\"remove\", " + match + "TAG+=\"systemd\"\n" + "ACTION==\"add\", " + match +
           "ENV{SYSTEMD_WANTS}+=\"" + unit + "\"\n";
}

static QByteArray bothKeyboards() { return applyRules("1900", "2000") + applyRules("076c", "0102"); }

class TestUdevRule : public QObject {
    Q_OBJECT

private slots:
    void shippedRule()
    {
        // The path is a string literal joined at compile time from the source-folder macro, so the
        // test reads the file in the source tree.
        QFile file(QStringLiteral(VX63_SOURCE_DIR "/packaging/70-vx63.rules"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QStringList problems = ruleProblems(file.readAll());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The check itself, on rule files with one fault each.
    void faultsFound_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("blanket rule for every hidraw node")
            << fourRules() + "KERNEL==\"hidraw*\", MODE=\"0666\"" "\n" << "line 5: no lower-case vendor and product id";
        QTest::newRow("vendor id only")
            << fourRules() + "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"076c\", TAG+=\"uaccess\"" "\n"
            << "line 5: no lower-case vendor and product id";
        QTest::newRow("upper-case hex")
            << rule("1900", "2000") + rule("076C", "0102") + rule("076c", "0002") + rule("076c", "0001")
            << "line 2: no lower-case vendor and product id";
        QTest::newRow("pair missing") << rule("1900", "2000") + rule("076c", "0102") + rule("076c", "0002")
                                      << "no rule for 076c:0001";
        QTest::newRow("open to everyone")
            << fourRules() + rule("076c", "0102", ", MODE=\"0666\"") << "line 5: no uaccess tag";
        QTest::newRow("mode 0666 beside the tag")
            << fourRules() + rule("076c", "0102", ", MODE=\"0666\", TAG+=\"uaccess\"")
            << "line 5: opens the node to everyone";
        QTest::newRow("another device") << fourRules() + rule("046d", "c31c") << "line 5: 046d:c31c is not a VX63";
        QTest::newRow("usb node, not hidraw")
            << fourRules() + "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"076c\", ATTRS{idProduct}==\"0102\", TAG+=\"uaccess\"" "\n"
            << "line 5: not limited to hidraw";
    }
    void faultsFound()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        // Guards the base file first, so a reported fault can only come from the appended line.
        QVERIFY(ruleProblems(fourRules()).isEmpty());
        // The check uses contains, not equality, because one faulty line can produce several
        // messages.
        QVERIFY2(ruleProblems(file).contains(problem), qPrintable(ruleProblems(file).join(u'\n')));
    }

    // The plug-in rule wants the template unit the package installs.
    void shippedApplyRule()
    {
        QFile file(QStringLiteral(VX63_SOURCE_DIR "/packaging/71-vx63-apply.rules"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QStringList problems = applyRuleProblems(file.readAll());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Removing %k gives the template unit's file name, ending in "@.service". The package must
        // ship it beside the rules as a ".in" file.
        QString unit = ApplyUnit;
        unit.replace(QLatin1String("%k"), QString());
        QVERIFY2(QFile::exists(QStringLiteral(VX63_SOURCE_DIR "/packaging/") + unit + QStringLiteral(".in")),
                 qPrintable(unit));
    }

    void applyRuleFaultsFound_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        const QByteArray add = "ACTION==\"add\", ";
        const QByteArray readerMatch = "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"076c\", ATTRS{idProduct}==\"0002\", ";
        // Only the second keyboard has rules, so the first identity's add event wants no unit; it
        // also lacks the tag, and that message is not checked here.
        QTest::newRow("early identity missing")
            << applyRules("076c", "0102") << "1900:2000 hidraw add: wants nothing";
        // The evaluator builds lower-case ids, so an upper-case ATTRS value never matches and the
        // device gets no tag.
        QTest::newRow("upper-case hex")
            << applyRules("1900", "2000") + applyRules("076C", "0102") << "076c:0102 hidraw add: no systemd tag";
        QTest::newRow("card reader too")
            << bothKeyboards() + applyRules("076c", "0002") << "076c:0002 hidraw add: acted on";
        // With ACTION=="add", the tag is missing on change events, which systemd needs, as the
        // comment above ApplyUnit states.
        QTest::newRow("tag on add only")
            << applyRules("1900", "2000") + add +
                   "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"076c\", ATTRS{idProduct}==\"0102\", TAG+=\"systemd\", "
                   "ENV{SYSTEMD_WANTS}+=\"vx63-apply@%k.service\"\n"
            << "076c:0102 hidraw change: no systemd tag";
        // With no ACTION condition, a change event also wants the unit, so it would run again.
        QTest::newRow("run again on change")
            << applyRules("1900", "2000") +
                   "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"076c\", ATTRS{idProduct}==\"0102\", TAG+=\"systemd\", "
                   "ENV{SYSTEMD_WANTS}+=\"vx63-apply@%k.service\"\n"
            << "076c:0102 hidraw change: wants \"vx63-apply@%k.service\"";
        // Without SUBSYSTEM, the usb parent device matches both lines too.
        QTest::newRow("any subsystem")
            << applyRules("1900", "2000") +
                   "ACTION!=\"remove\", ATTRS{idVendor}==\"076c\", ATTRS{idProduct}==\"0102\", TAG+=\"systemd\"\n" + add +
                   "ATTRS{idVendor}==\"076c\", ATTRS{idProduct}==\"0102\", ENV{SYSTEMD_WANTS}+=\"vx63-apply@%k.service\"\n"
            << "076c:0102 usb add: acted on";
        QTest::newRow("one unit for every node")
            << applyRules("1900", "2000") + applyRules("076c", "0102", "vx63-apply@.service")
            << "076c:0102 hidraw add: wants \"vx63-apply@.service\"";
        QTest::newRow("another unit's wants replaced")
            << bothKeyboards() + add + readerMatch + "ENV{SYSTEMD_WANTS}=\"other.service\"\n"
            << "line 5: ENV{SYSTEMD_WANTS} is set, not added to";
        QTest::newRow("run from udev itself")
            << bothKeyboards() + add + readerMatch + "RUN+=\"/usr/bin/vx63ctl apply /etc/vx63-utility/keyboard.txt\"\n"
            << "line 5: RUN is not expected";
        // KERNEL is refused as a key, and its TAG, having no other condition, would also tag the
        // card reader and usb events.
        QTest::newRow("another key")
            << bothKeyboards() + "KERNEL==\"hidraw0\", TAG+=\"systemd\"\n" << "line 5: KERNEL is not expected";
        QTest::newRow("a pattern")
            << bothKeyboards() + "ACTION==\"add|change\", " + readerMatch + "TAG+=\"systemd\"\n"
            << "line 5: ACTION is a pattern";
    }
    void applyRuleFaultsFound()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        // As in faultsFound, the clean base must give no problems, so the listed message comes
        // from the added line.
        QVERIFY(applyRuleProblems(bothKeyboards()).isEmpty());
        const QStringList problems = applyRuleProblems(file);
        QVERIFY2(problems.contains(problem), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestUdevRule)
#include "tst_udevrule.moc"
