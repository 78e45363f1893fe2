#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>
#include <vector>

// What the card reader types for a swiped card, worked out from its settings
// as far as the card reader window and its messages tell what each setting
// does:
// - "Preamble" is typed before the card's tracks and "Postamble" after them;
// - "TrackN Preamble" and "TrackN Postamble" before and after track N;
// - "TrackN Enable" off: nothing of track N is typed;
// - "MSR SEND SS/ES" off: each track without its start and end sentinels.
// A field typed in the window and ticked counts only as "Msr Pre/Postamble
// Set" would take it ({CR} and {ESC} are the control keys); any other field is
// what the keyboard holds, typed as it is. Where the effect is not known, the
// preview leaves it out and says so (notes); "MSR function" and "CA Driver ID"
// never enter it.

// A test card as its stripe holds it: each track from its start sentinel to
// its end sentinel (no check character); a track the card does not hold is
// empty.
struct TestCard {
    const char *name;  // translated in the "TestCard" context
    std::array<const char *, 3> tracks;
};

// Tracks 1 (ISO/IEC 7813 format B), 2 and 3 as the standard test formats lay
// them out, with test card numbers; one card holds every track, the others lack
// one or two.
std::span<const TestCard> testCards();

struct SwipeSettings {
    struct Field {
        QString text;  // as the field shows it: "{CR}" for carriage return
        // Ticked in the window: "Msr Pre/Postamble Set" would send it, so only
        // what it takes counts. Otherwise the keyboard holds the text already,
        // and nothing about sending it can keep it from being typed.
        bool toSend = false;
        bool operator==(const Field &) const = default;
    };
    struct Track {
        bool enabled = false;
        Field preamble, postamble;
        bool operator==(const Track &) const = default;
    };
    Field preamble, postamble;
    std::array<Track, 3> tracks;
    bool sendSentinels = false;

    bool operator==(const SwipeSettings &) const = default;
};

// The settings a settings block holds: the track enables, "MSR SEND SS/ES" and
// the eight fields as the window would show them, each held by the keyboard.
SwipeSettings swipeSettingsFromImage(std::span<const quint8> image);

// What the preview leaves out, and why.
struct SwipeNote {
    enum class Kind {
        FieldRefused,   // a ticked field's text "Msr Pre/Postamble Set" would refuse; field is its AmbleFields index
        TrackMissing,   // an enabled track the card does not hold; track is 1..3
        NothingToType,  // enabled tracks, none on the card: whether anything is typed is not known
        TracksOff,      // every track is off: whether anything is typed is not known
    };
    Kind kind;
    int field = -1;
    int track = 0;
    bool operator==(const SwipeNote &) const = default;
};

struct SwipePreview {
    // The keys typed, control keys by their names ("{CR}", "{ESC}").
    QString typed;
    std::vector<SwipeNote> notes;
};

SwipePreview previewSwipe(const SwipeSettings &settings, const TestCard &card);

// What the notes say, for the windows, in their order (the tracks a card lacks
// in one), and last what every preview leaves out: "MSR function" and "CA
// Driver ID". Translated in the "SwipePreview" context; the settings named by
// the card reader window's captions.
QStringList swipeNoteTexts(const std::vector<SwipeNote> &notes);
