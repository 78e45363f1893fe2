// The desktop program in the user's language: which translation a list of
// preferred languages takes, the main window started in German (a menu and a
// message found by name), and the texts of the layers below the windows
// translated where the prompter shows them.

#include "SystemTexts.h"
#include "SimFixture.h"
#include "WhenBoxShows.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/Translations.h"
#include "ui/editors/EditorWindow.h"
#include "ui/editors/SingleKeyEditor.h"
#include "ui/editors/StringKeyEditor.h"
#include "ui/keytest/SimulatedKeyboardWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/settings/CardReaderWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Seen {
    QString name, title, text, yes;
};

// Notes the box and answers it with `answer`.
void answerNextBox(Seen &seen, QMessageBox::StandardButton answer)
{
    whenBoxShows([&seen, answer](QMessageBox *box) {
        seen.name = box->objectName();
        seen.title = box->windowTitle();
        seen.text = box->text();
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            seen.yes = yes->text();
        box->button(answer)->click();
    });
}

const QString CR = QStringLiteral("\r");

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { installTranslations({QStringLiteral("en")}, {}); }

    void languageChoice_data();
    void languageChoice();
    void germanMainWindow();
    void germanWrappedTextsFit();
    void editorButtonsKeepPictures_data();
    void editorButtonsKeepPictures();
    void prompterTexts_data();
    void prompterTexts();
};

void TestTranslations::languageChoice_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("catalog");  // the .qm file taken; empty for English
    QTest::addColumn<QString>("keyLock");  // the main window's "KEY LOCK" then
    QTest::addColumn<QString>("size");     // a size in millimetres as the windows then show it

    const QString english = QStringLiteral("KEY LOCK");
    const QString german = QStringLiteral("SCHLÜSSELSCHALTER");
    QTest::newRow("German") << QStringList{"de-DE"} << "vx63-utility_de.qm" << german << QStringLiteral("14,00");
    QTest::newRow("German, no country") << QStringList{"de"} << "vx63-utility_de.qm" << german << QStringLiteral("14,00");
    QTest::newRow("German in Austria") << QStringList{"de-AT"} << "vx63-utility_de.qm" << german << QStringLiteral("14,00");
    QTest::newRow("English before German") << QStringList{"en-US", "de-DE"} << "" << english << QStringLiteral("14.00");
    QTest::newRow("C locale") << QStringList{"C"} << "" << english << QStringLiteral("14.00");
    QTest::newRow("no language") << QStringList{} << "" << english << QStringLiteral("14.00");
    QTest::newRow("untranslated, then French")
        << QStringList{"pt-BR", "fr-FR"} << "vx63-utility_fr.qm" << QStringLiteral("SERRURE") << QStringLiteral("14,00");
    QTest::newRow("unknown name passed over")
        << QStringList{"xx-YY", "es-ES"} << "vx63-utility_es.qm" << QStringLiteral("CERRADURA") << QStringLiteral("14,00");
    QTest::newRow("Simplified Chinese") << QStringList{"zh-CN"} << "vx63-utility_zh_CN.qm" << QStringLiteral("钥匙锁") << QStringLiteral("14.00");
    QTest::newRow("Simplified Chinese, script named")
        << QStringList{"zh-Hans-CN"} << "vx63-utility_zh_CN.qm" << QStringLiteral("钥匙锁") << QStringLiteral("14.00");
    QTest::newRow("Traditional Chinese is not Simplified") << QStringList{"zh-TW"} << "" << english << QStringLiteral("14.00");
}

void TestTranslations::languageChoice()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, catalog);
    QFETCH(QString, keyLock);
    QFETCH(QString, size);

    // The translations lie in the second folder, as an install's do.
    QTemporaryDir empty;
    const QString loaded = installTranslations(languages, {empty.path(), dataDir()});
    QCOMPARE(QFileInfo(loaded).fileName(), catalog);
    QCOMPARE(QCoreApplication::translate("MainWindow", "KEY LOCK"), keyLock);
    // Numbers follow the texts' language, whatever the system's locale.
    QCOMPARE(QLocale().toString(14.0, 'f', 2), size);
}

