// The files a command is given: read whole before anything is sent, told
// apart by what they are, and refused with what would take them.
#include "ctl/Run.h"

#include "formats/JsonLayout.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Maps a file kind to its Takes bit in `takes`. A kind with no bit here (legends file, other JSON,
// empty, other) is never accepted. loadGiven checks SettingsFile before calling this.
bool takesKind(unsigned takes, FileKind kind)
{
    switch (kind) {
    case FileKind::SettingsFile:
        return takes & TakesSettingsFile;
    case FileKind::KeyLayout:
        return takes & TakesKeyLayout;
    case FileKind::JsonLayout:
        return takes & TakesJsonLayout;
    default:
        return false;
    }
}

}  // namespace

// The sentence that follows a refusal, telling what to do with a file of this kind. `sends` is
// true for program, verify and apply. For example, "program layout.txt" with a key layout suggests
// --keys-only, while "show" would suggest "show --json".
QString kindAdvice(FileKind kind, const QString &command, const QString &name)
{
    const bool sends = command == QLatin1String("program") || command == QLatin1String("verify") ||
                       command == QLatin1String("apply");
    switch (kind) {
    case FileKind::KeyLayout:
        if (sends)
            return QStringLiteral("To %1 its keys and key-lock positions alone, add --keys-only; to %1 the card-reader "
                                  "and beep settings too, use a settings file that holds them (\"vx63ctl read -o FILE\" "
                                  "writes one from a keyboard, or save one in vx63-utility).")
                .arg(command);
        return QStringLiteral("\"vx63ctl show --json %1\" turns it into a JSON layout.").arg(name);
    case FileKind::JsonLayout:
        return QStringLiteral("\"vx63ctl import-json %1 -o FILE\" turns it into a settings file.").arg(name);
    case FileKind::SettingsFile:
        return QStringLiteral("\"vx63ctl show --json %1\" turns it into a JSON layout; the other commands take it as "
                              "it is.")
            .arg(name);
    case FileKind::LegendsFile:
        return QStringLiteral("It goes with the settings file of the same name without \".legends.json\"; give that one.");
    case FileKind::OtherJson:
    case FileKind::Empty:
    case FileKind::Other:
        break;
    }
    // Reached for the kinds no command takes.
    return QStringLiteral("Use a file vx63-utility saved or \"vx63ctl read\" wrote.");
}

// Refuses a file that is also a --simulate state file, because programming would rewrite the file
// while it is being read. An empty name and "-" (standard input) pass. Empty entries in the list
// stand for --simulate given without a file, and are skipped.
int Run::notStateFile(const QString &file)
{
    if (file.isEmpty() || file == QLatin1String("-"))
        return CtlOk;
    const QFileInfo given(file);
    for (const QString &state : std::as_const(options.simulations)) {
        if (state.isEmpty())
            continue;
        const QFileInfo kept(state);
        // When both files exist, their canonical paths are compared, which resolves links and
        // "..". For a file that does not exist canonicalFilePath is empty, so absolute paths are
        // compared instead.
        const bool same = given.exists() && kept.exists() ? given.canonicalFilePath() == kept.canonicalFilePath()
                                                          : given.absoluteFilePath() == kept.absoluteFilePath();
        if (same)
            return usage(QStringLiteral("%1 is also the simulated keyboard's state file (--simulate=%2), which the "
                                        "keyboard rewrites as it is programmed; give the simulated keyboard a file of "
                                        "its own")
                             .arg(QDir::toNativeSeparators(file), state));
    }
    return CtlOk;
}

// Checks in order: the state-file clash, then whether the file exists, then reads it. "-" reads
// standard input. A FileError from reading becomes the unreadable status, with its message.
int Run::readGiven(const QString &file, const QString &what, QByteArray &bytes)
{
    if (const int r = notStateFile(file))
        return r;
    const bool standardInput = file == QLatin1String("-");
    // A missing file gets its own status, apart from an unreadable one. Standard input is never
    // checked for existence.
    if (!standardInput && fileIsAbsent(file))
        return fail(CtlFileMissing, QStringLiteral("the %1 %2 does not exist. Check its name and folder.")
                                        .arg(what, QDir::toNativeSeparators(file)));
    try {
        if (standardInput) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                throw FileError(StandardInputName, 0, QStringLiteral("cannot be read (") + in.errorString() + u')');
            bytes = readTextFile(in, StandardInputName);
        } else {
            bytes = readTextFile(file);
        }
    } catch (const FileError &e) {
        return fail(CtlFileUnreadable, QStringLiteral("the %1 %2. Check that it is a file you may read.")
                                           .arg(what, e.message()));
    }
    return CtlOk;
}

// Reads the file, tells its kind from its contents, refuses kinds `takes` lacks, then parses it by
// kind. `withSettings` records whether the file holds a settings block.
int Run::loadGiven(const QString &file, unsigned takes, GivenFile &given)
{
    QByteArray bytes;
    if (const int r = readGiven(file, QStringLiteral("settings file"), bytes))
        return r;
    given.name = file == QLatin1String("-") ? StandardInputName : QDir::toNativeSeparators(file);
    given.kind = fileKindOf(bytes);
    // A damaged settings file is left to the parser, which names the line.
    if (given.kind != FileKind::SettingsFile && !takesKind(takes, given.kind))
        return fail(CtlFileMalformed, QStringLiteral("%1 is %2, not a settings file. Nothing was done. %3")
                                          .arg(given.name, fileKindText(given.kind),
                                               kindAdvice(given.kind, command, given.name)));
    try {
        switch (given.kind) {
        case FileKind::KeyLayout:
            given.config = parseKeyFile(bytes, given.name);
            given.withSettings = false;
            return CtlOk;
        // A JSON layout needs the key tables to be read, so they are loaded here on demand.
        // configurationFromJson itself reports through `withSettings` whether the card reader and
        // beep settings were present.
        case FileKind::JsonLayout: {
            if (const int r = loadTables())
                return r;
            QString error;
            if (!configurationFromJson(tables(), bytes, given.config, error, &given.withSettings))
                return fail(CtlFileMalformed, given.name + QStringLiteral(", ") + error +
                                                  QStringLiteral(". Nothing was done: mend it, or start from what "
                                                                 "\"vx63ctl show --json\" prints."));
            return CtlOk;
        }
        // Only settings files reach here. Any other kind either fails the check above or has its
        // own case.
        default:
            given.config = parseSettingsFile(bytes, given.name);
            given.withSettings = true;
            return CtlOk;
        }
    } catch (const FileError &e) {
        // A parse failure in a key layout or a settings file becomes the malformed status. The
        // FileError message names the line.
        return fail(CtlFileMalformed, e.message() + QStringLiteral(". Nothing was done: mend that line, or use a file "
                                                                   "the utility saved or \"vx63ctl read\" wrote."));
    }
}
