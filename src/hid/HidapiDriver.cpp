#include "hid/HidapiDriver.h"

#include "device/Link.h"
#include "hid/AccessAdvice.h"
#include "hid/DescriptorSource.h"

#include <hidapi.h>

#include <QDeadlineTimer>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

// hid_init and hid_exit are process-wide: the last driver to go calls hid_exit.
namespace {
std::mutex initMutex;
int initCount = 0;

int acquireHidapi()
{
    std::lock_guard lock(initMutex);
    if (initCount == 0 && hid_init() != 0)
        return -1;
    ++initCount;
    return 0;
}

void releaseHidapi()
{
    std::lock_guard lock(initMutex);
    if (initCount > 0 && --initCount == 0)
        hid_exit();
}

// A signal arriving again and again must not hold a call for ever.
constexpr int MostInterruptedTries = 100;
// Bounded: a device that never stops sending must not hang the program.
constexpr int MostDiscardedReports = 1024;

QString hidText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QString idText(quint16 vendorId, quint16 productId)
{
    return QString::number(vendorId, 16).rightJustified(4, u'0') + u':' +
           QString::number(productId, 16).rightJustified(4, u'0');
}

QString kindOf(quint16 vendorId, quint16 productId)
{
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        if (id.vendorId == vendorId && id.productId == productId)
            return QString::fromLatin1(id.kind);
    }
    return QStringLiteral("VX63 device");
}

// One path of a device (a hidraw node; on Windows one top-level collection),
// with its report layout read and what enumeration tells about the device.
struct Found {
    HidInterface interface;
    QString serialNumber, productString;
    QString usbDevice;  // empty when it cannot be told
};

std::vector<Found> enumerate(quint16 vendorId, quint16 productId)
{
    std::vector<Found> found;
    hid_device_info *list = hid_enumerate(vendorId, productId);
    for (const hid_device_info *d = list; d; d = d->next) {
        // hid_enumerate(0, 0) would list everything; keep to the exact pair.
        if (d->vendor_id != vendorId || d->product_id != productId || !d->path)
            continue;
        // hidapi on Linux lists a node once per collection it sees in it.
        const QByteArray path(d->path);
        auto it = std::find_if(found.begin(), found.end(), [&](const Found &f) { return f.interface.path == path; });
        if (it == found.end()) {
            Found f;
            f.interface.path = path;
            f.interface.interfaceNumber = d->interface_number;
            f.serialNumber = hidText(d->serial_number);
            f.productString = hidText(d->product_string);
            found.push_back(f);
            it = found.end() - 1;
        }
        it->interface.usages.emplace_back(d->usage_page, d->usage);
    }
    hid_free_enumeration(list);
    for (Found &f : found) {
        f.interface.descriptor = reportLayoutOf(f.interface.path, f.interface.descriptorProblem);
        f.usbDevice = physicalDeviceOf(f.interface.path);
    }
    return found;
}

std::vector<HidInterface> interfacesOf(const std::vector<Found> &found)
{
    std::vector<HidInterface> result;
    for (const Found &f : found)
        result.push_back(f.interface);
    return result;
}

// One command interface per physical keyboard, so that none is listed or
// programmed twice at once: of a USB device's interfaces the first, which has
// the lowest number. One whose USB device cannot be told stands on its own.
std::vector<CommandInterface> onePerKeyboard(const std::vector<Found> &found, const std::vector<CommandInterface> &choices)
{
    std::vector<CommandInterface> kept;
    for (const CommandInterface &c : choices) {
        const QString &usb = found[c.index].usbDevice;
        if (usb.isEmpty() || std::none_of(kept.begin(), kept.end(),
                                          [&](const CommandInterface &k) { return found[k.index].usbDevice == usb; }))
            kept.push_back(c);
    }
    return kept;
}

// Why an enumerated interface would not open, and what to do about it.
QString openFailure(quint16 vendorId, quint16 productId, const QByteArray &path)
{
    const QString what = QStringLiteral("A %1 (%2, %3) is connected")
                             .arg(kindOf(vendorId, productId), idText(vendorId, productId), QString::fromLocal8Bit(path));
    return what + openFailureAdvice(path, hidText(hid_error(nullptr)));
}

QString inUse(quint16 vendorId, quint16 productId, const QByteArray &path, const QString &holder)
{
    return QStringLiteral("The %1 (%2, %3) is in use by %4. One program at a time can talk to it: close that "
                          "program, or let it finish, and try again.")
        .arg(kindOf(vendorId, productId), idText(vendorId, productId), QString::fromLocal8Bit(path), holder);
}

// The lock's place is unusable (a planted link, a file this user may not open).
QString lockProblem(quint16 vendorId, quint16 productId, const QByteArray &path, const QString &why)
{
    return QStringLiteral("The %1 (%2, %3) was not opened, since its one-program lock cannot be taken: %4.")
        .arg(kindOf(vendorId, productId), idText(vendorId, productId), QString::fromLocal8Bit(path), why);
}

