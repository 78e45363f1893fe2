#include "hid/HidapiDriver.h"

#include "device/Link.h"

#include <hidapi.h>

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <unistd.h>
#endif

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

QString hidText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QString idText(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("%1:%2").arg(vendorId, 4, 16, QLatin1Char('0')).arg(productId, 4, 16, QLatin1Char('0'));
}

QString kindOf(quint16 vendorId, quint16 productId)
{
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        if (id.vendorId == vendorId && id.productId == productId)
            return QString::fromLatin1(id.kind);
    }
    return QStringLiteral("VX63 device");
}

std::vector<HidInterface> enumerate(quint16 vendorId, quint16 productId)
{
    std::vector<HidInterface> found;
    hid_device_info *list = hid_enumerate(vendorId, productId);
    for (const hid_device_info *d = list; d; d = d->next) {
        // hid_enumerate(0, 0) would list everything; keep to the exact pair.
        if (d->vendor_id != vendorId || d->product_id != productId || !d->path)
            continue;
        found.push_back({QByteArray(d->path), d->usage_page, d->usage, d->interface_number});
    }
    hid_free_enumeration(list);
    return found;
}

bool isInputInterface(const HidInterface &i)
{
    constexpr quint16 GenericDesktop = 0x01, Consumer = 0x0C;
    constexpr quint16 Mouse = 0x02, Keyboard = 0x06, Keypad = 0x07;
    return (i.usagePage == GenericDesktop && (i.usage == Mouse || i.usage == Keyboard || i.usage == Keypad)) ||
           i.usagePage == Consumer;
}

// The paths of `found` that take commands, in the order to try them: those
// with a vendor-defined collection, or else those with no input collection.
std::vector<QByteArray> commandPaths(const std::vector<HidInterface> &found)
{
    std::vector<QByteArray> vendor, plain, input;
    for (const HidInterface &i : found) {
        if (i.usagePage >= 0xFF00)
            vendor.push_back(i.path);
        if (isInputInterface(i))
            input.push_back(i.path);
    }
    auto contains = [](const std::vector<QByteArray> &v, const QByteArray &p) {
        return std::find(v.begin(), v.end(), p) != v.end();
    };
    std::vector<QByteArray> result;
    if (!vendor.empty()) {
        for (const QByteArray &p : vendor) {
            if (!contains(result, p))
                result.push_back(p);
        }
        return result;
    }
    for (const HidInterface &i : found) {
        if (!contains(input, i.path) && !contains(result, i.path))
            result.push_back(i.path);
    }
    return result;
}

std::vector<HidInterface> byInterfaceNumber(std::vector<HidInterface> found)
{
    std::stable_sort(found.begin(), found.end(),
                     [](const HidInterface &a, const HidInterface &b) { return a.interfaceNumber < b.interfaceNumber; });
    return found;
}

// Why an enumerated interface would not open, and what to do about it.
QString openFailure(quint16 vendorId, quint16 productId, const QByteArray &path)
{
    const QString what = QStringLiteral("A %1 (%2, %3) is connected")
                             .arg(kindOf(vendorId, productId), idText(vendorId, productId), QString::fromLocal8Bit(path));
    const QString detail = hidText(hid_error(nullptr));
#if defined(Q_OS_UNIX)
    if (::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        return what + QStringLiteral(", but this user may not open it. Install the udev rule packaging/70-vx63.rules: "
                                     "sudo cp 70-vx63.rules /etc/udev/rules.d/ && sudo udevadm control --reload, "
                                     "then unplug the device and plug it in again.");
    }
#endif
    return what + QStringLiteral(", but it could not be opened%1. Unplug it and plug it in again; if it stays so, "
                                 "check that this user may use it (the udev rule packaging/70-vx63.rules).")
                      .arg(detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
}

QString noCommandInterface(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("A %1 (%2) is connected, but it shows only keystroke interfaces and none that takes "
                          "commands, so it cannot be configured.")
        .arg(kindOf(vendorId, productId), idText(vendorId, productId));
}
}  // namespace

