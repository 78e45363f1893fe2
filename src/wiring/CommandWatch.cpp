/*
 * record keeps the running count and the last frame, and stores a Failure for every outcome except
 * Acknowledged. It then reports the new count. frameHex and describeFrame turn a frame into text:
 * hex, or words chosen by the first byte and, for 0xE5 and 0xE7, by the second.
 */
#include "wiring/CommandWatch.h"

#include "device/Frames.h"
#include "model/KeyRecord.h"

void CommandWatch::record(const CommandResult &result)
{
    // Counted before the callback, so the first command reports 1.
    ++m_commands;
    m_last = result.frame;
    if (result.outcome != CommandOutcome::Acknowledged)
        m_failures.push_back({result.frame, result.outcome, result.answer});
    if (m_onCommand)
        m_onCommand(m_commands);
}

QString frameHex(const Report &frame)
{
    int end = int(frame.size());
    // Only the trailing zeros go: EA 00 13 00 00 gives "EA 00 13", and an all-zero frame gives an
    // empty string.
    while (end > 0 && frame[end - 1] == 0)
        --end;
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(frame.data()), end).toHex(' ').toUpper());
}

static QString keyOfMatrixCode(const KeyTables &tables, quint8 matrixCode)
{
    // Keys are numbered from 1 and the first match wins.
    for (int k = 1; k <= KeyCount; ++k) {
        if (codeByte(tables.MatrixCodeTable, k) == matrixCode)
            return QStringLiteral("key %1").arg(k);
    }
    // toUpper covers the whole text, so 0x0a gives "MATRIX CODE 0A".
    return QStringLiteral("matrix code %1").arg(matrixCode, 2, 16, QLatin1Char('0')).toUpper();
}

QString describeFrame(const KeyTables &tables, const Report &f)
{
    switch (f[0]) {
    case 0xEA:
        return keyOfMatrixCode(tables, f[1]);
    case 0xEB:
        return QStringLiteral("key-lock position %1").arg(f[1]);
    case 0xE5:
        switch (f[1]) {
        case 'V':
            return QStringLiteral("firmware version query");
        case 'K':
            return keyOfMatrixCode(tables, f[2]) + QStringLiteral(" query");
        case 'L':
            return QStringLiteral("key-lock position %1 query").arg(f[2]);
        case 'M':
            return QStringLiteral("key-lock position query");
        case 'B':
            return QStringLiteral("buzzer volume");
        case 'D':
            return QStringLiteral("key-beep volume");
        case 'E':
            return QStringLiteral("mode command");
        }
        break;
    case 0xE7:
        if (f[1] == 'c')
            return QStringLiteral("settings block query");
        if (f[1] == '`')
            return QStringLiteral("card reader default");
        // Options are searched before amble fields, so a code in both lists is named as an option.
        for (const MsrOption &o : MsrOptions) {
            if (o.code == f[1])
                return QStringLiteral("option %1").arg(QLatin1String(o.caption));
        }
        for (const AmbleField &a : AmbleFields) {
            if (a.code == f[1])
                return QLatin1String(a.name);
        }
        break;
    case 0xF3:
        return QStringLiteral("beep test");
    }
    // Any byte pair not matched above ends here.
    return QStringLiteral("command");
}
