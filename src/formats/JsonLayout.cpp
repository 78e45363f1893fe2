/*
 * Turns a configuration into JSON layout text and back. Writing builds the text by hand, field by
 * field, so each key and key-lock position is one line and the settings block is rows of sixteen
 * numbers; the settings sections appear only on request. Reading parses with QJsonDocument, then
 * walks the object with small checkers that throw Bad with a place and a problem.
 * configurationFromJson catches Bad and reports its text, so one bad field ends the whole read and
 * leaves the caller's configuration unchanged. Where a file gives both words (labels, attribute
 * names) and exact indices, the words win only where they disagree.
 */
#include "formats/JsonLayout.h"

#include "model/SettingsImage.h"
#include "model/FileError.h"
#include "model/FileKind.h"
#include "model/KeyCaptions.h"
#include "formats/SettingsDiff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>
#include <optional>
#include <set>
#include <span>

namespace {


// The options of the settings block by their JSON names, beside the track
// enables that live in "tracks".
struct NamedOption {
    const char *json;
    int option;  // index into MsrOptions
};
// Writing and reading both walk this list in this order, so an option added here is written out
// and also accepted on input.
constexpr NamedOption NamedOptions[] = {
    {"msrFunction", 5}, {"beepAfterGoodRead", 6}, {"sendStartEndSentinels", 4}, {"caDriverId", 3}, {"errorBeep", 7},
};
// Track n's enable is MsrOptions[n - 1]; its fields are AmbleFields 2 + 2(n-1) (pre) and 3 + 2(n-1) (post).
constexpr int PreambleField = 0, PostambleField = 1;
// Example: track 1 uses fields 2 and 3, and track 3 uses fields 6 and 7.
int trackPreambleField(int track) { return 2 + 2 * (track - 1); }
int trackPostambleField(int track) { return 3 + 2 * (track - 1); }

// ---- writing -------------------------------------------------------------

QByteArray jsonText(const QString &text)
{
    QByteArray out = "\"";
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\n";
        } else if (u == u'\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7F) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1();
        } else {
            out += QString(c).toUtf8();
        }
    }
    return out + '"';
}

QByteArray number(int n) { return QByteArray::number(n); }
QByteArray flag(bool on) { return on ? "true" : "false"; }

// Gives one "name": value pair; value must already be JSON text, as number, flag and jsonText
// produce.
QByteArray field(const char *name, const QByteArray &value) { return '"' + QByteArray(name) + "\": " + value; }

QByteArray fieldTextOf(const Configuration &c, int field)
{
    const AmbleField &f = AmbleFields[field];
    // Only shownFieldWidth(length) bytes are shown, the same span readAmble compares against, so
    // an unchanged field reads back byte for byte.
    return jsonText(fieldText(std::span(c.DeviceImage).subspan(f.firstImageByte, shownFieldWidth(f.length))));
}

QByteArray codesArray(const KeyRecord &r)
{
    QByteArrayList codes;
    // Only places 1 to 16 are written; place 0 is not in the file and is reset to 0 on reading.
    for (int j = 1; j <= 16; ++j)
        codes << number(r.Codes[j]);
    return '[' + codes.join(", ") + ']';
}

// The definition in words, then the record's exact fields.
QByteArrayList recordFields(const KeyTables &t, const KeyRecord &r, const QString &caption, bool withCodes)
{
    // A string key with codes lists the labels of its non-negative codes and skips the -1 places.
    // Anything else gets one label and one attribute from MakeIndex and AttributeIndex. Key-lock
    // positions pass withCodes false, so they always take that second branch.
    QByteArrayList f;
    f << field("kind", r.IsStringKey ? "\"string\"" : "\"single\"");
    f << field("caption", jsonText(caption));
    if (r.IsStringKey && withCodes) {
        QByteArrayList labels;
        for (int j = 1; j <= 16; ++j) {
            if (r.Codes[j] >= 0)
                labels << jsonText(entry(t.KeyLabelTable, r.Codes[j]));
        }
        f << field("labels", '[' + labels.join(", ") + ']');
    } else {
        f << field("label", jsonText(entry(t.KeyLabelTable, r.MakeIndex)));
        f << field("attribute", jsonText(entry(t.AttributeNameTable, r.AttributeIndex)));
    }
    // The exact indices come after the words so that reading can keep them wherever the words
    // still match.
    f << field("makeIndex", number(r.MakeIndex)) << field("attributeIndex", number(r.AttributeIndex));
    if (withCodes)
        f << field("codes", codesArray(r));
    f << field("keyNumber", number(r.KeyNumber)) << field("displayText", jsonText(r.DisplayText));
    return f;
}

