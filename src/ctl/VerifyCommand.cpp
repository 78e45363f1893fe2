// verify: whether the keyboard holds what a settings file says; also the
// read-back after program --verify.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include <QDir>

namespace {

const char VerifyHelp[] = R"~(Usage: vx63ctl verify [--device D | --each] [--keys-only] FILE

Reads the keyboard back and compares it with the settings file FILE as far as a read-back can tell:
keys 1 to 40 and key-lock positions 1 to 4 by what they make the keyboard send (not by their display
texts, nor by empty places in a string, which programming drops), and the settings-block bytes that
programming sends (preambles and postambles, Track1/2/3 Enable, CA Driver ID, the two volumes).
Key-lock positions 5 and 6 cannot be read back and are not compared; a note on standard error
says what was not compared (not under --quiet).

--keys-only  compares the keys and key-lock positions 1 to 4 alone; FILE may then also be a key
             layout such as default.txt, which holds no settings block.

Each difference is one line on standard output, the file first:
  key 12: file "Shift+a", keyboard "F1"
  key 7: file "string: a b c", keyboard "F7"
  key-lock position 2 (OP): file "Ctrl+w", keyboard "w"
  track 1 preamble: file "XY", keyboard ""
  buzzer volume: file "100", keyboard "64"
Where two texts read alike, the bytes follow in hex. --each verifies every attached keyboard, with a
result line for each and a summary, as "program --each" does.

Exit status: 0 when the keyboard holds what FILE says, 12 when they differ, else as in "vx63ctl --help".
)~";

int verify(Run &run, const CommandLine &line)
{
    GivenFile given;
    // The file is loaded once, before any keyboard is opened, so a missing or wrong file fails
    // without touching a keyboard; a key layout is taken only under --keys-only.
    if (const int r = run.loadGiven(line.files.first(), TakesSettingsFile | (run.keysOnly ? TakesKeyLayout : 0u), given))
        return r;
    if (line.each) {
        // Each lane runs on a Run of its own and shares `given` by reference. The progress count
        // is ReadBackCommandCount less one because verify's read-back skips the version query.
        const int worst = run.each(
            [&given](Run &lane, const CtlDevice &device) {
                const int r = lane.start(&device);
                return r ? r : lane.verify(given);
            },
            ReadBackCommandCount - 1, QStringLiteral("verified"));
        // Said on the outer Run after the lanes, keyed on the worst status.
        run.tellNotComparedAfter(worst, given);
        return worst;
    }
    if (const int r = run.startChosen())
        return r;
    return run.verify(given);
}

}  // namespace

// Reads into a copy of the file's configuration, so whatever the read-back does not fill keeps the
// file's values; key-lock positions 5 and 6 are also left out of the comparison.
int Run::verify(const GivenFile &given)
{
    // Positions 5 and 6 and the version are not read.
    Configuration back = given.config;
    // A failed read returns at once with the status readBack gives, and its message ends "nothing
    // was compared."
    if (const int r = readBack(back, false, QStringLiteral("nothing was compared.")))
        return r;
    DiffScope scope;
    scope.keyLockFiveAndSix = false;
    // Settings bytes are compared only when the file holds a settings block and --keys-only was
    // not given.
    scope.settings = !keysOnly && given.withSettings;
    const QString &name = given.name;
    const std::vector<Difference> found = compareConfigurations(m_tables, given.config, back, true, scope);
    // The note goes to standard error before the difference lines reach standard output.
    tellNotCompared(given);
    const QString compared = scope.settings ? QStringLiteral("keys 1 to 40, key-lock positions 1 to 4 and the settings "
                                                             "that programming sends")
                                            : QStringLiteral("keys 1 to 40 and key-lock positions 1 to 4");
    // With no differences, this prints the sentence naming what was compared. Otherwise it prints
    // each difference and fails with the count of places.
    return differences(found, QStringLiteral("file"), QStringLiteral("keyboard"),
                       QStringLiteral("The keyboard holds what %1 says (%2).").arg(name, compared),
                       QStringLiteral("the keyboard differs from %1 in %2.").arg(name, placesText(found.size())));
}

void Run::tellNotComparedAfter(int status, const GivenFile &given, bool alsoNotSent)
{
    // No keyboard found, opened or chosen: nothing was compared, so nothing was left out.
    if (status == CtlOk || status == CtlDiffers || status == CtlNotAcknowledged || status == CtlDisconnected ||
        status == CtlCannotWrite)
        tellNotCompared(given, alsoNotSent);
}

void Run::tellNotCompared(const GivenFile &given, bool alsoNotSent)
{
    // Once a run, for no keyboard in particular: under --each every keyboard leaves out the same.
    if (quiet || m_notComparedTold)
        return;
    m_notComparedTold = true;
    QString notCompared = QStringLiteral("key-lock positions 5 and 6 (a keyboard cannot be asked for them)");
    // Under --keys-only the note ends: "and the card-reader and beep settings (--keys-only)."
    if (keysOnly || !given.withSettings)
        notCompared += QStringLiteral(" and the card-reader and beep settings (%1)")
                           .arg(keysOnly ? QStringLiteral("--keys-only") : QStringLiteral("the file holds none"));
    m_console.err((alsoNotSent ? QStringLiteral("vx63ctl: not compared and not sent: ")
                               : QStringLiteral("vx63ctl: not compared: ")) +
                  notCompared + QStringLiteral(".\n"));
}

// Returns program's status unless the read-back after it fails. A refused command (1) followed by
// a clean verify still returns 1, while a difference returns 12.
int Run::programAndVerify(const GivenFile &given, bool verifyAfter)
{
    const int programmed = program(given);
    // Refused commands still leave a keyboard to compare; a keyboard gone or
    // of the wrong kind does not.
    if (!verifyAfter || (programmed != CtlOk && programmed != CtlNotAcknowledged))
        return programmed;
    // Fresh counts and context, so the read-back starts apart from what programming left behind.
    newSession();
    const int verified = verify(given);
    return verified == CtlOk ? programmed : verified;
}

extern const CtlCommand VerifyCommand = {"verify", VerifyHelp, OptEach | OptKeysOnly, 1, "the settings file", false, verify};
