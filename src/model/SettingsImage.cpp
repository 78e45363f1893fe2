/*
 * Converts the card reader's preamble and postamble fields between settings-image bytes and
 * editable text, checks typed text before it becomes bytes again, and reads the volume boxes'
 * numbers. fieldText and codeToText show a field's bytes. ambleCheck takes typed text, may first
 * swap key tokens through replaceKeyTokens, validates it, and fills an AmbleCodeBuffer that
 * storeAmbleField then copies into the image. The volume helpers parse a box's text, round it or
 * cut it, and keep it within 0..MaxVolume. volumeProblem and settingsBlockSilent inspect a whole
 * 128-byte block.
 */
#include "model/SettingsImage.h"

#include <QRegularExpression>

#include <cmath>

// Joins the lines of a refusal message.
static constexpr QChar CR = u'\r';

QString codeToText(quint8 code)
{
    if (code == 0x0D)
        return QStringLiteral("{CR}");
    if (code == 0x1B)
        return QStringLiteral("{ESC}");
    // Any other byte becomes the character with that code, its Latin-1 meaning.
    return QString(QChar(code));
}

QString fieldText(std::span<const quint8> bytes)
{
    QString text;
    for (quint8 b : bytes) {
        // A 0 ends the field; no byte after it is shown, even a non-zero one.
        if (b == 0)
            break;
        text += codeToText(b);
    }
    return text;
}

int shownFieldWidth(int limit) { return limit == 3 ? 3 : TrackFieldWidth; }

QString replaceKeyTokens(QString text)
{
    // None of the replacements holds a brace, so one replacement cannot form a new token for the
    // next.
    text.replace(QStringLiteral("{BS}"), QString(QChar(0x08)));
    text.replace(QStringLiteral("{TAB}"), QString(QChar(0x09)));
    text.replace(QStringLiteral("{CR}"), QString(QChar(0x0D)));
    text.replace(QStringLiteral("{ESC}"), QString(QChar(0x1B)));
    return text;
}

static bool allowedInField(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'<' ||
           u == u'>' || u == 0x0D || u == 0x1B;
}

bool checkAmbleText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!allowedInField(c))
            return false;
    }
    return true;
}

bool getAmbleCodes(const QString &text, AmbleCodeBuffer &codes)
{
    codes.fill(0);
    if (text.isEmpty())
        return true;
    // The buffer holds one field; a longer text would not fit in it.
    if (!checkAmbleText(text) || text.size() > TrackFieldWidth)
        return false;
    // Entry i + 1 takes character i, leaving entry 0 unused: "AB" puts 0x41 and 0x42 in entries 1
    // and 2 and leaves the rest 0.
    for (qsizetype i = 0; i < text.size(); ++i)
        codes[i + 1] = text[i].unicode();
    return true;
}

