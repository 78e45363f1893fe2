#include "device/Readback.h"

#include "device/AppContext.h"
#include "device/Frames.h"

// Not-found results of the code lookups, one past the ranges searched.
static constexpr int LastMakeIndex = 125, MakeNotFound = 126;
static constexpr int LastStringCodeIndex = 123, StringCodeNotFound = 0;
static constexpr int LastAttributeIndex = 20, AttributeNotFound = 21;

static constexpr quint8 SingleKeyAnswer = 0xC2;

// Keys sent with a prefix carry the same make byte as a keypad or main key:
// Print Screen (E0 12 E0 7C) that of pad *, Pause that of Num, the extended
// keys (E0) those of the keypad, Enter and the left ctrl and alt. Their
// attributes, Print Screen 06, Pause 07 and Extended 08, tell them apart on the
// keyboard, so they do here too: under one of these the make byte names the
// prefixed key.
static constexpr int PrintScreenAttribute = 6, PauseAttribute = 7, ExtendedAttribute = 8;
static constexpr int FirstExtendedKey = 86, LastExtendedKey = 104;  // Alt(R) .. Pause

static bool isPrefixedAttribute(qint16 attribute)
{
    return attribute == PrintScreenAttribute || attribute == PauseAttribute || attribute == ExtendedAttribute;
}

static qint16 makeIndexOf(const KeyTables &tables, quint8 make, qint16 attribute)
{
    const qint16 index = codeByteToIndex(make, tables.MakeCodeTable, LastMakeIndex, MakeNotFound);
    if (!isPrefixedAttribute(attribute) || index >= FirstExtendedKey)
        return index;
    for (int i = FirstExtendedKey; i <= LastExtendedKey; ++i) {
        if (tables.MakeCodeTable[i] == tables.MakeCodeTable[index])
            return qint16(i);
    }
    return index;
}
static constexpr quint8 StringKeyAnswer = 0xC0;

void decodeKeyReport(const KeyTables &tables, int key, const Report &data, KeyRecord &record)
{
    if (data[1] == SingleKeyAnswer) {
        record.IsStringKey = false;
        record.KeyNumber = qint16(key);
        record.AttributeIndex =
            codeByteToIndex(data[3], tables.AttributeCodeTable, LastAttributeIndex, AttributeNotFound);
        record.MakeIndex = makeIndexOf(tables, data[2], record.AttributeIndex);
        record.DisplayText = entry(tables.KeyLabelTable, record.MakeIndex);
    } else if (data[1] == StringKeyAnswer) {
        record.IsStringKey = true;
        record.MakeIndex = data[2];
        record.KeyNumber = data[3];  // the number the string is stored under
        record.DisplayText.clear();
        for (int j = 1; j <= 16; ++j) {
            const quint8 code = data[3 + j];
            if (code == 0x00 || code == 0xFF) {
                record.Codes[j] = -1;
            } else {
                record.Codes[j] =
                    codeByteToIndex(code, tables.MakeCodeTable, LastStringCodeIndex, StringCodeNotFound);
                record.DisplayText += entry(tables.KeyLabelTable, record.Codes[j]);
            }
        }
    }
}

void decodeKeyLockReport(const KeyTables &tables, const Report &data, KeyRecord &record)
{
    record.AttributeIndex =
        codeByteToIndex(data[2], tables.AttributeCodeTable, LastAttributeIndex, AttributeNotFound);
    record.MakeIndex = makeIndexOf(tables, data[1], record.AttributeIndex);
    record.DisplayText = entry(tables.KeyLabelTable, record.MakeIndex);
}

QString decodeVersionReport(const Report &data)
{
    // The text is padded with blanks or with 00 bytes; it ends at the first 00.
    const char *first = reinterpret_cast<const char *>(data.data() + 1);
    QString text = QString::fromLatin1(first, qstrnlen(first, 20));
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

void readKey(AppContext &ctx, int key)
{
    ctx.link.discardPendingInput();
    if (const auto data = keyRead(ctx.link, codeByte(ctx.tables.MatrixCodeTable, key)))
        decodeKeyReport(ctx.tables, key, *data, ctx.config.KeyTable[key]);
}

void readKeyLock(AppContext &ctx, int position)
{
    if (const auto data = keyLockRead(ctx.link, quint8(position)))
        decodeKeyLockReport(ctx.tables, *data, ctx.config.KeyLockTable[position]);
}

void readAllKeys(AppContext &ctx)
{
    Link::Sequence sequence(ctx.link);
    WaitingScope waiting(ctx.prompter);
    ctx.link.waitMs(80);
    for (int k = 1; k <= KeyCount; ++k)
        readKey(ctx, k);
    for (int p = 1; p <= 4; ++p)
        readKeyLock(ctx, p);
}

void readFirmwareVersion(AppContext &ctx)
{
    ctx.link.discardPendingInput();
    if (const auto data = versionRead(ctx.link)) {
        ctx.FirmwareVersionText = decodeVersionReport(*data);
        ctx.VersionKnown = true;
    }
}

void readDeviceImage(AppContext &ctx)
{
    ctx.link.discardPendingInput();
    if (const auto data = msrImageRead(ctx.link)) {
        for (int i = 0; i < 64; ++i) {
            ctx.config.DeviceImage[i] = (*data)[0][1 + i];
            ctx.config.DeviceImage[64 + i] = (*data)[1][1 + i];
        }
        ctx.ImageKnown = true;
    }
}

bool startLink(AppContext &ctx)
{
    ctx.KeyboardFound = ctx.link.openKeyboard() == 1;
    if (ctx.KeyboardFound)
        sendStartSequence(ctx.link);
    return ctx.KeyboardFound;
}
