// What the user is told on Windows when a listed keyboard would not open.
#include "hid/AccessAdvice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

class TestAccessAdviceWin : public QObject {
    Q_OBJECT

private:
    // Holds the file that stands in for the device; it goes away with the test object.
    QTemporaryDir dir;

private slots:
    // Held for itself alone by another program (a file stands for the device):
    // close the other program; anything else: plug in again, Device Manager.
    void advice_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("expected");
        // %1 takes " (detail)" when the failure gave a detail and nothing when it gave none.
        const QString refused = QStringLiteral(
            ", but Windows refused to open it%1: another program has it open for itself alone, or the device is "
            "disabled. Close other programs that use the keyboard and try again; if it stays so, unplug it and plug "
            "it in again, and check in Device Manager that it is enabled.");
        const QString failed = QStringLiteral(", but it could not be opened%1. Unplug it and plug it in again; if it "
                                              "stays so, check in Device Manager that it is enabled and works.");
        const QString denied = QStringLiteral("open_device: (0x00000005) Access is denied.");
        // E.g. the detail "open_device: (0x00000005) Access is denied." yields "... refused to
        // open it (open_device: (0x00000005) Access is denied.): another program ...".
        QTest::newRow("held") << true << denied << refused.arg(QStringLiteral(" (%1)").arg(denied));
        QTest::newRow("held, nothing said") << true << QString() << refused.arg(QString());
        QTest::newRow("gone") << false << QStringLiteral("open_device: not found")
                              << failed.arg(QStringLiteral(" (open_device: not found)"));
        QTest::newRow("gone, nothing said") << false << QString() << failed.arg(QString());
    }

    void advice()
    {
        QFETCH(bool, held);
        QFETCH(QString, detail);
        QFETCH(QString, expected);
        // Native separators because the path goes to CreateFileW.
        const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("device")));
        HANDLE h = INVALID_HANDLE_VALUE;
        if (held) {
            // Share mode 0 opens the file exclusively, so any further open of it is refused as
            // another program's open would be; when not held the file is never created and the
            // path names nothing.
            h = CreateFileW(path.toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                            nullptr);
            QVERIFY(h != INVALID_HANDLE_VALUE);
        }
        const QString advice = openFailureAdvice(path.toUtf8(), detail);
        // The handle is closed before the comparison, since a failing QCOMPARE returns at once and
        // would leave it open.
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            QFile::remove(path);
        }
        QCOMPARE(advice, expected);
    }
};

QTEST_GUILESS_MAIN(TestAccessAdviceWin)
#include "tst_accessadvice_win.moc"