int chooseCommandInterface(const std::vector<HidInterface> &interfaces)
{
    const std::vector<HidInterface> sorted = byInterfaceNumber(interfaces);
    const std::vector<QByteArray> paths = commandPaths(sorted);
    if (paths.empty())
        return -1;
    for (size_t i = 0; i < interfaces.size(); ++i) {
        if (interfaces[i].path == paths.front())
            return int(i);
    }
    return -1;
}

HidapiDriver::HidapiDriver()
{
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
    const std::vector<HidInterface> found = enumerate(vendorId, productId);
    if (found.empty())
        return 0;
    const std::vector<QByteArray> paths = commandPaths(byInterfaceNumber(found));
    if (paths.empty()) {
        m_problems[pair] = noCommandInterface(vendorId, productId);
        return 0;
    }
    hid_device *device = hid_open_path(paths.front().constData());
    if (!device) {
        m_problems[pair] = openFailure(vendorId, productId, paths.front());
        return 0;
    }
    // A second open (the card reader window reopens the link) replaces the first.
    if (m_device)
        hid_close(m_device);
    m_device = device;
    m_lost = false;
    m_problems.clear();
    return 1;
}

void HidapiDriver::close()
{
    if (m_device)
        hid_close(m_device);
    m_device = nullptr;
    m_lost = false;
}

// The device is gone: drop the handle so that every later call fails at once
// instead of waiting out its time-out.
void HidapiDriver::lose()
{
    if (m_device)
        hid_close(m_device);
    m_device = nullptr;
    m_lost = true;
}

int HidapiDriver::discardPendingInput()
{
    if (!m_device)
        return 0;
    unsigned char buffer[64];
    // Bounded: a device that never stops sending must not hang the program.
    for (int i = 0; i < 1024; ++i) {
        const int n = hid_read_timeout(m_device, buffer, sizeof buffer, 0);
        if (n < 0) {
            lose();
            return 0;
        }
        if (n == 0)
            break;
    }
    return 1;
}

int HidapiDriver::write(const Report &report)
{
    if (!m_device)
        return 0;
    // Report id 0 (the device numbers no reports), then the 64 frame bytes.
    unsigned char buffer[65];
    buffer[0] = 0;
    std::memcpy(buffer + 1, report.data(), 64);
    const int n = hid_write(m_device, buffer, sizeof buffer);
    if (n < 0) {
        lose();
        return 0;
    }
    return n > 0 ? 1 : 0;
}

int HidapiDriver::read(Report &report, ReadMode mode)
{
    if (!m_device)
        return 0;
    unsigned char buffer[64];
    const int n = hid_read_timeout(m_device, buffer, sizeof buffer, mode == ReadMode::Following ? FollowingTimeoutMs : AnswerTimeoutMs);
    if (n < 0) {
        lose();
        return 0;
    }
    if (n == 0)
        return 0;
    report.fill(0);
    std::memcpy(report.data() + 1, buffer, size_t(n));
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

std::vector<AttachedKeyboard> HidapiDriver::listAttachedKeyboards()
{
    std::vector<AttachedKeyboard> result;
    if (acquireHidapi() != 0)
        return result;
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        const std::vector<HidInterface> found = enumerate(id.vendorId, id.productId);
        if (found.empty())
            continue;
        AttachedKeyboard base;
        base.vendorId = id.vendorId;
        base.productId = id.productId;
        base.kind = QString::fromLatin1(id.kind);
        // Two keyboards alike show two command interfaces; each is listed.
        const std::vector<QByteArray> paths = commandPaths(byInterfaceNumber(found));
        if (paths.empty()) {
            base.problem = noCommandInterface(id.vendorId, id.productId);
            result.push_back(base);
            continue;
        }
        for (const QByteArray &path : paths) {
            AttachedKeyboard k = base;
            k.path = QString::fromLocal8Bit(path);
            if (hid_device *d = hid_open_path(path.constData())) {
                hid_close(d);
                k.accessible = true;
            } else {
                k.problem = openFailure(id.vendorId, id.productId, path);
            }
            result.push_back(k);
        }
    }
    releaseHidapi();
    return result;
}
