/*
 * Implements hidapi's C entry points over an in-memory list of plugged devices, each wired to a
 * SimulatedKeyboard, so that code calling hidapi runs in tests without hardware. A single
 * process-wide State holds the devices, scripted faults, a log of every report on the wire and
 * counters for handles and hid_init calls; tests call HidapiDouble::reset and plug to set it up.
 * Both enumeration and opening go through listing(), which on Windows gives an interface of
 * several top-level collections one path per collection. A write on the command path goes to the
 * keyboard, and the keyboard's answers are queued with the time each becomes ready; reads sleep
 * until that time and return them in order.
 */
#include "HidapiDouble.h"

#include "hid/ReportDescriptor.h"
#include "hidapi.h"
#include "sim/SimulatedKeyboard.h"

#if defined(Q_OS_WIN)
#include "hid/DescriptorSource.h"
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace {

#if defined(Q_OS_WIN)
// On Windows each top-level collection has its own path, so enumeration splits interfaces by
// collection; on other platforms there is one path per interface.
constexpr bool OnePathPerCollection = true;
#else
constexpr bool OnePathPerCollection = false;
#endif

// An input report together with the earliest time a read may return it.
struct Pending {
    Clock::time_point ready;
    std::vector<unsigned char> bytes;
};

struct Plugged {
    HidapiDouble::Device device;
    SimulatedKeyboard *keyboard = nullptr;
    bool present = true;
    // Counts the open handles wired to the command side, so the keyboard is opened with the first
    // of them and closed with the last.
    int commandHandles = 0;
    std::deque<Pending> queue;          // input reports on the command interface
    // Every report advances this time, so writes and answers follow one another on the wire and
    // none starts before the previous one ends.
    Clock::time_point busyUntil{};      // when the wire is free again
};

struct State {
    std::vector<Plugged> devices;
    HidapiDouble::Faults faults;
    std::vector<HidapiDouble::WireReport> wire;
    // Counts reports since reset, compared against faults.unplugAfterReports; clearWire empties
    // the log but leaves this count unchanged.
    int reports = 0;
    int handles = 0;
    int inits = 0;
    bool deviceTreeKnown = true;
    std::wstring error;
};

State &state()
{
    // Created on first use and shared by every function here for the whole process.
    static State s;
    return s;
}

// The copy is allocated with malloc and released by hid_free_enumeration with free; an empty text
// gives nullptr rather than an empty string.
wchar_t *copyText(const std::wstring &text)
{
    if (text.empty())
        return nullptr;
    auto *copy = static_cast<wchar_t *>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    std::wcscpy(copy, text.c_str());
    return copy;
}

// The entry stays in the vector, so the indexes held by open handles remain valid, while later
// writes and reads on it fail with ENODEV.
void unplug(Plugged &p)
{
    p.present = false;
    p.queue.clear();
    p.keyboard->unplug();
}

// Every report on the wire counts towards a scripted unplug.
void count(const HidapiDouble::WireReport &r)
{
    State &s = state();
    s.wire.push_back(r);
    ++s.reports;
    // A negative value disables the unplug; with 3, the third report counted unplugs every device,
    // and the value is set back to -1 so this fires only once.
    if (s.faults.unplugAfterReports >= 0 && s.reports >= s.faults.unplugAfterReports) {
        s.faults.unplugAfterReports = -1;
        HidapiDouble::unplugAll();
    }
}

// The device's input report from a simulated answer (answer from position 1).
std::vector<unsigned char> inputReport(const HidapiDouble::Device &d, const Report &answer)
{
    // The report id comes first if it is nonzero, followed by inputLength bytes taken from
    // answer[1] onward and zero-padded past the answer's end; inputId 2 with inputLength 64 gives
    // 65 bytes.
    std::vector<unsigned char> bytes;
    if (d.inputId != 0)
        bytes.push_back(d.inputId);
    for (int i = 1; i <= d.inputLength; ++i)
        bytes.push_back(i < int(answer.size()) ? answer[i] : 0);
    return bytes;
}

int fail(int error, const wchar_t *text)
{
    // Sets only the process-wide text, not the handle's own, and returns -1 as hidapi does on
    // failure.
    state().error = text;
    errno = error;
    return -1;
}

std::optional<ReportDescriptor> parsed(const HidapiDouble::Interface &i)
{
    // An interface without a descriptor yields nullopt without being parsed.
    return i.descriptor.isEmpty() ? std::nullopt : parseReportDescriptor(i.descriptor);
}

// One path enumeration lists: an interface, or one of its top-level collections.
struct Listed {
    size_t device = 0;
    size_t interface = 0;
    int collection = 0;  // 1, 2, ...; 0: the whole interface
    std::string path;
    // The (page, usage) pairs enumeration reports; hid_enumerate creates one hid_device_info per
    // pair.
    std::vector<std::pair<quint16, quint16>> usages;
};

// The listing is rebuilt from the current state on every call, so plug and unplug take effect at
// the next enumeration or open; absent devices are skipped.
std::vector<Listed> listing()
{
    std::vector<Listed> listed;
    const State &s = state();
    for (size_t d = 0; d < s.devices.size(); ++d) {
        if (!s.devices[d].present)
            continue;
        const std::vector<HidapiDouble::Interface> &interfaces = s.devices[d].device.interfaces;
        for (size_t i = 0; i < interfaces.size(); ++i) {
            const HidapiDouble::Interface &face = interfaces[i];
            // Descriptors are parsed only on Windows; elsewhere collections stays 0 and each
            // interface is listed once with its configured listedUsages.
            const std::optional<ReportDescriptor> descriptor = OnePathPerCollection ? parsed(face) : std::nullopt;
            const size_t collections = descriptor ? descriptor->applications.size() : 0;
            // With two or more collections, each gets its own entry, numbered from 1, with a path
            // from collectionPath and only that collection's usage.
            if (collections >= 2) {
                for (size_t c = 0; c < collections; ++c) {
                    const ReportDescriptor::Application &a = descriptor->applications[c];
                    listed.push_back({d, i, int(c + 1), HidapiDouble::collectionPath(face.path, int(c + 1)),
                                      {{a.usagePage, a.usage}}});
                }
                continue;
            }
            Listed l{d, i, 0, face.path, face.listedUsages};
            // Windows lists a collection's own usage, none nested in it.
            if (collections == 1)
                l.usages = {{descriptor->applications[0].usagePage, descriptor->applications[0].usage}};
            else if (OnePathPerCollection && l.usages.size() > 1)
                l.usages.resize(1);
            // An interface without usages is still listed, once, as usage page 0 and usage 0.
            if (l.usages.empty())
                l.usages.emplace_back(0, 0);
            listed.push_back(l);
        }
    }
    return listed;
}

// Exact match on the path; the returned pointer points into the given vector and is valid only as
// long as that vector.
const Listed *findListed(const std::vector<Listed> &listed, const char *path)
{
    for (const Listed &l : listed) {
        if (l.path == path)
            return &l;
    }
    return nullptr;
}

}  // namespace

