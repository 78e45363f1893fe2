/*
 * Qt Test cases that drive the beep settings window through a simulated keyboard and a recording
 * prompter, checking the volume boxes, the beep option buttons, the frames sent, the messages and
 * waits shown, and the configuration image. Each test function and each data row gets a fresh
 * fixture and main window from init, and cleanup tears them down. Most tests use openWindow, which
 * opens the link, shows the window and clears the keyboard transcript, so COMPARE_SENT sees only
 * what the test's own clicks and keys send. The window is held through a QPointer, so
 * closedAndGone can tell when a closed window has really been deleted.
 */
#include "SimFixture.h"
#include "device/Frames.h"
#include "device/SingleSend.h"
#include "ui/common/FixedWindow.h"
#include "ui/common/Twips.h"
#include "ui/settings/BeepWindow.h"
#include "ui/settings/SettingsWindows.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Expected text when a volume button refuses its box; volumeButtons compares it on every row whose
// frame column is empty.
static const QString VolumeRefused = QStringLiteral("The volume must be a number from 0 to 128.");

class TestBeepSettings : public QObject {
    Q_OBJECT

private:
    // Recreated for every test by init; the window keeps a reference to its context, so cleanup
    // resets this last.
    std::unique_ptr<SimFixture> f;
    std::unique_ptr<QWidget> mainWindow;
    // QPointer turns null once the window is deleted, which closedAndGone depends on.
    QPointer<BeepWindow> w;

    // Returns nullptr if the window never becomes exposed, so QVERIFY(openWindow()) fails the
    // test. The transcript is cleared only after the show, so a later empty COMPARE_SENT means
    // nothing was sent after opening.
    BeepWindow *openWindow()
    {
        f->open();
        w = new BeepWindow(*f->ctx, mainWindow.get());
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        f->keyboard->clearTranscript();
        return w;
    }
    // Looks a control up by object name and yields null when no child has that name.
    template <class T> T *child(const char *name) { return w->findChild<T *>(QLatin1String(name)); }
    void click(const char *name)
    {
        auto *b = child<QAbstractButton>(name);
        // A failed QVERIFY2 here returns only from this helper, not from the calling test.
        QVERIFY2(b, name);
        // A radio button is clicked near its left end, where its indicator is, rather than at the
        // centre of its row.
        const QPoint at = qobject_cast<QRadioButton *>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
    }
    // Clears the box and then types key by key, so checks that run on each edit see every partial
    // value, for example "12" before "129".
    void type(const char *name, const QString &text)
    {
        auto *box = child<QLineEdit>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // True only when none of the three beep kinds is checked.
    bool noBeepOptionSelected()
    {
        return !child<QRadioButton>("Option10")->isChecked() && !child<QRadioButton>("Option11")->isChecked() &&
               !child<QRadioButton>("Option12")->isChecked();
    }
    bool closedAndGone()
    {
        // A closed window is removed by deleteLater; delivering the posted DeferredDelete events
        // here does the deletion, so the QPointer is null if the window has gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }

private slots:
    void init()
    {
        f = std::make_unique<SimFixture>();
        mainWindow = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so this also works when a test already closed the
        // window. The window is deleted before its parent and before the fixture it refers to.
        delete w.data();
        mainWindow.reset();
        f.reset();
    }

    // The buzzer byte fills Text1 and the key-beep byte fills Text2. The three beep kinds stay
    // disabled and neither Start nor End is checked until the user picks one.
    void loadShowsVolumes()
    {
        f->ctx->config.DeviceImage[KeyBeepVolumeImageByte] = 40;
        f->ctx->config.DeviceImage[BuzzerVolumeImageByte] = 90;
        QVERIFY(openWindow());
        QCOMPARE(child<QLineEdit>("Text1")->text(), QStringLiteral("90"));
        QCOMPARE(child<QLineEdit>("Text2")->text(), QStringLiteral("40"));
        for (const char *name : {"Option10", "Option11", "Option12"})
            QVERIFY(!child<QRadioButton>(name)->isEnabled());
        QVERIFY(!child<QRadioButton>("Option9")->isChecked());
        QVERIFY(!child<QRadioButton>("Option13")->isChecked());
        COMPARE_SENT(*f->keyboard);
        QVERIFY(f->prompter.messages.empty());
    }

    // A stored volume over 128 is told as every other place tells it, once,
    // and the boxes show what can be sent.
    void loadVolumesOver128FromImage()
    {
        f->ctx->config.DeviceImage[BuzzerVolumeImageByte] = 200;
        f->ctx->config.DeviceImage[KeyBeepVolumeImageByte] = 129;
        QVERIFY(openWindow());
        // Both out-of-range values go into one message, and both boxes are clamped to 128.
        QCOMPARE(f->prompter.texts(),
                 QStringList{QStringLiteral("The configuration holds a volume the keyboard does not take:\r"
                                            "the buzzer volume is 200 and the key-beep volume is 129, and volumes run "
                                            "from 0 to 128.\rThe box shows 128 instead; send it, or change it.")});
        QCOMPARE(child<QLineEdit>("Text1")->text(), QStringLiteral("128"));
        QCOMPARE(child<QLineEdit>("Text2")->text(), QStringLiteral("128"));
    }

    // "128.5" counts as over 128, while "12x" is kept as typed because only a leading number is
    // checked.
    void buzzerBoxLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        QTest::newRow("200") << "200" << true << "128";
        QTest::newRow("128 accepted") << "128" << false << "128";
        QTest::newRow("129") << "129" << true << "128";
        QTest::newRow("128.5 is over") << "128.5" << true << "128";
        QTest::newRow("leading number only") << "12x" << false << "12x";
    }
    void buzzerBoxLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        QVERIFY(openWindow());
        type("Text1", typed);
        QCOMPARE(child<QLineEdit>("Text1")->text(), shown);
        // A refusal shows one untitled-icon message with the application title, puts 128 in the
        // box and returns focus to it.
        if (refused) {
            QCOMPARE(f->prompter.texts(), QStringList{QStringLiteral("Can't Over 128 ")});
            QCOMPARE(f->prompter.messages[0].icon, MessageIcon::None);
            QCOMPARE(f->prompter.messages[0].title, ApplicationTitle);
            QCOMPARE(w->focusWidget(), child<QLineEdit>("Text1"));
        } else {
            QVERIFY(f->prompter.messages.empty());
        }
        // The key-beep box has no such check.
        type("Text2", QStringLiteral("200"));
        QCOMPARE(child<QLineEdit>("Text2")->text(), QStringLiteral("200"));
        QCOMPARE(f->prompter.messages.size(), size_t(refused ? 1 : 0));
    }

