#pragma once

#include "model/KeyRecord.h"

#include <QByteArray>

class TextLines;

// The six-line text forms of one record, shared by default.txt and the
// settings files. Lines end in CR LF; numbers take the print form " 7 ", "-1 ".
QByteArray PrintForm(int number);

void WriteKeyBlock(QByteArray &out, const KeyRecord &record);
void WriteKeyLockBlock(QByteArray &out, const KeyRecord &record);

// Read a block into `record`; throw FileError at the first line that does not
// hold what its place asks for.
void ReadKeyBlock(TextLines &lines, KeyRecord &record);
void ReadKeyLockBlock(TextLines &lines, KeyRecord &record);

// The codes line: 16 numbers joined by single blanks.
QByteArray CodesLine(const KeyRecord &record);