// Turns each CR into LF, so jsonText writes every line break as \n.
QString oneLineCaption(QString caption) { return caption.replace(u'\r', u'\n'); }

// ---- reading -------------------------------------------------------------

struct Bad {
    // The located problem text that configurationFromJson passes to the caller.
    QString text;
};

// Every check below reports through this throw, so a reader never returns on bad input; a message
// reads like "key 5: it is given twice".
[[noreturn]] void bad(const QString &where, const QString &problem) { throw Bad{where + QStringLiteral(": ") + problem}; }

void onlyKnown(const QJsonObject &o, const QString &where, const QStringList &known)
{
    // Rejects the first key not in the list, so a misspelt field is an error instead of being
    // ignored.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            bad(where, QStringLiteral("%1 is not a field here (known: %2)").arg(quotedLine(it.key()), known.join(u", ")));
    }
}

std::optional<int> integer(const QJsonObject &o, const char *name, const QString &where, int min, int max)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined())
        return std::nullopt;
    // A missing field gives nullopt and leaves the default to the caller. A non-number becomes NaN
    // and fails the checks; 3.5 fails the floor test, and 300 fails a 0 to 255 range.
    const double d = v.toDouble(NAN);
    if (!v.isDouble() || d != std::floor(d) || d < min || d > max)
        bad(where, QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(QLatin1String(name)).arg(min).arg(max));
    return int(d);
}

std::optional<QString> text(const QJsonObject &o, const char *name, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined())
        return std::nullopt;
    // Only a JSON string is taken; the number 5 is an error, not the text "5".
    if (!v.isString())
        bad(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(name)));
    return v.toString();
}

std::optional<bool> boolean(const QJsonObject &o, const char *name, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isBool())
        bad(where, QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(name)));
    return v.toBool();
}

QJsonObject object(const QJsonValue &v, const QString &where)
{
    if (!v.isObject())
        bad(where, QStringLiteral("must be an object"));
    return v.toObject();
}

QJsonArray array(const QJsonValue &v, const QString &where)
{
    if (!v.isArray())
        bad(where, QStringLiteral("must be an array"));
    return v.toArray();
}

// A settings file is 8-bit text, one value a line.
QString fileText(const QString &s, const QString &where, const char *name)
{
    for (QChar c : s) {
        // Tabs and other control characters below 0x20 pass; only CR, LF and characters above 0xFF
        // are refused. A text that passes is returned unchanged.
        if (c.unicode() > 0xFF || c == u'\r' || c == u'\n')
            bad(where, QStringLiteral("\"%1\" holds a character a settings file cannot keep (a line break, or one "
                                      "outside Latin-1)")
                           .arg(QLatin1String(name)));
    }
    return s;
}

qint16 labelIndex(const KeyTables &t, const QString &label, const QString &where)
{
    // findLabelIndex gives a negative index when no table entry has the label.
    const qint16 i = findLabelIndex(t, label);
    if (i < 0)
        bad(where, QStringLiteral("no key code has the label %1 (see makecode.txt)").arg(quotedLine(label)));
    return i;
}

qint16 attributeIndex(const KeyTables &t, const QString &name, const QString &where)
{
    // This is a linear search, so when a name appears twice in the table the first index wins; bad
    // never returns, so the end of the function is not reached.
    for (int i = 0; i < int(t.AttributeNameTable.size()); ++i) {
        if (t.AttributeNameTable[i] == name)
            return qint16(i);
    }
    bad(where, QStringLiteral("no attribute is named %1 (see attr.txt)").arg(quotedLine(name)));
}

