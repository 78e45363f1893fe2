#pragma once

#include "model/KeyRecord.h"

#include <QByteArray>

class TextLines;

// The six-line text forms of one record, shared by default.txt and the
// settings files. Lines end in CR LF; numbers take the print form " 7 ", "-1 ".
QByteArray printForm(int number);

void writeKeyBlock(QByteArray &out, const KeyRecord &record);
void writeKeyLockBlock(QByteArray &out, const KeyRecord &record);

// Read a block into `record`; throw FileError at the first line that does not
// hold what its place asks for.
void readKeyBlock(TextLines &lines, KeyRecord &record);
void readKeyLockBlock(TextLines &lines, KeyRecord &record);

// The codes line: 16 numbers joined by single blanks.
QByteArray codesLine(const KeyRecord &record);
