#include "hid/AccessAdvice.h"

#include <windows.h>

#include <string>

namespace {

// Opened as hidapi opens it, to learn why it would not. Windows opens a HID
// device shared, so a refusal means another program opened it for itself
// alone, or the device is disabled. (A keyboard's keystroke part is the
// system's own, but hidapi still opens that one without read or write access.)
bool refused(const QByteArray &path)
{
    const std::wstring native = QString::fromUtf8(path).toStdWString();
    HANDLE h = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

} // namespace

QString openFailureAdvice(const QByteArray &path, const QString &detail)
{
    const QString said = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    if (refused(path)) {
        return QStringLiteral(", but Windows refused to open it%1: another program has it open for itself alone, or "
                              "the device is disabled. Close other programs that use the keyboard and try again; if "
                              "it stays so, unplug it and plug it in again, and check in Device Manager that it is "
                              "enabled.")
            .arg(said);
    }
    return QStringLiteral(", but it could not be opened%1. Unplug it and plug it in again; if it stays so, check in "
                          "Device Manager that it is enabled and works.")
        .arg(said);
}
