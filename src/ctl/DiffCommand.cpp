// diff: what programming would change between two settings files.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "formats/SettingsDiff.h"

#include <QDir>

namespace {

const char DiffHelp[] = R"~(Usage: vx63ctl diff A B

Compares two settings files as "vx63ctl verify" compares a file with a keyboard, without a keyboard:
keys 1 to 40 and key-lock positions 1 to 6 by what they make the keyboard send, and the settings-block
bytes that programming sends. Each difference is one line on standard output, named after the files:
  key 12: a.txt "Shift+a", b.txt "F1"
Two files that program a keyboard alike are equal, even when their display texts differ.

Exit status: 0 when equal, 12 when they differ, else as in "vx63ctl --help".
)~";

int diff(Run &run, const CommandLine &line)
{
    const QString &a = line.files[0], &b = line.files[1];
    Configuration left, right;
    bool keysOnlyA = false, keysOnlyB = false;
    if (const int r = run.loadSettings(a, left, &keysOnlyA))
        return r;
    if (const int r = run.loadSettings(b, right, &keysOnlyB))
        return r;
    if (const int r = run.loadTables())
        return r;
    DiffScope scope;
    scope.settings = !keysOnlyA && !keysOnlyB;  // a key file such as default.txt has none to compare
    const QString nameA = QDir::toNativeSeparators(a), nameB = QDir::toNativeSeparators(b);
    const std::vector<Difference> found = compareConfigurations(run.tables(), left, right, false, scope);
    // Alike is said by the status alone, as diff does.
    return run.differences(found, nameA, nameB, QString(),
                       QStringLiteral("%1 and %2 differ in %3.").arg(nameA, nameB, placesText(found.size())));
}

}  // namespace

extern const CtlCommand DiffCommand = {"diff", DiffHelp, 0, 2, "two settings files", true, diff};
