/*
 * Builds the command frames of the keyboard's protocol on a Link and hands them to it. Most
 * builders go through frame(), which empties the link's frame buffer and appends a fixed leading
 * byte sequence; they then append their arguments and send with sendCommand. The start sequence
 * uses writeCommand instead, and reads use queryCommand, whose callback copies each answer report
 * and whose failure becomes nullopt. The E7 builders share beginE7Frame, and only msrOptionFrame
 * closes with endE7Frame's 0xE6.
 */
#include "device/Frames.h"

// Resetting first keeps any byte of an earlier frame out of this one.
static void frame(Link &link, std::initializer_list<quint8> bytes)
{
    link.resetFrame();
    for (quint8 b : bytes)
        link.appendByte(b);
}

void beginE7Frame(Link &link) { frame(link, {0xE7}); }

void endE7Frame(Link &link)
{
    link.appendByte(0xE6);
    link.sendCommand();
}

void beginBeepFrame(Link &link) { frame(link, {0xF3, 0x7F, 0xF3}); }

void endBeepFrame(Link &link) { link.sendCommand(); }

void sendStartSequence(Link &link)
{
    // Three frames, in the order 1, 2, 3, each written on its own before the next is built.
    for (quint8 step : {'1', '2', '3'}) {
        frame(link, {0xE5, 'E', step, '1'});
        link.writeCommand();
    }
}

static std::optional<Report> queryOne(Link &link)
{
    Report data{};
    if (!link.queryCommand(1, [&](int, const Report &r) { data = r; }))
        return std::nullopt;
    return data;
}

std::optional<Report> versionRead(Link &link)
{
    frame(link, {0xE5, 'V'});
    return queryOne(link);
}

std::optional<Report> keyRead(Link &link, quint8 matrixCode)
{
    frame(link, {0xE5, 'K', matrixCode});
    return queryOne(link);
}

std::optional<Report> keyLockRead(Link &link, quint8 position)
{
    frame(link, {0xE5, 'L', position});
    return queryOne(link);
}

std::optional<Report> lockPositionRead(Link &link)
{
    frame(link, {0xE5, 'M'});
    return queryOne(link);
}

// Two reports are expected; the callback stores each under the index it comes with.
std::optional<std::array<Report, 2>> msrImageRead(Link &link)
{
    beginE7Frame(link);
    link.appendByte('c');
    std::array<Report, 2> data{};
    if (!link.queryCommand(2, [&](int i, const Report &r) { data[i] = r; }))
        return std::nullopt;
    return data;
}

void modeFrameEnd31(Link &link)
{
    frame(link, {0xE5, 'E', '3', '1'});
    // A query expecting no report; its result is not looked at.
    link.queryCommand(0);
}

void modeFrame(Link &link, char first, char second)
{
    frame(link, {0xE5, 'E', quint8(first), quint8(second)});
    link.sendCommand();
}

void buzzerVolumeFrame(Link &link, quint8 volume)
{
    frame(link, {0xE5, 'B', volume});
    link.sendCommand();
}

void keyBeepVolumeFrame(Link &link, quint8 volume)
{
    frame(link, {0xE5, 'D', volume});
    link.sendCommand();
}

void singleKeyFrame(Link &link, quint8 matrixCode, quint8 makeCode, quint8 attributeCode)
{
    frame(link, {0xEA, matrixCode, 0xE9, makeCode, attributeCode, 0xF4});
    link.sendCommand();
}

// Example: matrix code m, key number 5 and codes a b give EA m E9 00 05 EA 05 E8 a b 00 F4.
void stringKeyFrame(Link &link, quint8 matrixCode, quint8 keyNumber, const std::vector<quint8> &makeCodes)
{
    // The key gets the single definition 00/k; the string is stored under k.
    frame(link, {0xEA, matrixCode, 0xE9, 0x00, keyNumber, 0xEA, keyNumber, 0xE8});
    for (quint8 code : makeCodes)
        link.appendByte(code);
    link.appendByte(0x00);
    link.appendByte(0xF4);
    link.sendCommand();
}

void keyLockDefineFrame(Link &link, quint8 position, quint8 makeCode, quint8 attributeCode)
{
    frame(link, {0xEB, position, makeCode, attributeCode, 0xF4});
    link.sendCommand();
}

void msrOptionFrame(Link &link, quint8 option, bool on)
{
    beginE7Frame(link);
    link.appendByte(option);
    link.appendByte(on ? '1' : '0');
    endE7Frame(link);
}

void ambleFrame(Link &link, quint8 field, std::span<const quint8> bytes)
{
    beginE7Frame(link);
    link.appendByte(field);
    for (quint8 b : bytes)
        link.appendByte(b);
    link.sendCommand();
}

void msrDefaultFrame(Link &link)
{
    beginE7Frame(link);
    link.appendByte('`');
    link.sendCommand();
}

void beepTestFrame(Link &link, quint8 test)
{
    beginBeepFrame(link);
    link.appendByte(test);
    endBeepFrame(link);
}
