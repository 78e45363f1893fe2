#pragma once

#include <QString>

// How far a preamble or postamble field's text, as it is being typed, is from
// what "Msr Pre/Postamble Set" takes (ambleCheck in its Set form, tokens
// replaced): the window lets a keystroke through only when the text stays
// Acceptable or Unfinished, so there is one rule for typing and for sending.
enum class AmbleInput {
    Acceptable,  // the check takes it as it stands
    Unfinished,  // a "{CR}" or "{ESC}" being typed at the cursor, and the check takes it once written out
    Refused,     // the check refuses it, however it goes on
};

// `limit` is the field's length: 3 for the preamble and postamble, 6 for a
// track field. `cursor` is where the user types: only there may a token be
// unfinished.
AmbleInput ambleInput(const QString &text, int limit, qsizetype cursor);
