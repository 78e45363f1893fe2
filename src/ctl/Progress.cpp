/*
 * Draws and clears the one-line progress bar on standard error. Run::progress hooks the command
 * watch so that each sent command redraws the line, and endProgress blanks it once anything was
 * drawn.
 */
#include "ctl/Progress.h"

#include "ctl/Run.h"

#include <algorithm>

namespace {
constexpr int BarWidth = 20;
constexpr int LineWidth = 79;
}  // namespace

QString progressLine(const QString &what, int done, int total, const QString &step)
{
    // The bar fills in proportion, clamped to 0..20: 23 of 60 gives 23*20/60 = 7 marks, and a
    // total of 0 leaves it empty.
    const int filled = total > 0 ? std::clamp(done * BarWidth / total, 0, BarWidth) : 0;
    QString line = QStringLiteral("%1 [%2%3]  %4/%5  %6")
                       .arg(what, QString(filled, u'#'), QString(BarWidth - filled, u'.'))
                       .arg(done)
                       .arg(total)
                       .arg(step);
    // Cut to 79 characters and then padded to 79, so each redraw fully covers the previous one.
    line.truncate(LineWidth);
    return u'\r' + line.leftJustified(LineWidth);
}

QString clearedProgressLine() { return u'\r' + QString(LineWidth, u' ') + u'\r'; }

void Run::progress(const QString &what, int total)
{
    // Nothing is drawn when the console does not show progress, under --quiet, or when there is no
    // command watch.
    if (!m_console.progress || quiet || !m_watch)
        return;
    // A lane's label is kept, with the action lowercased after it.
    const QString shown = m_progressWhat.isEmpty() ? what : m_progressWhat + u' ' + what.toLower();
    m_watch->setOnCommand([this, shown, total](int n) {
        m_console.err(progressLine(shown, n, total, describeFrame(m_tables, m_watch->lastCommand())));
        m_progressShown = true;
    });
}

void Run::endProgress()
{
    if (m_progressShown)
        m_console.err(clearedProgressLine());
    m_progressShown = false;
}
