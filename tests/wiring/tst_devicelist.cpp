// The "reports" line of `vx63ctl list`: why the reports are assumed.
#include "wiring/DeviceList.h"

#include <QtTest>

class TestDeviceList : public QObject {
    Q_OBJECT

private slots:
    // Every row expects the same report text and differs only in the suffix, so the rows check
    // when "(assumed: ...)" is added and which reason it carries.
    void assumedReports_data()
    {
        QTest::addColumn<bool>("fromDescriptor");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("line");
        const QString reports = QStringLiteral("  reports    output id 0, 64 bytes; input id 0, 64 bytes");
        QTest::newRow("followed") << true << "" << reports;
        QTest::newRow("none read") << false << "no report descriptor" << reports + " (assumed: no report descriptor)";
        // An empty problem on an assumed keyboard still yields a reason, the same one as in the
        // "none read" row.
        QTest::newRow("none, no reason kept") << false << "" << reports + " (assumed: no report descriptor)";
        QTest::newRow("too long") << false << "the report descriptor read is over 4096 bytes"
                                  << reports + " (assumed: the report descriptor read is over 4096 bytes)";
        QTest::newRow("cut short") << false << "the report descriptor read cannot be used: item cut short at byte 37"
                                   << reports + " (assumed: the report descriptor read cannot be used: item cut short "
                                                "at byte 37)";
    }
    void assumedReports()
    {
        QFETCH(bool, fromDescriptor);
        QFETCH(QString, problem);
        QFETCH(QString, line);
        AttachedKeyboard k;
        k.vendorId = 0x076C;
        k.productId = 0x0102;
        k.kind = QStringLiteral("VX63 keyboard");
        k.path = QStringLiteral("/dev/hidraw4");
        // Only these two fields vary; the ids, kind and path just fill the identity block around
        // the reports line.
        k.reportsFromDescriptor = fromDescriptor;
        k.descriptorProblem = problem;
        const QStringList lines = identityBlock(k).split(u'\n');
        // filter keeps every line containing "  reports ", and comparing with a one-item list
        // demands exactly one such line, matching in full.
        QCOMPARE(lines.filter(QStringLiteral("  reports ")), QStringList{line});
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
