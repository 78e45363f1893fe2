/*
 * Works out what a card reader would type for a test card, and says in notes what it cannot tell.
 * swipeSettingsFromImage reads the track enables, the sentinel flag and the eight fields from a
 * settings image through the MsrOptions and AmbleFields tables. previewSwipe joins those settings
 * with a TestCard into the typed text and pushes notes in the order it looks at the fields.
 * swipeNoteTexts keeps that order when it turns the notes into translated sentences, and adds one
 * closing sentence.
 */
#include "model/SwipePreview.h"

#include "model/SettingsImage.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

// Card numbers that pass the Luhn check and belong to no one; names and dates
// made up. Track 3 is numeric, format code 01 after its start sentinel.
constexpr TestCard Cards[] = {
    {QT_TRANSLATE_NOOP("TestCard", "Tracks 1, 2 and 3"),
     {"%B4000001234567899^TESTCARD/ALPHA^2812101000000000000?", ";4000001234567899=28121010000000000?",
      ";014000001234567899=724978100000000000030300000000000000=?"}},
    {QT_TRANSLATE_NOOP("TestCard", "Tracks 1 and 2, no track 3"),
     {"%B5413330000000019^TESTCARD/BRAVO^2512201000000000000?", ";5413330000000019=25122010000000000?", ""}},
    {QT_TRANSLATE_NOOP("TestCard", "Track 2 only"), {"", ";6011000000000004=27091010000000000?", ""}},
};

// AmbleFields indexes: the general fields, then each track's preamble and postamble.
constexpr int PreambleField = 0, PostambleField = 1;
// Track t's preamble is field 2t and its postamble is field 2t+1, so track 2 gives fields 4 and 5.
// This follows the order FieldCaptions lists below.
constexpr int trackPreambleField(int track) { return 2 + 2 * (track - 1); }
constexpr int trackPostambleField(int track) { return 3 + 2 * (track - 1); }

// A field's keys as the reader would type them; empty when "Msr Pre/Postamble
// Set" would refuse the text it is to send.
std::optional<QString> fieldKeys(const SwipeSettings::Field &f, int field)
{
    // An unticked field is passed on as the field shows it, with no check.
    if (!f.toSend)
        return f.text;  // fieldText already names the control keys
    AmbleCodeBuffer codes;
    const int limit = AmbleFields[field].length;
    // The text is checked as "Msr Pre/Postamble Set" would check it. Any failure refuses the whole
    // field.
    if (!ambleCheck(f.text, limit, AmbleCheckForm::Set, codes).ok)
        return std::nullopt;
    QString keys;
    // Codes are read from index 1 and stop at the field's length or at the first zero. Each code
    // becomes its text again, so control keys come out in the same "{CR}" form as unticked fields.
    for (int i = 1; i <= limit && codes[i] != 0; ++i)
        keys += codeToText(quint8(codes[i]));
    return keys;
}

}  // namespace

// The span covers all three cards in table order.
std::span<const TestCard> testCards() { return Cards; }

// Every index and subspan the tables name must lie inside `image`. The fields come back unticked
// because the keyboard already holds them.
SwipeSettings swipeSettingsFromImage(std::span<const quint8> image)
{
    auto flag = [&](int option) {
        const MsrOption &o = MsrOptions[option];
        return imageFlag(image[o.imageByte], o.bit);
    };
    auto text = [&](int field) {
        const AmbleField &f = AmbleFields[field];
        // A field reads shownFieldWidth(length) bytes from its first byte, not its bare length.
        return SwipeSettings::Field{fieldText(image.subspan(f.firstImageByte, shownFieldWidth(f.length))), false};
    };
    SwipeSettings s;
    s.preamble = text(PreambleField);
    s.postamble = text(PostambleField);
    for (int t = 1; t <= 3; ++t) {
        s.tracks[t - 1].enabled = flag(t - 1);  // Track1..3 Enable lead MsrOptions
        s.tracks[t - 1].preamble = text(trackPreambleField(t));
        s.tracks[t - 1].postamble = text(trackPostambleField(t));
    }
    s.sendSentinels = flag(4);  // "MSR SEND SS/ES"
    return s;
}

// The layout is the general preamble, then each enabled track present on the card wrapped in its
// own preamble and postamble, then the general postamble. A refused field adds nothing to the text
// but adds a FieldRefused note.
SwipePreview previewSwipe(const SwipeSettings &settings, const TestCard &card)
{
    SwipePreview preview;
    // A field is told about only where it would be typed.
    auto keys = [&](const SwipeSettings::Field &f, int field) {
        const std::optional<QString> k = fieldKeys(f, field);
        if (!k)
            preview.notes.push_back({SwipeNote::Kind::FieldRefused, field});
        return k.value_or(QString());
    };

    // With every track off, TracksOff is the only note and nothing is typed; no field is checked
    // at all.
    if (std::none_of(settings.tracks.begin(), settings.tracks.end(), [](const auto &t) { return t.enabled; })) {
        preview.notes.push_back({SwipeNote::Kind::TracksOff});
        return preview;
    }
    QString tracks;
    bool anyRead = false;
    for (int t = 1; t <= 3; ++t) {
        const SwipeSettings::Track &track = settings.tracks[t - 1];
        if (!track.enabled)
            continue;
        QString data = QString::fromLatin1(card.tracks[t - 1]);
        // A missing track adds only a note: neither its data nor its fields are typed, and its
        // fields are not checked.
        if (data.isEmpty()) {
            // Some readers type a blank track's preamble and postamble, some
            // do not; nothing here says which this one does.
            preview.notes.push_back({SwipeNote::Kind::TrackMissing, -1, t});
            continue;
        }
        anyRead = true;
        if (!settings.sendSentinels)
            data = data.mid(1, data.size() - 2);
        const QString before = keys(track.preamble, trackPreambleField(t));  // notes in the fields' order
        const QString after = keys(track.postamble, trackPostambleField(t));
        tracks += before + data + after;
    }
    // Here `typed` stays empty, and the general fields are never checked, so they give no notes.
    if (!anyRead) {
        preview.notes.push_back({SwipeNote::Kind::NothingToType});
        return preview;
    }
    // The general fields are checked after the track fields, so their notes come last.
    const QString before = keys(settings.preamble, PreambleField);
    const QString after = keys(settings.postamble, PostambleField);
    preview.typed = before + tracks + after;
    return preview;
}