// Kind, label and attribute (or labels), then the exact fields, which stand
// where they agree with the words.
// True when the words changed what the exact fields said.
bool readDefinition(const KeyTables &t, const QJsonObject &o, const QString &where, KeyRecord &r, bool isKey)
{
    // changed stays false while every given word matches the table entry at the given index, and
    // only then does readKeys let the file's displayText stand.
    bool changed = false;
    const std::optional<QString> kind = text(o, "kind", where);
    // kind is required: a missing kind or any other text throws.
    if (!kind || (*kind != u"single" && *kind != u"string"))
        bad(where, QStringLiteral("\"kind\" must be \"single\" or \"string\""));
    r.IsStringKey = *kind == u"string";

    // A missing index starts as 0 and is replaced below when a label or attribute is given.
    const std::optional<int> make = integer(o, "makeIndex", where, -32768, 32767);
    const std::optional<int> attr = integer(o, "attributeIndex", where, -32768, 32767);
    r.MakeIndex = qint16(make.value_or(0));
    r.AttributeIndex = qint16(attr.value_or(0));
    if (const std::optional<QString> label = text(o, "label", where)) {
        if (isKey && r.IsStringKey)
            bad(where, QStringLiteral("a string key has \"labels\", not \"label\""));
        // Example: makeIndex 12 with a label equal to table entry 12 keeps 12 and changes nothing.
        // A different label is looked up and replaces 12. A label given without makeIndex is
        // always looked up.
        if (!make || entry(t.KeyLabelTable, *make) != *label) {
            r.MakeIndex = labelIndex(t, *label, where);
            changed = true;
        }
    } else if ((!isKey || !r.IsStringKey) && !make) {
        bad(where, QStringLiteral("a single key needs its \"label\""));
    }
    if (const std::optional<QString> name = text(o, "attribute", where)) {
        // When attribute is left out, attributeIndex stands, or 0 if that is also missing.
        if (!attr || entry(t.AttributeNameTable, *attr) != *name) {
            r.AttributeIndex = attributeIndex(t, *name, where);
            changed = true;
        }
    }

    // Key-lock records stop here: their codes are neither read nor touched.
    if (!isKey)
        return changed;
    // Codes start empty (-1) with place 0 at 0, so a key given neither codes nor labels ends with
    // no codes.
    r.Codes.fill(-1);
    r.Codes[0] = 0;
    if (o.contains(QLatin1String("codes"))) {
        const QJsonArray codes = array(o.value(QLatin1String("codes")), where + QStringLiteral(", \"codes\""));
        if (codes.size() != 16)
            bad(where, QStringLiteral("\"codes\" must hold 16 numbers (-1 for an empty place)"));
        for (int j = 1; j <= 16; ++j) {
            const double d = codes[j - 1].toDouble(NAN);
            // Each place must be a whole number in the qint16 range; -1 marks an empty place, as
            // writing produces.
            if (!codes[j - 1].isDouble() || d != std::floor(d) || d < -32768 || d > 32767)
                bad(where, QStringLiteral("\"codes\" must hold whole numbers"));
            r.Codes[j] = qint16(d);
        }
    }
    if (o.contains(QLatin1String("labels"))) {
        if (!r.IsStringKey)
            bad(where, QStringLiteral("a single key has \"label\", not \"labels\""));
        const QJsonArray labels = array(o.value(QLatin1String("labels")), where + QStringLiteral(", \"labels\""));
        QStringList wanted, held;
        for (const QJsonValue &v : labels) {
            if (!v.isString())
                bad(where, QStringLiteral("\"labels\" must hold texts"));
            wanted << v.toString();
        }
        // held is what the exact codes say in words, with -1 places skipped, so gaps in "codes" do
        // not count as a difference.
        for (int j = 1; j <= 16; ++j) {
            if (r.Codes[j] >= 0)
                held << entry(t.KeyLabelTable, r.Codes[j]);
        }
        // When the words differ, the codes are rebuilt one per label, packed from place 1.
        // Matching words keep the exact codes, gaps included. Example: labels ["A","B"] over codes
        // reading ["A","C"] gives the codes of A and B in places 1 and 2, and -1 everywhere else.
        if (wanted != held) {
            // This is checked only on a rebuild, because labels that match came from at most 16
            // codes.
            if (wanted.size() > 16)
                bad(where, QStringLiteral("a string holds at most 16 key codes, not %1").arg(wanted.size()));
            r.Codes.fill(-1);
            r.Codes[0] = 0;
            for (int j = 1; j <= wanted.size(); ++j)
                r.Codes[j] = labelIndex(t, wanted[j - 1], where);
            changed = true;
        }
    } else if (r.IsStringKey && !o.contains(QLatin1String("codes"))) {
        bad(where, QStringLiteral("a string key needs its \"labels\""));
    }
    return changed;
}

