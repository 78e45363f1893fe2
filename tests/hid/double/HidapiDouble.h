#pragma once

// A test double of hidapi: the hid_* functions HidapiDriver calls, on top of
// the simulated keyboard's device side, scripted per case. The wire carries
// what a real device's would: report ids, the declared lengths, answers that
// come late, an interrupted call, a stalled write, an unplug.

#include <QByteArray>
#include <QtGlobal>

#include <string>
#include <utility>
#include <vector>

class SimulatedKeyboard;

namespace HidapiDouble {

struct Interface {
    std::string path;
    int number = 0;
    // What enumeration lists for it (hidapi 0.13 lists nested collections too).
    std::vector<std::pair<quint16, quint16>> listedUsages;
    QByteArray descriptor;        // what hid_get_report_descriptor hands out; empty: it fails
    bool takesCommands = false;   // wired to the keyboard's command side
};

struct Device {
    quint16 vendorId = 0x076C;
    quint16 productId = 0x0102;
    std::wstring serialNumber, productString;
    std::vector<Interface> interfaces;

    // The command side on the wire: what the keyboard accepts and sends.
    quint8 outputId = 0;
    int outputLength = 64;
    quint8 inputId = 0;
    int inputLength = 64;
    // When not 0, a keystroke report with this id comes before every answer,
    // as on a composite interface while someone types.
    quint8 keystrokeId = 0;

    // Time on the wire: every report takes `reportMs` after the one before;
    // the acknowledgement comes `answerDelayMs` and each data report
    // `dataDelayMs` after the report before it.
    int reportMs = 0;
    int answerDelayMs = 0;
    int dataDelayMs = 0;
};

// Scripted faults, each at the Nth call from when it was set (0: none).
struct Faults {
    int interruptRead = 0;   // this hid_read_timeout fails with EINTR
    int interruptWrite = 0;  // this hid_write fails with EINTR
    int stallWrite = 0;      // this hid_write fails with ETIMEDOUT; the device stays
    int unplugAfterReports = -1;  // the devices leave the bus after this many reports both ways
};

// One report on the wire, as the device saw or sent it (ids included).
struct WireReport {
    bool sent;  // true: host to device
    std::vector<unsigned char> bytes;
};

// No device, no faults, an empty wire, the device tree known. Devices
// plugged before are dropped.
void reset();
// The device joins the bus; its command interface talks to `keyboard`
// (opened with the device's ids when the driver opens the interface).
void plug(const Device &device, SimulatedKeyboard &keyboard);
void unplugAll();
// A device plugged in, to change its timing between steps.
Device &plugged(size_t index = 0);
Faults &faults();
const std::vector<WireReport> &wire();
void clearWire();
// Handles open now, and hid_init calls not yet matched by hid_exit.
int openHandles();
int initCount();

// On Windows the double lists, as hidapi does there, one path per top-level
// collection of an interface's descriptor, where hidapi on Linux lists one
// per interface; and it answers for its own paths what the driver asks the
// HID class driver and the device tree (setCollectionQueriesForTests).
//
// The path a collection (1, 2, ...) of the interface at `interfacePath` is
// listed at: on Windows, of an interface with several collections, the
// interface's with "&colNN" after it; else the interface's own.
std::string collectionPath(const std::string &interfacePath, int collection);
// Whether the device tree tells which USB device a collection belongs to
// (Windows); false: it tells nothing, as when the system cannot be asked.
void setDeviceTreeKnown(bool known);

}  // namespace HidapiDouble
