// vx63-utility: the desktop program.
//   vx63-utility [--simulate[=STATE_FILE]] [--trace FILE]
// The key tables, default.txt and the default settings file live in the
// program's own folder.

#include "device/AppContext.h"
#include "model/FileError.h"
#include "sim/SimulatedKeyboard.h"
#include "ui/common/QtPrompter.h"
#include "ui/editors/KeyLockEditor.h"
#include "ui/editors/SingleKeyEditor.h"
#include "ui/editors/StringKeyEditor.h"
#include "ui/keytest/KeyTest.h"
#include "ui/keytest/SimulatedKeyboardWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowLinks.h"
#include "ui/main/Pictures.h"
#include "ui/settings/SettingsWindows.h"
#include "wiring/DriverStack.h"

#include <QApplication>

#include <cstdio>
#include <memory>

static const char Usage[] = "usage: vx63-utility [--simulate[=STATE_FILE]] [--trace FILE]\n"
                            "  --simulate[=STATE_FILE]  run on the built-in simulated keyboard, keeping its\n"
                            "                           memory in STATE_FILE (a settings file) between runs\n"
                            "  --trace FILE             append every report sent and received to FILE\n";

static void printError(const QString &text)
{
    std::fprintf(stderr, "vx63-utility: %s\n", qPrintable(text));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());

    QStringList args = QCoreApplication::arguments();
    DriverOptions options;
    QString error;
    if (!takeDriverOptions(args, options, error)) {
        printError(error);
        std::fputs(Usage, stderr);
        return 2;
    }
    if (args.size() > 1) {
        if (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        printError(QStringLiteral("unknown argument \"%1\"").arg(args[1]));
        std::fputs(Usage, stderr);
        return 2;
    }

    const QString appDir = QCoreApplication::applicationDirPath();
    QtPrompter prompter;
    std::unique_ptr<DriverStack> drivers;
    try {
        drivers = std::make_unique<DriverStack>(options, appDir);
    } catch (const FileError &e) {
        printError(e.message());
        prompter.message(QStringLiteral("The program cannot start.\r") + e.message(), ApplicationTitle,
                         MessageIcon::Error);
        return 1;
    }

    AppContext ctx(drivers->driver(), prompter, appDir);
    SettingsWindows settings(ctx);  // outlives the main window, which closes them
    MainWindow form(ctx);
    SingleKeyEditor singleEditor(ctx, form, &form);
    StringKeyEditor stringEditor(ctx, form, &form);
    KeyLockEditor lockEditor(ctx, form, &form);
    MainWindowLinks links;
    links.singleKeyEditor = [&](int key) { singleEditor.openFor(key); };
    links.stringKeyEditor = [&](int key) { stringEditor.openFor(key); };
    links.keyLockEditor = [&](int position) { lockEditor.openFor(position); };
    links.keyTest = [&] { runKeyTest(ctx, &form, [&] { form.drawKeyCaptions(); }); };
    settings.connectTo(links, &form);
    form.connectWindows(links);
    // The close steps end the program, taking every other window with it.
    QObject::connect(&form, &MainWindow::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    switch (form.start()) {
    case MainWindow::StartResult::Stopped:
        return 1;
    case MainWindow::StartResult::ReaderOnly:
        break;  // the card reader window is the program now
    case MainWindow::StartResult::MainWindow:
        prompter.setParentWindow(&form);
        form.show();
        break;
    }

    // On the simulated keyboard, its keys and key lock beside the main window,
    // for the key test. It does not keep the program going on its own.
    std::unique_ptr<SimulatedKeyboardWindow> simulated;
    if (SimulatedKeyboard *keyboard = drivers->simulated()) {
        simulated = std::make_unique<SimulatedKeyboardWindow>(*keyboard);
        simulated->setAttribute(Qt::WA_QuitOnClose, false);
        simulated->move(form.geometry().right() + 16, form.geometry().top());
        simulated->show();
    }
    return app.exec();
}