void readKeys(const KeyTables &t, const QJsonValue &v, Configuration &c, std::array<bool, 43> &textGiven)
{
    // Each entry's "key" picks its slot, so the order of the array does not matter. Duplicates,
    // unknown fields and missing keys are all errors.
    const QJsonArray keys = array(v, QStringLiteral("\"keys\""));
    std::set<int> seen;
    for (const QJsonValue &kv : keys) {
        const QJsonObject o = object(kv, QStringLiteral("an entry of \"keys\""));
        const std::optional<int> k = integer(o, "key", QStringLiteral("an entry of \"keys\""), 1, KeyCount);
        if (!k)
            bad(QStringLiteral("an entry of \"keys\""), QStringLiteral("it needs \"key\", its number 1 to 40"));
        const QString where = QStringLiteral("key %1").arg(*k);
        if (!seen.insert(*k).second)
            bad(where, QStringLiteral("it is given twice"));
        onlyKnown(o, where,
                  {"key", "kind", "caption", "label", "attribute", "labels", "makeIndex", "attributeIndex", "codes",
                   "keyNumber", "displayText"});
        KeyRecord &r = c.KeyTable[*k];
        const bool changed = readDefinition(t, o, where, r, true);
        // keyNumber defaults to the slot number.
        r.KeyNumber = qint16(integer(o, "keyNumber", where, -32768, 32767).value_or(*k));
        // An edited definition gets the display text of its new caption.
        if (const std::optional<QString> d = text(o, "displayText", where); d && !changed) {
            // Only a kept file text sets textGiven; configurationFromJson fills every other key's
            // text from its caption.
            r.DisplayText = fileText(*d, where, "displayText");
            textGiven[*k] = true;
        }
    }
    // The set holds only distinct numbers in range, so its size equals KeyCount exactly when every
    // key appeared.
    if (seen.size() != KeyCount) {
        QStringList missing;
        for (int k = 1; k <= KeyCount; ++k) {
            if (!seen.count(k))
                missing << QString::number(k);
        }
        bad(QStringLiteral("\"keys\""), QStringLiteral("keys %1 are missing; all 40 are needed").arg(missing.join(u", ")));
    }
}

void readKeyLock(const KeyTables &t, const QJsonValue &v, Configuration &c, std::array<bool, 7> &textGiven)
{
    // Applies the same checks as readKeys to key-lock positions. Each position may also carry the
    // "name" that writing adds, which is accepted and not read.
    const QJsonArray positions = array(v, QStringLiteral("\"keyLock\""));
    std::set<int> seen;
    for (const QJsonValue &pv : positions) {
        const QJsonObject o = object(pv, QStringLiteral("an entry of \"keyLock\""));
        const std::optional<int> p =
            integer(o, "position", QStringLiteral("an entry of \"keyLock\""), 1, KeyLockPositionCount);
        if (!p)
            bad(QStringLiteral("an entry of \"keyLock\""), QStringLiteral("it needs \"position\", 1 to 6"));
        const QString where = QStringLiteral("key-lock position %1").arg(*p);
        if (!seen.insert(*p).second)
            bad(where, QStringLiteral("it is given twice"));
        onlyKnown(o, where,
                  {"position", "name", "kind", "caption", "label", "attribute", "makeIndex", "attributeIndex",
                   "keyNumber", "displayText"});
        KeyRecord &r = c.KeyLockTable[*p];
        const bool changed = readDefinition(t, o, where, r, false);
        // keyNumber defaults to the position number.
        r.KeyNumber = qint16(integer(o, "keyNumber", where, -32768, 32767).value_or(*p));
        if (const std::optional<QString> d = text(o, "displayText", where); d && !changed) {
            r.DisplayText = fileText(*d, where, "displayText");
            textGiven[*p] = true;
        }
    }
    if (seen.size() != KeyLockPositionCount)
        bad(QStringLiteral("\"keyLock\""), QStringLiteral("all six positions 1 to 6 are needed"));
}