void TestTranslations::germanMainWindow()
{
    QVERIFY(!installTranslations({QStringLiteral("de-DE")}, {dataDir()}).isEmpty());
    SimFixture f;
    QtPrompter prompter;
    AppContext ctx(*f.keyboard, prompter, AppPaths(f.dir.path()));
    ctx.tables = f.tables;
    MainWindow form(ctx);

    auto *file = form.findChild<QMenu *>(QStringLiteral("filef"));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("&Datei"));
    auto *readFile = form.findChild<QAction *>(QStringLiteral("ReadF"));
    QVERIFY(readFile);
    QCOMPARE(readFile->text(), QStringLiteral("Datei &lesen"));
    QCOMPARE(form.findChild<QGroupBox *>(QStringLiteral("Frame2"))->title(), QStringLiteral("SCHLÜSSELSCHALTER"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Öffnen"));

    // The window's own question, answered No: the default configuration.
    Seen question;
    answerNextBox(question, QMessageBox::No);
    QCOMPARE(form.start(), MainWindow::StartResult::MainWindow);
    QCOMPARE(question.name, QStringLiteral("PrompterMessage"));
    QCOMPARE(question.title, QStringLiteral("LMVX63USB"));
    QCOMPARE(question.text, QStringLiteral("Geräteeinstellungen von der Tastatur zurücklesen?"));
    // Qt's own button texts, where the system has Qt's translations.
    const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (QFileInfo::exists(qtGerman))
        QCOMPARE(question.yes, QStringLiteral("&Ja"));

    // A text of the model, shown by the prompter.
    Seen nothing;
    answerNextBox(nothing, QMessageBox::Ok);
    form.pasteSetting();
    QCOMPARE(nothing.name, QStringLiteral("PrompterMessage"));
    QCOMPARE(nothing.text, QStringLiteral("Keine Daten zum Einfügen!"));
    QCOMPARE(nothing.title, ApplicationTitle);
}

// Windows of a fixed width grow to the lines their wrapped texts take, which
// are more in German than in English: nothing is cut or squeezed.
// The editors' command buttons keep their pictures in every language: a
// caption too wide beside its picture ("Abbrechen", "Annuler") goes under it,
// whole.
void TestTranslations::editorButtonsKeepPictures_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"en", "de", "fr", "es", "zh-CN"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestTranslations::editorButtonsKeepPictures()
{
    QFETCH(QString, language);
    installTranslations({language}, {dataDir()});
    SimFixture f;
    QtPrompter prompter;
    AppContext ctx(*f.keyboard, prompter, AppPaths(f.dir.path()));
    ctx.tables = f.tables;
    MainWindow form(ctx);
    SingleKeyEditor single(ctx, form, &form);
    StringKeyEditor string(ctx, form, &form);
    const std::pair<QWidget *, QStringList> editors[] = {
        {&single, {"Command2", "Command3", "Command4"}},
        {&string, {"Command200", "Command3", "Command4", "Command2", "Command5"}},
    };
    for (const auto &[editor, names] : editors) {
        for (const QString &name : names) {
            auto *button = editor->findChild<QPushButton *>(name);
            QVERIFY2(button, qPrintable(name));
            const QString what = name + QStringLiteral(" \"") + button->text() + u'"';
            // Under Wine the offscreen platform's FreeType engine advances each
            // letter by whole pixels: "KORREKTUR" stays wider than the button
            // at 7.5 points (Linux measures 60 of its 61 pixels), so it goes
            // without its picture, smaller.
            const bool wholePixels = underWine() && language == u"de" && name == u"Command200";
            if (wholePixels)
                QEXPECT_FAIL("", "letters advance by whole pixels under Wine", Continue);
            QVERIFY2(!button->icon().isNull(), qPrintable(what));
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8, qPrintable(what));
            if (wholePixels)
                QEXPECT_FAIL("", "letters advance by whole pixels under Wine", Continue);
            QVERIFY2(button->font().pointSizeF() >= editor->font().pointSizeF() - MaxStackedCaptionShrinkPoints, qPrintable(what));
        }
    }
}

