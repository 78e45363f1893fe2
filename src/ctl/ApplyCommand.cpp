// apply: the keyboard brought to a settings file by sending only what differs,
// for configuration management that runs it again and again.
#include "ctl/Command.h"
#include "ctl/Run.h"

#include "device/Programming.h"
#include "device/Readback.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Printed as the command's help through ApplyCommand below; the statuses, the JSON fields and the
// "--each" result line it describes are the ones applyResult, resultJson and applyFound produce.
const char ApplyHelp[] = R"~(Usage: vx63ctl apply [--check] [--json] [--keys-only | --allow-empty-settings] [--device D | --each] FILE

Brings the keyboard to the settings file FILE and sends nothing it already holds: reads it back,
compares it with FILE as "vx63ctl verify" does (keys 1 to 40 and key-lock positions 1 to 4 by what
they make the keyboard send; preambles and postambles, Track1/2/3 Enable, CA Driver ID and the two
volumes), sends only the keys, key-lock positions and settings that differ, each as the utility's
editors send one, then reads those back and compares again. A keyboard that already holds FILE
costs a read-back and nothing more, so apply can run again and again (configuration management,
a unit run when a keyboard is plugged in).

Key-lock positions 5 and 6 cannot be read back, so apply neither compares nor sends them: program
them once with "vx63ctl program". A note on standard error says so (not under --quiet). FILE is
refused as "program" refuses it: a volume over 128, or a settings block with every track off and
both volumes 0 unless --allow-empty-settings.

Each change is one line on standard output, the keyboard's side first:
  key 12: keyboard "F1", file "Shift+a"
  buzzer volume: keyboard "64", file "100"
then a line that says what was done (not under --quiet).

--check   reads the keyboard back and says what would change; nothing else is sent.
--json    instead, one line of JSON for each keyboard (JSON Lines, in list order):
            {"keyboard": 1, "path": "...", "serial": "...", "result": "changed",
             "check": false, "changes": [{"what": "key 12", "keyboard": "F1", "file": "Shift+a"}],
             "status": 0, "error": ""}
          "result" is "unchanged", "changed" (with --check: would change; nothing was sent) or
          "failed"; "changes" lists what differed before sending; "status" is that keyboard's exit
          status and "error" its message. Standard output then holds these lines and nothing else,
          whatever the outcome: messages, and what still differs after sending, go to standard
          error. A failure before a keyboard is chosen (FILE unusable, no keyboard, several and no
          --device) prints no line: only the message and the status.
--each    applies FILE to every attached keyboard at once, with a result line for each
          ("2  s2.txt  serial SIM2  changed 1 place (key 12)") and a summary.
--keys-only
          the keys and key-lock positions 1 to 4 alone; FILE may then also be a key layout.
--allow-empty-settings
          applies a settings block with every track off and both volumes 0 as it is.

Exit status: 0 when the keyboard was unchanged, was changed and then held FILE, or (--check) would
change; 12 when it still differs after sending; else as in "vx63ctl --help" (1 a refused command,
3 no keyboard, 9 disconnected, ...). With --each, the highest of the keyboards' statuses.
)~";

// A change as a person reads it: the keyboard's side, then the file's.
QString changeLine(const Difference &d)
{
    // compareConfigurations is given the file as its left side and the read-back as its right, so
    // the copy swaps both the text and the byte forms to put the keyboard's side under the first
    // label.
    Difference before = d;
    std::swap(before.left, before.right);
    std::swap(before.leftBytes, before.rightBytes);
    return differenceLine(before, QStringLiteral("keyboard"), QStringLiteral("file"));
}

// "key 12, buzzer volume".
QString changeList(const std::vector<Difference> &found)
{
    // Kept in the order compareConfigurations returned the differences; no differences give an
    // empty string.
    QStringList what;
    for (const Difference &d : found)
        what << d.what;
    return what.join(QStringLiteral(", "));
}