// The handle stores indexes rather than pointers and looks up state().devices on each call, so
// growth of the vector in plug leaves it usable; whether it takes commands is fixed when it is
// opened.
struct hid_device_ {
    size_t device;
    size_t interface;
    int collection;  // 0: the whole interface
    bool commands;   // wired to the keyboard's command side
    std::wstring error;
    Plugged &plugged() const { return state().devices[device]; }
    const HidapiDouble::Interface &iface() const { return plugged().device.interfaces[interface]; }
    bool takesCommands() const { return commands; }
};

namespace {

// Of an interface wired to the command side, the whole of it, or (on Windows,
// where a path is one collection) the collection with the command report.
bool takesCommands(const Listed &l)
{
    const HidapiDouble::Device &d = state().devices[l.device].device;
    const HidapiDouble::Interface &face = d.interfaces[l.interface];
    if (!face.takesCommands || l.collection == 0)
        return face.takesCommands;
    const std::optional<ReportDescriptor> descriptor = parsed(face);
    const std::vector<quint8> &ids = descriptor->applications[size_t(l.collection - 1)].outputIds;
    // A collection takes commands only if the device's outputId is among its output report ids;
    // with outputId 2, a collection with output ids {2} takes commands and one with {1} does not.
    return std::find(ids.begin(), ids.end(), d.outputId) != ids.end();
}

#if defined(Q_OS_WIN)
// What the HID class driver would make of the collection at `path`.
std::optional<CollectionCaps> collectionCaps(const QByteArray &path, QString &why)
{
    const std::vector<Listed> listed = listing();
    const Listed *l = findListed(listed, path.constData());
    const std::optional<ReportDescriptor> d = l ? parsed(state().devices[l->device].device.interfaces[l->interface])
                                                : std::nullopt;
    if (!d || d->applications.empty()) {
        why = l ? QStringLiteral("no report descriptor") : QStringLiteral("no such device");
        return std::nullopt;
    }
    // A whole-interface path, collection 0, maps through max(collection, 1) to the first
    // application.
    const ReportDescriptor::Application &a = d->applications[size_t(std::max(l->collection, 1) - 1)];
    CollectionCaps c;
    c.usagePage = a.usagePage;
    c.usage = a.usage;
    c.inputIds = a.inputIds;
    c.outputIds = a.outputIds;
    for (quint8 id : a.inputIds)
        c.inputReportBytes = std::max(c.inputReportBytes, d->inputBytes(id) + 1);
    for (quint8 id : a.outputIds)
        c.outputReportBytes = std::max(c.outputReportBytes, d->outputBytes(id) + 1);
    return c;
}

// The device tree above the collection at `path`, as Windows lays it out for
// a USB device of several interfaces: collection, interface, device.
QStringList instanceChain(const QByteArray &path)
{
    const std::vector<Listed> listed = listing();
    const Listed *l = findListed(listed, path.constData());
    // With an unknown path, or with the device tree marked unknown, the chain is empty.
    if (!l || !state().deviceTreeKnown)
        return {};
    const HidapiDouble::Device &d = state().devices[l->device].device;
    const QString ids = QStringLiteral("VID_%1&PID_%2")
                            .arg(d.vendorId, 4, 16, QLatin1Char('0'))
                            .arg(d.productId, 4, 16, QLatin1Char('0'))
                            .toUpper();
    const QString interface =
        QStringLiteral("&MI_%1").arg(d.interfaces[l->interface].number, 2, 16, QLatin1Char('0')).toUpper();
    const QString collection =
        l->collection ? QStringLiteral("&COL%1").arg(l->collection, 2, 16, QLatin1Char('0')).toUpper() : QString();
    const QString unit = QString::number(l->device + 1);
    // The ids use upper-case hex of fixed width; vendor 0x076C, product 0x0102, interface 1 and
    // collection 2 give HID\VID_076C&PID_0102&MI_01&COL02\..., and unit, the device index plus 1,
    // keeps each plugged device's ids distinct.
    return {QStringLiteral("HID\\%1%2%3\\7&D0B1E%4&0&0000").arg(ids, interface, collection, unit),
            QStringLiteral("USB\\%1%2\\6&D0B1E%3&0&0001").arg(ids, interface, unit),
            QStringLiteral("USB\\%1\\DOUBLE%2").arg(ids, unit)};
}
#endif

}  // namespace

