#pragma once

#include "device/UsbDriver.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <vector>

struct hid_device_;

// One HID interface (top-level collection) of a device, as enumeration shows it.
struct HidInterface {
    QByteArray path;
    quint16 usagePage = 0;
    quint16 usage = 0;
    int interfaceNumber = -1;
};

// Which of a device's interfaces takes the keyboard's commands: the first
// vendor-defined one (usage page FF00..FFFF); failing that, the first that is
// not an input interface the system reads (keyboard, keypad, mouse, consumer
// keys). -1 when there is none. Commands never go to a keystroke interface.
int chooseCommandInterface(const std::vector<HidInterface> &interfaces);

// A VX63 as `vx63ctl list` shows it.
struct AttachedKeyboard {
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString kind;       // "VX63 keyboard", "VX63 card reader", ...
    QString path;       // the command interface, or empty when it has none
    bool accessible = false;
    QString problem;    // why it cannot be opened, and the fix
};

// The real keyboard through hidapi (hidraw on Linux).
class HidapiDriver : public UsbDriver {
public:
    // How long a read waits: the first answer after a write, and the reports
    // after it or a poll.
    static constexpr int AnswerTimeoutMs = 1000;
    static constexpr int FollowingTimeoutMs = 30;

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

    // Every attached device answering as one of the four identities, with
    // whether this user may open its command interface.
    static std::vector<AttachedKeyboard> listAttachedKeyboards();

private:
    void lose();

    hid_device_ *m_device = nullptr;
    bool m_lost = false;
    QString m_initProblem;
    // Per vendor/product pair: why its last open failed although it was there.
    std::map<std::pair<quint16, quint16>, QString> m_problems;
};
