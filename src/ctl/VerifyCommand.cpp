// verify, program --verify, and --each over every attached keyboard.
#include "ctl/Run.h"

#include <QDir>

#include <algorithm>

int Run::differences(const std::vector<Difference> &found, const QString &leftName, const QString &rightName,
                     const QString &sameText, const QString &differText)
{
    endProgress();
    for (const Difference &d : found)
        out(differenceLine(d, leftName, rightName));
    if (found.empty()) {
        if (!sameText.isEmpty())
            done(sameText);
        return CtlOk;
    }
    return fail(CtlDiffers, differText);
}

int Run::verify(const QString &file, const Configuration &config)
{
    // Positions 5 and 6 and the version are not read.
    Configuration back = config;
    if (const int r = readBack(back, false, QStringLiteral("nothing was compared.")))
        return r;
    DiffScope scope;
    scope.keyLockFiveAndSix = false;
    const QString name = QDir::toNativeSeparators(file);
    const std::vector<Difference> found = compareConfigurations(m_tables, config, back, true, scope);
    return differences(found, QStringLiteral("file"), QStringLiteral("keyboard"),
                       QStringLiteral("The keyboard holds what %1 says (keys 1 to 40, key-lock positions 1 to 4 "
                                      "and the settings that programming sends).")
                           .arg(name),
                       QStringLiteral("the keyboard differs from %1 in %2.").arg(name, placesText(found.size())));
}

int Run::programAndVerify(const QString &file, const Configuration &config, bool verifyAfter)
{
    const int programmed = program(file, config);
    // Refused commands still leave a keyboard to compare; a keyboard gone or
    // of the wrong kind does not.
    if (!verifyAfter || (programmed != CtlOk && programmed != CtlNotAcknowledged))
        return programmed;
    newSession();
    const int verified = verify(file, config);
    return verified == CtlOk ? programmed : verified;
}

int Run::each(const QString &file, const Configuration &config, bool programFirst, bool verifyAfter)
{
    std::vector<CtlDevice> devices;
    if (const int r = attached(devices))
        return r;
    if (devices.empty())
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard found. Connect them by USB and try again "
                                                  "(\"vx63ctl list\" shows what is attached)."));
    const QString doneWord = programFirst ? (verifyAfter ? QStringLiteral("programmed and verified")
                                                         : QStringLiteral("programmed"))
                                          : QStringLiteral("verified");
    int worst = CtlOk, good = 0;
    m_inEach = true;
    for (const CtlDevice &d : devices) {
        m_prefix = QStringLiteral("keyboard %1: ").arg(d.index);
        m_progressWhat = QStringLiteral("Keyboard %1/%2").arg(d.index).arg(devices.size());
        int status = start(&d);
        if (status == CtlOk)
            status = programFirst ? programAndVerify(file, config, verifyAfter) : verify(file, config);
        m_prefix.clear();
        m_progressWhat.clear();
        worst = std::max(worst, status);
        good += status == CtlOk ? 1 : 0;
        const QString line = QStringLiteral("%1  %2  %3  ")
                                 .arg(QString::number(d.index), d.path.isEmpty() ? QStringLiteral("-") : d.path,
                                      QStringLiteral("serial ") + (d.serial.isEmpty() ? QStringLiteral("-") : d.serial));
        if (status == CtlOk) {
            if (!quiet)
                out(line + doneWord);
        } else {
            out(line + QStringLiteral("failed (exit %1: %2)").arg(status).arg(exitMeaning(status)));
        }
    }
    m_inEach = false;
    if (!quiet || worst != CtlOk) {
        out(QStringLiteral("%1 keyboards: %2 %3, %4 failed")
                .arg(devices.size())
                .arg(good)
                .arg(doneWord)
                .arg(int(devices.size()) - good));
    }
    return worst;
}