    // Start enables Frame4, and Persist marks a beep as running. End sends its own frame, clears
    // the running flag, disables the frame and the three kinds again and unchecks them.
    void persistThenEnd()
    {
        QVERIFY(openWindow());
        click("Option9");  // "Start"
        QVERIFY(child<QGroupBox>("Frame4")->isEnabled());
        click("Option12");  // "Beep Persist"
        QVERIFY(f->ctx->BeepRunning);
        click("Option13");  // "End"
        COMPARE_SENT(*f->keyboard, "F3 7F F3 2A", "F3 7F F3 28");
        QVERIFY(!f->ctx->BeepRunning);
        QVERIFY(!child<QGroupBox>("Frame4")->isEnabled());
        for (const char *name : {"Option10", "Option11", "Option12"})
            QVERIFY(!child<QRadioButton>(name)->isEnabled());
        QVERIFY(noBeepOptionSelected());
    }

    // A single beep unchecks itself after sending, so the same button can be clicked again, and
    // each click sends the same frame.
    void singleBeepAgainAndAgain()
    {
        QVERIFY(openWindow());
        click("Option9");
        click("Option10");
        QVERIFY(noBeepOptionSelected());
        QVERIFY(!f->ctx->BeepRunning);
        click("Option10");
        COMPARE_SENT(*f->keyboard, "F3 7F F3 28", "F3 7F F3 28");
        // "End" after single beeps has nothing to stop.
        click("Option13");
        COMPARE_SENT(*f->keyboard, "F3 7F F3 28", "F3 7F F3 28");
    }

    // The first Command1 finds nothing running and sends nothing. After the interval beep the
    // first click sends one frame and the second sends nothing more, which leaves two frames in
    // all and End checked.
    void beepOff()
    {
        QVERIFY(openWindow());
        click("Command1");  // nothing running
        COMPARE_SENT(*f->keyboard);
        click("Option9");
        click("Option11");  // "Beep Interval On/Off"
        click("Command1");
        click("Command1");
        COMPARE_SENT(*f->keyboard, "F3 7F F3 29", "F3 7F F3 28");
        QVERIFY(child<QRadioButton>("Option13")->isChecked());
        QVERIFY(!child<QGroupBox>("Frame4")->isEnabled());
        QVERIFY(!f->ctx->BeepRunning);
    }

