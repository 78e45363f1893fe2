// Key legends on the main window, driven by the controls' names: the
// "Legend..." editor, "Show legends", copy and paste, the settings files'
// companion, the close question and the legend sheet dialog.

#include "ScriptedFiles.h"
#include "SimFixture.h"
#include "model/ConfigurationFiles.h"
#include "ui/common/FittedText.h"
#include "ui/main/Controls.h"
#include "ui/main/FileChooser.h"
#include "ui/main/LegendSheetDialog.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

struct Harness {
    SimFixture f;
    ScriptedFiles *files = nullptr;
    std::unique_ptr<MainWindow> form;

    Harness()
    {
        form = std::make_unique<MainWindow>(*f.ctx);
        auto chooser = std::make_unique<ScriptedFiles>();
        files = chooser.get();
        form->setFileChooser(std::move(chooser));
        f.prompter.answerNext(Answer::No);  // no read-back: the default keys
        form->start();
        f.prompter.messages.clear();
        f.keyboard->clearTranscript();
    }

    AppContext &ctx() { return *f.ctx; }
    QPushButton *key(int k) { return form->findChild<QPushButton *>(QStringLiteral("Command2(%1)").arg(k)); }
    QPushButton *lock(int p) { return form->findChild<QPushButton *>(QStringLiteral("Cmd3(%1)").arg(p)); }
    QAction *action(const char *name) { return form->findChild<QAction *>(QLatin1String(name)); }
    template <class T> T *child(QWidget *parent, const QString &name)
    {
        T *w = parent->findChild<T *>(name);
        if (!w)
            qFatal("no %s", qPrintable(name));
        return w;
    }

    // A press on the button, as the user makes it; the popup it opens is
    // closed again, as choosing an entry does.
    void press(QPushButton *button, Qt::MouseButton mouse = Qt::RightButton)
    {
        QTest::mouseClick(button, mouse);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // "Legend..." on a key (or key-lock position), the lines typed, OK or Cancel.
    void editLegend(QPushButton *button, const char *entry, const QStringList &lines, bool ok = true)
    {
        press(button);
        action(entry)->trigger();
        auto *dialog = form->findChild<QDialog *>(QStringLiteral("LegendDialog"));
        QVERIFY(dialog && dialog->isVisible());
        for (int i = 1; i <= 3; ++i) {
            auto *line = child<QLineEdit>(dialog, QStringLiteral("LegendLine(%1)").arg(i));
            line->clear();
            QTest::keyClicks(line, lines.value(i - 1));
        }
        QTest::mouseClick(child<QPushButton>(dialog, ok ? QStringLiteral("LegendOk") : QStringLiteral("LegendCancel")),
                          Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        delete dialog;  // deleted on close all the same; not left for the next findChild
    }
};

}  // namespace

class TestMainWindowLegends : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        // The sheet's sizes are remembered in QSettings: a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }

