// The standard streams on Windows. A console is written in UTF-16
// (WriteConsoleW), whatever its code page, so that names such as
// "Kasse-Größe.txt" or "收银台.txt" show as they are. Switching the console to
// UTF-8 (SetConsoleOutputCP) would change it for the shell and every program
// sharing it, after vx63ctl ends too, and consoles before Windows 10 1903 garble
// a character whose UTF-8 bytes are split between two writes. Redirected to a
// file or a pipe, the streams carry the same bytes as on Linux: standard output
// what the command wrote (a settings file keeps its CR LF), standard error
// UTF-8 with LF line ends.
#include "cli/Console.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

static HANDLE handleOf(FILE *stream) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))); }

// GetConsoleMode answers for a console only: not for a file, a pipe or NUL
// (which _isatty takes for a terminal, as it does any character device).
static bool isConsole(FILE *stream)
{
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

static QString systemMessage(DWORD error)
{
    QString message = qt_error_string(int(error));
    if (message.endsWith(u'.'))  // it goes in parentheses inside a sentence
        message.chop(1);
    return message;
}

// False, with GetLastError() set, when the console took not all of it.
static bool writeConsole(FILE *stream, const QString &text)
{
    const HANDLE console = handleOf(stream);
    const wchar_t *next = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        // Pieces of a size every console takes, never ending inside a surrogate pair.
        DWORD piece = DWORD(std::min<qsizetype>(left, 8192));
        if (piece < left && QChar::isHighSurrogate(next[piece - 1]))
            --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, next, piece, &written, nullptr) || written == 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

static QString writeBytes(const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

void prepareStandardStreams()
{
    // Binary: CR LF and LF pass as they are both ways, and a Ctrl+Z byte does
    // not end standard input.
    for (FILE *stream : {stdin, stdout, stderr}) {
        if (_fileno(stream) >= 0)
            _setmode(_fileno(stream), _O_BINARY);
    }
}

// From the UTF-16 command line: argv holds it in the ANSI code page, which
// loses what that code page has no character for.
QStringList commandLineArguments(int, char *[])
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList args;
    for (int i = 0; wide && i < count; ++i)
        args << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return args;
}

QString writeStandardOutput(const QByteArray &bytes)
{
    if (!isConsole(stdout))
        return writeBytes(bytes);
    // What vx63ctl prints is UTF-8; kept across calls, a character split
    // between two of them still shows whole.
    static QStringDecoder fromUtf8(QStringDecoder::Utf8);
    if (writeConsole(stdout, fromUtf8.decode(bytes)))
        return {};
    return systemMessage(GetLastError());
}

void writeStandardError(const QString &text)
{
    if (isConsole(stderr)) {
        writeConsole(stderr, text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool standardErrorIsTerminal() { return isConsole(stderr); }
