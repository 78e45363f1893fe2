#include "hid/DescriptorSource.h"

#include "hid/UsbDeviceInstance.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>
// mingw-w64's HID headers declare hid.dll's functions without C linkage.
extern "C" {
#include <hidsdi.h>
}

#include <vector>

// Linked: hid, setupapi and cfgmgr32 (cmake/windows.cmake). Every function
// called here is in Windows since XP and in Wine 8. CM_Get_Device_Interface_PropertyW,
// which hidapi uses, is not in Wine 8: SetupAPI finds the device instance instead.

namespace {

CollectionQueries &queries()
{
    static CollectionQueries q;
    return q;
}

QString systemMessage(DWORD error) { return qt_error_string(int(error)); }

QString failed(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), systemMessage(GetLastError()));
}

QString failed(const char *call, NTSTATUS status)
{
    return QStringLiteral("%1: status %2").arg(QLatin1String(call)).arg(quint32(status), 8, 16, QLatin1Char('0'));
}

std::wstring widePath(const QByteArray &path)
{
    return QString::fromUtf8(path).toStdWString();  // hidapi hands out its paths in UTF-8
}

// The ids of the collection's items of one kind, through both kinds of caps.
bool reportIds(HIDP_REPORT_TYPE type, USHORT buttonCaps, USHORT valueCaps, PHIDP_PREPARSED_DATA data,
               std::vector<quint8> &ids, QString &why)
{
    if (buttonCaps > 0) {
        std::vector<HIDP_BUTTON_CAPS> caps(buttonCaps);
        USHORT n = buttonCaps;
        const NTSTATUS status = HidP_GetButtonCaps(type, caps.data(), &n, data);
        if (status != HIDP_STATUS_SUCCESS) {
            why = failed("HidP_GetButtonCaps", status);
            return false;
        }
        for (USHORT i = 0; i < n; ++i)
            ids.push_back(caps[i].ReportID);
    }
    if (valueCaps > 0) {
        std::vector<HIDP_VALUE_CAPS> caps(valueCaps);
        USHORT n = valueCaps;
        const NTSTATUS status = HidP_GetValueCaps(type, caps.data(), &n, data);
        if (status != HIDP_STATUS_SUCCESS) {
            why = failed("HidP_GetValueCaps", status);
            return false;
        }
        for (USHORT i = 0; i < n; ++i)
            ids.push_back(caps[i].ReportID);
    }
    return true;
}

std::optional<CollectionCaps> systemCaps(const QByteArray &path, QString &why)
{
    // No access asked for: the caps are read even from a collection the
    // system holds for itself (a keyboard's) or another program has open.
    const HANDLE handle = CreateFileW(widePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = failed("CreateFileW");
        return std::nullopt;
    }
    std::optional<CollectionCaps> result;
    PHIDP_PREPARSED_DATA data = nullptr;
    if (!HidD_GetPreparsedData(handle, &data)) {
        why = failed("HidD_GetPreparsedData");
    } else {
        HIDP_CAPS caps{};
        const NTSTATUS status = HidP_GetCaps(data, &caps);
        CollectionCaps c;
        c.usagePage = caps.UsagePage;
        c.usage = caps.Usage;
        c.inputReportBytes = caps.InputReportByteLength;
        c.outputReportBytes = caps.OutputReportByteLength;
        if (status != HIDP_STATUS_SUCCESS)
            why = failed("HidP_GetCaps", status);
        else if (reportIds(HidP_Input, caps.NumberInputButtonCaps, caps.NumberInputValueCaps, data, c.inputIds, why) &&
                 reportIds(HidP_Output, caps.NumberOutputButtonCaps, caps.NumberOutputValueCaps, data, c.outputIds, why))
            result = c;
        HidD_FreePreparsedData(data);
    }
    CloseHandle(handle);
    return result;
}

// The device instance whose interface the path is.
bool deviceInstanceOf(const QByteArray &path, DEVINST &instance)
{
    const HDEVINFO set = SetupDiCreateDeviceInfoList(nullptr, nullptr);
    if (set == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    SP_DEVICE_INTERFACE_DATA deviceInterface{};
    deviceInterface.cbSize = sizeof deviceInterface;
    DWORD size = 0;
    if (SetupDiOpenDeviceInterfaceW(set, widePath(path).c_str(), 0, &deviceInterface)) {
        SetupDiGetDeviceInterfaceDetailW(set, &deviceInterface, nullptr, 0, &size, nullptr);
        if (size >= sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
            std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);  // aligned as the struct needs
            auto *detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W *>(buffer.data());
            detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
            SP_DEVINFO_DATA device{};
            device.cbSize = sizeof device;
            found = SetupDiGetDeviceInterfaceDetailW(set, &deviceInterface, detail, size, nullptr, &device);
            instance = device.DevInst;
        }
    }
    SetupDiDestroyDeviceInfoList(set);
    return found;
}

// The collection's instance id and those above it, as far as a USB device
// can be (its parent, and the parent's parent).
QStringList systemInstanceChain(const QByteArray &path)
{
    QStringList chain;
    DEVINST instance = 0;
    if (!deviceInstanceOf(path, instance))
        return chain;
    for (int level = 0; level < 3; ++level) {
        wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
        if (CM_Get_Device_IDW(instance, id, MAX_DEVICE_ID_LEN + 1, 0) != CR_SUCCESS)
            break;
        chain << QString::fromWCharArray(id);
        DEVINST parent = 0;
        if (CM_Get_Parent(&parent, instance, 0) != CR_SUCCESS)
            break;
        instance = parent;
    }
    return chain;
}

}  // namespace

void setCollectionQueriesForTests(CollectionQueries q)
{
    queries() = std::move(q);
}

std::optional<ReportDescriptor> reportLayoutOf(const QByteArray &path, QString &problem)
{
    problem.clear();
    QString why;
    const std::optional<CollectionCaps> caps = queries().caps ? queries().caps(path, why) : systemCaps(path, why);
    if (!caps) {
        problem = QStringLiteral("the collection's caps could not be read (%1)").arg(why);
        return std::nullopt;
    }
    return reportDescriptorOf(*caps);
}

QString physicalDeviceOf(const QByteArray &path)
{
    return usbDeviceInstance(queries().instanceChain ? queries().instanceChain(path) : systemInstanceChain(path));
}