void TestTranslations::germanWrappedTextsFit()
{
    QVERIFY(!installTranslations({QStringLiteral("de-DE")}, {dataDir()}).isEmpty());
    auto fits = [](QLabel *label) { return label->height() >= label->heightForWidth(label->width()); };

    // The simulated card reader, after the swipe with the most notes.
    SimFixture sim;
    sim.keyboard->setIdentity(0x076C, 0x0002);
    sim.keyboard->image()[49] = 0x01 | 0x10;  // track 1 alone (the third card has none), CA Driver ID
    sim.keyboard->image()[2] = 0x04;          // MSR function
    SimulatedKeyboardWindow reader(*sim.keyboard);
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("SimSwipe(3)")), Qt::LeftButton);
    auto *notes = reader.findChild<QLabel *>(QStringLiteral("SimSwipeNotes"));
    QVERIFY(notes->text().startsWith(u"Spur 1 ist nicht auf dieser Karte.") && notes->text().contains(u"Weggelassen"));
    QVERIFY(fits(notes));
    for (int card = 1; card <= 3; ++card) {
        auto *swipe = reader.findChild<QPushButton *>(QStringLiteral("SimSwipe(%1)").arg(card));
        QVERIFY(swipe->height() >= swipe->sizeHint().height());
    }

    // The swipe preview of the card reader window.
    SimFixture f;
    f.open();
    QWidget main;
    auto *cardReader = new CardReaderWindow(*f.ctx, &main);
    cardReader->show();
    QVERIFY(QTest::qWaitForWindowExposed(cardReader));
    QTest::mouseClick(cardReader->findChild<QPushButton *>(QStringLiteral("SwipePreview")), Qt::LeftButton);
    auto *preview = cardReader->findChild<QDialog *>(QStringLiteral("SwipePreviewWindow"));
    QVERIFY(preview && preview->isVisible());
    auto *previewNotes = preview->findChild<QLabel *>(QStringLiteral("SwipeNotes"));
    QVERIFY(previewNotes->text().contains(u"Weggelassen"));
    QVERIFY(fits(previewNotes));
    auto *close = preview->findChild<QPushButton *>(QStringLiteral("SwipeClose"));
    QVERIFY(previewNotes->geometry().bottom() < close->mapTo(preview, QPoint(0, 0)).y());
    delete cardReader;
}

void TestTranslations::prompterTexts_data()
{
    QTest::addColumn<QString>("text");    // as a layer below the windows gives it
    QTest::addColumn<QString>("german");  // as the German program shows it

    QTest::newRow("whole text") << "Bad Acknowledge" << "Ungültige Quittung";
    QTest::newRow("whole text with its line break")
        << "The VX63 keyboard was disconnected.\rConnect it again and restart the program; the configuration "
           "shown is kept until you close it."
        << "Die VX63-Tastatur wurde getrennt.\rSchließen Sie sie wieder an und starten Sie das Programm neu; die "
           "angezeigte Konfiguration bleibt erhalten, bis Sie es schließen.";
    QTest::newRow("line by line")
        << "The command did not reach the VX63 keyboard.\rIt does not answer; check its cable, then try again."
        << "Der Befehl hat die VX63-Tastatur nicht erreicht.\rSie antwortet nicht; prüfen Sie das Kabel und "
           "versuchen Sie es dann erneut.";
    QTest::newRow("a number in a line")
        << "Wrong input! \rPlease enter no more than 6 digits or letters!"
        << "Falsche Eingabe! \rBitte höchstens 6 Ziffern oder Buchstaben eingeben!";
    QTest::newRow("numbers in a sentence of the model")
        << "the buzzer volume is 200 and the key-beep volume is 129, and volumes run from 0 to 128"
        << "die Summer-Lautstärke ist 200 und die Tastenton-Lautstärke 129, und Lautstärken reichen von 0 bis 128";
    QTest::newRow("codes after an empty line")
        << "Set Single Key  OK\r\r[1C=1C00]" << "Einzeltaste gesetzt  OK\r\r[1C=1C00]";
    QTest::newRow("a file's problem stays as it is")
        << "The settings could not be saved to the default settings file.\r/data/Mirel 2: could not be written "
           "(No space left on device)"
        << "Die Einstellungen konnten nicht in der Standard-Einstellungsdatei gespeichert werden.\r/data/Mirel 2: "
           "could not be written (No space left on device)";
    QTest::newRow("translated already") << "Keine Daten zum Einfügen!" << "Keine Daten zum Einfügen!";
    QTest::newRow("title") << "Warnning" << "Warnung";
    QTest::newRow("empty") << "" << "";
}

void TestTranslations::prompterTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, german);

    QVERIFY(!installTranslations({QStringLiteral("de")}, {dataDir()}).isEmpty());
    QCOMPARE(translatedPrompterText(text), german);
    // In English every character stays, the carriage returns included.
    installTranslations({QStringLiteral("en")}, {dataDir()});
    QCOMPARE(translatedPrompterText(text), text);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