namespace {

// The card reader window's captions of the eight fields, in AmbleFields order.
constexpr const char *FieldCaptions[8] = {
    QT_TRANSLATE_NOOP("CardReaderWindow", "Preamble"),         QT_TRANSLATE_NOOP("CardReaderWindow", "Postamble"),
    QT_TRANSLATE_NOOP("CardReaderWindow", "Track1 Preamble"),  QT_TRANSLATE_NOOP("CardReaderWindow", "Track1 Postamble"),
    QT_TRANSLATE_NOOP("CardReaderWindow", "Track2 Preamble"),  QT_TRANSLATE_NOOP("CardReaderWindow", "Track2 Postamble"),
    QT_TRANSLATE_NOOP("CardReaderWindow", "Track3 Preamble"),  QT_TRANSLATE_NOOP("CardReaderWindow", "Track3 Postamble"),
};

// The text is translated in the window's own context, so the notes name settings exactly as the
// window captions them.
QString windowCaption(const char *caption) { return QCoreApplication::translate("CardReaderWindow", caption); }

// The search is linear over MsrOptions. It gives an empty string when no option has the code.
QString optionCaption(quint8 code)
{
    for (const MsrOption &o : MsrOptions) {
        if (o.code == code)
            return windowCaption(o.caption);
    }
    return QString();
}

}  // namespace

// Each FieldRefused, NothingToType and TracksOff note gives one sentence in place. The
// TrackMissing notes are gathered into a single sentence.
QStringList swipeNoteTexts(const std::vector<SwipeNote> &notes)
{
    QStringList texts;
    QStringList missing;  // the tracks the card lacks, told in one note
    qsizetype missingAt = -1;
    for (const SwipeNote &note : notes) {
        switch (note.kind) {
        case SwipeNote::Kind::FieldRefused:
            texts << QCoreApplication::translate("SwipePreview",
                                                 "\"%1\" is left out: \"Msr Pre/Postamble Set\" would refuse its text.")
                         .arg(windowCaption(FieldCaptions[note.field]));
            break;
        case SwipeNote::Kind::TrackMissing:
            // The gathered sentence goes where the first missing track's note would have been.
            if (missingAt < 0)
                missingAt = texts.size();
            missing << QString::number(note.track);
            break;
        case SwipeNote::Kind::NothingToType:
            texts << QCoreApplication::translate("SwipePreview",
                                                 "No enabled track is on this card. Whether the reader then types "
                                                 "anything is not known.");
            break;
        case SwipeNote::Kind::TracksOff:
            texts << QCoreApplication::translate("SwipePreview",
                                                 "Every track is off (\"%1\", \"%2\", \"%3\"). Whether the reader "
                                                 "then types anything is not known.")
                         .arg(optionCaption(0x40), optionCaption(0x41), optionCaption(0x42));
            break;
        }
    }
    if (missingAt >= 0) {
        const char *const told[3] = {
            QT_TRANSLATE_NOOP("SwipePreview", "Track %1 is not on this card. Whether the reader then types its "
                                              "preamble and postamble is not known: they are left out."),
            QT_TRANSLATE_NOOP("SwipePreview", "Tracks %1 and %2 are not on this card. Whether the reader then types "
                                              "their preambles and postambles is not known: they are left out."),
            QT_TRANSLATE_NOOP("SwipePreview", "Tracks %1, %2 and %3 are not on this card. Whether the reader then "
                                              "types their preambles and postambles is not known: they are left out."),
        };
        // The template is chosen by count: one, two or three tracks use told[0], told[1] or
        // told[2]. At most three TrackMissing notes may come in, one per track, as previewSwipe
        // pushes them.
        QString text = QCoreApplication::translate("SwipePreview", told[missing.size() - 1]);
        for (const QString &track : missing)
            text = text.arg(track);
        texts.insert(missingAt, text);
    }
    // This sentence is added even when `notes` is empty.
    texts << QCoreApplication::translate("SwipePreview",
                                         "Left out, as what they change in the typed text is not known: \"%1\" "
                                         "and \"%2\". Beeps are not shown.")
                 .arg(optionCaption(0x3E), optionCaption(0x73));
    return texts;
}