// A field's text: kept as the block holds it when it reads the same, else
// written from the text as the card reader window's Set takes it.
void readAmble(const std::optional<QString> &given, int field, const QString &where, Configuration &c)
{
    // An absent text leaves the block's bytes as they are.
    if (!given)
        return;
    const AmbleField &f = AmbleFields[field];
    // bytes views the configuration's own image, so the writes below change c in place.
    const std::span<quint8> bytes = std::span(c.DeviceImage).subspan(f.firstImageByte, shownFieldWidth(f.length));
    // A text equal to what the block shows keeps the bytes exactly, including any byte the text
    // form could not express.
    if (fieldText(bytes) == *given)
        return;
    // The length limit applies to the text after replaceKeyTokens, not to the text as given.
    const QString typed = replaceKeyTokens(*given);
    if (typed.size() > f.length)
        bad(where, QStringLiteral("%1 holds more than %2 characters").arg(quotedLine(*given), QString::number(f.length)));
    AmbleCodeBuffer codes;
    if (!getAmbleCodes(typed, codes))
        bad(where, QStringLiteral("%1 may hold only 0-9, A-Z, a-z, <, >, {CR} and {ESC}").arg(quotedLine(*given)));
    // Byte i takes codes[i + 1], and every byte of the shown width is written, whatever the typed
    // length.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = quint8(codes[i + 1]);
}

void setOption(Configuration &c, int option, std::optional<bool> on)
{
    // An absent value leaves the bit alone; true or false sets or clears one bit of the option's
    // image byte.
    if (!on)
        return;
    const MsrOption &o = MsrOptions[option];
    c.DeviceImage[o.imageByte] = withImageFlag(c.DeviceImage[o.imageByte], o.bit, *on);
}

void readCardReader(const QJsonValue &v, Configuration &c)
{
    const QString where = QStringLiteral("\"cardReader\"");
    const QJsonObject o = object(v, where);
    // The accepted names are built from NamedOptions, so this list and the writer stay in step.
    QStringList known{"preamble", "postamble", "tracks"};
    for (const NamedOption &n : NamedOptions)
        known << QLatin1String(n.json);
    onlyKnown(o, where, known);
    for (const NamedOption &n : NamedOptions)
        setOption(c, n.option, boolean(o, n.json, where));
    readAmble(text(o, "preamble", where), PreambleField, where + QStringLiteral(", preamble"), c);
    readAmble(text(o, "postamble", where), PostambleField, where + QStringLiteral(", postamble"), c);
    // tracks is optional. Entries are checked like keys, but any track left out is simply left
    // untouched.
    if (!o.contains(QLatin1String("tracks")))
        return;
    std::set<int> seen;
    for (const QJsonValue &tv : array(o.value(QLatin1String("tracks")), where + QStringLiteral(", \"tracks\""))) {
        const QJsonObject track = object(tv, QStringLiteral("an entry of \"tracks\""));
        const std::optional<int> n = integer(track, "track", QStringLiteral("an entry of \"tracks\""), 1, 3);
        if (!n)
            bad(QStringLiteral("an entry of \"tracks\""), QStringLiteral("it needs \"track\", 1 to 3"));
        const QString at = QStringLiteral("track %1").arg(*n);
        if (!seen.insert(*n).second)
            bad(at, QStringLiteral("it is given twice"));
        onlyKnown(track, at, {"track", "enabled", "preamble", "postamble"});
        setOption(c, *n - 1, boolean(track, "enabled", at));
        readAmble(text(track, "preamble", at), trackPreambleField(*n), at + QStringLiteral(" preamble"), c);
        readAmble(text(track, "postamble", at), trackPostambleField(*n), at + QStringLiteral(" postamble"), c);
    }
}

