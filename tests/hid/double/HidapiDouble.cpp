#include "HidapiDouble.h"

#include "hidapi.h"
#include "sim/SimulatedKeyboard.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace {

struct Pending {
    Clock::time_point ready;
    std::vector<unsigned char> bytes;
};

struct Plugged {
    HidapiDouble::Device device;
    SimulatedKeyboard *keyboard = nullptr;
    bool present = true;
    int commandHandles = 0;
    std::deque<Pending> queue;          // input reports on the command interface
    Clock::time_point busyUntil{};      // when the wire is free again
};

struct State {
    std::vector<Plugged> devices;
    HidapiDouble::Faults faults;
    std::vector<HidapiDouble::WireReport> wire;
    int reports = 0;
    int handles = 0;
    int inits = 0;
    std::wstring error;
};

State &state()
{
    static State s;
    return s;
}

wchar_t *copyText(const std::wstring &text)
{
    if (text.empty())
        return nullptr;
    auto *copy = static_cast<wchar_t *>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    std::wcscpy(copy, text.c_str());
    return copy;
}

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
    if (s.faults.unplugAfterReports >= 0 && s.reports >= s.faults.unplugAfterReports) {
        s.faults.unplugAfterReports = -1;
        HidapiDouble::unplugAll();
    }
}

// The device's input report from a simulated answer (answer from position 1).
std::vector<unsigned char> inputReport(const HidapiDouble::Device &d, const Report &answer)
{
    std::vector<unsigned char> bytes;
    if (d.inputId != 0)
        bytes.push_back(d.inputId);
    for (int i = 1; i <= d.inputLength; ++i)
        bytes.push_back(i < int(answer.size()) ? answer[i] : 0);
    return bytes;
}

int fail(int error, const wchar_t *text)
{
    state().error = text;
    errno = error;
    return -1;
}

}  // namespace

struct hid_device_ {
    size_t device;
    size_t interface;
    std::wstring error;
    Plugged &plugged() const { return state().devices[device]; }
    const HidapiDouble::Interface &iface() const { return plugged().device.interfaces[interface]; }
};

namespace HidapiDouble {

void reset()
{
    State &s = state();
    s.devices.clear();
    s.faults = {};
    s.wire.clear();
    s.reports = 0;
    s.error.clear();
}

void plug(const Device &device, SimulatedKeyboard &keyboard)
{
    keyboard.setIdentity(device.vendorId, device.productId);
    keyboard.plugIn();
    Plugged p;
    p.device = device;
    p.keyboard = &keyboard;
    state().devices.push_back(std::move(p));
}

void unplugAll()
{
    for (Plugged &p : state().devices)
        unplug(p);
}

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
    --state().inits;
    return 0;
}

hid_device_info *hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    hid_device_info *first = nullptr, **next = &first;
    for (const Plugged &p : state().devices) {
        const HidapiDouble::Device &d = p.device;
        if (!p.present || (vendor_id && vendor_id != d.vendorId) || (product_id && product_id != d.productId))
            continue;
        for (const HidapiDouble::Interface &i : d.interfaces) {
            auto usages = i.listedUsages;
            if (usages.empty())
                usages.emplace_back(0, 0);
            for (const auto &[page, usage] : usages) {
                auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
                info->path = strdup(i.path.c_str());
                info->vendor_id = d.vendorId;
                info->product_id = d.productId;
                info->serial_number = copyText(d.serialNumber);
                info->product_string = copyText(d.productString);
                info->usage_page = page;
                info->usage = usage;
                info->interface_number = i.number;
                info->bus_type = HID_API_BUS_USB;
                *next = info;
                next = &info->next;
            }
        }
    }
    return first;
}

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

hid_device *hid_open_path(const char *path)
{
    State &s = state();
    for (size_t d = 0; d < s.devices.size(); ++d) {
        Plugged &p = s.devices[d];
        for (size_t i = 0; p.present && i < p.device.interfaces.size(); ++i) {
            if (p.device.interfaces[i].path != path)
                continue;
            if (p.device.interfaces[i].takesCommands && p.commandHandles++ == 0)
                p.keyboard->open(p.device.vendorId, p.device.productId);
            ++s.handles;
            return new hid_device_{d, i, {}};
        }
    }
    s.error = L"No such device";
    return nullptr;
}

void hid_close(hid_device *dev)
{
    if (!dev)
        return;
    Plugged &p = dev->plugged();
    // The last handle gone, the reports buffered for it go too.
    if (dev->iface().takesCommands && --p.commandHandles == 0) {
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
    const std::wstring &e = dev ? dev->error : state().error;
    return e.empty() ? nullptr : e.c_str();
}

int hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    Plugged &p = dev->plugged();
    HidapiDouble::Faults &f = state().faults;
    if (!p.present)
        return fail(ENODEV, L"No such device");
    if (f.interruptWrite > 0 && --f.interruptWrite == 0)
        return fail(EINTR, L"Interrupted system call");
    if (f.stallWrite > 0 && --f.stallWrite == 0)
        return fail(ETIMEDOUT, L"Connection timed out");
    if (!dev->iface().takesCommands)
        return int(length);
    const HidapiDouble::Device &d = p.device;
    count({true, std::vector<unsigned char>(data, data + length)});
    const Clock::time_point now = Clock::now();
    p.busyUntil = std::max(now, p.busyUntil) + std::chrono::milliseconds(d.reportMs);
    std::this_thread::sleep_until(p.busyUntil);
    // A report with another id or length is not the command report: the
    // keyboard never sees it.
    if (length != size_t(d.outputLength) + 1 || data[0] != d.outputId || !p.present)
        return int(length);
    Report frame{};
    std::memcpy(frame.data(), data + 1, std::min(frame.size(), size_t(d.outputLength)));
    p.keyboard->write(frame);
    if (d.keystrokeId != 0)
        p.queue.push_back({Clock::now(), {d.keystrokeId, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0}});
    Report answer{};
    bool first = true;
    while (p.keyboard->read(answer, ReadMode::Following)) {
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
    if (!dev->iface().takesCommands) {
        std::this_thread::sleep_until(deadline);
        return 0;
    }
    // Key reports the keyboard sends of its own accord (the key test).
    Report answer{};
    while (p.keyboard->read(answer, ReadMode::Following))
        p.queue.push_back({Clock::now(), inputReport(p.device, answer)});
    if (p.queue.empty() || p.queue.front().ready > deadline) {
        std::this_thread::sleep_until(deadline);
        return 0;
    }
    std::this_thread::sleep_until(p.queue.front().ready);
    const std::vector<unsigned char> bytes = std::move(p.queue.front().bytes);
    p.queue.pop_front();
    const size_t n = std::min(length, bytes.size());
    std::memcpy(data, bytes.data(), n);
    count({false, bytes});
    return int(n);
}

}  // extern "C"
