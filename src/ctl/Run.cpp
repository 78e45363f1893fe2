// The state of one vx63ctl run that every command shares: where it writes,
// the keyboard it talks to, and how it tells what went wrong.
#include "ctl/Run.h"

#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "sim/SimulatedKeyboard.h"
#include "wiring/CommandWatch.h"
#include "wiring/DeviceList.h"
#include "wiring/DriverStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

// Holds what every command shares for one run. fail, usage and note write one-line messages to
// standard error after the run's prefix. put and out write to standard output and keep its first
// problem. finish turns an otherwise good status into CtlCannotWrite when the trace, the
// simulation or the output could not be written. loadTables loads the key tables once per run.
// finishCommands closes the link and reports, in this order: a disconnect, a keyboard that stopped
// answering, the prompter's messages, then each failed command. ConsolePrompter stands in for
// message boxes and collects their text.
const QString StandardInputName = QStringLiteral("standard input");

Answer ConsolePrompter::message(const QString &text, const QString &, MessageIcon,
                                 MessageButtons buttons)
{
    // The text is kept for finishCommands, which notes every message except "Bad Acknowledge".
    messages << text;
    // No question is asked on these paths; if one were, the safe answer.
    switch (buttons) {
    case MessageButtons::Ok:
        return Answer::Ok;
    case MessageButtons::YesNo:
        return Answer::No;
    case MessageButtons::YesNoCancel:
    case MessageButtons::YesNoEscapeCancels:
        return Answer::Cancel;
    }
    // Reached only for a button value outside the ones listed above.
    return Answer::Ok;
}

