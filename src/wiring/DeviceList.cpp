/*
 * Formats an attached device for printing. oneLine flattens line breaks and escapes the other
 * control characters. identityBlock builds a header of vendor:product and kind, then one indented,
 * aligned line per property, passing the device's own strings through oneLine.
 */
#include "wiring/DeviceList.h"

#include "model/FileError.h"

QString oneLine(QString text)
{
    // "a\r\nb" becomes "a  b", with one blank for each character.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    // A device's strings are its own: an escape sequence in them must not reach the terminal.
    return withControlsEscaped(text);
}

// Empty strings show as "(none)", so no line ends in a blank value.
static QString orNone(const QString &text) { return text.isEmpty() ? QStringLiteral("(none)") : oneLine(text); }

QString identityBlock(const AttachedKeyboard &k)
{
    // Four lower-case hex digits each: vendor 0x5ac and product 0x2 give "05ac:0002".
    QString block = QStringLiteral("%1:%2  %3\n")
                        .arg(k.vendorId, 4, 16, QLatin1Char('0'))
                        .arg(k.productId, 4, 16, QLatin1Char('0'))
                        .arg(k.kind);
    auto line = [&block](const char *name, const QString &value) {
        // Names are padded to 10 columns after two blanks, so the values line up.
        block += QStringLiteral("  %1 %2\n").arg(QString::fromLatin1(name).leftJustified(10), value);
    };
    // Without a path, the interface and reports lines are left out.
    if (k.path.isEmpty()) {
        line("path", QStringLiteral("(no interface that takes commands)"));
    } else {
        line("path", oneLine(k.path));
        // A negative interface number prints as "-".
        line("interface", k.interfaceNumber < 0 ? QStringLiteral("-") : QString::number(k.interfaceNumber));
        const CommandReports &r = k.reports;
        // The "(assumed: …)" tail appears only when the reports did not come from the descriptor.
        // It gives the descriptor problem, or "no report descriptor" when there is none.
        line("reports", QStringLiteral("output id %1, %2 bytes; input id %3, %4 bytes%5")
                            .arg(r.outputId)
                            .arg(r.outputLength)
                            .arg(r.inputId)
                            .arg(r.inputLength)
                            .arg(k.reportsFromDescriptor
                                     ? QString()
                                     : QStringLiteral(" (assumed: %1)")
                                           .arg(k.descriptorProblem.isEmpty() ? QStringLiteral("no report descriptor")
                                                                              : oneLine(k.descriptorProblem))));
    }
    line("serial", orNone(k.serialNumber));
    line("product", orNone(k.productString));
    line("opens", k.accessible ? QStringLiteral("yes") : QStringLiteral("no: ") + orNone(k.problem));
    return block;
}
