#include "hid/UsbDeviceInstance.h"

namespace {

// An instance id is <enumerator>\<device id>\<instance>; ids are case-blind.
bool isEnumeratedBy(const QString &instance, QStringView enumerator)
{
    return instance.section(u'\\', 0, 0).compare(enumerator, Qt::CaseInsensitive) == 0 &&
           !instance.section(u'\\', 2).isEmpty();
}

// One interface of a composite device (usbccgp's child), not the device.
bool isUsbInterface(const QString &instance)
{
    return instance.section(u'\\', 1, 1).contains(QStringLiteral("&MI_"), Qt::CaseInsensitive);
}

}  // namespace

QString usbDeviceInstance(const QStringList &chain)
{
    if (chain.size() < 2 || !isEnumeratedBy(chain[0], u"HID") || !isEnumeratedBy(chain[1], u"USB"))
        return {};
    if (!isUsbInterface(chain[1]))
        return chain[1];
    if (chain.size() < 3 || !isEnumeratedBy(chain[2], u"USB") || isUsbInterface(chain[2]))
        return {};
    return chain[2];
}
