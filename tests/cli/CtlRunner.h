#pragma once

// vx63ctl run for a test: the built tool as a user runs it, or inside the test
// where a simulated keyboard has to refuse, fall silent or vanish (`prepare`),
// over a copy of the program's data files.

#include "SimFixture.h"
#include "sim/SimulatedKeyboard.h"
#include "ctl/Vx63Ctl.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

// The built vx63ctl, as a test starts it.
inline QString ctlTool()
{
#if defined(Q_OS_WIN)
    return QDir(dataDir()).filePath(QStringLiteral("vx63ctl.exe"));
#else
    return QDir(dataDir()).filePath(QStringLiteral("vx63ctl"));
#endif
}

// Copies the key tables and default.txt into `appDir`; false when one is missing.
inline bool copyDataFiles(const QString &appDir)
{
    if (!QDir().mkpath(appDir))
        return false;
    for (const char *name : {"attr.txt", "attrkey.txt", "matrix.txt", "makecode.txt", "makecodekey.txt", "default.txt"}) {
        if (!QFile::copy(QDir(dataDir()).filePath(QLatin1String(name)), QDir(appDir).filePath(QLatin1String(name))))
            return false;
    }
    return true;
}

// Waits for a started vx63ctl (a minute at most, then kills it); what it
// printed lands in `out` and `err`. Its exit status, or -1 when it crashed or hung.
inline int finishCtlProcess(QProcess &p, QByteArray &out, QByteArray &err)
{
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    out = p.readAllStandardOutput();
    err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Runs `args` (without the program name) in the folder `workDir`, writing to
// `console`.
inline int runCtlInProcess(const QString &workDir, const QString &appDir, const QStringList &args,
                           const CtlConsole &console, const std::function<void(SimulatedKeyboard &)> &prepare = {})
{
    const QString kept = QDir::currentPath();
    QDir::setCurrent(workDir);
    const int status = runVx63Ctl(QStringList{QStringLiteral("vx63ctl")} + args, appDir, console, prepare);
    QDir::setCurrent(kept);
    return status;
}

// The same; what it printed lands in `out` and `err`. `terminal`: standard
// error is a terminal.
inline int runCtlInProcess(const QString &workDir, const QString &appDir, const QStringList &args, QByteArray &out,
                           QByteArray &err, const std::function<void(SimulatedKeyboard &)> &prepare = {},
                           bool terminal = false)
{
    out.clear();
    err.clear();
    CtlConsole console;
    console.progress = terminal;
    console.out = [&out](const QByteArray &b) {
        out += b;
        return QString();
    };
    console.err = [&err](const QString &t) { err += t.toLocal8Bit(); };
    return runCtlInProcess(workDir, appDir, args, console, prepare);
}