    void legendEditorAndShowLegends()
    {
        Harness h;
        // The entry follows copy and paste in the key's right-button menu.
        QStringList cp;
        for (QAction *a : h.form->findChild<QMenu *>(QStringLiteral("cp"))->actions())
            cp << a->objectName() + u'=' + QString(a->text()).remove(u'&');  // Alt keys underlined
        QCOMPARE(cp, (QStringList{"CopySetting=CopySetting", "PasteSetting=PasteSetting", "KeyLegend=Legend..."}));
        const QString caption7 = h.key(7)->text();

        h.editLegend(h.key(7), "KeyLegend", {"Coffee", "S", ""});
        h.editLegend(h.key(8), "KeyLegend", {"Tea"}, false);  // cancelled
        h.editLegend(h.lock(2), "KeyLockLegend", {"Clerk"});
        h.editLegend(h.key(9), "KeyLegend", {"ABCDEFGHIJKLMNOPQRST"});  // longer than a line takes

        QCOMPARE(h.ctx().legends.keys[7], QStringLiteral("Coffee\nS"));
        QCOMPARE(h.ctx().legends.keys[8], QString());
        QCOMPARE(h.ctx().legends.keys[9], QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(h.ctx().legends.locks[2], QStringLiteral("Clerk"));
        QCOMPARE(h.key(7)->text(), caption7);  // shown only when asked for

        QAction *show = h.action("ShowLegends");
        QVERIFY(show->isCheckable());
        show->trigger();
        QCOMPARE(h.key(7)->text(), QStringLiteral("Coffee\nS"));
        QCOMPARE(h.key(7)->toolTip(), QStringLiteral("7\n") + caption7);  // what it sends, at hand
        QCOMPARE(h.lock(2)->text(), QStringLiteral("Clerk"));
        QCOMPARE(h.key(8)->text(), h.form->keyCaption(8));  // no legend: its caption
        QCOMPARE(h.key(8)->toolTip(), QStringLiteral("8"));
        // A key redefined meanwhile keeps showing its legend, with the new caption in the tooltip.
        h.form->setKeyCaption(7, QStringLiteral("F9"));
        QCOMPARE(h.key(7)->text(), QStringLiteral("Coffee\nS"));
        QCOMPARE(h.key(7)->toolTip(), QStringLiteral("7\nF9"));

        show->trigger();
        QCOMPARE(h.key(7)->text(), QStringLiteral("F9"));
        QCOMPARE(h.key(7)->toolTip(), QStringLiteral("7"));
        QCOMPARE(h.lock(2)->text(), h.form->keyLockCaption(2));
        QVERIFY(h.f.keyboard->transcript().empty());  // legends never go to the keyboard
    }

    // A legend line of 16 characters fits its button whole: a word no size
    // fits is broken onto lines, a line with blanks wraps at them.
    void longLegendLinesFitTheirButtons()
    {
        Harness h;
        h.ctx().legends.keys[3] = QStringLiteral("CoffeeSmallCup16");
        h.ctx().legends.keys[4] = QStringLiteral("WWWWWWWWWWWWWWWW\nTOTAL");
        h.ctx().legends.keys[5] = QStringLiteral("Coffee Small Cup");
        h.ctx().legends.keys[6] = QStringLiteral("Fish & Chips");
        h.ctx().legends.locks[1] = QStringLiteral("ABCDEFGHIJKLMNOP");
        h.action("ShowLegends")->trigger();
        auto fits = [](QPushButton *b) {
            auto *k = qobject_cast<KeyButton *>(b);
            return textFits(k->captionFont(), k->captionArea(), KeyButton::CaptionFlags, k->text());
        };
        for (int k : {3, 4, 5, 6}) {
            QVERIFY2(fits(h.key(k)), qPrintable(h.key(k)->text()));
            // Every character there, on as many lines as it takes.
            QCOMPARE(h.key(k)->text().remove(u'\n').replace(QStringLiteral("&&"), QStringLiteral("&")),
                     QString(h.ctx().legends.keys[k]).remove(u'\n'));
        }
        QVERIFY(fits(h.lock(1)));
        QCOMPARE(h.key(5)->text(), QStringLiteral("Coffee Small Cup"));  // its blanks are enough
        QCOMPARE(h.key(6)->text(), QStringLiteral("Fish && Chips"));
        QVERIFY(h.key(3)->text().contains(u'\n'));
    }

    void pasteCarriesTheLegend()
    {
        Harness h;
        h.ctx().legends.keys[3] = QStringLiteral("TOTAL");
        h.ctx().legends.keys[12] = QStringLiteral("OLD");
        h.action("ShowLegends")->trigger();

        h.press(h.key(3));
        h.action("CopySetting")->trigger();
        h.press(h.key(9));
        h.action("PasteSetting")->trigger();
        QCOMPARE(h.ctx().legends.keys[9], QStringLiteral("TOTAL"));
        QCOMPARE(h.key(9)->text(), QStringLiteral("TOTAL"));
        QCOMPARE(h.ctx().legends.keys[3], QStringLiteral("TOTAL"));

        // A key without a legend pastes as one without.
        h.press(h.key(4));
        h.action("CopySetting")->trigger();
        h.press(h.key(12));
        h.action("PasteSetting")->trigger();
        QCOMPARE(h.ctx().legends.keys[12], QString());
        QCOMPARE(h.key(12)->text(), h.key(4)->text());
    }

    void savedAndLoadedWithTheSettingsFile()
    {
        Harness h;
        Legends &legends = h.ctx().legends;
        legends.keys[1] = QStringLiteral("Käse\n2 × 3\nÆØÅ");
        legends.locks[4] = QStringLiteral("Service");
        const Legends saved = legends;
        const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("shop"));

        h.files->answers = {path};
        h.action("writef")->trigger();
        QVERIFY(h.f.prompter.messages.empty());
        QVERIFY(QFile::exists(path + QStringLiteral(".legends.json")));
        QCOMPARE(readSettingsFile(path), h.ctx().config);  // the settings file is as before

        legends = Legends{};
        h.files->answers = {path};
        h.action("ReadF")->trigger();
        QVERIFY(h.f.prompter.messages.empty());
        QCOMPARE(legends, saved);

        // A settings file without a companion clears them.
        const QString plain = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("plain"));
        writeSettingsFile(plain, h.ctx().config);
        h.files->answers = {plain};
        h.action("ReadF")->trigger();
        QVERIFY(legends.isEmpty());

