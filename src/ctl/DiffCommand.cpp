// diff: what programming would change between two settings files.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "formats/SettingsDiff.h"

#include <QDir>

namespace {

// Text printed for "vx63ctl diff --help" and for "vx63ctl help diff". The "differ" status it names
// is the one that run.differences returns when the list of differences is not empty.
const char DiffHelp[] = R"~(Usage: vx63ctl diff A B

Compares two settings files as "vx63ctl verify" compares a file with a keyboard, without a keyboard:
keys 1 to 40 and key-lock positions 1 to 6 by what they make the keyboard send, and the settings-block
bytes that programming sends. Each difference is one line on standard output, named after the files:
  key 12: a.txt "Shift+a", b.txt "F1"
Two files that program a keyboard alike are equal, even when their display texts differ.

A and B may also be key layouts (default.txt's form) or JSON layouts ("vx63ctl show --json"). A key
layout, or a JSON layout without the card reader and beep, holds no settings block: then the
settings are not compared, and a note on standard error says so.

Exit status: 0 when equal, 12 when they differ, else as in "vx63ctl --help".
)~";

// Each step returns its nonzero status at once, so nothing is compared unless both files loaded.
// The result is 0 when no difference is found, and otherwise the differing status from
// run.differences.
int diff(Run &run, const CommandLine &line)
{
    GivenFile left, right;
    // AnyLayout is the `takes` mask that loadGiven checks the file's kind against. A file of a
    // kind the mask lacks is refused there, before the second file is read.
    if (const int r = run.loadGiven(line.files[0], AnyLayout, left))
        return r;
    if (const int r = run.loadGiven(line.files[1], AnyLayout, right))
        return r;
    // compareConfigurations needs run.tables(). Loading a JSON layout may already have loaded the
    // tables; the call is still needed when both files are settings files or key layouts.
    if (const int r = run.loadTables())
        return r;
    DiffScope scope;
    // The settings block is compared only when both sides hold one. For example, a settings file
    // against a key layout gives false, and only keys and key-lock positions are compared.
    scope.settings = left.withSettings && right.withSettings;
    const QString &nameA = left.name, &nameB = right.name;
    if (!scope.settings && !run.quiet) {
        // Names the file that lacks settings. When both lack them, left.withSettings is false, so
        // the left file is the one named.
        const GivenFile &without = left.withSettings ? right : left;
        run.note(QStringLiteral("not compared: the card-reader and beep settings, which %1 does not hold: it is %2.")
                     .arg(without.name, fileKindText(without.kind)));
    }
    const std::vector<Difference> found = compareConfigurations(run.tables(), left.config, right.config, false, scope);
    // Alike is said by the status alone, as diff does.
    return run.differences(found, nameA, nameB, QString(),
                       QStringLiteral("%1 and %2 differ in %3.").arg(nameA, nameB, placesText(found.size())));
}

}  // namespace

// The command's table entry: its name, the help above, the numbers and text the dispatcher checks
// the command line against, and `diff` as the function to run.
extern const CtlCommand DiffCommand = {"diff", DiffHelp, 0, 2, "two settings files", true, diff};
