// The standard streams on Linux: bytes through the C library, messages in the
// locale's encoding.
#include "cli/Console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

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

void prepareStandardStreams() { holdClosedStandardDescriptors(); }

QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

QString writeStandardOutput(const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

void writeStandardError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool standardErrorIsTerminal() { return isatty(fileno(stderr)) != 0; }
