/*
 * Drives QtPrompter's real message boxes. whenBoxShows reacts to each box once it is visible, and
 * look copies what the box displays into a Seen. The tests check how MessageIcon and
 * MessageButtons become Qt icons and standard buttons, and which answer each button, Escape or
 * closing returns. They also check that text is shown plain with CR as the line break, that
 * pumpEvents sleeps while handling events, and how the waiting window looks and keeps its caption.
 */
#include "ProcessTime.h"
#include "WhenBoxShows.h"
#include "ui/common/FixedWindow.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/WaitingWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(Answer)

namespace {

// A snapshot of a box taken inside the callback, for comparing after message returns.
struct Seen {
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

Seen look(QMessageBox *box)
{
    Seen s;
    s.title = box->windowTitle();
    s.text = box->text();
    s.format = box->textFormat();
    s.icon = box->icon();
    s.buttons = box->standardButtons();
    // A box may have no default button, and then NoButton is kept.
    if (box->defaultButton())
        s.defaultButton = box->standardButton(box->defaultButton());
    return s;
}

}  // namespace

class TestQtPrompter : public QObject {
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<MessageIcon>("icon");
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<QString>("how");  // a button's text, "escape" or "close"
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("shownIcon");
        QTest::addColumn<int>("shownButtons");

        // The expected buttons are ints so they compare with the int of standardButtons().
        const int ok = QMessageBox::Ok, yesNo = QMessageBox::Yes | QMessageBox::No,
                  yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        QTest::newRow("error, OK") << MessageIcon::Error << MessageButtons::Ok << "OK" << Answer::Ok
                                   << int(QMessageBox::Critical) << ok;
        QTest::newRow("warning, escape") << MessageIcon::Warning << MessageButtons::Ok << "escape" << Answer::Ok
                                         << int(QMessageBox::Warning) << ok;
        QTest::newRow("information") << MessageIcon::Information << MessageButtons::Ok << "OK" << Answer::Ok
                                     << int(QMessageBox::Information) << ok;
        QTest::newRow("no icon, Yes") << MessageIcon::None << MessageButtons::YesNo << "Yes" << Answer::Yes
                                      << int(QMessageBox::NoIcon) << yesNo;
        QTest::newRow("question, No") << MessageIcon::Question << MessageButtons::YesNo << "No" << Answer::No
                                      << int(QMessageBox::Question) << yesNo;
        // Escape and closing map by the button set: No for YesNo, Cancel for YesNoCancel, and
        // Cancel for YesNoEscapeCancels, which still shows only Yes and No. A box with only OK
        // answers Ok.
        QTest::newRow("yes/no, escape is No") << MessageIcon::Question << MessageButtons::YesNo << "escape"
                                              << Answer::No << int(QMessageBox::Question) << yesNo;
        QTest::newRow("yes/no, closed is No") << MessageIcon::None << MessageButtons::YesNo << "close" << Answer::No
                                              << int(QMessageBox::NoIcon) << yesNo;
        QTest::newRow("yes/no/cancel, Yes") << MessageIcon::Question << MessageButtons::YesNoCancel << "Yes"
                                            << Answer::Yes << int(QMessageBox::Question) << yesNoCancel;
        QTest::newRow("yes/no/cancel, No") << MessageIcon::Question << MessageButtons::YesNoCancel << "No"
                                           << Answer::No << int(QMessageBox::Question) << yesNoCancel;
        QTest::newRow("yes/no/cancel, Cancel") << MessageIcon::Question << MessageButtons::YesNoCancel << "Cancel"
                                               << Answer::Cancel << int(QMessageBox::Question) << yesNoCancel;
        QTest::newRow("yes/no/cancel, escape is Cancel") << MessageIcon::Question << MessageButtons::YesNoCancel
                                                         << "escape" << Answer::Cancel
                                                         << int(QMessageBox::Question) << yesNoCancel;
        QTest::newRow("yes/no keeping work, No") << MessageIcon::Question << MessageButtons::YesNoEscapeCancels
                                                 << "No" << Answer::No << int(QMessageBox::Question) << yesNo;
        QTest::newRow("yes/no keeping work, escape is Cancel")
            << MessageIcon::Question << MessageButtons::YesNoEscapeCancels << "escape" << Answer::Cancel
            << int(QMessageBox::Question) << yesNo;
        QTest::newRow("yes/no keeping work, closed is Cancel")
            << MessageIcon::Question << MessageButtons::YesNoEscapeCancels << "close" << Answer::Cancel
            << int(QMessageBox::Question) << yesNo;
        QTest::newRow("yes/no/cancel, closed is Cancel") << MessageIcon::Question << MessageButtons::YesNoCancel
                                                         << "close" << Answer::Cancel
                                                         << int(QMessageBox::Question) << yesNoCancel;
    }
    void answers()
    {
        QFETCH(MessageIcon, icon);
        QFETCH(MessageButtons, buttons);
        QFETCH(QString, how);
        QFETCH(Answer, answer);
        QFETCH(int, shownIcon);
        QFETCH(int, shownButtons);

        QtPrompter prompter;
        Seen seen;
        bool pressed = false;
        // Set up before message is called: the timer polls every 10 ms while message waits and
        // acts once the box is visible.
        whenBoxShows([&](QMessageBox *box) {
            seen = look(box);
            if (how == u"escape") {
                // Where a user's key goes: the focused button first.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                pressed = true;
            } else if (how == u"close") {
                // Closes the window without any button, as the title-bar close would.
                box->close();
                pressed = true;
            } else {
                for (QAbstractButton *b : box->buttons()) {
                    // Shortcut ampersands are stripped so "&Yes" matches "Yes".
                    if (b->text().remove(u'&') == how) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        pressed = true;
                        break;
                    }
                }
            }
        });
        const Answer got = prompter.message(QStringLiteral("Question?"), QStringLiteral("LMVX63USB"), icon, buttons);
        // pressed proves the callback found and answered the box; without it the other comparisons
        // would test defaults.
        QVERIFY(pressed);
        QCOMPARE(got, answer);
        QCOMPARE(int(seen.icon), shownIcon);
        QCOMPARE(int(seen.buttons), shownButtons);
        // The first button is the default, as Enter would take it.
        QCOMPARE(seen.defaultButton, buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    }

