#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

// How the card reader's preamble and postamble bytes of the settings block show
// as text and how typed text turns back into bytes, with the checks between;
// the option bits; the two volume boxes' numbers. Which byte holds which
// option or field is in device/Frames.h (MsrOptions, AmbleFields); these
// rules work on whatever bytes they are given.

// Card reader options: the option code and the settings-image bit it mirrors.
// The card reader window shows the captions translated.
struct MsrOption {
    quint8 code;
    const char *caption;
    int imageByte;
    int bit;
};
inline constexpr MsrOption MsrOptions[8] = {
    {0x40, QT_TRANSLATE_NOOP("CardReaderWindow", "Track1 Enable"), 49, 0},
    {0x41, QT_TRANSLATE_NOOP("CardReaderWindow", "Track2 Enable"), 49, 1},
    {0x42, QT_TRANSLATE_NOOP("CardReaderWindow", "Track3 Enable"), 49, 2},
    //: The reader's own name for this option, kept as it is: what it does is not
    //: known, so a translation could only guess.
    {0x73, QT_TRANSLATE_NOOP("CardReaderWindow", "CA Driver ID"), 49, 4},
    {0x3F, QT_TRANSLATE_NOOP("CardReaderWindow", "MSR SEND SS/ES"), 49, 3},
    {0x3E, QT_TRANSLATE_NOOP("CardReaderWindow", "MSR function"), 2, 2},
    {0x61, QT_TRANSLATE_NOOP("CardReaderWindow", "Beep After Good Read"), 2, 7},
    {0x2D, QT_TRANSLATE_NOOP("CardReaderWindow", "Error Beep"), 70, 0},
};

// Preamble and postamble fields: the field code, its length and where its
// bytes stand in the settings image. In the order programming sends them.
struct AmbleField {
    quint8 code;
    int length;
    int firstImageByte;
    const char *name;  // as messages name it
};
inline constexpr AmbleField AmbleFields[8] = {
    {0x2E, 3, 50, "preamble"},
    {0x2F, 3, 53, "postamble"},
    {0x43, 6, 71, "track 1 preamble"},
    {0x46, 6, 95, "track 1 postamble"},
    {0x44, 6, 79, "track 2 preamble"},
    {0x47, 6, 103, "track 2 postamble"},
    {0x45, 6, 87, "track 3 preamble"},
    {0x48, 6, 111, "track 3 postamble"},
};

inline constexpr int BuzzerVolumeImageByte = 61;
inline constexpr int KeyBeepVolumeImageByte = 60;

// A track field is 8 bytes wide in the block; the program writes its first 6.
inline constexpr int TrackFieldWidth = 8;

// The working buffer of one field: entries 1..8, entry 0 unused.
using AmbleCodeBuffer = std::array<qint32, TrackFieldWidth + 1>;

// 0D is "{CR}", 1B is "{ESC}", any other code its own character.
QString codeToText(quint8 code);

// The text a field shows: its bytes' texts in order, ending before the first 0.
QString fieldText(std::span<const quint8> bytes);

// How many of a field's bytes are shown, for a field written `limit` bytes at
// a time: the 3-byte fields show 3, a track field all 8 of its bytes.
int shownFieldWidth(int limit);

// "{BS}", "{TAB}", "{CR}" and "{ESC}" become 08, 09, 0D and 1B; exact case.
QString replaceKeyTokens(QString text);

// True when the text is not empty and holds only what a field may:
// 0-9, A-Z, a-z, '<', '>', carriage return and escape.
bool checkAmbleText(const QString &text);

// Clears the buffer, then fills entries 1.. with the text's character codes.
// The empty text gives true (the field is written as 0 bytes); a refused text,
// or one longer than the buffer, gives false and leaves the buffer clear.
bool getAmbleCodes(const QString &text, AmbleCodeBuffer &codes);

// The check a field's text passes before it is sent or kept: "Msr Pre/Postamble
// Set" replaces the key tokens first (Set), "Save Data" takes the text as typed
// (Save).
enum class AmbleCheckForm { Set, Save };

struct AmbleCheckResult {
    bool ok = true;
    // The message to show when refused: text (lines joined by CR), title, and
    // whether it carries the stop icon (else no icon).
    QString text;
    QString title;
    bool stopIcon = false;
};

// Refuses a text with a character a field may not hold (the stop-icon message),
// then one longer than `limit` (the plain one). On success, buffer entries
// 1..limit are the field's bytes; on refusal the buffer is clear.
AmbleCheckResult ambleCheck(const QString &text, int limit, AmbleCheckForm form, AmbleCodeBuffer &codes);

// Buffer entries 1..limit into image[first .. first + limit - 1], one byte each.
void storeAmbleField(std::span<quint8> image, int first, int limit, const AmbleCodeBuffer &codes);

// One option bit of a settings byte.
inline bool imageFlag(quint8 byte, int bit) { return (byte >> bit) & 1; }
inline quint8 withImageFlag(quint8 byte, int bit, bool on)
{
    const quint8 mask = quint8(1u << bit);
    return on ? quint8(byte | mask) : quint8(byte & ~mask);
}

// The volume boxes.
// The number a text starts with (blanks, a sign, digits, a decimal fraction);
// 0 when it starts with none.
double leadingNumber(const QString &text);
// Half goes to the even neighbour: 64.5 -> 64, 65.5 -> 66.
double roundHalfEven(double value);
// Both volumes, the buzzer's and the key beep's, run from 0 to 128.
inline constexpr int MaxVolume = 128;
// The byte a volume box sends: the whole text must be a number, rounded half to
// even, and within 0..128. Empty otherwise, so nothing out of range is sent.
std::optional<quint8> volumeToSend(const QString &text);
// The one range rule, for the windows, the files and every command.
inline bool volumeInRange(int volume) { return volume >= 0 && volume <= MaxVolume; }
// A settings block whose buzzer or key-beep volume is outside the range (a
// file can hold any byte there): "the buzzer volume is 200, and volumes run
// from 0 to 128", both volumes named when both are out; empty when in range.
// Whole sentences with their numbers as arguments, so the desktop program can
// show them translated (translatedPrompterText).
QString volumeProblem(std::span<const quint8, 128> image);
// Every track off and both volumes 0: what the program holds before it has
// read a keyboard. Programming it would silence the keyboard and its reader.
bool settingsBlockSilent(std::span<const quint8, 128> image);
// The byte a volume box keeps in the settings block: the number cut to its whole
// part, within 0..128; empty otherwise.
std::optional<quint8> volumeToStore(const QString &text);