AmbleCheckResult ambleCheck(const QString &text, int limit, AmbleCheckForm form, AmbleCodeBuffer &codes)
{
    codes.fill(0);
    // Under Set, "{CR}" becomes a single 0x0D character that counts as 1 toward the limit. Under
    // Save its braces remain, and the format check refuses them.
    const QString checked = form == AmbleCheckForm::Set ? replaceKeyTokens(text) : text;
    // The characters first: a token typed under Save ("{CR}") is a format fault
    // even where it is also too long for the field.
    if (!checked.isEmpty() && !checkAmbleText(checked)) {
        return {false,
                QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Wrong format input! ")) + CR +
                    QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Please enter digit(0-9), or letters(a,b...y,z).")),
                QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Warmming")), true};
    }
    if (checked.size() > limit) {
        return {false,
                QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Wrong input! ")) + CR +
                    QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Please enter no more than %1 digits or letters!"))
                        .arg(limit),
                QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Warnning")), false};
    }
    // Empty text leaves the buffer all zero, so storing it clears the field.
    getAmbleCodes(checked, codes);
    return {};
}

void storeAmbleField(std::span<quint8> image, int first, int limit, const AmbleCodeBuffer &codes)
{
    // Entry i goes to image[first + i - 1]: with first 50 and limit 3, entries 1..3 land in bytes
    // 50..52. Unused entries are 0, so leftover bytes of an older, longer text are cleared.
    // Positions outside the image are skipped.
    for (int i = 1; i <= limit && i <= TrackFieldWidth; ++i) {
        const int at = first + i - 1;
        if (at >= 0 && at < int(image.size()))
            image[at] = quint8(codes[i]);
    }
}

double leadingNumber(const QString &text)
{
    // Only a prefix is read: "  12.5 dB" gives 12.5, ".5" gives 0.5, "1e3" gives 1, and text with
    // no leading number gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest < 0.5)
        return down;
    if (rest > 0.5)
        return down + 1;
    // On an exact half, the floor is kept when it is even and raised when it is odd. So 2.5 gives
    // 2 and 3.5 gives 4, while -0.5 has floor -1, which is odd, and gives 0.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1;
}

// The whole text as a number, blanks around it allowed.
static std::optional<double> numberText(const QString &text)
{
    // Unlike leadingNumber, this pattern is anchored at both ends, so "12 dB" is refused instead
    // of being read as 12.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

static std::optional<quint8> volumeValue(double whole)
{
    // The range is checked before the cast, so the conversion to quint8 never wraps.
    if (whole < 0 || whole > MaxVolume)
        return std::nullopt;
    return quint8(whole);
}

std::optional<quint8> volumeToSend(const QString &text)
{
    const std::optional<double> v = numberText(text);
    // Negative text is refused before rounding, so "-0.4" is refused even though it would round to
    // 0.
    if (!v || *v < 0)
        return std::nullopt;
    // 128.5 rounds to 128 and is sent; 128.6 rounds to 129 and is refused.
    return volumeValue(roundHalfEven(*v));
}

std::optional<quint8> volumeToStore(const QString &text)
{
    const std::optional<double> v = numberText(text);
    if (!v || *v < 0)
        return std::nullopt;
    // Cut rather than rounded: 128.9 is kept as 128.
    return volumeValue(std::trunc(*v));
}

QString volumeProblem(std::span<const quint8, 128> image)
{
    // Each byte runs 0..255, so only a value above 128 can be out of range.
    const int buzzer = image[size_t(BuzzerVolumeImageByte)], keyBeep = image[size_t(KeyBeepVolumeImageByte)];
    // The case where both are out comes first so that the message names both; otherwise the
    // message names the one that is out.
    if (!volumeInRange(buzzer) && !volumeInRange(keyBeep)) {
        return QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "the buzzer volume is %1 and the key-beep volume is %2, "
                                                            "and volumes run from %3 to %4"))
            .arg(buzzer)
            .arg(keyBeep)
            .arg(0)
            .arg(MaxVolume);
    }
    if (!volumeInRange(buzzer)) {
        return QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "the buzzer volume is %1, and volumes run from %2 to %3"))
            .arg(buzzer)
            .arg(0)
            .arg(MaxVolume);
    }
    if (!volumeInRange(keyBeep)) {
        return QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "the key-beep volume is %1, and volumes run from %2 to %3"))
            .arg(keyBeep)
            .arg(0)
            .arg(MaxVolume);
    }
    return {};
}

bool settingsBlockSilent(std::span<const quint8, 128> image)
{
    // The first three MsrOptions are the track enable bits; if any one is set, the block is not
    // silent.
    for (int i = 0; i < 3; ++i) {  // Track1, Track2 and Track3 Enable
        if (imageFlag(image[size_t(MsrOptions[i].imageByte)], MsrOptions[i].bit))
            return false;
    }
    return image[size_t(BuzzerVolumeImageByte)] == 0 && image[size_t(KeyBeepVolumeImageByte)] == 0;
}