void readBeep(const QJsonValue &v, Configuration &c)
{
    const QString where = QStringLiteral("\"beep\"");
    const QJsonObject o = object(v, where);
    onlyKnown(o, where, {"keyBeepVolume", "buzzerVolume"});
    // Each volume is optional, must be 0 to 255, and fills one image byte.
    if (const std::optional<int> key = integer(o, "keyBeepVolume", where, 0, 255))
        c.DeviceImage[KeyBeepVolumeImageByte] = quint8(*key);
    if (const std::optional<int> buzzer = integer(o, "buzzerVolume", where, 0, 255))
        c.DeviceImage[BuzzerVolumeImageByte] = quint8(*buzzer);
}

void readBlock(const QJsonValue &v, Configuration &c)
{
    // The block must be complete: exactly DeviceImageSize numbers, each 0 to 255, written over the
    // whole image.
    const QJsonArray bytes = array(v, QStringLiteral("\"settingsBlock\""));
    if (bytes.size() != DeviceImageSize)
        bad(QStringLiteral("\"settingsBlock\""), QStringLiteral("it must hold 128 numbers, not %1").arg(bytes.size()));
    for (int i = 0; i < DeviceImageSize; ++i) {
        const double d = bytes[i].toDouble(NAN);
        if (!bytes[i].isDouble() || d != std::floor(d) || d < 0 || d > 255)
            bad(QStringLiteral("\"settingsBlock\""), QStringLiteral("byte %1 must be a whole number from 0 to 255").arg(i));
        c.DeviceImage[size_t(i)] = quint8(d);
    }
}

int lineOf(const QByteArray &json, int offset)
{
    return int(json.left(offset).count('\n')) + 1;
}

}  // namespace