        // A malformed companion: told which file and why; nothing taken.
        legends = saved;
        Configuration other = h.ctx().config;
        other.DeviceImage[9] = 99;
        const QString broken = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("broken"));
        writeSettingsFile(broken, other);
        QFile json(broken + QStringLiteral(".legends.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(R"({"format": "vx63-legends", "version": 1, "keys": {"50": ["X"]}})");
        json.close();
        const Configuration before = h.ctx().config;
        h.files->answers = {broken};
        h.action("ReadF")->trigger();
        QCOMPARE(h.f.prompter.messages.size(), size_t(1));
        const auto &m = h.f.prompter.messages[0];
        QCOMPARE(m.icon, MessageIcon::Error);
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(broken + QStringLiteral(".legends.json"))) && m.text.contains(QStringLiteral("\"50\"")),
                 qPrintable(m.text));
        QCOMPARE(h.ctx().config, before);
        QCOMPARE(legends, saved);
    }

    // The settings file is written but its companion cannot be: the message
    // says so, and the close still asks for the legends.
    void legendsNotSavedAfterTheSettings()
    {
        Harness h;
        h.editLegend(h.key(5), "KeyLegend", {"VOID"});
        const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("blocked"));
        QVERIFY(QDir().mkpath(path + QStringLiteral(".legends.json")));  // a folder where the file goes

        h.files->answers = {path};
        h.action("writef")->trigger();
        QCOMPARE(h.f.prompter.messages.size(), size_t(1));
        const auto &m = h.f.prompter.messages[0];
        QCOMPARE(m.icon, MessageIcon::Error);
        QVERIFY2(m.text.startsWith(QStringLiteral("The settings were saved, but their legends could not be.\r")) &&
                     m.text.contains(QDir::toNativeSeparators(path + QStringLiteral(".legends.json"))),
                 qPrintable(m.text));
        QCOMPARE(readSettingsFile(path), h.ctx().config);
        QVERIFY(!h.ctx().ConfigModified);

        h.f.prompter.messages.clear();
        h.f.prompter.answerNext(Answer::No);
        h.form->close();
        QCOMPARE(h.f.prompter.texts(), QStringList{"Want to save setting to file?"});
    }

    // A control character pasted into a line is dropped: the companion file
    // would not be read back with it.
    void pastedControlCharactersDropped()
    {
        Harness h;
        h.press(h.key(6));
        h.action("KeyLegend")->trigger();
        auto *dialog = h.form->findChild<QDialog *>(QStringLiteral("LegendDialog"));
        QVERIFY(dialog);
        h.child<QLineEdit>(dialog, QStringLiteral("LegendLine(1)"))->setText(QStringLiteral("NO\tSALE\x1b"));
        QTest::mouseClick(h.child<QPushButton>(dialog, QStringLiteral("LegendOk")), Qt::LeftButton);
        delete dialog;
        QCOMPARE(h.ctx().legends.keys[6], QStringLiteral("NOSALE"));

        const QString path = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("pasted"));
        h.files->answers = {path};
        h.action("writef")->trigger();
        QCOMPARE(readLegendsFile(path).keys[6], QStringLiteral("NOSALE"));
    }

    // Legends are not on the keyboard: edited and not saved, the close asks.
    void closeAsksForUnsavedLegends()
    {
        Harness h;
        QVERIFY(!h.ctx().ConfigModified);
        h.editLegend(h.key(5), "KeyLegend", {"VOID"});
        h.f.prompter.answerNext(Answer::No);
        h.form->close();
        QCOMPARE(h.f.prompter.texts(), QStringList{"Want to save setting to file?"});
    }

    void legendSheetDialog()
    {
        Harness h;
        h.ctx().legends.keys[1] = QStringLiteral("TOTAL");
        const QString pdf = QDir(h.ctx().paths.settingsFolder).filePath(QStringLiteral("sheet.pdf"));

        h.action("PrintLegendSheet")->trigger();
        auto *dialog = h.form->findChild<LegendSheetDialog *>(QStringLiteral("LegendSheetDialog"));
        QVERIFY(dialog && dialog->isVisible());
        auto *insert = h.child<QDoubleSpinBox>(dialog, QStringLiteral("InsertSize"));
        auto *pitch = h.child<QDoubleSpinBox>(dialog, QStringLiteral("KeyPitch"));
        QCOMPARE(insert->value(), 14.0);
        QCOMPARE(pitch->value(), 19.05);
        insert->setValue(12.5);
        pitch->setValue(18);
        QString offered;
        dialog->choosePdfPath = [&](const QString &suggested) {
            offered = suggested;
            return pdf;
        };
        QTest::mouseClick(h.child<QPushButton>(dialog, QStringLiteral("SavePdf")), Qt::LeftButton);

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QCOMPARE(h.f.prompter.messages.size(), size_t(1));
        QCOMPARE(h.f.prompter.messages[0].icon, MessageIcon::Information);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!offered.isEmpty());
        delete dialog;

        // The sizes are there again next time.
        h.action("PrintLegendSheet")->trigger();
        dialog = h.form->findChild<LegendSheetDialog *>(QStringLiteral("LegendSheetDialog"));
        QCOMPARE(h.child<QDoubleSpinBox>(dialog, QStringLiteral("InsertSize"))->value(), 12.5);
        QCOMPARE(h.child<QDoubleSpinBox>(dialog, QStringLiteral("KeyPitch"))->value(), 18.0);
        delete dialog;
    }
};

QTEST_MAIN(TestMainWindowLegends)
#include "tst_mainwindowlegends.moc"
