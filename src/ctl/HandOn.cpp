// Handing a command line on to a helper program, for what this one does not
// link (the legend sheet's painting).
#include "ctl/ProgramFileName.h"
#include "ctl/Run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

// Runs the named helper in place of this command and returns the helper's exit code as this run's.
// It looks first beside this executable, then in ../libexec/vx63-utility/ next to it, and takes
// the first path that is executable. When neither is, it fails with CtlDataFiles and names both
// cleaned paths. The helper gets every argument after the first one and shares this process's
// standard input, output and error. It is waited on with no timeout. A failed start gives
// CtlDataFiles, and any exit that is not normal gives CtlNotAcknowledged.
int Run::handOn(const QString &name)
{
    // Beside this program (a build folder), or where the package keeps helpers.
    const QString here = QCoreApplication::applicationDirPath();
    const QString file = programFileName(name);
    const QStringList places = {QDir(here).filePath(file),
                                QDir(here).filePath(QStringLiteral("../libexec/vx63-utility/")) + file};
    QString program;
    for (const QString &p : places) {
        if (QFileInfo(p).isExecutable()) {
            program = QDir::cleanPath(p);
            break;
        }
    }
    if (program.isEmpty()) {
        QStringList shown;
        for (const QString &p : places)
            shown << QDir::toNativeSeparators(QDir::cleanPath(p));
        return fail(CtlDataFiles, QStringLiteral("%1 is needed for this command and is not installed (looked for it "
                                                 "as %2). Install the program again.")
                                      .arg(file, shown.join(QStringLiteral(", "))));
    }
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.setInputChannelMode(QProcess::ForwardedInputChannel);
    helper.start(program, arguments.mid(1));
    if (!helper.waitForStarted(-1))
        return fail(CtlDataFiles, QStringLiteral("%1 could not be started (%2).")
                                      .arg(QDir::toNativeSeparators(program), helper.errorString()));
    helper.waitForFinished(-1);
    if (helper.exitStatus() != QProcess::NormalExit)
        return fail(CtlNotAcknowledged,
                    QStringLiteral("%1 stopped before it was done.").arg(QDir::toNativeSeparators(program)));
    return helper.exitCode();
}
