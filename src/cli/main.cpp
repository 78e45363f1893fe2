// vx63ctl: the command-line tool over the same core as the desktop program.
// The commands live in the wiring library, so tests can run them in-process.
#include "wiring/Vx63Ctl.h"

#include <QCoreApplication>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
static bool isTerminal(FILE *f) { return _isatty(_fileno(f)) != 0; }
#else
#include <unistd.h>
static bool isTerminal(FILE *f) { return isatty(fileno(f)) != 0; }
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdout), _O_BINARY);  // a settings file keeps its CR LF as it is
#endif
    CtlConsole console;
    console.out = [](const QByteArray &bytes) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    };
    console.err = [](const QString &text) {
        const QByteArray bytes = text.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    };
    console.progress = isTerminal(stderr);
    return runVx63Ctl(QCoreApplication::arguments(), AppPaths::forExecutable(QCoreApplication::applicationDirPath()),
                      console);
}
