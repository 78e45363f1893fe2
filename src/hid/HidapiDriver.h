#pragma once

#include "device/UsbDriver.h"
#include "hid/CommandInterface.h"
#include "hid/DeviceLock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

struct hid_device_;

// An attached VX63 as `vx63ctl list` shows it, at the command interface it is
// talked to through: enough to tell two keyboards apart and to paste into a
// bug report.
struct AttachedKeyboard {
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString kind;             // "VX63 keyboard", "VX63 card reader", ...
    QString path;             // the command interface, or empty when it has none
    int interfaceNumber = -1;
    QString serialNumber;     // empty when the device has none
    QString productString;
    CommandReports reports;   // the report ids and lengths commands use
    bool reportsFromDescriptor = false;  // false: no descriptor to follow; id 0 and 64 bytes assumed
    QString descriptorProblem;           // then why: none read, too long, malformed
    bool accessible = false;  // this program could open it now
    QString problem;          // why it cannot be opened, and the fix
};

// The real keyboard through hidapi (hidraw on Linux). It follows the report
// descriptor of the interface it opens (on Windows, the caps of the
// collection): report ids and lengths as declared, an input report id
// stripped, so the link sees every answer at position 1.
class HidapiDriver : public UsbDriver {
public:
    // How long a read waits: the answer to a write; each data report of a
    // query (a slow device sends them late; a prompt one costs nothing, as the
    // read returns when the report is there); a following report or a poll.
    static constexpr int AnswerTimeoutMs = 1000;
    static constexpr int DataTimeoutMs = 250;
    static constexpr int FollowingTimeoutMs = 30;
    // After a read that waited in vain, reports arriving this long after it
    // are taken as late answers and dropped before the next command, never
    // taken for the next command's answer.
    static constexpr int StaleReportMs = 300;

    HidapiDriver();
    ~HidapiDriver() override;
    HidapiDriver(const HidapiDriver &) = delete;
    HidapiDriver &operator=(const HidapiDriver &) = delete;

    int open(quint16 vendorId, quint16 productId) override;
    void close() override;
    int discardPendingInput() override;
    int write(const Report &report) override;
    int read(Report &report, ReadMode mode) override;
    bool linkLost() const override { return m_lost; }
    QString openProblem() const override;

    bool isOpen() const { return m_device != nullptr; }

    // With several keyboards attached: open only the one at `path` (as
    // listAttachedKeyboards gives it, or another interface of the same USB
    // device); empty opens the first found.
    void setDevicePath(const QByteArray &path) { m_devicePath = path; }

    // Every attached device answering as one of the four identities, once per
    // physical keyboard: a keyboard whose vendor collection shows on two
    // interfaces is listed at its lowest-numbered one, and two keyboards alike
    // are listed twice. Each with its identity and whether it can be opened.
    static std::vector<AttachedKeyboard> listAttachedKeyboards();

    // Where sysfs's hidraw class folder is, to tell which USB device an
    // interface belongs to; empty: the system's. Tests point it at a stand-in.
    // Windows has none (setCollectionQueriesForTests stands in there).
    static void setHidrawClassDir(const QString &dir);

private:
    // One input report of ours into m_buffer within `timeoutMs`: its length
    // without the id, 0 when none came, -1 when the device is gone.
    int receive(int timeoutMs);
    // After a failed call: gone (the link is lost) or still there.
    bool stillAttached() const;
    void lose();

    hid_device_ *m_device = nullptr;
    QByteArray m_devicePath;
    quint16 m_vendorId = 0, m_productId = 0;
    QByteArray m_path;
    CommandReports m_reports;
    std::unique_ptr<DeviceLock> m_lock;
    std::vector<unsigned char> m_buffer;
    bool m_lost = false;
    // Late reports may still come until this time on m_clock (ms); 0: none.
    QElapsedTimer m_clock;
    qint64 m_staleUntilMs = 0;
    QString m_initProblem;
    // Per vendor/product pair: why its last open failed although it was there.
    std::map<std::pair<quint16, quint16>, QString> m_problems;
};
