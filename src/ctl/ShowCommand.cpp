// show: a settings file or the keyboard in words for people, or as JSON for programs.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "formats/JsonLayout.h"
#include "formats/LayoutText.h"
#include "model/SettingsImage.h"

namespace {

const char ShowHelp[] = R"~(Usage: vx63ctl show [--json] FILE
       vx63ctl show [--json] --keyboard [--device D]

Shows a settings file, or with --keyboard what the attached keyboard holds (read back as "vx63ctl
read" does; key-lock positions 5 and 6 then come from default.txt): the 8 x 5 keys as a grid of the
captions the main window shows, the keys whose caption does not show all of their definition, the
key-lock positions, the card reader settings (tracks on or off, preambles and postambles with
{CR} and {ESC}) and the beep volumes.

FILE may be a settings file, a key layout such as default.txt (no card reader or beep settings
then) or a JSON layout. A volume over 128, which no window makes, is noted on standard error.

--json prints the same as JSON (format "vx63-settings", version 1), described by the JSON schema
vx63-settings-1.schema.json installed beside the key tables (in a folder "vx63ctl --help" names;
/usr/share/vx63-utility for the package): each key with its number, kind (single or string), caption, label and
attribute name or labels, and the record's exact fields (makeIndex, attributeIndex, codes,
keyNumber, displayText); the key lock likewise; the card reader and beep settings by name, and the
128 bytes of the settings block. "vx63ctl import-json" turns it back into the same settings file.

Exit status as in "vx63ctl --help".
)~";

// Shows one configuration and returns CtlOk once it is printed, or the first failing step's
// status. The keyboard branch chooses a keyboard and reads it. The file branch accepts any kind of
// layout, then loads the key tables itself, since both the text and the JSON name keys through
// run.tables().
int show(Run &run, const CommandLine &line)
{
    GivenFile given;
    if (line.keyboard) {
        if (const int r = run.startChosen())
            return r;
        if (const int r = run.readKeyboard(given.config))
            return r;
        // Names the source in the volume note, as "the keyboard: ...".
        given.name = QStringLiteral("the keyboard");
    } else {
        if (const int r = run.loadGiven(line.files.first(), AnyLayout, given))
            return r;
        if (const int r = run.loadTables())
            return r;
    }
    // A key layout has no settings block to check. A volume problem is only noted on standard
    // error: the configuration is still shown and the status stays CtlOk.
    if (given.withSettings) {
        if (const QString problem = volumeProblem(given.config.DeviceImage); !problem.isEmpty())
            run.note(given.name + QStringLiteral(": ") + problem + u'.');
    }
    // put keeps a write failure for the end of the run instead of returning it, so nothing here
    // sees whether the output was written.
    if (line.json)
        run.put(layoutJson(run.tables(), given.config, given.withSettings));
    else
        run.put(layoutText(run.tables(), given.config, given.withSettings).toUtf8());
    return CtlOk;
}

}  // namespace

// Registers show, accepting --keyboard and --json.
extern const CtlCommand ShowCommand = {"show", ShowHelp, OptKeyboard | OptJson, 1, "the settings file to show, or --keyboard", true, show};
