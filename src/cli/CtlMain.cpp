// What vx63ctl and vx63ctl-sheet share: the standard streams, the application, the exit status.
#include "cli/CtlMain.h"

#include "ctl/Vx63Ctl.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
static bool isTerminal(FILE *f) { return _isatty(_fileno(f)) != 0; }
static void holdClosedStandardDescriptors() {}
#else
#include <fcntl.h>
#include <unistd.h>
static bool isTerminal(FILE *f) { return isatty(fileno(f)) != 0; }

// A closed standard descriptor would be taken by the next file opened, and what
// is printed would land in that file: hold each closed one with /dev/null,
// opened for reading only, so writes to it fail as they should.
static void holdClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDONLY);  // the lowest free descriptor: this one
    }
}
#endif

int vx63ctlMain(int argc, char *argv[], const LegendSheetWriter &sheetWriter, GuiApplicationMaker makeGui)
{
    holdClosedStandardDescriptors();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The legend sheet is drawn with fonts, which need a GUI application; it
    // draws into a file, so the offscreen platform serves with no display.
    // Only the program that paints it has one.
    std::unique_ptr<QTemporaryDir> runtimeDir;  // outlives the application
    std::unique_ptr<QCoreApplication> app;
    if (sheetWriter && makeGui && vx63CtlDrawsSheet(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Under cron or sudo there is no runtime folder, and Qt would say so
        // on every run: a private one for this run serves.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtimeDir = std::make_unique<QTemporaryDir>();
            if (runtimeDir->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
        }
        app = makeGui(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdout), _O_BINARY);  // a settings file keeps its CR LF as it is
#endif
    CtlConsole console;
    console.out = [](const QByteArray &bytes) -> QString {
        errno = 0;
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
            std::fflush(stdout) == 0)
            return {};
        return QString::fromLocal8Bit(std::strerror(errno));
    };
    console.err = [](const QString &text) {
        const QByteArray bytes = text.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    };
    console.progress = isTerminal(stderr);
    int status = runVx63Ctl(QCoreApplication::arguments(),
                            AppPaths::forExecutable(QCoreApplication::applicationDirPath()), console, {},
                            sheetWriter);
    // Closing standard output is the last chance to hear that it could not be written.
    errno = 0;
    if (std::fclose(stdout) != 0 && (status == CtlOk || status == CtlNotAcknowledged || status == CtlDiffers)) {
        console.err(QStringLiteral("vx63ctl: standard output could not be written (") +
                    QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(").\n"));
        status = CtlCannotWrite;
    }
    return status;
}
