// The simulated keyboard's memory file (saved once per sequence, whole at any
// kill) and its bounded transcript. The kill case runs this test program again
// as a child that programs without end (see main).
#include "SimFixture.h"
#include "device/Frames.h"
#include "device/Link.h"
#include "device/Programming.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Two whole configurations that differ in every key, the key lock and the
// settings block.
Configuration layout(const QString &dataFolder, bool second)
{
    Configuration c;
    loadDefaultConfiguration(dataFolder, c);
    c.DeviceImage = SimulatedKeyboard::defaultImage();
    if (second) {
        const Configuration first = c;
        for (int k = 1; k <= 40; ++k) {
            c.KeyTable[k] = first.KeyTable[k % 40 + 1];
            c.KeyTable[k].KeyNumber = qint16(k);
        }
        for (int p = 1; p <= 6; ++p) {
            c.KeyLockTable[p] = first.KeyLockTable[p % 6 + 1];
            c.KeyLockTable[p].KeyNumber = qint16(p);
        }
        c.DeviceImage[49] = 0x02;
        c.DeviceImage[60] = 11;
        c.DeviceImage[61] = 99;
    }
    return c;
}

// What vx63ctl program and the utility's ProgramAll send, in one sequence.
void programAll(AppContext &ctx, const Configuration &config)
{
    ctx.config = config;
    ctx.ExtraLockPositionsKnown = true;
    ctx.ImageKnown = true;
    Link::Sequence sequence(ctx.link);
    programKeys(ctx);
    sendAmbleFields(ctx);
    sendTrackOptions(ctx);
    sendVolumes(ctx);
}

// The state file after programming `config` into a fresh keyboard.
QByteArray stateAfter(const Configuration &config)
{
    SimFixture f;
    const QString state = f.dir.filePath(QStringLiteral("state.txt"));
    f.keyboard->setMemoryFile(state);
    f.open();
    programAll(*f.ctx, config);
    return fileBytes(state);
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The child: programs the two layouts into STATE in turn, without end,
// saying "programmed" after each.
int programForEver(const QString &state)
{
    SimFixture f;
    f.keyboard->loadMemoryFile(state);
    f.keyboard->setMemoryFile(state);
    f.open();
    const Configuration layouts[2] = {layout(f.dir.path(), false), layout(f.dir.path(), true)};
    for (int round = 1;; ++round) {
        programAll(*f.ctx, layouts[round % 2]);
        std::printf("programmed\n");
        std::fflush(stdout);
    }
}

}  // namespace

class TestSimulatedMemory : public QObject {
    Q_OBJECT

private slots:
    // Inside a sequence nothing is written; its end writes the memory once.
    // A change outside a sequence is written at once, and a close writes what
    // a sequence cut short by it changed.
    void savedOncePerSequence()
    {
        SimFixture f;
        const QString state = f.dir.filePath(QStringLiteral("state.txt"));
        const Configuration second = layout(f.dir.path(), true);
        f.keyboard->setMemoryFile(state);
        f.open();
        // Each frame sees the file as it was before the sequence: absent here.
        int framesSeeingAFile = 0, frames = 0;
        f.keyboard->setReplyRule([&](const Report &) {
            ++frames;
            framesSeeingAFile += QFile::exists(state) ? 1 : 0;
            return SimulatedKeyboard::Reply::Normal;
        });
        programAll(*f.ctx, second);
        QCOMPARE(frames, 40 + 6 + 8 + 4 + 2);
        QCOMPARE(framesSeeingAFile, 0);
        QCOMPARE(readSettingsFile(state).DeviceImage[61], quint8(99));
        QCOMPARE(fileBytes(state), stateAfter(second));
        f.keyboard->answerNormally();

        // The same memory again is not written again.
        const ino_t written = inodeOf(state);
        programAll(*f.ctx, second);
        QCOMPARE(inodeOf(state), written);

        // A single send outside a sequence is written at once.
        buzzerVolumeFrame(f.ctx->link, 42);
        QCOMPARE(readSettingsFile(state).DeviceImage[61], quint8(42));

        // A close in the middle of a sequence writes what came before it.
        {
            Link::Sequence sequence(f.ctx->link);
            buzzerVolumeFrame(f.ctx->link, 43);
            QCOMPARE(readSettingsFile(state).DeviceImage[61], quint8(42));
            f.ctx->link.close();
            QCOMPARE(readSettingsFile(state).DeviceImage[61], quint8(43));
        }
    }

    // A state file another program changed since it was read is what the
    // keyboard holds at its next open.
    void openTakesAnOutsideChange()
    {
        SimFixture f;
        const QString state = f.dir.filePath(QStringLiteral("state.txt"));
        writeSettingsFile(state, layout(f.dir.path(), false));
        f.keyboard->loadMemoryFile(state);
        f.keyboard->setMemoryFile(state);
        writeSettingsFile(state, layout(f.dir.path(), true));
        f.open();
        readDeviceImage(*f.ctx);
        QCOMPARE(f.ctx->config.DeviceImage[61], quint8(99));
    }

    // SIGKILL at moments drawn at random while a child programs one layout
    // after the other: the state file always reads whole and is one of the
    // two layouts, never a mixture of both.
    void killWhileProgrammingLeavesAWholeState()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("state.txt"));
        SimFixture data;
        const QByteArray first = stateAfter(layout(data.dir.path(), false));
        const QByteArray second = stateAfter(layout(data.dir.path(), true));
        QVERIFY(first != second);
        QFile f(state);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(first), first.size());
        f.close();
        int sawSecond = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--program-for-ever"), state});
            QVERIFY(child.waitForReadyRead(20000));  // one whole ProgramAll done
            QThread::msleep(QRandomGenerator::global()->bounded(0, 40));
            child.kill();  // SIGKILL; TerminateProcess on Windows
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            const QByteArray now = fileBytes(state);
            QVERIFY2(now == first || now == second, now.left(200).constData());
            sawSecond += now == second ? 1 : 0;
            QVERIFY(readSettingsFile(state).DeviceImage.size() == 128);
        }
        qInfo("state file held the second layout after %d of 12 kills", sawSecond);
    }

    // The transcript keeps the latest reports only; the default keeps a whole
    // ProgramAll with its read-back many times over.
    void transcriptIsBounded()
    {
        SimFixture f;
        f.open();
        programAll(*f.ctx, layout(f.dir.path(), true));
        readAllKeys(*f.ctx);
        readDeviceImage(*f.ctx);
        const size_t whole = f.keyboard->transcript().size();
        QVERIFY2(whole * 8 < SimulatedKeyboard::DefaultTranscriptLimit, qPrintable(QString::number(whole)));

        f.keyboard->setTranscriptLimit(6);
        QCOMPARE(f.keyboard->transcript().size(), size_t(6));
        for (int v = 1; v <= 5; ++v)
            buzzerVolumeFrame(f.ctx->link, quint8(v));
        // Frame and acknowledgement of the last three sends, oldest first.
        QCOMPARE(f.keyboard->sentFrames(), (QStringList{"E5 42 03", "E5 42 04", "E5 42 05"}));
        QCOMPARE(f.keyboard->transcript().front().report, frameBytes(QStringLiteral("E5 42 03")));
        QCOMPARE(f.keyboard->transcript().back().hex(), QStringLiteral("FA"));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--program-for-ever") == 0)
        return programForEver(QString::fromLocal8Bit(argv[2]));
    TestSimulatedMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simulatedmemory.moc"