// Why this program may not have the keyboard at `path` now, or nothing when
// `lock` took it.
QString takeLock(DeviceLock &lock, quint16 vendorId, quint16 productId, const QByteArray &path)
{
    QString why;
    switch (lock.acquire(path, &why)) {
    case DeviceLock::Outcome::Taken:
        return {};
    case DeviceLock::Outcome::Held:
        return inUse(vendorId, productId, path, why);
    case DeviceLock::Outcome::Unusable:
        break;
    }
    return lockProblem(vendorId, productId, path, why);
}

QString noCommandInterface(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("A %1 (%2) is connected, but it shows only keystroke interfaces and none that takes "
                          "commands, so it cannot be configured.")
        .arg(kindOf(vendorId, productId), idText(vendorId, productId));
}
}  // namespace

HidapiDriver::HidapiDriver()
{
    m_clock.start();
    if (acquireHidapi() != 0)
        m_initProblem = QStringLiteral("USB access could not be started (%1).").arg(hidText(hid_error(nullptr)));
}

HidapiDriver::~HidapiDriver()
{
    close();
    if (m_initProblem.isEmpty())
        releaseHidapi();
}

int HidapiDriver::open(quint16 vendorId, quint16 productId)
{
    if (!m_initProblem.isEmpty())
        return 0;
    const auto pair = std::make_pair(vendorId, productId);
    m_problems.erase(pair);
    const std::vector<Found> found = enumerate(vendorId, productId);
    if (found.empty())
        return 0;
    const std::vector<CommandInterface> choices = onePerKeyboard(found, commandInterfaces(interfacesOf(found)));
    if (choices.empty()) {
        m_problems[pair] = noCommandInterface(vendorId, productId);
        return 0;
    }
    // With a device path given, another keyboard of the same kind is not this
    // one; another interface of the same USB device is.
    auto pick = choices.begin();
    if (!m_devicePath.isEmpty()) {
        const auto given = std::find_if(found.begin(), found.end(),
                                        [&](const Found &f) { return f.interface.path == m_devicePath; });
        const QString usb = given != found.end() ? given->usbDevice : QString();
        pick = std::find_if(choices.begin(), choices.end(), [&](const CommandInterface &c) {
            const Found &f = found[c.index];
            return f.interface.path == m_devicePath || (!usb.isEmpty() && f.usbDevice == usb);
        });
        if (pick == choices.end())
            return 0;
    }
    const CommandInterface &chosen = *pick;
    const QByteArray &path = found[chosen.index].interface.path;

    // Opened before it is locked, so that a user who may not open it is told
    // so; another program's copy of the reports is not taken from it.
    hid_device *device = hid_open_path(path.constData());
    if (!device) {
        m_problems[pair] = openFailure(vendorId, productId, path);
        return 0;
    }
    // A second open (the card reader window reopens the link) replaces the
    // first, and keeps the lock it holds on the same device.
    std::unique_ptr<DeviceLock> lock;
    if (!m_lock || !m_lock->holds(path)) {
        lock = std::make_unique<DeviceLock>();
        const QString problem = takeLock(*lock, vendorId, productId, path);
        if (!problem.isEmpty()) {
            hid_close(device);
            m_problems[pair] = problem;
            return 0;
        }
    }
    if (m_device)
        hid_close(m_device);
    if (lock)
        m_lock = std::move(lock);
    m_device = device;
    m_vendorId = vendorId;
    m_productId = productId;
    m_path = path;
    m_reports = chosen.reports;
    m_buffer.assign(size_t(std::max(m_reports.inputLength, 64)) + 1, 0);
    m_staleUntilMs = 0;
    m_lost = false;
    m_problems.clear();
    return 1;
}

void HidapiDriver::close()
{
    if (m_device)
        hid_close(m_device);
    m_device = nullptr;
    m_lock.reset();
    m_lost = false;
}

// The device is gone: drop the handle so that every later call fails at once
// instead of waiting out its time-out.
void HidapiDriver::lose()
{
    close();
    m_lost = true;
}

bool HidapiDriver::stillAttached() const
{
    bool seen = false;
    hid_device_info *list = hid_enumerate(m_vendorId, m_productId);
    for (const hid_device_info *d = list; d && !seen; d = d->next)
        seen = d->path && m_path == d->path;
    hid_free_enumeration(list);
    return seen;
}

int HidapiDriver::receive(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    int interrupted = 0;
    while (m_device) {
        errno = 0;
        const int n = hid_read_timeout(m_device, m_buffer.data(), m_buffer.size(),
                                       int(std::max<qint64>(0, deadline.remainingTime())));
        const int error = errno;
        if (n < 0) {
            if (error == EINTR && ++interrupted < MostInterruptedTries)
                continue;
            if (!stillAttached()) {
                lose();
                return -1;
            }
            return 0;  // a failed read of a device still there: this read got nothing
        }
        if (n == 0)
            return 0;
        if (m_reports.inputId == 0)
            return n;
        // A numbered report of another collection on a composite interface
        // (keystrokes) is not an answer.
        if (m_buffer[0] == m_reports.inputId) {
            std::memmove(m_buffer.data(), m_buffer.data() + 1, size_t(n - 1));
            return n - 1;
        }
    }
    return -1;
}