QByteArray layoutJson(const KeyTables &t, const Configuration &c, bool withSettings)
{
    // The text is built by hand rather than with QJsonDocument, which fixes the field order and
    // the layout: one object per line, with no comma after the last.
    QByteArray out = "{\n";
    out += "  " + field("format", jsonText(QLatin1String(JsonLayoutFormat))) + ",\n";
    out += "  " + field("version", number(JsonLayoutVersion)) + ",\n";

    out += "  \"keys\": [\n";
    // One CaptionState is carried through keys 1 to KeyCount in order, as in the caption pass of
    // configurationFromJson.
    CaptionState state;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = c.KeyTable[k];
        const QString caption = oneLineCaption(keyCaption(t, r, state, true));
        QByteArrayList f{field("key", number(k))};
        f << recordFields(t, r, caption, true);
        out += "    {" + f.join(", ") + (k < KeyCount ? "},\n" : "}\n");
    }
    out += "  ],\n";

    out += "  \"keyLock\": [\n";
    for (int p = 1; p <= KeyLockPositionCount; ++p) {
        const KeyRecord &r = c.KeyLockTable[p];
        QByteArrayList f{field("position", number(p))};
        // A name is written only for positions that have one; the reader accepts it and ignores
        // it.
        if (!keyLockPositionName(p).isEmpty())
            f << field("name", jsonText(keyLockPositionName(p)));
        f << recordFields(t, r, keyLockCaption(t, r, true), false);
        out += "    {" + f.join(", ") + (p < KeyLockPositionCount ? "},\n" : "}\n");
    }
    // Without settings, the key-lock array closes the object, with no trailing comma.
    if (!withSettings)
        return out + "  ]\n}\n";
    out += "  ],\n";

    const auto &image = c.DeviceImage;
    // optionOn reads the same bit that setOption writes.
    auto optionOn = [&](int i) { return imageFlag(image[MsrOptions[i].imageByte], MsrOptions[i].bit); };
    out += "  \"cardReader\": {\n";
    for (const NamedOption &n : NamedOptions)
        out += "    " + field(n.json, flag(optionOn(n.option))) + ",\n";
    out += "    " + field("preamble", fieldTextOf(c, PreambleField)) + ",\n";
    out += "    " + field("postamble", fieldTextOf(c, PostambleField)) + ",\n";
    out += "    \"tracks\": [\n";
    for (int n = 1; n <= 3; ++n) {
        out += "      {" + field("track", number(n)) + ", " + field("enabled", flag(optionOn(n - 1))) + ", " +
               field("preamble", fieldTextOf(c, trackPreambleField(n))) + ", " +
               field("postamble", fieldTextOf(c, trackPostambleField(n))) + (n < 3 ? "},\n" : "}\n");
    }
    out += "    ]\n  },\n";
    out += "  \"beep\": {" + field("keyBeepVolume", number(image[KeyBeepVolumeImageByte])) + ", " +
           field("buzzerVolume", number(image[BuzzerVolumeImageByte])) + "},\n";

    out += "  \"settingsBlock\": [\n";
    // Each row holds sixteen numbers; only the last row has no trailing comma.
    for (int i = 0; i < DeviceImageSize; i += 16) {
        QByteArrayList row;
        for (int j = i; j < i + 16; ++j)
            row << number(image[size_t(j)]);
        out += "    " + row.join(", ") + (i + 16 < DeviceImageSize ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

bool configurationFromJson(const KeyTables &t, const QByteArray &json, Configuration &config, QString &error,
                           bool *withSettings, const std::array<quint8, DeviceImageSize> *baseBlock)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A parse error is reported with its line number, without going through Bad.
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("line %1: %2").arg(lineOf(json, parseError.offset)).arg(parseError.errorString());
        return false;
    }
    try {
        if (!doc.isObject())
            bad(QStringLiteral("the file"), QStringLiteral("it must hold one JSON object"));
        const QJsonObject top = doc.object();
        const QString where = QStringLiteral("the file");
        // A missing or non-text format reads as empty and fails like a wrong one.
        if (top.value(QLatin1String("format")).toString() != QLatin1String(JsonLayoutFormat))
            bad(where, QStringLiteral("\"format\" must be \"%1\"").arg(QLatin1String(JsonLayoutFormat)));
        // The range only guards the conversion to int; the value must equal JsonLayoutVersion.
        const std::optional<int> version = integer(top, "version", where, 1, 1'000'000);
        if (!version || *version != JsonLayoutVersion)
            bad(where, QStringLiteral("\"version\" must be %1; this vx63ctl reads version %1 only")
                           .arg(JsonLayoutVersion));
        // $schema is allowed but not read.
        onlyKnown(top, where, {"$schema", "format", "version", "keys", "keyLock", "cardReader", "beep", "settingsBlock"});
        for (const char *needed : {"keys", "keyLock"}) {
            if (!top.contains(QLatin1String(needed)))
                bad(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(needed)));
        }

        // Work on a copy so that config is replaced only once every section has been read.
        Configuration c;
        // With baseBlock, settings the file does not name keep the base bytes; without it they
        // keep whatever a fresh Configuration holds.
        if (baseBlock)
            c.DeviceImage = *baseBlock;
        std::array<bool, 43> keyTextGiven{};
        std::array<bool, 7> lockTextGiven{};
        // settingsBlock is read before cardReader and beep, so where both are given the named
        // settings win over the raw bytes.
        readKeys(t, top.value(QLatin1String("keys")), c, keyTextGiven);
        readKeyLock(t, top.value(QLatin1String("keyLock")), c, lockTextGiven);
        if (top.contains(QLatin1String("settingsBlock")))
            readBlock(top.value(QLatin1String("settingsBlock")), c);
        if (top.contains(QLatin1String("cardReader")))
            readCardReader(top.value(QLatin1String("cardReader")), c);
        if (top.contains(QLatin1String("beep")))
            readBeep(top.value(QLatin1String("beep")), c);

        // Display texts left out become the captions, as a loaded file's do.
        CaptionState state;
        // keyCaption runs for every key, even one with its own text, so the caption state advances
        // exactly as it does when writing.
        for (int k = 1; k <= KeyCount; ++k) {
            QString text;
            keyCaption(t, c.KeyTable[k], state, true, &text);
            if (!keyTextGiven[k])
                c.KeyTable[k].DisplayText = text;
        }
        for (int p = 1; p <= KeyLockPositionCount; ++p) {
            if (!lockTextGiven[p])
                c.KeyLockTable[p].DisplayText = keyLockCaption(t, c.KeyLockTable[p], true);
        }
        config = c;
        // withSettings says whether any settings section was present, whatever it held.
        if (withSettings) {
            *withSettings = top.contains(QLatin1String("settingsBlock")) || top.contains(QLatin1String("cardReader")) ||
                            top.contains(QLatin1String("beep"));
        }
    } catch (const Bad &b) {
        error = b.text;
        return false;
    }
    return true;
}