namespace HidapiDouble {

void reset()
{
    // Clears the devices, faults, wire log, report count, tree flag and error text; openHandles
    // and initCount keep counting across resets.
    State &s = state();
    s.devices.clear();
    s.faults = {};
    s.wire.clear();
    s.reports = 0;
    s.deviceTreeKnown = true;
    s.error.clear();
}

// The caller keeps ownership of keyboard, which must outlive this entry; on Windows the collection
// queries are registered again with each plug.
void plug(const Device &device, SimulatedKeyboard &keyboard)
{
    keyboard.setIdentity(device.vendorId, device.productId);
    keyboard.plugIn();
    Plugged p;
    p.device = device;
    p.keyboard = &keyboard;
    state().devices.push_back(std::move(p));
#if defined(Q_OS_WIN)
    setCollectionQueriesForTests({collectionCaps, instanceChain});
#endif
}

std::string collectionPath(const std::string &interfacePath, int collection)
{
    if (!OnePathPerCollection)
        return interfacePath;
    char suffix[8];
    // With collection 2 the path gains "&col02", and with 26 it gains "&col1a"; on other platforms
    // the path is returned unchanged.
    std::snprintf(suffix, sizeof suffix, "&col%02x", collection);
    return interfacePath + suffix;
}

void setDeviceTreeKnown(bool known) { state().deviceTreeKnown = known; }

void unplugAll()
{
    for (Plugged &p : state().devices)
        unplug(p);
}

// at() throws std::out_of_range for an index that has not been plugged.
Device &plugged(size_t index) { return state().devices.at(index).device; }
Faults &faults() { return state().faults; }
const std::vector<WireReport> &wire() { return state().wire; }
void clearWire() { state().wire.clear(); }
int openHandles() { return state().handles; }
int initCount() { return state().inits; }

}  // namespace HidapiDouble