    void closeStopsRunningBeep_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("closed") << false;
        QTest::newRow("Escape in a volume box") << true;
    }
    // Escape only reaches the focused box once the window is active, hence the wait for
    // activation. Either way exactly one frame goes out, the beep stops and the window is deleted.
    void closeStopsRunningBeep()
    {
        QFETCH(bool, escape);
        QVERIFY(openWindow());
        click("Option9");
        click("Option11");
        // Cleared so that only the frame sent on closing is compared.
        f->keyboard->clearTranscript();
        if (escape) {
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            child<QLineEdit>("Text2")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            w->close();
        }
        COMPARE_SENT(*f->keyboard, "F3 7F F3 28");
        QVERIFY(!f->ctx->BeepRunning);
        QVERIFY(closedAndGone());
    }

    // Halves round to even, so 64.5 sends 0x40 (64) and 65.5 sends 0x42 (66); 90 sends 0x5A and
    // 128 sends 0x80.
    void volumeButtons_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("frame");  // empty: refused, nothing sent
        QTest::addColumn<QString>("caption");
        QTest::newRow("buzzer") << QByteArray("Command2") << QByteArray("Text1") << "90" << "E5 42 5A"
                                << "Buzzer Volume Setting";
        QTest::newRow("buzzer half to even, down") << QByteArray("Command2") << QByteArray("Text1") << "64.5"
                                                   << "E5 42 40" << "Buzzer Volume Setting";
        QTest::newRow("key beep half to even, up") << QByteArray("Command3") << QByteArray("Text2") << "65.5"
                                                   << "E5 44 42" << "Beep Volume Setting";
        QTest::newRow("key beep 128") << QByteArray("Command3") << QByteArray("Text2") << "128" << "E5 44 80"
                                      << "Beep Volume Setting";
        // The key-beep box has no check as it is typed; its button refuses
        // what its label does not allow.
        QTest::newRow("key beep 129") << QByteArray("Command3") << QByteArray("Text2") << "129" << "" << "";
        QTest::newRow("key beep 255") << QByteArray("Command3") << QByteArray("Text2") << "255" << "" << "";
        QTest::newRow("key beep zero") << QByteArray("Command3") << QByteArray("Text2") << "0" << "E5 44"
                                       << "Beep Volume Setting";
        QTest::newRow("no number") << QByteArray("Command2") << QByteArray("Text1") << "abc" << "" << "";
        QTest::newRow("empty") << QByteArray("Command3") << QByteArray("Text2") << "" << "" << "";
        QTest::newRow("negative") << QByteArray("Command3") << QByteArray("Text2") << "-1" << "" << "";
        QTest::newRow("past a byte") << QByteArray("Command3") << QByteArray("Text2") << "256" << "" << "";
    }
    void volumeButtons()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, box);
        QFETCH(QString, text);
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QVERIFY(openWindow());
        // Copied so that the end of the test can show that a button press never writes the image,
        // whether or not it sends.
        const auto imageBefore = f->ctx->config.DeviceImage;
        type(box.constData(), text);
        click(button.constData());
        // A refused volume shows no waiting window and puts focus back on its box. An accepted one
        // shows no message and records a single wait of 80 under the "Reading the Settings"
        // caption.
        if (frame.isEmpty()) {
            COMPARE_SENT(*f->keyboard);
            QCOMPARE(f->prompter.texts(), QStringList{VolumeRefused});
            QVERIFY(f->prompter.waitingEvents.isEmpty());
            QCOMPARE(w->focusWidget(), child<QLineEdit>(box.constData()));
        } else {
            COMPARE_SENT(*f->keyboard, frame);
            QVERIFY(f->prompter.messages.empty());
            QCOMPARE(f->prompter.waits, std::vector<int>{80});
            QCOMPARE(f->prompter.waitingEvents, (QStringList{QStringLiteral("show: ") + caption, "close"}));
            QCOMPARE(f->prompter.waitingCaption(), QStringLiteral("Reading the Settings"));
        }
        QCOMPARE(f->ctx->config.DeviceImage, imageBefore);
    }

    // byte61 and byte60 are the expected buzzer and key-beep image bytes after closing; the
    // key-beep byte starts at 33.
    void closeKeepsVolumes_data()
    {
        QTest::addColumn<QString>("buzzer");
        QTest::addColumn<QString>("keyBeep");
        QTest::addColumn<int>("byte61");
        QTest::addColumn<int>("byte60");
        // On close a fraction is cut, so 64.9 keeps 64, unlike the rounding that the volume
        // buttons apply.
        QTest::newRow("fraction cut to its whole part") << "64.9" << "40" << 64 << 40;
        QTest::newRow("key beep 128 kept") << "0" << "128" << 0 << 128;
        QTest::newRow("key beep above 128 keeps the byte") << "0" << "200" << 0 << 33;
        QTest::newRow("not a number keeps the byte") << "12" << "abc" << 12 << 33;
        QTest::newRow("past a byte keeps the byte") << "12" << "300" << 12 << 33;
        QTest::newRow("unchanged") << "0" << "33" << 0 << 33;
    }
    // Closing writes the boxes to the image but sends nothing.
    void closeKeepsVolumes()
    {
        QFETCH(QString, buzzer);
        QFETCH(QString, keyBeep);
        QFETCH(int, byte61);
        QFETCH(int, byte60);
        f->ctx->config.DeviceImage[KeyBeepVolumeImageByte] = 33;
        QVERIFY(openWindow());
        type("Text1", buzzer);
        type("Text2", keyBeep);
        w->close();
        QVERIFY(closedAndGone());
        QCOMPARE(int(f->ctx->config.DeviceImage[BuzzerVolumeImageByte]), byte61);
        QCOMPARE(int(f->ctx->config.DeviceImage[KeyBeepVolumeImageByte]), byte60);
        // A volume kept but not sent is offered for saving when the program closes.
        QCOMPARE(f->ctx->ConfigModified, byte61 != 0 || byte60 != 33);
        // A message comes only when the key-beep text was rejected and the byte stayed 33.
        if (byte60 == 33 && keyBeep != u"33")
            QCOMPARE(f->prompter.texts(), QStringList{QStringLiteral("The key beep volume \"%1\" is not a number "
                                                                     "from 0 to 128; it stays 33.")
                                                          .arg(keyBeep)});
        else
            QVERIFY(f->prompter.messages.empty());
        COMPARE_SENT(*f->keyboard);
    }

    void closeWhileVolumeSends()
    {
        QVERIFY(openWindow());
        type("Text2", QStringLiteral("50"));
        // The user closes the window during the wait before the volume goes out.
        QTimer closer;
        // An interval of 0 lets the timer fire inside the event loop that runs during the send's
        // wait, once a wait has been recorded.
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (!f->prompter.waits.empty()) {
                w->close();
                closer.stop();
            }
        });
        closer.start();
        click("Command3");
        COMPARE_SENT(*f->keyboard, "E5 44 32");
        // Polled because the window can only be deleted after the send's wait returns. The frame
        // still goes out and the image takes the new value.
        QTRY_VERIFY(closedAndGone());
        QCOMPARE(int(f->ctx->config.DeviceImage[KeyBeepVolumeImageByte]), 50);
    }

    void beepSetFromMainWindow()
    {
        f->open();
        SettingsWindows windows(*f->ctx);
        MainWindowLinks links;
        windows.connectTo(links, mainWindow.get());
        // The first call opens the window under the main window; the second, while it is open,
        // returns the same window.
        links.beepWindow();
        w = windows.openBeep();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->parentWidget(), mainWindow.get());
        links.beepWindow();  // the same window again while it is open
        QCOMPARE(windows.openBeep(), w.data());
    }

    // Placed at the centre of the screen (its frame, unknown before it shows,
    // counted as assumed); a volume that cannot be sent says so once.
    void centredAndVolumeWithoutKeyboard()
    {
        // No keyboard at the start: the link was never opened.
        w = new BeepWindow(*f->ctx, mainWindow.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Offset of the frame centre from the screen centre, allowed up to the assumed frame size
        // in pixels on each axis.
        const QPoint off = w->frameGeometry().center() - w->screen()->geometry().center();
        QVERIFY2(qAbs(off.x()) <= twipsToPixels(AssumedFrameWidthTwips) &&
                     qAbs(off.y()) <= twipsToPixels(AssumedFrameHeightTwips),
                 qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        type("Text1", QStringLiteral("90"));
        // Without a link, the send shows the not-connected text once, closes its waiting window
        // and sends nothing.
        click("Command2");
        QCOMPARE(f->prompter.texts(), QStringList{NotConnectedSettingText});
        QCOMPARE(f->prompter.waitingEvents.last(), QStringLiteral("close"));
        COMPARE_SENT(*f->keyboard);
    }
};

// Q_OBJECT is declared in this .cpp, so the moc output is included below for the class to build.
QTEST_MAIN(TestBeepSettings)
#include "tst_beepwindow.moc"
