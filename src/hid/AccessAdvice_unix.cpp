/*
 * Probes the node with access() for read and write. Only a refusal with EACCES or EPERM gets the
 * udev-rule advice. Any other failure, or a path that access() allows, gets the general unplug
 * advice, with hidapi's detail in parentheses when there is one.
 */
#include "hid/AccessAdvice.h"

#include <cerrno>
#include <unistd.h>

QString openFailureAdvice(const QByteArray &path, const QString &detail)
{
    if (::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        return QStringLiteral(", but this user may not open it. The udev rule 70-vx63.rules lets the user at "
                              "the seat open it: the package installs it as "
                              "/usr/lib/udev/rules.d/70-vx63.rules (from the source: sudo cp "
                              "packaging/70-vx63.rules /etc/udev/rules.d/ && sudo udevadm control --reload); "
                              "then unplug the device and plug it in again.");
    }
    return QStringLiteral(", but it could not be opened%1. Unplug it and plug it in again; if it stays so, "
                          "check that this user may use it (the udev rule /usr/lib/udev/rules.d/70-vx63.rules).")
        .arg(detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
}
