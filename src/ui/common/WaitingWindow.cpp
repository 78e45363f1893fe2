#include "ui/common/WaitingWindow.h"

#include "ui/common/FixedWindow.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowsFont.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// The longest the program holds back its work for the window to appear.
constexpr int MaxPaintWaitMs = 500;

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, double points, int leftTwips,
                 int topTwips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = windowsFont(QStringLiteral("Times New Roman"), points);
    font.setStyleHint(QFont::Serif);
    font.setItalic(true);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
    label->adjustSize();
    return label;
}

}  // namespace

WaitingWindow::WaitingWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmWaiting"));
    setWindowTitle(tr("Reading the Settings"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedOuterSize(this, 4290, 1245);

    const QLabel *processing = addLabel(this, "Label1", tr("Processing,"), 14.25, 120, 60);
    QLabel *pleaseWait = addLabel(this, "Label2", tr("please wait ......."), 14.25, 1800, 60);
    // Kept clear of the first label whatever face stands in for the font.
    pleaseWait->move(qMax(pleaseWait->x(), processing->geometry().right() + twipsToPixels(120)), pleaseWait->y());
    addLabel(this, "Label3", tr("Plesae don't press any key and move the mouse"), 9.75, 120, 480);
}

void WaitingWindow::showWaiting()
{
    if (isVisible()) {
        raise();
        return;
    }
    m_painted = false;
    centreWindow(this);
    show();
    raise();
    if (!m_painted) {
        // The work that follows may not return to the event loop for a while.
        QEventLoop loop;
        connect(this, &WaitingWindow::painted, &loop, &QEventLoop::quit);
        QTimer::singleShot(MaxPaintWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Now that the real frame is known, centre by it rather than the assumed one.
    centreWindow(this);
}

void WaitingWindow::closeWaiting()
{
    m_closing = true;
    close();
    m_closing = false;
}

void WaitingWindow::reject() {}

void WaitingWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

void WaitingWindow::keyPressEvent(QKeyEvent *event) { event->accept(); }

void WaitingWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        emit painted();
    }
}