extern "C" {

int hid_init(void)
{
    ++state().inits;
    return 0;
}

int hid_exit(void)
{
    // Each hid_exit undoes one hid_init, so initCount returns to its starting value when calls are
    // balanced.
    --state().inits;
    return 0;
}

// A zero vendor or product id matches any device; one zeroed record is allocated per usage pair
// and chained in listing order, so fields not set here stay null or zero.
hid_device_info *hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    hid_device_info *first = nullptr, **next = &first;
    for (const Listed &l : listing()) {
        const HidapiDouble::Device &d = state().devices[l.device].device;
        if ((vendor_id && vendor_id != d.vendorId) || (product_id && product_id != d.productId))
            continue;
        for (const auto &[page, usage] : l.usages) {
            auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
            info->path = strdup(l.path.c_str());
            info->vendor_id = d.vendorId;
            info->product_id = d.productId;
            info->serial_number = copyText(d.serialNumber);
            info->product_string = copyText(d.productString);
            info->usage_page = page;
            info->usage = usage;
            info->interface_number = d.interfaces[l.interface].number;
            info->bus_type = HID_API_BUS_USB;
            *next = info;
            next = &info->next;
        }
    }
    return first;
}

// Frees exactly the fields that hid_enumerate allocates, then the record itself.
void hid_free_enumeration(hid_device_info *devs)
{
    while (devs) {
        hid_device_info *next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

// An unknown path sets the process-wide error and gives nullptr; the first command-side handle
// opens the keyboard with the device's ids, and later ones only add to the count.
hid_device *hid_open_path(const char *path)
{
    State &s = state();
    const std::vector<Listed> listed = listing();
    const Listed *l = findListed(listed, path);
    if (!l) {
        s.error = L"No such device";
        return nullptr;
    }
    auto *dev = new hid_device_{l->device, l->interface, l->collection, takesCommands(*l), {}};
    Plugged &p = dev->plugged();
    if (dev->takesCommands() && p.commandHandles++ == 0)
        p.keyboard->open(p.device.vendorId, p.device.productId);
    ++s.handles;
    return dev;
}

void hid_close(hid_device *dev)
{
    if (!dev)
        return;
    Plugged &p = dev->plugged();
    // The last handle gone, the reports buffered for it go too.
    if (dev->takesCommands() && --p.commandHandles == 0) {
        p.queue.clear();
        p.keyboard->close();
    }
    --state().handles;
    delete dev;
}

int hid_get_report_descriptor(hid_device *dev, unsigned char *buf, size_t buf_size)
{
    const QByteArray &d = dev->iface().descriptor;
    if (d.isEmpty())
        return fail(EIO, L"no report descriptor");
    // As hidapi on Linux: as much as the buffer takes.
    const size_t n = std::min(size_t(d.size()), buf_size);
    std::memcpy(buf, d.constData(), n);
    return int(n);
}

const wchar_t *hid_error(hid_device *dev)
{
    // A handle's own text is used when a handle is given, and the process-wide text for null; an
    // empty text gives nullptr.
    const std::wstring &e = dev ? dev->error : state().error;
    return e.empty() ? nullptr : e.c_str();
}

int hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    Plugged &p = dev->plugged();
    HidapiDouble::Faults &f = state().faults;
    if (!p.present)
        return fail(ENODEV, L"No such device");
    // The fault counters count down: interruptWrite = 2 lets the first write through, fails the
    // second with EINTR, then stays 0; stallWrite works the same with ETIMEDOUT.
    if (f.interruptWrite > 0 && --f.interruptWrite == 0)
        return fail(EINTR, L"Interrupted system call");
    if (f.stallWrite > 0 && --f.stallWrite == 0)
        return fail(ETIMEDOUT, L"Connection timed out");
    // On a path not wired to commands the write is accepted and discarded, without being counted
    // or timed.
    if (!dev->takesCommands())
        return int(length);
    const HidapiDouble::Device &d = p.device;
    // Any write on a command path is counted before its length and id are checked, so it counts
    // towards a scripted unplug even when the keyboard never sees it.
    count({true, std::vector<unsigned char>(data, data + length)});
    const Clock::time_point now = Clock::now();
    // The report starts when the wire is free, at the later of now and busyUntil, and takes
    // reportMs; with reportMs 8 on a free wire, the call returns after about 8 ms.
    p.busyUntil = std::max(now, p.busyUntil) + std::chrono::milliseconds(d.reportMs);
    std::this_thread::sleep_until(p.busyUntil);
    // A report with another id or length is not the command report: the
    // keyboard never sees it.
    if (length != size_t(d.outputLength) + 1 || data[0] != d.outputId || !p.present)
        return int(length);
    Report frame{};
    // The id byte is dropped, and the payload is copied from the start of the frame, cut to the
    // frame's size.
    std::memcpy(frame.data(), data + 1, std::min(frame.size(), size_t(d.outputLength)));
    p.keyboard->write(frame);
    // Keystrokes come on the same path only where it is the whole interface
    // (on Windows a keyboard collection has a path of its own).
    if (d.keystrokeId != 0 && dev->collection == 0)
        p.queue.push_back({Clock::now(), {d.keystrokeId, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0}});
    Report answer{};
    bool first = true;
    while (p.keyboard->read(answer, ReadMode::Following)) {
        // The first answer waits answerDelayMs plus reportMs, and each later one dataDelayMs plus
        // reportMs; from busyUntil T with 20, 2 and 8 ms, the answers are ready at T+28, T+38 and
        // T+48.
        p.busyUntil += std::chrono::milliseconds((first ? d.answerDelayMs : d.dataDelayMs) + d.reportMs);
        p.queue.push_back({p.busyUntil, inputReport(d, answer)});
        first = false;
    }
    return int(length);
}

int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    Plugged &p = dev->plugged();
    HidapiDouble::Faults &f = state().faults;
    if (!p.present)
        return fail(ENODEV, L"No such device");
    if (f.interruptRead > 0 && --f.interruptRead == 0)
        return fail(EINTR, L"Interrupted system call");
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(milliseconds < 0 ? 10000 : milliseconds);
    if (!dev->takesCommands()) {
        std::this_thread::sleep_until(deadline);
        return 0;
    }
    // Key reports the keyboard sends of its own accord (the key test).
    Report answer{};
    while (p.keyboard->read(answer, ReadMode::Following))
        p.queue.push_back({Clock::now(), inputReport(p.device, answer)});
    // If the next report is not ready by the deadline, the read sleeps the full timeout and
    // returns 0, leaving it queued; with a 10 ms timeout and a report ready in 28 ms, a later read
    // of 50 ms gets it after about 18 ms.
    if (p.queue.empty() || p.queue.front().ready > deadline) {
        std::this_thread::sleep_until(deadline);
        return 0;
    }
    std::this_thread::sleep_until(p.queue.front().ready);
    const std::vector<unsigned char> bytes = std::move(p.queue.front().bytes);
    p.queue.pop_front();
    // The report is cut to the caller's buffer and the remainder is lost, while the wire log
    // records it whole.
    const size_t n = std::min(length, bytes.size());
    std::memcpy(data, bytes.data(), n);
    // Counting the report may unplug every device, but the data has already been copied and is
    // still returned.
    count({false, bytes});
    return int(n);
}

}  // extern "C"