int HidapiDriver::discardPendingInput()
{
    if (!m_device)
        return 0;
    // Reports owed to an earlier command may still be on their way: let them
    // come and drop them, so that none is taken for the next answer.
    const qint64 settleMs = std::max<qint64>(0, m_staleUntilMs - m_clock.elapsed());
    m_staleUntilMs = 0;
    const QDeadlineTimer settle(settleMs);
    for (int i = 0; i < MostDiscardedReports; ++i) {
        const int n = receive(int(std::max<qint64>(0, settle.remainingTime())));
        if (n < 0)
            return 0;
        if (n == 0)
            break;
    }
    return 1;
}

int HidapiDriver::write(const Report &report)
{
    if (!m_device)
        return 0;
    // The frame must fit the device's output report; cutting it would send
    // another command than the one built.
    const size_t length = size_t(m_reports.outputLength);
    if (std::any_of(report.begin() + std::min(length, report.size()), report.end(), [](quint8 b) { return b != 0; }))
        return 0;
    std::vector<unsigned char> buffer(length + 1, 0);
    buffer[0] = m_reports.outputId;  // 0 when the device numbers no reports
    std::memcpy(buffer.data() + 1, report.data(), std::min(length, report.size()));
    for (int interrupted = 0;;) {
        errno = 0;
        const int n = hid_write(m_device, buffer.data(), buffer.size());
        const int error = errno;
        if (n > 0)
            return 1;
        if (n == 0)
            return 0;
        if (error == EINTR && ++interrupted < MostInterruptedTries)
            continue;
        // A stalled or refused write (time-out, EPIPE) of a device still
        // there fails this command only.
        if (!stillAttached())
            lose();
        return 0;
    }
}

int HidapiDriver::read(Report &report, ReadMode mode)
{
    if (!m_device)
        return 0;
    const int timeoutMs = mode == ReadMode::Answer ? AnswerTimeoutMs
                          : mode == ReadMode::Data ? DataTimeoutMs
                                                   : FollowingTimeoutMs;
    const int n = receive(timeoutMs);
    if (n == 0 && mode != ReadMode::Following)
        m_staleUntilMs = m_clock.elapsed() + StaleReportMs;
    if (n <= 0)
        return 0;
    report.fill(0);
    std::memcpy(report.data() + 1, m_buffer.data(), size_t(std::min(n, 64)));
    return 1;
}

QString HidapiDriver::openProblem() const
{
    if (!m_initProblem.isEmpty())
        return m_initProblem;
    QStringList problems;
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        const auto it = m_problems.find({id.vendorId, id.productId});
        if (it != m_problems.end())
            problems << it->second;
    }
    return problems.join(u'\r');
}

void HidapiDriver::setHidrawClassDir(const QString &dir)
{
    ::setHidrawClassDir(dir);
}

std::vector<AttachedKeyboard> HidapiDriver::listAttachedKeyboards()
{
    std::vector<AttachedKeyboard> result;
    if (acquireHidapi() != 0)
        return result;
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        const std::vector<Found> found = enumerate(id.vendorId, id.productId);
        if (found.empty())
            continue;
        AttachedKeyboard base;
        base.vendorId = id.vendorId;
        base.productId = id.productId;
        base.kind = QString::fromLatin1(id.kind);
        base.serialNumber = found.front().serialNumber;
        base.productString = found.front().productString;
        // Two keyboards alike are two entries; one keyboard with its vendor
        // collection on two interfaces is one.
        const std::vector<CommandInterface> choices = onePerKeyboard(found, commandInterfaces(interfacesOf(found)));
        if (choices.empty()) {
            base.problem = noCommandInterface(id.vendorId, id.productId);
            result.push_back(base);
            continue;
        }
        for (const CommandInterface &c : choices) {
            const Found &f = found[c.index];
            AttachedKeyboard k = base;
            k.path = QString::fromLocal8Bit(f.interface.path);
            k.interfaceNumber = f.interface.interfaceNumber;
            k.serialNumber = f.serialNumber;
            k.productString = f.productString;
            k.reports = c.reports;
            k.reportsFromDescriptor = c.fromDescriptor;
            k.descriptorProblem = f.interface.descriptorProblem;
            if (hid_device *d = hid_open_path(f.interface.path.constData())) {
                DeviceLock probe;
                k.problem = takeLock(probe, id.vendorId, id.productId, f.interface.path);
                k.accessible = k.problem.isEmpty();
                hid_close(d);
            } else {
                k.problem = openFailure(id.vendorId, id.productId, f.interface.path);
            }
            result.push_back(k);
        }
    }
    releaseHidapi();
    return result;
}
