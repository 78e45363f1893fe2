#pragma once

#include <QByteArray>
#include <QString>

// What to tell the user when a keyboard's interface at `path` is listed but
// would not open: the tail of "A VX63 keyboard (...) is connected", saying
// what went wrong and what to do about it on this system. `detail` is hidapi's
// own word on the failure, or empty.
QString openFailureAdvice(const QByteArray &path, const QString &detail);
