// --each: one command over every attached keyboard, a result line for each;
// and how differences are told.
#include "ctl/Run.h"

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

int Run::each(const GivenFile &given, bool programFirst, bool verifyAfter)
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
            status = programFirst ? programAndVerify(given, verifyAfter) : verify(given);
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
