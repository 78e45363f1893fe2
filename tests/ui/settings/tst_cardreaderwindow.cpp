#include "SimFixture.h"
#include "device/Frames.h"
#include "device/SingleSend.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/CardReaderWindow.h"

#include "model/SwipePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

static const QString FormatMessage =
    QStringLiteral("Wrong format input! \rPlease enter digit(0-9), or letters(a,b...y,z).");
static const QString NotReachedRestarting =
    QStringLiteral("The command did not reach the VX63 keyboard.\rIt is restarting after taking its card reader "
                   "defaults; try again when the waiting window has closed.");
static const QString NotReachedAway =
    QStringLiteral("The command did not reach the VX63 keyboard.\rIt does not answer; check its cable, then try again.");
static const QString LongMessage6 = QStringLiteral("Wrong input! \rPlease enter no more than 6 digits or letters!");
template <class T> static T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

static void click(QAbstractButton *b)
{
    // A check box takes a click on its box, not on the empty end of its row.
    const QPoint at = qobject_cast<QCheckBox *>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

static void type(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

class TestMsrSettings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimFixture> f;
    std::unique_ptr<QWidget> mainWindow;
    QPointer<CardReaderWindow> w;

    // The window as a child of the main window with the full keyboard open.
    CardReaderWindow *openChild()
    {
        f->open();
        w = new CardReaderWindow(*f->ctx, mainWindow.get());
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        f->keyboard->clearTranscript();
        return w;
    }
    void tick(const char *check, const QString &text)
    {
        click(child<QCheckBox>(w, check));
        QString textName = QString::fromLatin1(check).replace(u"Check"_qs, u"Text"_qs);
        type(w->findChild<QLineEdit *>(textName), text);
    }
    bool closedAndGone()
    {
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
        delete w.data();
        mainWindow.reset();
        f.reset();
    }

    void loadShowsImageAndSendsNothing()
    {
        auto &image = f->ctx->config.DeviceImage;
        image[49] = 0x0A;  // track 2, SS/ES
        image[2] = 0x04;   // MSR function
        image[70] = 0x00;
        const quint8 pre[] = {0x0D, 0x41, 0x00};
        std::copy(std::begin(pre), std::end(pre), image.begin() + 50);
        const quint8 t1[] = {0x41, 0x00, 0x42};
        std::copy(std::begin(t1), std::end(t1), image.begin() + 71);
        for (int i = 0; i < 8; ++i)
            image[79 + i] = quint8('A' + i);
        f->open();
        f->keyboard->clearTranscript();
        w = new CardReaderWindow(*f->ctx, mainWindow.get());

        QVERIFY(!w->isVisible());
        COMPARE_SENT(*f->keyboard);
        QCOMPARE(w->windowTitle(), QStringLiteral("LMVX63 MsrSetting"));
        const std::pair<const char *, bool> ticks[] = {{"Check1", false}, {"Check2", true},  {"Check3", false},
                                                       {"Check4", false}, {"Check5", true},  {"Check6", true},
                                                       {"Check7", false}, {"Check8", false}};
        for (const auto &[name, on] : ticks)
            QVERIFY2(child<QCheckBox>(w, name)->isChecked() == on, name);
        QCOMPARE(child<QLineEdit>(w, "TextPreamble")->text(), QStringLiteral("{CR}A"));
        QCOMPARE(child<QLineEdit>(w, "TextT1Pre")->text(), QStringLiteral("A"));
        QCOMPARE(child<QLineEdit>(w, "TextT2Pre")->text(), QStringLiteral("ABCDEFGH"));
        for (const char *name : {"CheckPreamble", "CheckT2Pre", "CheckT3Post"})
            QVERIFY(!child<QCheckBox>(w, name)->isChecked());
        QVERIFY(!child<QLineEdit>(w, "TextT2Pre")->isEnabled());
        QVERIFY(f->ctx->MsrSendEnabled);

        // A file load refreshes the window; the boxes change, nothing is sent.
        image[49] = 0x17;
        image[50] = 'Z';
        w->fillFromImage();
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        QVERIFY(child<QCheckBox>(w, "Check4")->isChecked());
        QCOMPARE(child<QLineEdit>(w, "TextPreamble")->text(), QStringLiteral("ZA"));
        COMPARE_SENT(*f->keyboard);
    }

    void optionClickSendsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("frame");
        // Image byte 49 = 07, byte 2 = 84, byte 70 = 01 (the keyboard's defaults).
        QTest::newRow("Track2 Enable unticked") << QByteArray("Check2") << "E7 41 30 E6";
        QTest::newRow("CA Driver ID ticked") << QByteArray("Check4") << "E7 73 31 E6";
        QTest::newRow("MSR function unticked") << QByteArray("Check5") << "E7 3E 30 E6";
        QTest::newRow("MSR SEND SS/ES ticked") << QByteArray("Check6") << "E7 3F 31 E6";
        QTest::newRow("Beep After Good Read unticked") << QByteArray("Check7") << "E7 61 30 E6";
        QTest::newRow("Error Beep unticked") << QByteArray("Check8") << "E7 2D 30 E6";
    }
    void optionClickSendsAtOnce()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, frame);
        f->ctx->config.DeviceImage = SimulatedKeyboard::defaultImage();
        const auto before = f->ctx->config.DeviceImage;
        QVERIFY(openChild());
        click(child<QCheckBox>(w, box.constData()));
        COMPARE_SENT(*f->keyboard, frame);
        QCOMPARE(f->ctx->config.DeviceImage, before);  // the click does not change the image
    }

    void ambleSetTokenAndUntick()
    {
        QVERIFY(openChild());
        f->ctx->config.DeviceImage[49] = 0x00;
        tick("CheckPreamble", QStringLiteral("{CR}"));
        click(child<QPushButton>(w, "Command1"));
        // The boxes read 07 from the empty image before: all four tracks off.
        COMPARE_SENT(*f->keyboard, "E7 2E 0D 00 00", "E7 40 30 E6", "E7 41 30 E6", "E7 42 30 E6", "E7 73 30 E6");
        QVERIFY(!child<QCheckBox>(w, "CheckPreamble")->isChecked());
        QVERIFY(!child<QLineEdit>(w, "TextPreamble")->isEnabled());
        const auto &image = f->ctx->config.DeviceImage;
        QCOMPARE(image[50], quint8(0x0D));
        QCOMPARE(image[51], quint8(0x00));
        QCOMPARE(image[52], quint8(0x00));
        QCOMPARE(f->keyboard->image()[50], quint8(0x0D));
        QVERIFY(f->prompter.messages.empty());
    }

    void ambleSetStopsAtRefusedField()
    {
        // Eight letters read back: more than a field can be typed to hold.
        for (int i = 0; i < 8; ++i)
            f->ctx->config.DeviceImage[71 + i] = quint8('A' + i);
        QVERIFY(openChild());
        const auto imageBefore = f->ctx->config.DeviceImage;
        tick("CheckPreamble", QStringLiteral("ab1"));
        click(child<QCheckBox>(w, "CheckT1Pre"));
        QCOMPARE(child<QLineEdit>(w, "TextT1Pre")->text(), QStringLiteral("ABCDEFGH"));
        tick("CheckT2Pre", QStringLiteral("XY"));
        click(child<QPushButton>(w, "Command1"));

        COMPARE_SENT(*f->keyboard, "E7 2E 61 62 31");
        QCOMPARE(f->prompter.messages.size(), size_t(1));
        QCOMPARE(f->prompter.messages[0].text, LongMessage6);
        QCOMPARE(f->prompter.messages[0].title, QStringLiteral("Warnning"));
        QCOMPARE(f->prompter.messages[0].icon, MessageIcon::None);
        QCOMPARE(w->focusWidget(), child<QLineEdit>(w, "TextT1Pre"));
        QVERIFY(!child<QCheckBox>(w, "CheckPreamble")->isChecked());
        QVERIFY(child<QCheckBox>(w, "CheckT1Pre")->isChecked());
        QVERIFY(child<QCheckBox>(w, "CheckT2Pre")->isChecked());
        const auto &image = f->ctx->config.DeviceImage;
        QCOMPARE(image[50], quint8('a'));
        for (int i = 71; i <= 86; ++i)
            QCOMPARE(image[i], imageBefore[i]);
    }

    // A field takes, key by key, only what "Msr Pre/Postamble Set" would send:
    // the field's length, letters, digits, "<", ">", and "{CR}" and "{ESC}"
    // as one each, a token only while it is being typed.
    void fieldsTakeWhatSetSends_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("preamble stops at 3") << QByteArray("CheckPreamble") << "ab1c" << "ab1";
        QTest::newRow("track field stops at 6") << QByteArray("CheckT1Pre") << "ABCDEFGH" << "ABCDEF";
        QTest::newRow("blank and punctuation refused") << QByteArray("CheckPreamble") << "a b;c" << "abc";
        QTest::newRow("tokens count as one") << QByteArray("CheckT2Post") << "{CR}{ESC}<>12" << "{CR}{ESC}<>12";
        QTest::newRow("a token being typed") << QByteArray("CheckT3Pre") << "x{ES" << "x{ES";
        QTest::newRow("tab token refused") << QByteArray("CheckPostamble") << "{TAB}" << "{";
        QTest::newRow("lower-case token refused") << QByteArray("CheckPostamble") << "{cr}" << "{";
    }
    void fieldsTakeWhatSetSends()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QVERIFY(openChild());
        tick(box.constData(), keys);
        const QString textName = QString::fromLatin1(box).replace(u"Check"_qs, u"Text"_qs);
        QCOMPARE(w->findChild<QLineEdit *>(textName)->text(), text);
    }

    // What each of the two commands does, told apart where the user points.
    void sendAndKeepToolTips()
    {
        QVERIFY(openChild());
        const QString send = child<QPushButton>(w, "Command1")->toolTip();
        const QString keep = child<QPushButton>(w, "CmdSave")->toolTip();
        QVERIFY(send.contains(u"now") && send.contains(u"Sends"));
        QVERIFY(keep.contains(u"in memory") && keep.contains(u"nothing is sent"));
        QVERIFY(keep.contains(u"&quot;ProgramAll&quot;"));  // rich text, so it wraps
    }

    // "Preview a swipe": what the reader would type for a test card with the
    // settings as they stand in the window, kept up to date, nothing sent.
    void swipePreview()
    {
        auto &image = f->ctx->config.DeviceImage;
        image[49] = 0x0B;  // tracks 1 and 2, MSR SEND SS/ES
        QVERIFY(openChild());
        const QString t1 = QString::fromLatin1(testCards()[0].tracks[0]);
        const QString t2 = QString::fromLatin1(testCards()[0].tracks[1]);
        click(child<QPushButton>(w, "SwipePreview"));
        QPointer<QDialog> preview = w->findChild<QDialog *>(QStringLiteral("SwipePreviewWindow"));
        QVERIFY(preview && preview->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(preview.data()));
        QVERIFY(preview->screen()->availableGeometry().contains(preview->frameGeometry()));
        auto *typed = child<QPlainTextEdit>(preview, "SwipeText");
        auto *notes = child<QLabel>(preview, "SwipeNotes");
        auto *card = child<QComboBox>(preview, "SwipeCard");
        QVERIFY(typed->isReadOnly());
        QCOMPARE(typed->toPlainText(), t1 + t2);
        QVERIFY(notes->text().contains(u"\"MSR function\" and \"CA Driver ID\""));

        // As the user types and ticks, unsent.
        tick("CheckPreamble", QStringLiteral("{CR}"));
        tick("CheckT2Post", QStringLiteral("{ESC}"));
        QCOMPARE(typed->toPlainText(), "{CR}" + t1 + t2 + "{ESC}");
        COMPARE_SENT(*f->keyboard);
        click(child<QCheckBox>(w, "Check6"));  // sentinels off (this click is sent)
        QCOMPARE(typed->toPlainText(), "{CR}" + t1.mid(1, t1.size() - 2) + t2.mid(1, t2.size() - 2) + "{ESC}");

        // A card without track 1: said so, its fields left out.
        const QString only2 = QString::fromLatin1(testCards()[2].tracks[1]).chopped(1).mid(1);
        QVERIFY(testCards()[2].tracks[0][0] == '\0');
        card->setCurrentIndex(2);
        QCOMPARE(typed->toPlainText(), "{CR}" + only2 + "{ESC}");
        QVERIFY(notes->text().startsWith(u"Track 1 is not on this card."));
        // A field Set would refuse is left out and named.
        type(child<QLineEdit>(w, "TextPreamble"), QString());
        child<QLineEdit>(w, "TextPreamble")->setText(QStringLiteral("ABCD"));  // as read back, too long
        QCOMPARE(typed->toPlainText(), only2 + "{ESC}");
        QVERIFY(notes->text().contains(u"\"Preamble\" is left out"));

        // It goes with the window.
        click(child<QPushButton>(w, "Command2"));
        QVERIFY(closedAndGone());
        QVERIFY(preview.isNull());
    }

    // The preview tells before "Msr Pre/Postamble Set" what the keyboard types
    // after it: a ticked field as typed, an unticked one as the keyboard holds
    // it, whatever the field shows.
    void swipePreviewMatchesKeyboard_data()
    {
        QTest::addColumn<QString>("field");     // the check box; its text box is its namesake
        QTest::addColumn<QByteArray>("held");   // the field's bytes in the keyboard and in memory
        QTest::addColumn<QString>("typed");     // typed into the field once ticked
        QTest::addColumn<bool>("ticked");       // left ticked, or unticked again
        QTest::addColumn<QString>("before");    // what the reader types before the tracks
        const QString none;
        QTest::newRow("ticked: as typed") << "CheckT1Pre" << QByteArray() << "ABC" << true << "ABC";
        QTest::newRow("typed, unticked: not in effect") << "CheckT1Pre" << QByteArray() << "ABCDEF" << false << none;
        QTest::newRow("typed, unticked: the held value counts")
            << "CheckT1Pre" << QByteArray("XY") << "ABCDEF" << false << "XY";
        QTest::newRow("ticked over a held value") << "CheckT1Pre" << QByteArray("XY") << "{CR}" << true << "{CR}";
        QTest::newRow("ticked empty clears the held value") << "CheckT1Pre" << QByteArray("XY") << none << true << none;
        QTest::newRow("held, eight long, more than Set takes")
            << "CheckT1Pre" << QByteArray("ABCDEFGH") << "Q" << false << "ABCDEFGH";
        QTest::newRow("held, a character Set refuses") << "CheckT1Pre" << QByteArray("A-B") << "Q" << false << "A-B";
        QTest::newRow("general preamble ticked") << "CheckPreamble" << QByteArray("1") << "<>" << true << "<>";
        QTest::newRow("general preamble unticked") << "CheckPreamble" << QByteArray("1") << "<>" << false << "1";
    }
    void swipePreviewMatchesKeyboard()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, held);
        QFETCH(QString, typed);
        QFETCH(bool, ticked);
        QFETCH(QString, before);
        const int first = field == u"CheckPreamble" ? 50 : 71;
        for (auto *image : {&f->ctx->config.DeviceImage, &f->keyboard->image()}) {
            (*image)[49] = 0x0B;  // tracks 1 and 2, MSR SEND SS/ES
            std::copy(held.begin(), held.end(), image->begin() + first);
        }
        QVERIFY(openChild());
        click(child<QPushButton>(w, "SwipePreview"));
        auto *preview = w->findChild<QDialog *>(QStringLiteral("SwipePreviewWindow"));
        QVERIFY(preview);
        auto *shown = child<QPlainTextEdit>(preview, "SwipeText");
        auto *notes = child<QLabel>(preview, "SwipeNotes");
        tick(qPrintable(field), typed);
        if (!ticked)
            click(child<QCheckBox>(w, qPrintable(field)));
        const QString t1 = QString::fromLatin1(testCards()[0].tracks[0]);
        const QString t2 = QString::fromLatin1(testCards()[0].tracks[1]);
        QCOMPARE(shown->toPlainText(), before + t1 + t2);
        QVERIFY2(!notes->text().contains(u"is left out:"), qPrintable(notes->text()));

        click(child<QPushButton>(w, "Command1"));
        QVERIFY(f->prompter.messages.empty());
        // What the simulated reader types, from its own memory.
        QCOMPARE(previewSwipe(swipeSettingsFromImage(f->keyboard->image()), testCards()[0]).typed, before + t1 + t2);
        QCOMPARE(shown->toPlainText(), before + t1 + t2);
    }

    // With every track off the preview says so, not that the card lacks them.
    void swipePreviewEveryTrackOff()
    {
        f->ctx->config.DeviceImage[49] = 0x00;
        QVERIFY(openChild());
        click(child<QPushButton>(w, "SwipePreview"));
        auto *preview = w->findChild<QDialog *>(QStringLiteral("SwipePreviewWindow"));
        QVERIFY(preview);
        QCOMPARE(child<QPlainTextEdit>(preview, "SwipeText")->toPlainText(), QString());
        QVERIFY(child<QLabel>(preview, "SwipeNotes")->text().startsWith(u"Every track is off"));
        click(child<QCheckBox>(w, "Check2"));
        QCOMPARE(child<QPlainTextEdit>(preview, "SwipeText")->toPlainText(),
                 QString::fromLatin1(testCards()[0].tracks[1]).chopped(1).mid(1));
    }

    void ambleSetNothingTickedSendsFourTrackFrames()
    {
        f->ctx->config.DeviceImage[49] = 0x05;  // tracks 1 and 3
        QVERIFY(openChild());
        click(child<QCheckBox>(w, "Check2"));  // sent at once; the command sends the boxes as they now stand
        f->keyboard->clearTranscript();
        click(child<QPushButton>(w, "Command1"));
        COMPARE_SENT(*f->keyboard, "E7 40 31 E6", "E7 41 31 E6", "E7 42 31 E6", "E7 73 30 E6");
    }

    void saveDataTrackEnables_data()
    {
        QTest::addColumn<QList<QByteArray>>("untick");
        QTest::addColumn<int>("byte49");
        QTest::newRow("Track1 unticked") << QList<QByteArray>{"Check1"} << 0x1E;
        QTest::newRow("all three unticked") << QList<QByteArray>{"Check1", "Check2", "Check3"} << 0x18;
        QTest::newRow("none unticked") << QList<QByteArray>{} << 0x1F;
    }
    void saveDataTrackEnables()
    {
        QFETCH(QList<QByteArray>, untick);
        QFETCH(int, byte49);
        f->ctx->config.DeviceImage[49] = 0x1F;
        QVERIFY(openChild());
        for (const QByteArray &name : untick)
            click(child<QCheckBox>(w, name.constData()));
        f->keyboard->clearTranscript();
        click(child<QPushButton>(w, "CmdSave"));
        QCOMPARE(int(f->ctx->config.DeviceImage[49]), byte49);
        COMPARE_SENT(*f->keyboard);  // "Save Data" keeps, it does not send
        // Kept but not sent: the close of the program offers to save it.
        QCOMPARE(f->ctx->ConfigModified, byte49 != 0x1F);
        QVERIFY(closedAndGone());
    }

    void saveDataKeepsTickedFields()
    {
        auto &image = f->ctx->config.DeviceImage;
        image[85] = 0x77;
        image[86] = 0x78;
        QVERIFY(openChild());
        tick("CheckT2Pre", QStringLiteral("XY"));
        tick("CheckPreamble", QString());
        image[50] = 0x41;
        click(child<QPushButton>(w, "CmdSave"));
        const quint8 expected[] = {'X', 'Y', 0, 0, 0, 0, 0x77, 0x78};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(image[79 + i], expected[i]);
        QCOMPARE(image[50], quint8(0));  // an empty ticked field is kept as 0 bytes
        QVERIFY(f->ctx->ConfigModified);
        QVERIFY(f->prompter.messages.empty());
        QVERIFY(closedAndGone());
        QVERIFY(f->keyboard->isOpen());  // the child window leaves the link to the main window
    }

    void saveDataRefusedStaysOpenButCloseCloses()
    {
        QVERIFY(openChild());
        QSignalSpy ended(w.data(), &CardReaderWindow::programEnded);
        tick("CheckPreamble", QStringLiteral("ab1"));
        tick("CheckT1Pre", QStringLiteral("{CR}"));
        click(child<QPushButton>(w, "CmdSave"));

        QCOMPARE(f->prompter.texts(), QStringList{FormatMessage});
        QCOMPARE(f->prompter.messages[0].title, QStringLiteral("Warmming"));
        QCOMPARE(f->prompter.messages[0].icon, MessageIcon::Error);
        QCOMPARE(w->focusWidget(), child<QLineEdit>(w, "TextT1Pre"));
        QVERIFY(!closedAndGone());
        QVERIFY(w->isVisible());
        QCOMPARE(f->ctx->config.DeviceImage[50], quint8('a'));  // the field before it is kept

        click(child<QPushButton>(w, "Command2"));  // "Exit"
        QCOMPARE(f->prompter.texts(), (QStringList{FormatMessage, FormatMessage}));
        QVERIFY(closedAndGone());
        QCOMPARE(ended.count(), 0);
        QVERIFY(f->keyboard->isOpen());
    }

    void readerOnlyStart_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("caption");
        QTest::newRow("card reader") << 0x076C << 0x0002 << "VX63 V1.20"
                                     << "LMVX63 USB MSR Setting utility version 1.0";
        QTest::newRow("sibling card reader") << 0x076C << 0x0001 << "VX63 V1.20"
                                             << "QS7612 USB MSR Setting utility version 1.0";
        QTest::newRow("early identity: firmware version") << 0x1900 << 0x2000 << "VX63 V1.20"
                                                          << "LMVX63 MSR Setting      V1.20";
        QTest::newRow("early identity: short version") << 0x1900 << 0x2000 << "V1" << "LMVX63 MsrSetting";
    }
    void readerOnlyStart()
    {
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(QString, version);
        QFETCH(QString, caption);
        f->keyboard->setIdentity(quint16(vendor), quint16(product));
        f->keyboard->setVersionText(version);
        f->keyboard->image()[49] = 0x02;
        f->keyboard->image()[53] = 'P';
        int ended = 0;
        {
            // As the program starts it for a reader-only device: no parent.
            SettingsWindows windows(*f->ctx, [&] { ++ended; });
            windows.showWindow();
            w = windows.openMsr();
            QVERIFY(w && w->isVisible());
            QVERIFY(!w->parentWidget());
            QCOMPARE(w->windowTitle(), caption);
            // Here keeping is no use beyond the window, and the tooltip says so.
            QVERIFY(child<QPushButton>(w, "CmdSave")->toolTip().contains(u"ends the program"));
            COMPARE_SENT(*f->keyboard, "E5 45 31 31", "E5 45 32 31", "E5 45 33 31", "E5 56", "E7 63");
            QCOMPARE(f->prompter.waits, (std::vector<int>{300, 300}));
            QCOMPARE(child<QLineEdit>(w, "TextPostamble")->text(), QStringLiteral("P"));
            QVERIFY(child<QCheckBox>(w, "Check2")->isChecked());

            click(child<QPushButton>(w, "Command2"));  // "Exit" ends the program
            QVERIFY(!f->keyboard->isOpen());
            QTRY_COMPARE(ended, 1);
            QVERIFY(closedAndGone());
        }
        QVERIFY(f->prompter.messages.empty());
    }

    void readerOnlyWithoutDevice()
    {
        f->keyboard->unplug();
        w = new CardReaderWindow(*f->ctx, nullptr);
        QSignalSpy ended(w.data(), &CardReaderWindow::programEnded);  // connected after construction, as the app does
        QCOMPARE(f->prompter.texts(), QStringList{QStringLiteral("Can't Find USB Device ")});
        QCOMPARE(f->prompter.messages[0].title, ApplicationTitle);
        QCOMPARE(f->prompter.messages[0].icon, MessageIcon::Information);
        QVERIFY(w->endingProgram());
        w->show();
        QVERIFY(!w->isVisible());
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(f->keyboard->transcript().empty());
    }

    void defaultSettingsReaderComesBack()
    {
        f->keyboard->image()[49] = 0x00;
        f->keyboard->image()[50] = 'Q';
        f->ctx->config.DeviceImage = f->keyboard->image();
        QVERIFY(openChild());
        QVERIFY(!child<QCheckBox>(w, "Check1")->isChecked());
        click(child<QPushButton>(w, "ComDefault"));

        COMPARE_SENT(*f->keyboard, "E7 60", "E7 63");
        QCOMPARE(f->prompter.waits, (std::vector<int>{100, 4000}));
        QCOMPARE(f->prompter.waitingEvents, (QStringList{"show: Reading the Settings", "close"}));
        QVERIFY(f->prompter.messages.empty());
        QCOMPARE(f->ctx->config.DeviceImage, SimulatedKeyboard::defaultImage());
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
        QCOMPARE(child<QLineEdit>(w, "TextPreamble")->text(), QString());
        QVERIFY(f->keyboard->isOpen());
    }

    void defaultSettingsReaderStaysAway()
    {
        QVERIFY(openChild());
        const auto imageBefore = f->ctx->config.DeviceImage;
        w->setReopenTimeLimit(2000);
        // The reader takes its defaults, then is unplugged while it restarts.
        QTimer unplug;
        unplug.setInterval(0);
        connect(&unplug, &QTimer::timeout, this, [&] {
            if (!f->keyboard->isOpen() && f->prompter.waits.size() == 2) {
                f->keyboard->unplug();
                unplug.stop();
            }
        });
        unplug.start();
        click(child<QPushButton>(w, "ComDefault"));

        COMPARE_SENT(*f->keyboard, "E7 60");
        QCOMPARE(f->prompter.waits, (std::vector<int>{100, 4000, 500, 500, 500, 500}));
        QCOMPARE(f->prompter.waitingEvents, (QStringList{"show: Reading the Settings", "close"}));
        QCOMPARE(f->prompter.messages.size(), size_t(1));
        QVERIFY(f->prompter.messages[0].text.startsWith(u"The keyboard did not come back"));
        QCOMPARE(f->prompter.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(f->ctx->config.DeviceImage, imageBefore);
        QVERIFY(w->isVisible());
    }

    // During its own wait "Default Settings" runs once; other commands are told
    // the keyboard cannot be reached and send nothing.
    void commandsDuringDefaultSettings()
    {
        QVERIFY(openChild());
        bool defaultOffMeanwhile = false;
        QTimer user;
        user.setInterval(0);
        connect(&user, &QTimer::timeout, this, [&] {
            if (f->prompter.waits.size() != 2)
                return;
            user.stop();
            auto *defaults = child<QPushButton>(w, "ComDefault");
            defaultOffMeanwhile = !defaults->isEnabled();
            defaults->click();
            click(child<QPushButton>(w, "Command3"));
            click(child<QCheckBox>(w, "Check2"));
        });
        user.start();
        click(child<QPushButton>(w, "ComDefault"));

        COMPARE_SENT(*f->keyboard, "E7 60", "E7 63");
        QCOMPARE(f->prompter.waits, (std::vector<int>{100, 4000}));
        QCOMPARE(f->prompter.texts(), (QStringList{NotReachedRestarting, NotReachedRestarting}));
        QCOMPARE(f->prompter.messages[0].icon, MessageIcon::Warning);
        QVERIFY(defaultOffMeanwhile);
        QVERIFY(child<QPushButton>(w, "ComDefault")->isEnabled());
        QVERIFY(f->keyboard->isOpen());
    }

    void nextCommandOpensAgain_data()
    {
        QTest::addColumn<bool>("pluggedBack");
        QTest::newRow("keyboard back") << true;
        QTest::newRow("keyboard still away") << false;
    }
    // After "did not come back", no restart of the program is needed: the next
    // command opens the keyboard again, or says it cannot.
    void nextCommandOpensAgain()
    {
        QFETCH(bool, pluggedBack);
        QVERIFY(openChild());
        w->setReopenTimeLimit(0);
        QTimer unplug;
        unplug.setInterval(0);
        connect(&unplug, &QTimer::timeout, this, [&] {
            if (f->prompter.waits.size() == 2) {
                f->keyboard->unplug();
                unplug.stop();
            }
        });
        unplug.start();
        click(child<QPushButton>(w, "ComDefault"));
        QCOMPARE(f->prompter.messages.size(), size_t(1));
        QVERIFY(f->prompter.messages[0].text.startsWith(u"The keyboard did not come back"));

        if (pluggedBack)
            f->keyboard->plugIn();
        f->keyboard->clearTranscript();
        f->prompter.messages.clear();
        click(child<QPushButton>(w, "Command3"));
        if (pluggedBack) {
            COMPARE_SENT(*f->keyboard, "E5 45 31 31", "E5 45 32 31", "E5 45 33 31", "E5 56", "E7 63");
            QVERIFY(f->prompter.messages.empty());
            QVERIFY(f->keyboard->isOpen());
        } else {
            COMPARE_SENT(*f->keyboard);
            QCOMPARE(f->prompter.texts(), QStringList{NotReachedAway});
        }
    }

    void closeWhileDefaultSettingsWaits()
    {
        QVERIFY(openChild());
        // The user closes the window while it waits for the reader to restart.
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (f->prompter.waits.size() == 2) {
                w->close();
                QVERIFY(w && w->isVisible());  // not while the command still needs it
                closer.stop();
            }
        });
        closer.start();
        click(child<QPushButton>(w, "ComDefault"));
        COMPARE_SENT(*f->keyboard, "E7 60", "E7 63");
        QTRY_VERIFY(closedAndGone());
    }

    // What the main window asks of the window through SettingsWindows.
    void programAllSendsTrackOptionsFromImage()
    {
        f->open();
        f->ctx->config.DeviceImage[49] = 0x12;  // track 2, CA Driver ID
        SettingsWindows windows(*f->ctx, [] { QFAIL("the program must not end"); });
        MainWindowLinks links;
        windows.connectTo(links, mainWindow.get());
        MsrWindowAccess &msr = links.msrWindow(mainWindow.get());
        f->keyboard->clearTranscript();

        const auto &image = f->ctx->config.DeviceImage;
        msr.tickTrackOptions(image[49], image[2], image[70]);
        msr.sendTrackOption1();
        msr.sendTrackOption2();
        msr.sendTrackOption3();
        msr.sendTrackOption4();
        COMPARE_SENT(*f->keyboard, "E7 40 30 E6", "E7 41 31 E6", "E7 42 30 E6", "E7 73 31 E6");
        w = windows.openMsr();
        QVERIFY(w && !w->isVisible());  // made hidden on first use

        // A file load refreshes the same window; the menu then shows it.
        f->ctx->config.DeviceImage[95] = 'K';
        msr.fillFromImage();
        msr.showWindow();
        QCOMPARE(windows.openMsr(), w.data());
        QVERIFY(w->isVisible());
        QCOMPARE(w->parentWidget(), mainWindow.get());
        QCOMPARE(child<QLineEdit>(w, "TextT1Post")->text(), QStringLiteral("K"));

        // The main window's close closes it; the next use makes a new one.
        msr.closeWindow();
        QVERIFY(closedAndGone());
        f->keyboard->clearTranscript();
        msr.sendTrackOption1();
        w = windows.openMsr();
        QVERIFY(w && !w->isVisible());
        COMPARE_SENT(*f->keyboard, "E7 40 30 E6");
        QVERIFY(f->keyboard->isOpen());
    }

    void fileLoadWithoutWindowOrKeyboard()
    {
        // No keyboard at start: the main window runs on, without the full keyboard.
        f->keyboard->unplug();
        f->open();
        int ended = 0;
        SettingsWindows windows(*f->ctx, [&] { ++ended; });
        MainWindowLinks links;
        windows.connectTo(links, mainWindow.get());
        links.msrWindow(mainWindow.get()).fillFromImage();  // after a settings file load
        QVERIFY(!windows.openMsr());
        QCoreApplication::processEvents();
        QCOMPARE(ended, 0);
        QVERIFY(f->prompter.messages.empty());
    }

    // With no keyboard, an option click and the amble command each say once
    // that nothing was sent.
    void sendsWithoutKeyboardSaySoOnce()
    {
        // The main window's start found no keyboard: the link was never opened.
        f->ctx->link.FullKeyboardFlag = true;
        w = new CardReaderWindow(*f->ctx, mainWindow.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        f->prompter.messages.clear();
        click(child<QCheckBox>(w, "Check5"));
        QCOMPARE(f->prompter.texts(), QStringList{NotConnectedSettingText});
        f->prompter.messages.clear();
        tick("CheckPreamble", QStringLiteral("ab"));
        click(child<QPushButton>(w, "Command1"));  // five frames, none sent
        QCOMPARE(f->prompter.texts(), QStringList{NotConnectedSettingText});
        QCOMPARE(f->ctx->config.DeviceImage[50], quint8('a'));  // kept all the same
        COMPARE_SENT(*f->keyboard);
    }
};

QTEST_MAIN(TestMsrSettings)
#include "tst_cardreaderwindow.moc"
