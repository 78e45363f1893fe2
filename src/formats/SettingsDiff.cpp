/*
 * Reduces each key and key-lock record to a KeyEffect, the bytes programming would send, and
 * compares two configurations place by place. Keys go through a Side that reads them either as a
 * file or as a read-back, key-lock positions are always single keys, and then come the
 * settings-block fields programming sends. Each mismatch becomes a Difference whose texts come
 * from effectText or fieldText; the raw bytes are added in hex only when the two texts read alike.
 * differenceLine and visibleText then make one printable line of it.
 */
#include "formats/SettingsDiff.h"

#include "model/CountText.h"
#include "model/SettingsImage.h"

#include <span>

namespace {

// Two uppercase hex digits per byte, separated by spaces: {0x0a, 0x1b} gives "0A 1B".
QString hexBytes(const std::vector<quint8> &bytes)
{
    QByteArray raw(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    return QString::fromLatin1(raw.toHex(' ').toUpper());
}

// The bytes in the order a Difference shows them: make then attribute, or the string number then
// its codes. An Undefined effect has none.
std::vector<quint8> effectBytes(const KeyEffect &e)
{
    switch (e.kind) {
    case KeyEffect::Kind::Single:
        return {e.make, e.attribute};
    case KeyEffect::Kind::String: {
        std::vector<quint8> bytes{e.number};
        bytes.insert(bytes.end(), e.codes.begin(), e.codes.end());
        return bytes;
    }
    case KeyEffect::Kind::Undefined:
        break;
    }
    return {};
}

// 10 gives "0A": zero-padded to two digits, then upper-cased.
QString hexByte(quint8 b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// A label, or the code itself where the tables give it none.
QString labelOr(const QString &label, quint8 code)
{
    // Example: an empty label with code 0x1C gives "code 1C".
    return label.isEmpty() ? QStringLiteral("code ") + hexByte(code) : label;
}

KeyEffect singleEffect(const KeyTables &t, const KeyRecord &r)
{
    KeyEffect e;
    e.kind = KeyEffect::Kind::Single;
    e.make = codeByte(t.MakeCodeTable, r.MakeIndex);
    e.attribute = codeByte(t.AttributeCodeTable, r.AttributeIndex);
    // words[0] is the attribute name and words[1] the key label, the order effectText reads them
    // in.
    e.words << entry(t.AttributeNameTable, r.AttributeIndex) << entry(t.KeyLabelTable, r.MakeIndex);
    return e;
}

KeyEffect stringEffect(const KeyTables &t, const KeyRecord &r, quint8 number)
{
    KeyEffect e;
    e.kind = KeyEffect::Kind::String;
    e.number = number;
    // Places 1 to 16 are read in order. For example, codes a, (empty), b, (byte 00), c yield the
    // codes a b, and c is not sent.
    for (int j = 1; j <= 16; ++j) {
        if (r.Codes[j] <= 0)
            continue;  // empty, or NULL: shown but never sent
        const quint8 code = codeByte(t.MakeCodeTable, r.Codes[j]);
        if (code == 0)
            break;  // the keyboard takes 00 as the end of the string
        e.codes.push_back(code);
        e.words << entry(t.KeyLabelTable, r.Codes[j]);
    }
    return e;
}

// Binds one configuration to how its keys are read. readBack picks readKeyEffect (the record's own
// KeyNumber, with -1 for none); otherwise fileKeyEffect is used (the key's own number).
struct Side {
    const KeyTables &t;
    const Configuration &config;
    bool readBack;
    KeyEffect key(int k) const
    {
        return readBack ? readKeyEffect(t, config.KeyTable[k]) : fileKeyEffect(t, k, config.KeyTable[k]);
    }
};

void compareEffects(std::vector<Difference> &out, const QString &what, const KeyEffect &a,
                    const KeyEffect &b, int key, Difference::Place place, int index)
{
    // operator== ignores words, so two records whose codes share the same bytes but carry
    // different labels are no difference.
    if (a == b)
        return;
    Difference d{what, effectText(a, key), effectText(b, key), {}, {}, place, index};
    if (d.left == d.right) {
        // Alike in words (two codes with one label): the bytes tell them apart.
        d.leftBytes = hexBytes(effectBytes(a));
        d.rightBytes = hexBytes(effectBytes(b));
    }
    out.push_back(d);
}

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

KeyEffect fileKeyEffect(const KeyTables &t, int key, const KeyRecord &r)
{
    // Programming stores a string under the key's own number.
    return r.IsStringKey ? stringEffect(t, r, quint8(key)) : singleEffect(t, r);
}

KeyEffect readKeyEffect(const KeyTables &t, const KeyRecord &r)
{
    // -1 gives the default KeyEffect, Kind::Undefined, which effectText shows as "(no
    // definition)".
    if (r.KeyNumber == -1)
        return {};
    return r.IsStringKey ? stringEffect(t, r, quint8(r.KeyNumber)) : singleEffect(t, r);
}

KeyEffect keyLockEffect(const KeyTables &t, const KeyRecord &r) { return singleEffect(t, r); }

QString effectText(const KeyEffect &e, int key)
{
    switch (e.kind) {
    case KeyEffect::Kind::Undefined:
        return QStringLiteral("(no definition)");
    case KeyEffect::Kind::Single: {
        // With attribute 0 the effect is the bare label, e.g. "F1". Otherwise the attribute name
        // is joined by '+', as in "Shift+a", or "attribute 02" is used when the tables name none.
        const QString label = labelOr(e.words.value(1), e.make);
        if (e.attribute == 0)
            return label;  // sent as it is
        const QString state = e.words.value(0);
        return (state.isEmpty() ? QStringLiteral("attribute ") + hexByte(e.attribute) : state) + u'+' + label;
    }
    case KeyEffect::Kind::String: {
        QStringList labels;
        for (size_t i = 0; i < e.codes.size(); ++i)
            labels << labelOr(e.words.value(qsizetype(i)), e.codes[i]);
        // A string under the key's own number reads "string: a b", and under another number, e.g.
        // 9, it reads "string 9: a b". With no codes it reads "string (empty)".
        const QString head = e.number == key ? QStringLiteral("string") : QStringLiteral("string %1").arg(e.number);
        return labels.isEmpty() ? head + QStringLiteral(" (empty)") : head + QStringLiteral(": ") + labels.join(u' ');
    }
    }
    return {};
}

std::vector<Difference> compareConfigurations(const KeyTables &t, const Configuration &left,
                                              const Configuration &right, bool rightIsReadBack,
                                              const DiffScope &scope)
{
    std::vector<Difference> out;
    // The left side is always read as a file; only the right side may be a read-back.
    const Side a{t, left, false}, b{t, right, rightIsReadBack};
    for (int k = 1; k <= KeyCount; ++k)
        compareEffects(out, QStringLiteral("key %1").arg(k), a.key(k), b.key(k), k, Difference::Place::Key, k);
    const int positions = scope.keyLockFiveAndSix ? KeyLockPositionCount : 4;
    for (int p = 1; p <= positions; ++p) {
        const QString name = keyLockPositionName(p);
        const QString what = name.isEmpty() ? QStringLiteral("key-lock position %1").arg(p)
                                            : QStringLiteral("key-lock position %1 (%2)").arg(p).arg(name);
        // Key-lock effects are always single keys, so effectText gets key 0 here.
        compareEffects(out, what, keyLockEffect(t, left.KeyLockTable[p]), keyLockEffect(t, right.KeyLockTable[p]),
                       0, Difference::Place::KeyLock, p);
    }

    if (!scope.settings)
        return out;
    const auto &x = left.DeviceImage, &y = right.DeviceImage;
    // Each field compares all f.length bytes from firstImageByte. The Difference index is the
    // field's position in AmbleFields, so that field alone can be sent.
    for (size_t i = 0; i < std::size(AmbleFields); ++i) {
        const AmbleField &f = AmbleFields[i];
        const std::span<const quint8> fx(x.data() + f.firstImageByte, size_t(f.length)),
            fy(y.data() + f.firstImageByte, size_t(f.length));
        if (std::equal(fx.begin(), fx.end(), fy.begin()))
            continue;
        Difference d{QLatin1String(f.name), fieldText(fx), fieldText(fy), {}, {}, Difference::Place::Amble, int(i)};
        if (d.left == d.right) {
            // Bytes behind a 0 are sent but not shown.
            d.leftBytes = hexBytes({fx.begin(), fx.end()});
            d.rightBytes = hexBytes({fy.begin(), fy.end()});
        }
        out.push_back(d);
    }
    // The four options programming sends: the track enables and CA Driver ID.
    for (int i = 0; i < 4; ++i) {
        const MsrOption &o = MsrOptions[i];
        // imageFlag reads bit o.bit of the option's byte on each side, so only a change in that
        // bit counts, not the rest of the byte.
        const bool on = imageFlag(x[o.imageByte], o.bit), onRight = imageFlag(y[o.imageByte], o.bit);
        if (on != onRight)
            out.push_back({QLatin1String(o.caption), onOff(on), onOff(onRight), {}, {}, Difference::Place::TrackOption, i});
    }
    if (x[BuzzerVolumeImageByte] != y[BuzzerVolumeImageByte])
        out.push_back({QStringLiteral("buzzer volume"), QString::number(x[BuzzerVolumeImageByte]),
                       QString::number(y[BuzzerVolumeImageByte]), {}, {}, Difference::Place::BuzzerVolume, 0});
    if (x[KeyBeepVolumeImageByte] != y[KeyBeepVolumeImageByte])
        out.push_back({QStringLiteral("key-beep volume"), QString::number(x[KeyBeepVolumeImageByte]),
                       QString::number(y[KeyBeepVolumeImageByte]), {}, {}, Difference::Place::KeyBeepVolume, 0});
    return out;
}

QString differenceLine(const Difference &d, const QString &leftName, const QString &rightName)
{
    // Each side reads name "text", followed by " (bytes)" only when hex was recorded, e.g. file
    // "a" (01 1E).
    auto side = [](const QString &name, const QString &text, const QString &bytes) {
        QString s = QStringLiteral("%1 \"%2\"").arg(name, visibleText(text));
        if (!bytes.isEmpty())
            s += QStringLiteral(" (%1)").arg(bytes);
        return s;
    };
    return d.what + QStringLiteral(": ") + side(leftName, d.left, d.leftBytes) + QStringLiteral(", ") +
           side(rightName, d.right, d.rightBytes);
}

QString visibleText(const QString &text)
{
    QString shown;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Characters below 0x20 and those from 0x7F to 0x9F become {XX} in uppercase hex, e.g.
        // 0x0B becomes {0B}. Every other character passes through as it is.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            shown += QStringLiteral("{%1}").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

QString placesText(size_t count)
{
    // The size_t count is narrowed to qsizetype for countText.
    return countText(qsizetype(count), QStringLiteral("place"), QStringLiteral("places"));
}
