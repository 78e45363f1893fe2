#pragma once

#include <QString>
#include <QStringList>

// The USB device a top-level collection belongs to on Windows, from the
// device instance ids of the collection and of its ancestors, nearest first.
// A collection (HID\VID_076C&PID_0102&MI_01&COL02\...) sits on its USB
// device (USB\VID_076C&PID_0102\<serial or port>) or, on a device of several
// interfaces, on one of them (USB\VID_076C&PID_0102&MI_01\...), whose parent
// is the device. Empty for anything else (Bluetooth, I2C, a virtual device, a
// chain cut short): better no answer than two keyboards taken for one.
QString usbDeviceInstance(const QStringList &chain);
