// What vx63ctl and vx63ctl-sheet share: the standard streams, the application, the exit status.
#include "cli/CtlMain.h"

#include "cli/Console.h"
#include "ctl/Vx63Ctl.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

int vx63ctlMain(int argc, char *argv[], const LegendSheetWriter &sheetWriter, GuiApplicationMaker makeGui)
{
    prepareStandardStreams();
    const QStringList args = commandLineArguments(argc, argv);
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
    CtlConsole console;
    console.out = writeStandardOutput;
    console.err = writeStandardError;
    console.progress = standardErrorIsTerminal();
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
