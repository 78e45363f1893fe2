/*
 * Builds the top-level help: the fixed usage text below, then a newline and `paths.describe()`, so
 * the text ends with where this copy's files are. The result is converted to UTF-8 bytes in one
 * piece. The dispatcher prints it for "--help" given without a command and for "help" given
 * without an operand. Each command's own help lives in its own file and is reached through its
 * entry in the commands table, not from here.
 */
#include "ctl/GlobalHelp.h"

#include "model/AppPaths.h"

#include <QByteArray>

namespace {

// The help text shown by "vx63ctl --help" and by "vx63ctl help". Its commands appear in the same
// order as the dispatcher's Commands array. Its options are the ones in the dispatcher's Options
// table plus the driver options listed in DriverOptionNames. When a command, an option or an exit
// status is added or changed in those tables, this text has to be edited by hand to match. Nothing
// checks the text against the tables.
const char GlobalHelp[] = R"~(Usage: vx63ctl [OPTIONS] COMMAND [ARGUMENTS]

Lists, reads back, programs, verifies and shows VX63 point-of-sale keyboards and their settings files.

Commands:
  list
      the VX63 keyboards and card readers attached, numbered, and whether you may open them
  version
      the keyboard's firmware version
  read [-o FILE]
      read the keyboard back into a settings file (standard output without -o)
  program [--verify] [--keys-only] [--allow-empty-settings] [--each | --device D] FILE
      program the keyboard from a settings file ("-": standard input), as the utility's "ProgramAll"
      does (--keys-only: the keys and key-lock positions alone, as its "Prog KB" does); --verify
      reads it back afterwards and compares; --each programs every attached keyboard
  verify [--keys-only] [--each | --device D] FILE
      tell whether the keyboard holds what a settings file says
  apply [--check] [--json] [--keys-only] [--allow-empty-settings] [--each | --device D] FILE
      send only what differs from a settings file, then verify it; says "unchanged" or what
      changed (exit 0 either way), for configuration management; --check sends nothing
  show [--json] FILE | --keyboard
      the keys as the main window shows them, the key lock, the card reader and beep settings in
      words, or as JSON; of a file or of what the attached keyboard holds
  import-json [--settings-from SETTINGS] JSON [-o FILE]
      write a settings file from JSON that show --json printed or you wrote
  diff A B
      the differences between two settings files that programming would make
  legends [--insert MM] [--pitch MM] FILE -o SHEET.pdf
      the legend sheet of a settings file, for the keycaps' paper inserts
  help [COMMAND]
      this help, or a command's ("vx63ctl COMMAND --help" too)

Where a command wants a settings file, show, diff and legends also take a key layout (default.txt's
form, no settings block) and a JSON layout; program and verify take a key layout with --keys-only
only. A file of another kind is named for what it is, with the command that takes it.

Options:
  --simulate[=STATE_FILE]
      use the built-in simulated keyboard instead of a real one; its memory is kept in STATE_FILE (a
      settings file, made on the first change) between runs; without a file it starts afresh each
      time. Give it several times for several simulated keyboards
  --simulate-as=IDENTITY
      the simulated keyboard answers as one of its four USB identities (implies --simulate):
      keyboard (076c:0102, the default), keyboard-early (1900:2000), reader (076c:0002, the card
      reader alone) or sibling-reader (076c:0001)
  --simulate-report-ms=N
      the simulated keyboard takes N milliseconds (0 to 1000) for each report, as a real one at USB
      speed does (implies --simulate)
  --trace FILE
      append every report sent and received to FILE, in hex, each line with the milliseconds since
      the start
  --device D
      the keyboard to use when several are attached: its number in "vx63ctl list", its path, or its
      serial number. Without it, a command that needs a keyboard refuses when more than one is
      attached, and names them
  -q, --quiet
      no progress line, no line that only says all went well and no note of what a command left
      out; errors, differences and the data asked for are still printed
  -h, --help
      show help
  --version
      show the version of vx63ctl and of the utility whose files and frames it speaks

An option that takes a value takes it after "=" or as the next word (--device 2, --device=2);
--simulate takes its state file after "=" only.

A progress line (a bar, the count of commands and the step) is shown on standard error while
read, program and verify talk to the keyboard, when standard error is a terminal.

Exit status:
  0   done: the keyboard acknowledged every command; verify and diff: no difference; apply: the
      keyboard was unchanged or was changed and now holds the file (--check: would change)
  1   the keyboard refused a command or did not answer it fully (each one is named), or stopped
      answering (three commands in a row without an answer end the run)
  2   the command line is wrong, or several keyboards are attached and --device chooses none
  3   no VX63 keyboard is attached (or none that --device names)
  4   a VX63 is attached but cannot be opened: this user may not (the package's udev rule,
      /usr/lib/udev/rules.d/70-vx63.rules, allows the user at the seat), another program has it
      (the message names it), or its one-program lock cannot be taken (the message says why)
  5   the settings file does not exist
  6   the settings file cannot be read
  7   the settings file is malformed (the message names the line), is of another kind (the message
      says what it is and what takes it), or holds what is not sent as it stands: a settings block
      with every track off and both volumes 0 (program without --allow-empty-settings), a volume
      over 128, or JSON without the card reader and beep settings (import-json without
      --settings-from)
  8   a file cannot be written (-o FILE, --trace FILE, the --simulate state file, or standard output)
  9   the keyboard was disconnected during the command
  10  the program's own key tables or default.txt are missing or damaged
  11  the device attached is a card reader, which has no keys to read or program
  12  verify, program --verify, diff: the two differ (each difference is one line on standard output);
      apply: the keyboard still differs after sending
With --each, the status is the highest of the keyboards' statuses.
)~";

}  // namespace

// The help ends with where this copy's files are.
QByteArray globalHelp(const AppPaths &paths) { return GlobalHelp + (u'\n' + paths.describe()).toUtf8(); }

