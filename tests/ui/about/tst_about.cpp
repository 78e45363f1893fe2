/*
 * Checks the About box on a simulated keyboard. The box must have a fixed, non-modal frame without
 * close or minimise/maximise buttons, with its labels and OK button placed in twips and set in
 * their fonts, and it must be centred on the screen. The firmware label must follow the version
 * last read from the keyboard. Only OK, also reached by Return, may close the box, and the box
 * must send nothing to the keyboard.
 */
#include "SimFixture.h"
#include "device/Readback.h"
#include "ui/about/AboutBox.h"
#include "ui/common/FixedWindow.h"
#include "ui/common/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void layout()
    {
        SimFixture f;
        AboutBox about(*f.ctx, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About LMVX63"));
        QVERIFY(!about.isModal());
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(!(about.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

        // Each row gives an object name, the expected text, the top edge in twips (every label's
        // left edge is 2640), and whether the label uses Times New Roman at 9.75 points.
        const struct {
            const char *name, *text;
            int top;
            bool times;
        } labels[] = {{"Label2", "LMVX63 Utility", 600, true},
                      {"Label3", "Version 1.26", 960, true},
                      {"Label4", "Win95/98/ME/XP/2000", 1320, true},
                      {"Label6", "00", 1680, false}};
        for (const auto &l : labels) {
            auto *label = about.findChild<QLabel *>(QLatin1String(l.name));
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), QLatin1String(l.text));
            QCOMPARE(label->pos(), QPoint(twipsToPixels(2640), twipsToPixels(l.top)));
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->font().family() == u"Times New Roman", l.times);
            if (l.times)
                QCOMPARE(label->font().pointSizeF(), 9.75);
            // Each label must lie inside the box and be at least as wide as its text needs, so no
            // caption is clipped.
            QVERIFY2(about.rect().contains(label->geometry()), l.name);
            QVERIFY2(label->width() >= label->sizeHint().width(), l.name);
        }
        auto *ok = about.findChild<QPushButton *>(QStringLiteral("cmdAboutEnd"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->pos(), QPoint(twipsToPixels(3600), twipsToPixels(2280)));
        QVERIFY(about.rect().contains(ok->geometry()));

        const QRect screen = about.screen()->geometry();
        const QSize outer = outerSize(&about);
        // Centring is measured on the outer frame and allows 8 pixels of error across and 30 down.
        QVERIFY(qAbs(about.frameGeometry().x() - (screen.width() - outer.width()) / 2) <= 8);
        QVERIFY(qAbs(about.frameGeometry().y() - (screen.height() - outer.height()) / 2) <= 30);
    }

    // The firmware version as the keyboard last gave it, at every opening.
    void firmwareVersion()
    {
        SimFixture f;
        // The blanks around the version text make the trim visible: the label must later read
        // "VX63 V2.05".
        f.keyboard->setVersionText(QStringLiteral("  VX63 V2.05 "));
        f.open();
        AboutBox about(*f.ctx, nullptr);
        auto *version = about.findChild<QLabel *>(QStringLiteral("Label6"));
        auto *ok = about.findChild<QPushButton *>(QStringLiteral("cmdAboutEnd"));

        about.show();
        // Before any readback the label keeps its design text "00", even though the keyboard is
        // open.
        QCOMPARE(version->text(), QStringLiteral("00"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!about.isVisible());

        // Only after readFirmwareVersion does the next opening show the read text, and the text
        // stays the same at later openings.
        readFirmwareVersion(*f.ctx);
        QVERIFY(f.ctx->VersionKnown);
        about.show();
        QCOMPARE(version->text(), QStringLiteral("VX63 V2.05"));
        QVERIFY(about.rect().contains(version->geometry()));
        QTest::mouseClick(ok, Qt::LeftButton);
        about.show();
        QCOMPARE(version->text(), QStringLiteral("VX63 V2.05"));
        QCOMPARE(f.ctx->FirmwareVersionText, QStringLiteral("VX63 V2.05"));
    }

    // OK is the only way out; the box sends nothing to the keyboard.
    void onlyOkCloses()
    {
        SimFixture f;
        f.open();
        // The transcript length is taken before the box exists, so anything the box sends would
        // show as growth.
        const auto sent = f.keyboard->transcript().size();
        AboutBox about(*f.ctx, nullptr);
        about.show();
        // Escape must leave the box open, and Return must press the default OK.
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(about.isVisible());
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(f.keyboard->transcript().size(), sent);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
