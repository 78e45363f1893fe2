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
    static const QRegularExpression vendor(QStringLiteral("ATTRS\\{idVendor\\}==\"([0-9a-f]{4})\""));
    static const QRegularExpression product(QStringLiteral("ATTRS\\{idProduct\\}==\"([0-9a-f]{4})\""));
    static const QRegularExpression everyone(QStringLiteral("MODE\\s*:?=\\s*\"0?666\""));
    QSet<QString> wanted, covered;
    for (const KeyboardIdentity &id : KeyboardIdentities)
        wanted << QStringLiteral("%1:%2").arg(id.vendorId, 4, 16, QLatin1Char('0')).arg(id.productId, 4, 16, QLatin1Char('0'));

    QStringList problems;
    const QStringList lines = QString::fromUtf8(file).split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        const auto v = vendor.match(line), p = product.match(line);
        if (!v.hasMatch() || !p.hasMatch()) {
            problems << where + QStringLiteral("no lower-case vendor and product id");
            continue;
        }
        const QString pair = v.captured(1) + u':' + p.captured(1);
        if (!wanted.contains(pair))
            problems << where + QStringLiteral("%1 is not a VX63").arg(pair);
        covered << pair;
        if (!line.contains(QLatin1String("SUBSYSTEM==\"hidraw\"")))
            problems << where + QStringLiteral("not limited to hidraw");
        if (!line.contains(QLatin1String("TAG+=\"uaccess\"")))
            problems << where + QStringLiteral("no uaccess tag");
        if (everyone.match(line).hasMatch())
            problems << where + QStringLiteral("opens the node to everyone");
    }
    for (const QString &pair : wanted - covered)
        problems << QStringLiteral("no rule for %1").arg(pair);
    problems.sort();
    return problems;
}

static QByteArray rule(const char *vid, const char *pid, const char *tail = ", TAG+=\"uaccess\"")
{
    return QByteArray("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"") + vid + "\", ATTRS{idProduct}==\"" + pid +
           '"' + tail + '\n';
}

static QByteArray fourRules()
{
    return rule("1900", "2000") + rule("076c", "0102") + rule("076c", "0002") + rule("076c", "0001");
}

class TestUdevRule : public QObject {
    Q_OBJECT

private slots:
    void shippedRule()
    {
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
        QVERIFY(ruleProblems(fourRules()).isEmpty());
        QVERIFY2(ruleProblems(file).contains(problem), qPrintable(ruleProblems(file).join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestUdevRule)
#include "tst_udevrule.moc"