void ConsolePrompter::pumpEvents(int ms)
{
    // Events are processed only when an application object exists. The sleep follows either way,
    // and a wait of 0 or less skips it.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

int Run::fail(int status, const QString &text)
{
    // The progress line is cleared first so the message is not drawn over the bar.
    endProgress();
    // lastFailure keeps the one-line text without the "vx63ctl: " prefix.
    lastFailure = oneLine(text);
    m_console.err(QStringLiteral("vx63ctl: ") + m_prefix + oneLine(text) + u'\n');
    return status;
}

int Run::usage(const QString &text)
{
    // A text ending in a question mark is followed by a space, and any other text by a full stop,
    // before the pointer to --help.
    const QString end = text.endsWith(u'?') ? QStringLiteral(" ") : QStringLiteral(". ");
    return fail(CtlUsage, text + end + QStringLiteral("Run \"vx63ctl --help\" for how to use it."));
}

QString asClause(const QString &sentence)
{
    // Only a sentence-like start is lowered: "Pitch ..." becomes "pitch ...", while "USB ..." or
    // "A4 ..." (second character a capital or a digit) and texts under two characters stay as they
    // are.
    if (sentence.size() < 2 || !sentence[0].isUpper() || sentence[1].isUpper() || sentence[1].isDigit())
        return sentence;
    return sentence[0].toLower() + sentence.mid(1);
}

void Run::note(const QString &text) { m_console.err(QStringLiteral("vx63ctl: ") + m_prefix + oneLine(text) + u'\n'); }

void Run::out(const QString &text) { put((text + u'\n').toUtf8()); }

void Run::put(const QByteArray &bytes)
{
    const QString problem = m_console.out(bytes);
    // Only the first output problem is kept; later writes are still attempted.
    if (m_outProblem.isEmpty())
        m_outProblem = problem;
}

// The trace or the simulated keyboard's memory could not be written: the run
// fails, whatever the keyboard did, and says so once.
int Run::writeProblems()
{
    // Reported once per run: a call after the problems were told returns CtlOk.
    if (!m_stack || m_writeProblemsTold)
        return CtlOk;
    const QStringList problems = m_stack->writeProblems();
    if (problems.isEmpty())
        return CtlOk;
    m_writeProblemsTold = true;
    // Every problem but the last becomes a note, and the last becomes the failure message.
    for (qsizetype i = 0; i + 1 < problems.size(); ++i)
        note(problems[i]);
    return fail(CtlCannotWrite, problems.last());
}

int Run::finish(int status)
{
    // Write problems are checked only on success, so an earlier failure keeps its own status.
    if (status == CtlOk)
        status = writeProblems();
    // A failed standard output replaces only success, unacknowledged or differing results; every
    // other status is returned as it is.
    if (!m_outProblem.isEmpty() && (status == CtlOk || status == CtlNotAcknowledged || status == CtlDiffers)) {
        return fail(CtlCannotWrite, QStringLiteral("standard output could not be written (") + m_outProblem +
                                        QStringLiteral("): what this command printed there is lost or incomplete."));
    }
    return status;
}

void Run::done(const QString &text)
{
    if (!quiet && !m_inEach && !jsonResults)
        out(text);
}

int Run::fileProblem(const FileError &e)
{
    // The error is sorted by the file it names: the trace file, a simulated keyboard's state file,
    // or otherwise one of the program's data files.
    if (!options.traceFile.isEmpty() && e.file() == options.traceFile)
        return fail(CtlCannotWrite, QStringLiteral("the trace file ") + e.message() +
                                        QStringLiteral(". Choose a file you may write to."));
    if (!e.file().isEmpty() && (e.file() == options.stateFile || options.simulations.contains(e.file()))) {
        const QString file = QStringLiteral("the simulated keyboard's state file ") + e.message();
        // An absent state file could not be made, so the advice is about the folder.
        if (fileIsAbsent(e.file()))
            return fail(CtlCannotWrite, file + QStringLiteral(". Choose a folder you may write to."));
        if (e.fault() == FileError::Fault::Access)
            return fail(CtlFileUnreadable, file + QStringLiteral(". Check that it is a settings file you may read."));
        // Of another kind, as a file given to program would be.
        if (e.line() == 0)
            return fail(CtlFileMalformed, file + QStringLiteral(". It is left as it is: name another file (one that "
                                                                "does not exist is made on the first change)."));
        // A nonzero line means the fault is in that line of the state file's contents.
        return fail(CtlFileMalformed,
                    file + QStringLiteral(". It is left as it is: mend that line, or name another file."));
    }
    return fail(CtlDataFiles, e.message() + QStringLiteral(". The program's own data files are damaged; install it again."));
}

int Run::loadTables()
{
    // Later calls return at once, so any command may call this as often as it needs to.
    if (m_tablesLoaded)
        return CtlOk;
    try {
        loadKeyTables(m_paths, m_tables);
    } catch (const FileError &e) {
        return fileProblem(e);
    }
    m_tablesLoaded = true;
    return CtlOk;
}

// "1 of 60 commands was", "2 of 60 commands were".
static QString wasOrWere(qsizetype count) { return count == 1 ? QStringLiteral("was") : QStringLiteral("were"); }

// Closes the link and says what went wrong: the keyboard gone, or commands
// refused or unanswered. `whatWasLeft` tells the user what state that leaves.
int Run::finishCommands(int total, const QString &whatWasLeft)
{
    // linkLost is asked before the link is closed, and endProgress runs before any message is
    // written.
    const bool lost = linkLost();
    m_ctx->link.close();
    endProgress();
    if (lost) {
        return fail(CtlDisconnected, QStringLiteral("the keyboard was disconnected after ") +
                                         QString::number(m_watch->acknowledged()) + QStringLiteral(" of ") +
                                         QString::number(total) + QStringLiteral(" commands; ") + whatWasLeft +
                                         QStringLiteral(" Connect it again and run the command again."));
    }
    // A stopped keyboard gets a single message with the acknowledged count, for example "after 1
    // of 60 commands was acknowledged".
    if (m_ctx->link.stoppedAnswering()) {
        // One line for the whole run, as the utility shows one message.
        return fail(CtlNotAcknowledged,
                    QStringLiteral("the keyboard stopped answering: three commands in a row got no answer, after %1 "
                                   "of %2 commands %3 acknowledged, so the rest was not sent; %4 Check the "
                                   "keyboard and its cable, and run the command again.")
                        .arg(QString::number(m_watch->acknowledged()), QString::number(total),
                             wasOrWere(m_watch->acknowledged()), whatWasLeft));
    }
    for (const QString &m : std::as_const(m_prompter.messages)) {
        if (m != QLatin1String("Bad Acknowledge"))
            note(m);
    }
    const auto &failures = m_watch->failures();
    // With no failed command, only write problems from the trace or the simulation can fail the
    // run.
    if (failures.empty())
        return writeProblems();
    for (const CommandWatch::Failure &f : failures) {
        const QString what = describeFrame(m_ctx->tables, f.frame);
        switch (f.outcome) {
        case CommandOutcome::Refused:
            note(QStringLiteral("the keyboard refused %1 (sent %2, answered %3).")
                     .arg(what, frameHex(f.frame), QString::number(f.answer, 16).rightJustified(2, u'0').toUpper()));
            break;
        case CommandOutcome::DataMissing:
            note(QStringLiteral("the keyboard acknowledged %1 but its data never came (sent %2).")
                     .arg(what, frameHex(f.frame)));
            break;
        default:
            note(QStringLiteral("the keyboard did not answer %1 (sent %2).").arg(what, frameHex(f.frame)));
            break;
        }
    }
    // A write problem takes precedence, and the unacknowledged summary is then not printed.
    if (const int r = writeProblems())
        return r;
    // The summary counts failures against every command sent, for example "2 of 60 commands were
    // not acknowledged".
    return fail(CtlNotAcknowledged, QString::number(failures.size()) + QStringLiteral(" of ") +
                                        QString::number(m_watch->commands()) + QStringLiteral(" commands ") +
                                        wasOrWere(qsizetype(failures.size())) + QStringLiteral(" not acknowledged; ") + whatWasLeft +
                                        QStringLiteral(" Check the keyboard and run the command again."));
}
