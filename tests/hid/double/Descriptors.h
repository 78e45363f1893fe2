#pragma once

// Report descriptors written for the tests, item by item, after the kinds of
// device a VX63 is and sits beside.

#include <QByteArray>

#include <initializer_list>

namespace Descriptors {

inline QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int x : b)
        a.append(char(x));
    return a;
}

// The boot keyboard's reports, inside an open collection: 8 input bytes
// (modifiers, reserved, six keys) and 1 output byte (five LEDs, padding).
inline QByteArray keyboardReports()
{
    return bytes({
        0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,
        0x95, 0x01, 0x75, 0x08, 0x81, 0x01,
        0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02,
        0x95, 0x01, 0x75, 0x03, 0x91, 0x01,
        0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00,
    });
}

inline QByteArray reportId(int id) { return id ? bytes({0x85, id}) : QByteArray(); }

// Generic Desktop / Keyboard, application collection.
inline QByteArray keyboard(int id = 0)
{
    return bytes({0x05, 0x01, 0x09, 0x06, 0xA1, 0x01}) + reportId(id) + keyboardReports() + bytes({0xC0});
}

// The vendor collection's reports: `in` input and `out` output bytes of 00..FF.
inline QByteArray vendorReports(int in, int out)
{
    return bytes({0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, in, 0x81, 0x02,
                  0x09, 0x03, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, out, 0x91, 0x02});
}

// Vendor page FF00, usage 1, application collection: the command interface.
inline QByteArray vendor(int id = 0, int in = 64, int out = 64)
{
    return bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01}) + reportId(id) + vendorReports(in, out) + bytes({0xC0});
}

// A composite keyboard: keystrokes and commands on one interface.
inline QByteArray composite(int keyboardId, int vendorId)
{
    return keyboard(keyboardId) + vendor(vendorId);
}

// A keyboard with a vendor collection nested inside its keystroke collection
// (hidapi 0.13 lists the nested one as if it were the interface's own).
inline QByteArray keyboardWithNestedVendor()
{
    return bytes({0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01}) + keyboardReports() +
           bytes({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x02, 0x85, 0x03}) + vendorReports(64, 64) +
           bytes({0xC0, 0xC0});
}

// A card reader: its application collection named by one extended usage
// (page and usage in four bytes), reports numbered, and a feature report
// that is not for commands.
inline QByteArray cardReader()
{
    return bytes({0x0B, 0x01, 0x00, 0x00, 0xFF, 0xA1, 0x01, 0x85, 0x01}) + vendorReports(64, 64) +
           bytes({0x85, 0x02, 0x09, 0x20, 0x75, 0x08, 0x95, 0x08, 0xB1, 0x02, 0xC0});
}

}  // namespace Descriptors
