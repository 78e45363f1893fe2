/*
 * Feeds every file under tests/fuzz/corpus and tests/fuzz/regressions through the fuzz target
 * named by its folder, one test row per file, in an ordinary test build. inputs_data builds rows
 * named kind/target/file, and inputs reads each file and sends it to the matching target.
 */
#include "FuzzTargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

// Every seed input of the fuzzers, and every input a fuzzer once found at
// fault (kept in tests/fuzz/regressions/<target>/), through the same checks
// the fuzzers run, in the normal build.
class TestFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void inputs_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        // VX63_SOURCE_DIR must be defined at compile time as the source tree's root.
        const QDir fuzz(QStringLiteral(VX63_SOURCE_DIR "/tests/fuzz"));
        int found = 0;
        for (const QString &kind : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
            for (const QString &target : {QStringLiteral("settings"), QStringLiteral("tables"), QStringLiteral("replies")}) {
                QDirIterator it(fuzz.filePath(kind + u'/' + target), QDir::Files);
                while (it.hasNext()) {
                    const QString file = it.next();
                    QTest::newRow(qPrintable(kind + u'/' + target + u'/' + it.fileName())) << target << file;
                    ++found;
                }
            }
        }
        // If no file is found at all, for example because the path is wrong, the test fails
        // instead of passing with zero rows.
        QVERIFY2(found > 0, "no seed inputs found");
    }
    void inputs()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
        const size_t size = size_t(bytes.size());
        QString problem;
        // The folder name selects the target; "tables" goes to fuzzTableFile, and any other name,
        // in practice "replies", goes to fuzzReplies.
        if (target == QLatin1String("settings"))
            problem = fuzzSettingsFile(data, size);
        else if (target == QLatin1String("tables"))
            problem = fuzzTableFile(data, size);
        else
            problem = fuzzReplies(data, size);
        // The problem text returned by the target becomes the failure message.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
