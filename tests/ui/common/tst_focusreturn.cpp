// The focus goes back to the window the user was in when a window closes,
// whatever the window system activates meanwhile (here: the simulated
// keyboard's panel, as openbox chooses it).

#include "ui/common/FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

class TestFocusReturn : public QObject {
    Q_OBJECT

private slots:
    void backToTheWindowTheUserWasIn_data();
    void backToTheWindowTheUserWasIn();
};

namespace {

// Where the window system puts the activation once a window has gone.
void windowSystemActivates(QWidget *other)
{
    QApplication::setActiveWindow(other);
}

}  // namespace

void TestFocusReturn::backToTheWindowTheUserWasIn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("modal editor") << "modal";
    QTest::newRow("message box") << "message";
    QTest::newRow("file dialog") << "file";
    QTest::newRow("modeless window, closed") << "modeless";
    QTest::newRow("message, then a second one at once") << "two messages";
}

void TestFocusReturn::backToTheWindowTheUserWasIn()
{
    QFETCH(QString, kind);
    const FocusReturn focusReturn;
    QWidget panel;
    panel.setObjectName(QStringLiteral("panel"));
    panel.show();
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.show();
    main.activateWindow();
    QTest::qWait(20);
    QCOMPARE(QApplication::activeWindow(), &main);

    // The window opens from the main window, is used, closes; the window
    // system activates the panel.
    auto closeWhenUp = [&](QWidget *window, const std::function<void()> &close) {
        QTimer::singleShot(0, window, [&, window, close] {
            QTRY_COMPARE(QApplication::activeWindow(), window);
            close();
            windowSystemActivates(&panel);
        });
    };
    if (kind == u"modal") {
        QDialog editor(&main);
        closeWhenUp(&editor, [&] { editor.reject(); });
        editor.exec();
    } else if (kind == u"message" || kind == u"two messages") {
        QMessageBox box(QMessageBox::Information, QStringLiteral("VX63"), QStringLiteral("Done"), QMessageBox::Ok, &main);
        closeWhenUp(&box, [&] { box.accept(); });
        box.exec();
        if (kind == u"two messages") {
            // Opened before the hand-back could run: the second keeps the focus.
            QMessageBox second(QMessageBox::Information, QStringLiteral("VX63"), QStringLiteral("Next"),
                               QMessageBox::Ok, &main);
            QTimer::singleShot(0, &second, [&] {
                QTRY_COMPARE(QApplication::activeWindow(), &second);
                QTest::qWait(20);
                QCOMPARE(QApplication::activeWindow(), &second);
                second.accept();
                windowSystemActivates(&panel);
            });
            second.exec();
        }
    } else if (kind == u"file") {
        QFileDialog dialog(&main);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        closeWhenUp(&dialog, [&] { dialog.reject(); });
        dialog.exec();
    } else {
        QDialog window(&main);
        window.setModal(false);
        window.show();
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        window.close();
        windowSystemActivates(&panel);
    }
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    // The panel can still be chosen by the user.
    panel.activateWindow();
    QTest::qWait(20);
    QCOMPARE(QApplication::activeWindow(), &panel);
}

QTEST_MAIN(TestFocusReturn)
#include "tst_focusreturn.moc"
