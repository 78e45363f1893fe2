/*
 * Shows prompter messages as Qt message boxes, translates prompter texts, pumps events and owns
 * the waiting window. message picks a parent: the active modal window, else the active window,
 * else the window set as parent, and never the waiting window. It then maps the button set to
 * standard buttons with a default and an escape answer, runs the box modally and turns its result
 * into an Answer. translatedPrompterText looks up the whole text first, then each CR-separated
 * line. showWaiting creates the waiting window when it is first needed and recreates it when the
 * parent window changes.
 */
#include "ui/common/QtPrompter.h"

#include "ui/common/WaitingWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

// CR LF is replaced first so that it becomes one line feed, not two.
QString displayLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

static const char PrompterContext[] = "Prompter";

static QString translatedLine(const QString &line)
{
    // An empty line is returned without a lookup.
    if (line.isEmpty())
        return line;
    const QString translated = QCoreApplication::translate(PrompterContext, line.toUtf8().constData());
    if (translated != line)
        return translated;
    // When the line as it stands has no translation, its runs of digits become %1, %2 and so on:
    // "Key 12 of 40" is looked up as "Key %1 of %2", and the numbers are put back in order.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QString pattern;
    QStringList numbers;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = number.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        numbers << m.captured();
        pattern += line.mid(from, m.capturedStart() - from) + u'%' + QString::number(numbers.size());
        from = m.capturedEnd();
    }
    // More than nine numbers are left alone, since replacing %1 would also hit %10.
    if (numbers.isEmpty() || numbers.size() > 9)
        return line;
    pattern += line.mid(from);
    QString filled = QCoreApplication::translate(PrompterContext, pattern.toUtf8().constData());
    if (filled == pattern)
        return line;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        filled.replace(u'%' + QString::number(i + 1), numbers[i]);
    return filled;
}

QString translatedPrompterText(const QString &text)
{
    const QString whole = QCoreApplication::translate(PrompterContext, text.toUtf8().constData());
    if (whole != text)
        return whole;
    QStringList lines = text.split(u'\r');
    for (QString &line : lines)
        line = translatedLine(line);
    return lines.join(u'\r');
}

namespace {

// A question box that answers Cancel to Escape and to its window's close,
// though it shows no Cancel button: QMessageBox would take its No.
class EscapeCancelsBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Escape ends the box with Cancel before QMessageBox can take it as No.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            done(QMessageBox::Cancel);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // Any close of the window answers Cancel.
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        done(QMessageBox::Cancel);
    }
};

}  // namespace

QtPrompter::QtPrompter(QWidget *parentWindow) : m_parent(parentWindow) {}

// m_waiting is a QPointer, so if its parent has already destroyed the window, data() is null and
// the delete does nothing.
QtPrompter::~QtPrompter() { delete m_waiting.data(); }

void QtPrompter::setParentWindow(QWidget *window) { m_parent = window; }

static QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

Answer QtPrompter::message(const QString &text, const QString &title, MessageIcon icon, MessageButtons buttons)
{
    // Over the window the user is working in (an editor, say), never over the
    // waiting window.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent || parent == m_waiting.data())
        parent = m_parent;

    // Held by QPointer because the parent may destroy the box while exec runs.
    QPointer<QMessageBox> box = buttons == MessageButtons::YesNoEscapeCancels ? new EscapeCancelsBox(parent)
                                                                               : new QMessageBox(parent);
    // The box is not deleted on close: its result is read after exec and it is deleted here.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setObjectName(QStringLiteral("PrompterMessage"));
    box->setWindowTitle(title.isEmpty() ? ApplicationTitle : translatedPrompterText(title));
    box->setIcon(boxIcon(icon));
    // Texts are the program's own plain text: "<" and "&" show as they are.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayLines(translatedPrompterText(text)));

    // first is the default button. escape is the answer when the box closes without a button or is
    // gone.
    QMessageBox::StandardButton first = QMessageBox::Ok, escape = QMessageBox::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        first = QMessageBox::Yes;
        escape = QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        first = QMessageBox::Yes;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::YesNoEscapeCancels:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        first = QMessageBox::Yes;
        escape = QMessageBox::Cancel;  // the box itself answers it
        break;
    }
    box->setDefaultButton(first);
    // YesNoEscapeCancels has no Cancel button, so no escape button is set and EscapeCancelsBox
    // answers Cancel itself.
    if (box->button(escape))
        box->setEscapeButton(escape);

    const int result = box->exec();
    // The box may have gone with its parent while it was open.
    const QMessageBox::StandardButton chosen =
        box ? QMessageBox::StandardButton(result) : escape;
    // data() is null if the box went with its parent, so this deletes nothing then.
    delete box.data();

    switch (chosen) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
    }
    // Any other result answers as the escape button would: No for YesNo, Cancel for both Cancel
    // sets, and Ok for Ok.
    switch (escape) {
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
    }
}

// With ms of zero or less, pending events are processed once. Otherwise a local loop handles all
// events, user input included, for ms milliseconds.
void QtPrompter::pumpEvents(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtPrompter::setWaitingCaption(const QString &caption)
{
    // Stored in the base as well, so a waiting window created later takes this caption from
    // waitingCaption().
    Prompter::setWaitingCaption(caption);
    if (m_waiting)
        m_waiting->setWindowTitle(translatedPrompterText(caption));
}

void QtPrompter::showWaiting()
{
    // A changed parent window gets a new waiting window of its own. With no parent set, an
    // existing window is kept.
    if (!m_waiting || (m_parent && m_waiting->parentWidget() != m_parent)) {
        delete m_waiting.data();
        m_waiting = new WaitingWindow(m_parent);
    }
    m_waiting->setWindowTitle(translatedPrompterText(waitingCaption()));
    m_waiting->showWaiting();
}

void QtPrompter::closeWaiting()
{
    // Does nothing before the first showWaiting.
    if (m_waiting)
        m_waiting->closeWaiting();
}
