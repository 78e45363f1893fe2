#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// vx63ctl's standard streams and command line, as each system gives them
// (Console_unix.cpp, Console_win.cpp). Standard output takes bytes as they
// are; standard error takes messages.

// Made ready before anything is opened or printed.
void prepareStandardStreams();

// The command line as the user gave it, the program's name first.
QStringList commandLineArguments(int argc, char *argv[]);

// Writes `bytes` to standard output and flushes them; the system's reason
// when not all of them were written, else the empty text.
QString writeStandardOutput(const QByteArray &bytes);

// Writes a message to standard error.
void writeStandardError(const QString &text);

// Standard error is a terminal, where a progress line may be redrawn.
bool standardErrorIsTerminal();