// One keyboard's result as a line of JSON.
QByteArray resultJson(const CtlDevice &device, int status, bool check, const QString &error,
                      const std::vector<Difference> &found)
{
    // Here the sides are named outright, keyboard from right and file from left, so no swap is
    // needed as in changeLine.
    QJsonArray changes;
    for (const Difference &d : found) {
        changes.append(QJsonObject{{QStringLiteral("what"), d.what},
                                   {QStringLiteral("keyboard"), d.right},
                                   {QStringLiteral("file"), d.left}});
    }
    // A failing status wins over any differences found. Under --check a keyboard that differs
    // still reads "changed", which the help words as "would change".
    const QString result = status != CtlOk ? QStringLiteral("failed")
                           : found.empty() ? QStringLiteral("unchanged")
                                           : QStringLiteral("changed");
    // The error is emptied on success, so a lastFailure left from an earlier step of the same
    // keyboard is not reported.
    const QJsonObject o{{QStringLiteral("keyboard"), device.index},
                        {QStringLiteral("path"), QDir::toNativeSeparators(device.path)},
                        {QStringLiteral("serial"), device.serial},
                        {QStringLiteral("result"), result},
                        {QStringLiteral("check"), check},
                        {QStringLiteral("changes"), changes},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("error"), status == CtlOk ? QString() : error}};
    // Compact output has no line breaks, so with the added newline each keyboard is exactly one
    // JSON line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// The file is loaded and refused before jsonResults is set or any keyboard is chosen, so an
// unusable FILE yields only a message and its status, never a JSON line.
int apply(Run &run, const CommandLine &line)
{
    GivenFile given;
    if (const int r = run.loadToSend(line.files.first(), line.allowEmptySettings, given))
        return r;
    const bool check = line.check;
    run.jsonResults = line.json;
    // Each keyboard gets its own lane; a lane that cannot start still goes through applyResult, so
    // it gets a "failed" JSON line. The count passed matches readTotal in applyFound.
    if (line.each) {
        const int worst = run.each(
            [&given, check](Run &lane, const CtlDevice &device) {
                if (const int r = lane.start(&device))
                    return lane.applyResult(r, check);
                return lane.apply(given, check);
            },
            ReadBackCommandCount - 1, QStringLiteral("unchanged"));
        // Told once, after every lane has finished, rather than once per keyboard.
        run.tellNotComparedAfter(worst, given, true);
        return worst;
    }
    // chosen separates a failure before any keyboard is picked (no JSON line, as the help says)
    // from a start failure on a picked keyboard, which is reported as that keyboard's result.
    bool chosen = false;
    if (const int r = run.startChosen(&chosen))
        return chosen ? run.applyResult(r, check) : r;
    const int status = run.apply(given, check);
    run.tellNotComparedAfter(status, given, true);
    return status;
}

}  // namespace

// The one place a JSON result line is written; without --json the status passes through untouched.
// m_device is the keyboard set by start or startChosen.
int Run::applyResult(int status, bool check, const std::vector<Difference> &found)
{
    if (jsonResults)
        put(resultJson(m_device, status, check, lastFailure, found));
    return status;
}

int Run::apply(const GivenFile &given, bool check)
{
    std::vector<Difference> found;
    // true: a card reader is refused here, since apply compares and sends keys.
    int status = open(true);
    // None was listed and the link found none either: no keyboard to give a line.
    if (status != CtlOk && m_device.index == 0)
        return status;
    // A keyboard that fails to open still gets its "failed" line through applyResult below.
    if (status == CtlOk)
        status = applyFound(given, check, found);
    return applyResult(status, check, found);
}

