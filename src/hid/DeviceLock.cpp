#include "hid/DeviceLock.h"

DeviceLock::Outcome DeviceLock::acquire(const QByteArray &path, QString *why)
{
    // A holder that lets go between our try and our look at who has it is
    // no holder: try again, so the name given is one that held it.
    QString holder;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Outcome outcome = tryAcquire(path, holder);
        if (outcome != Outcome::Held || !holder.isEmpty()) {
            if (why)
                *why = holder;
            return outcome;
        }
    }
    if (why)
        *why = QStringLiteral("another program");
    return Outcome::Held;
}
