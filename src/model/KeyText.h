#pragma once

#include <QString>

// Text rules shared by the main window's captions and descriptions and by the
// key editors.

// The shifted form of a text: the ShiftedChars character at the first place
// the text occurs in UnshiftedChars ("1" -> "!"). The empty text occurs at the
// first place, so it gives "~". Null when the text does not occur.
QString shiftedForm(const QString &text);

// A one-character label typed under shift inside a string: "<!>" for "1".
// Null when the label has no shifted form.
QString underShiftForm(const QString &label);

// A lone "&" is written "&&" on a button, which takes "&" as a mnemonic mark.
QString buttonCaption(const QString &caption);
// What a text with mnemonic marks shows, for screen readers: "&&" as one "&",
// a lone "&" (the mark) dropped, whitespace runs and line breaks as one blank.
QString shownMnemonicText(const QString &text);

// The shift-held state a string's label leaves: set by "Shift(L)" and
// "Shift(R)", cleared by "shift break", kept by everything else.
bool shiftAfterLabel(const QString &label, bool shiftHeld);

// The abbreviations of modifier and special labels in descriptions:
// "Shift(L)" -> "ShiftL{", "shift break" -> "}", "Back space" -> "Back", ...
QString abbreviateLabels(QString text);