int Run::applyFound(const GivenFile &given, bool check, std::vector<Difference> &found)
{
    AppContext &ctx = *m_ctx;
    // The progress total of the read-back alone; it is reused when nothing is sent, and extended
    // when changes are sent.
    const int readTotal = ReadBackCommandCount - 1;
    progress(QStringLiteral("Reading"), readTotal);
    readBackOpen(given.config, false);
    // Comparing against a partial read-back could send changes that are not needed, so any
    // unacknowledged command or lost link stops here, before anything is sent.
    if (m_watch->acknowledged() != m_watch->commands() || linkLost() || ctx.link.stoppedAnswering())
        return finishCommands(readTotal, QStringLiteral("nothing was sent."));
    // Kept apart because ctx.config is overwritten with the file's values for sending and then
    // restored from this copy.
    const Configuration back = ctx.config;

    DiffScope scope;
    // Positions 5 and 6 cannot be read back, so they are left out both here and in the final
    // comparison. Settings count only when the file carries a settings block and --keys-only is
    // off.
    scope.keyLockFiveAndSix = false;
    scope.settings = !keysOnly && given.withSettings;
    found = compareConfigurations(m_tables, given.config, back, true, scope);
    endProgress();  // the changes are told before they are sent
    // Under --json these lines would break JSON Lines, and the differences go into the result line
    // instead.
    if (!jsonResults) {
        for (const Difference &d : found)
            out(changeLine(d));
    }
    // Nothing was sent on this path, so finishCommands checks only the read-back's commands.
    if (found.empty() || check) {
        if (const int r = finishCommands(readTotal, QString()))
            return r;
        if (found.empty()) {
            outcome = QStringLiteral("unchanged");
            done(QStringLiteral("The keyboard already holds what %1 says: nothing was sent.").arg(given.name));
        } else {
            outcome = QStringLiteral("would change");
            // outcome and outcomeDetail make up the --each result line: one difference at key 12
            // gives "changed 1 place (key 12)", as in the help.
            outcomeDetail = QStringLiteral(" %1 (%2)").arg(placesText(found.size()), changeList(found));
            done(QStringLiteral("Applying %1 would change %2 (%3); nothing was sent (--check).")
                     .arg(given.name, changeList(found), placesText(found.size())));
        }
        return CtlOk;
    }

    // Each difference alone, as an editor sends one key; then each read again.
    // A frame for each; a query for each key and position, one for the settings block.
    const auto readAlone = [](const Difference &d) {
        return d.place == Difference::Place::Key || d.place == Difference::Place::KeyLock;
    };
    // Keys and key-lock positions are each read back by their own query.
    const int keyQueries = int(std::count_if(found.begin(), found.end(), readAlone));
    // Every other kind of difference (ambles, track options, volumes) lies in the settings block,
    // which one device-image read covers.
    const bool settingsSent = keyQueries < int(found.size());
    // For example, differences at key 12 and the buzzer volume give readTotal + 2 sends + 1 key
    // query + 1 settings read.
    const int total = readTotal + int(found.size()) + keyQueries + (settingsSent ? 1 : 0);
    progress(QStringLiteral("Applying"), total);
    Configuration after = back;
    {
        // Held for both the sends and the reads, and released at the end of this block, before
        // finishCommands checks the acknowledgements.
        Link::Sequence sequence(ctx.link);
        // The send functions get only the context and an index, so the file's values are placed in
        // ctx.config for them to send.
        ctx.config = given.config;
        ctx.ProgramAllRunning = true;  // no confirmations
        for (const Difference &d : found) {
            switch (d.place) {
            case Difference::Place::Key: sendKey(ctx, d.index); break;
            case Difference::Place::KeyLock: sendKeyLockPosition(ctx, d.index); break;
            case Difference::Place::Amble: sendAmbleField(ctx, d.index); break;
            case Difference::Place::TrackOption: sendTrackOption(ctx, d.index); break;
            case Difference::Place::BuzzerVolume: sendBuzzerVolume(ctx); break;
            case Difference::Place::KeyBeepVolume: sendKeyBeepVolume(ctx); break;
            }
        }
        ctx.ProgramAllRunning = false;
        // Reads then overwrite only the entries they fetch; every other entry keeps its read-back
        // value, so after reflects the keyboard as a whole.
        ctx.config = back;
        for (const Difference &d : found) {
            if (d.place == Difference::Place::Key) {
                ctx.config.KeyTable[d.index].KeyNumber = -1;
                readKey(ctx, d.index);
            } else if (d.place == Difference::Place::KeyLock) {
                readKeyLock(ctx, d.index);
            }
        }
        // Read once, only when a settings difference was sent.
        if (settingsSent)
            readDeviceImage(ctx);
        after = ctx.config;
    }
    if (const int r = finishCommands(total, QStringLiteral("the keyboard holds only what it acknowledged.")))
        return r;

    // The same scope as before sending, so positions 5 and 6 and, under --keys-only, the settings
    // are again left out.
    const std::vector<Difference> left = compareConfigurations(m_tables, given.config, after, true, scope);
    if (!left.empty()) {
        // Under --json standard output holds the JSON lines alone.
        for (const Difference &d : left) {
            const QString line = QStringLiteral("still differs: ") + changeLine(d);
            jsonResults ? note(line) : out(line);
        }
        // CtlDiffers is the exit status 12 that the help describes.
        return fail(CtlDiffers, QStringLiteral("after sending, the keyboard still differs from %1 in %2.")
                                    .arg(given.name, placesText(left.size())));
    }
    outcome = QStringLiteral("changed");
    outcomeDetail = QStringLiteral(" %1 (%2)").arg(placesText(found.size()), changeList(found));
    done(QStringLiteral("Applied %1: changed %2 (%3); the keyboard now holds what it says.")
             .arg(given.name, changeList(found), placesText(found.size())));
    return CtlOk;
}

// One file, the settings file; readsFilesOnly is false because apply talks to a keyboard, so
// --device has one to choose.
extern const CtlCommand ApplyCommand = {
    "apply", ApplyHelp, OptEach | OptKeysOnly | OptAllowEmpty | OptJson | OptCheck, 1, "the settings file", false, apply};
