#include "device/Frames.h"

static void frame(Link &link, std::initializer_list<quint8> bytes)
{
    link.ResetFrame();
    for (quint8 b : bytes)
        link.AppendByte(b);
}

void BeginE7Frame(Link &link) { frame(link, {0xE7}); }

void EndE7Frame(Link &link)
{
    link.AppendByte(0xE6);
    link.SendCommand();
}

void Send_BEEPHead(Link &link) { frame(link, {0xF3, 0x7F, 0xF3}); }

void Send_BEEPTail(Link &link) { link.SendCommand(); }

void SendStartSequence(Link &link)
{
    for (quint8 step : {'1', '2', '3'}) {
        frame(link, {0xE5, 'E', step, '1'});
        link.WriteCommand();
    }
}

static std::optional<Report> queryOne(Link &link)
{
    Report data{};
    if (!link.QueryCommand(1, [&](int, const Report &r) { data = r; }))
        return std::nullopt;
    return data;
}

std::optional<Report> VersionRead(Link &link)
{
    frame(link, {0xE5, 'V'});
    return queryOne(link);
}

std::optional<Report> KeyRead(Link &link, quint8 matrixCode)
{
    frame(link, {0xE5, 'K', matrixCode});
    return queryOne(link);
}

std::optional<Report> KeyLockRead(Link &link, quint8 position)
{
    frame(link, {0xE5, 'L', position});
    return queryOne(link);
}

std::optional<Report> LockPositionRead(Link &link)
{
    frame(link, {0xE5, 'M'});
    return queryOne(link);
}

std::optional<std::array<Report, 2>> MsrImageRead(Link &link)
{
    BeginE7Frame(link);
    link.AppendByte('c');
    std::array<Report, 2> data{};
    if (!link.QueryCommand(2, [&](int i, const Report &r) { data[i] = r; }))
        return std::nullopt;
    return data;
}

void ModeFrameEnd31(Link &link)
{
    frame(link, {0xE5, 'E', '3', '1'});
    link.QueryCommand(0);
}

void ModeFrame(Link &link, char first, char second)
{
    frame(link, {0xE5, 'E', quint8(first), quint8(second)});
    link.SendCommand();
}

void BuzzerVolumeFrame(Link &link, quint8 volume)
{
    frame(link, {0xE5, 'B', volume});
    link.SendCommand();
}

void KeyBeepVolumeFrame(Link &link, quint8 volume)
{
    frame(link, {0xE5, 'D', volume});
    link.SendCommand();
}

void SingleKeyFrame(Link &link, quint8 matrixCode, quint8 makeCode, quint8 attributeCode)
{
    frame(link, {0xEA, matrixCode, 0xE9, makeCode, attributeCode, 0xF4});
    link.SendCommand();
}

void StringKeyFrame(Link &link, quint8 matrixCode, quint8 keyNumber, const std::vector<quint8> &makeCodes)
{
    // The key gets the single definition 00/k; the string is stored under k.
    frame(link, {0xEA, matrixCode, 0xE9, 0x00, keyNumber, 0xEA, keyNumber, 0xE8});
    for (quint8 code : makeCodes)
        link.AppendByte(code);
    link.AppendByte(0x00);
    link.AppendByte(0xF4);
    link.SendCommand();
}

void KeyLockDefineFrame(Link &link, quint8 position, quint8 makeCode, quint8 attributeCode)
{
    frame(link, {0xEB, position, makeCode, attributeCode, 0xF4});
    link.SendCommand();
}

void MsrOptionFrame(Link &link, quint8 option, bool on)
{
    BeginE7Frame(link);
    link.AppendByte(option);
    link.AppendByte(on ? '1' : '0');
    EndE7Frame(link);
}

void AmbleFrame(Link &link, quint8 field, std::span<const quint8> bytes)
{
    BeginE7Frame(link);
    link.AppendByte(field);
    for (quint8 b : bytes)
        link.AppendByte(b);
    link.SendCommand();
}

void MsrDefaultFrame(Link &link)
{
    BeginE7Frame(link);
    link.AppendByte('`');
    link.SendCommand();
}

void BeepTestFrame(Link &link, quint8 test)
{
    Send_BEEPHead(link);
    link.AppendByte(test);
    Send_BEEPTail(link);
}
