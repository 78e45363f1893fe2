#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// One input through each parser, as the libFuzzer targets and the corpus test
// run it. Returns the property that did not hold, or the empty text; a crash
// or a sanitizer's report is a finding too.
//   settings: a settings file; one that reads is written and read back alike
//   table:    a key table file, into tables of each size; one that reads is
//             written and read back alike
//   replies:  a keyboard answer (65 bytes, from position 1) through the key,
//             key-lock and version decoders
QString fuzzSettingsFile(const uint8_t *data, size_t size);
QString fuzzTableFile(const uint8_t *data, size_t size);
QString fuzzReplies(const uint8_t *data, size_t size);