    void exactTextAndTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("shownTitle");
        // CR and CR LF each become one newline, blanks stay, and markup shows literally. An empty
        // title falls back to ApplicationTitle.
        QTest::newRow("CR between lines, blanks kept")
            << "Set Single Key  OK\rMatrix 1A\rMake 16 " << "Message" << "Set Single Key  OK\nMatrix 1A\nMake 16 "
            << "Message";
        QTest::newRow("CR LF is one break") << "a\r\nb" << "SaveFile" << "a\nb" << "SaveFile";
        QTest::newRow("markup shown as it is") << "<b>Key</b> & <!>" << "Warnning" << "<b>Key</b> & <!>"
                                               << "Warnning";
        QTest::newRow("no title: the application's") << "x" << "" << "x" << ApplicationTitle;
    }
    void exactTextAndTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, shownText);
        QFETCH(QString, shownTitle);
        QtPrompter prompter;
        Seen seen;
        whenBoxShows([&](QMessageBox *box) {
            seen = look(box);
            // Clicking OK ends the box so message returns.
            box->button(QMessageBox::Ok)->click();
        });
        prompter.message(text, title, MessageIcon::Error, MessageButtons::Ok);
        QCOMPARE(seen.text, shownText);
        // Every row requires plain text format, so markup is never rendered.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.title, shownTitle);
    }

    // A box whose parent window goes while it is open answers as if escaped.
    void parentGoneWhileOpen()
    {
        // The window is created on the heap because the callback deletes it.
        auto *window = new QWidget;
        window->show();
        QtPrompter prompter(window);
        // The parent is deleted while the box waits, and the YesNoCancel box must still return
        // Cancel.
        whenBoxShows([&](QMessageBox *) { delete window; });
        QCOMPARE(prompter.message(QStringLiteral("x"), QString(), MessageIcon::None, MessageButtons::YesNoCancel),
                 Answer::Cancel);
    }

    void pumpWaitsWithoutSpinning()
    {
        QtPrompter prompter;
        bool timerRan = false;
        // A 50 ms timer inside a 200 ms pump shows that events are dispatched during the wait.
        QTimer::singleShot(50, [&] { timerRan = true; });

        QElapsedTimer wall;
        const double cpuStart = processCpuMs();
        wall.start();
        prompter.pumpEvents(200);
        const qint64 wallMs = wall.elapsed();
        const double cpuMs = processCpuMs() - cpuStart;

        QVERIFY(timerRan);  // events are handled while it waits
        // Wall time must be at least 195 ms, allowing 5 ms of slack, while processor time stays
        // under 100 ms; so the wait sleeps instead of looping.
        QVERIFY2(wallMs >= 195 && wallMs < 1000, qPrintable(QString::number(wallMs)));
        QVERIFY2(cpuMs < 100, qPrintable(QString::number(cpuMs)));
    }

    void pumpZeroHandlesPendingEventsOnce()
    {
        QtPrompter prompter;
        bool ran = false;
        // A queued call is pending before the pump; pumpEvents(0) must run it and return within
        // 100 ms.
        QMetaObject::invokeMethod(qApp, [&] { ran = true; }, Qt::QueuedConnection);
        QElapsedTimer wall;
        wall.start();
        prompter.pumpEvents(0);
        QVERIFY(ran);
        QVERIFY(wall.elapsed() < 100);
    }

    void waitingWindow()
    {
        QtPrompter prompter;
        // No waiting window exists until the first showWaiting.
        QVERIFY(!prompter.waitingWindow());
        prompter.showWaiting();
        WaitingWindow *w = prompter.waitingWindow();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->hasPainted());  // on the screen before the caller goes on
        QVERIFY(!w->isModal());
        QCOMPARE(w->objectName(), QStringLiteral("frmWaiting"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Reading the Settings"));
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

        const QRect screen = w->screen()->geometry();
        const QSize outer = outerSize(w);
        // Unlike the About box, the outer frame must be centred exactly.
        QCOMPARE(w->frameGeometry().topLeft(),
                 QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));

        const struct {
            const char *name, *text;
            double points;
        } labels[] = {{"Label1", "Processing,", 14.25},
                      {"Label2", "please wait .......", 14.25},
                      {"Label3", "Plesae don't press any key and move the mouse", 9.75}};
        // previous starts as a null rectangle, which intersects nothing, so the first label passes
        // the overlap check.
        QRect previous;
        for (const auto &l : labels) {
            auto *label = w->findChild<QLabel *>(QLatin1String(l.name));
            QVERIFY(label);
            QCOMPARE(label->text(), QLatin1String(l.text));
            QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
            QVERIFY(label->font().italic());
            QCOMPARE(label->font().pointSizeF(), l.points);
            // Whole and clear of each other, whatever face the system gives.
            QVERIFY2(w->rect().contains(label->geometry()), l.name);
            // At least as wide as its text needs, so no label is clipped.
            QVERIFY2(label->width() >= label->sizeHint().width(), l.name);
            QVERIFY2(!label->geometry().intersects(previous), l.name);
            previous = label->geometry();
        }
        const auto *processing = w->findChild<QLabel *>(QStringLiteral("Label1"));
        const auto *pleaseWait = w->findChild<QLabel *>(QStringLiteral("Label2"));
        const auto *plea = w->findChild<QLabel *>(QStringLiteral("Label3"));
        // "Processing," and "please wait" share one line with the latter to the right, and the
        // plea sits below both.
        QVERIFY(pleaseWait->x() > processing->x() && pleaseWait->y() == processing->y());
        QVERIFY(plea->y() > processing->geometry().bottom());

        // It takes no input: neither Escape nor a close request shuts it.
        QTest::keyClick(w, Qt::Key_Escape);
        // close() returns false, showing that the close request was refused.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());

        prompter.closeWaiting();
        QVERIFY(!w->isVisible());
    }

    void waitingCaptionKeptAndRestored()
    {
        QtPrompter prompter;
        {
            // The scope shows the window under its caption for its lifetime. A caption set
            // meanwhile appears at once, and leaving the scope hides the window.
            WaitingScope scope(prompter, QStringLiteral("Programming KB"));
            QVERIFY(prompter.waitingWindow()->isVisible());
            QCOMPARE(prompter.waitingWindow()->windowTitle(), QStringLiteral("Programming KB"));
            prompter.setWaitingCaption(QStringLiteral("Beep Volume Setting"));
            QCOMPARE(prompter.waitingWindow()->windowTitle(), QStringLiteral("Beep Volume Setting"));
        }
        QVERIFY(!prompter.waitingWindow()->isVisible());
        // The caption goes back to "Reading the Settings", which a later plain showWaiting uses.
        QCOMPARE(prompter.waitingCaption(), QStringLiteral("Reading the Settings"));
        prompter.showWaiting();
        QCOMPARE(prompter.waitingWindow()->windowTitle(), QStringLiteral("Reading the Settings"));
        prompter.closeWaiting();
    }
};

QTEST_MAIN(TestQtPrompter)
#include "tst_qtprompter.moc"
