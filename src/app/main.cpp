// vx63-utility: the desktop program.
//   vx63-utility [--simulate[=STATE_FILE]] [--simulate-as=IDENTITY] [--simulate-report-ms=N] [--trace FILE]
// AppPaths says where the key tables, default.txt and the default settings
// file are.

#include "device/AppContext.h"
#include "model/AppPaths.h"
#include "model/FileError.h"
#include "sim/SimulatedKeyboard.h"
#include "ui/common/AnsweringPrompter.h"
#include "ui/common/FocusReturn.h"
#include "ui/common/Translations.h"
#include "ui/keytest/SimulatedKeyboardWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Pictures.h"
#include "ui/main/ProgramWindows.h"
#include "model/Version.h"
#include "wiring/DriverStack.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

static const char Usage[] =
    // One line: the manual page's synopsis is made from the first line only.
    "Usage: vx63-utility [--simulate[=STATE_FILE]] [--simulate-as=IDENTITY] [--simulate-report-ms=N] [--trace FILE]\n\n"
    "The configuration utility for VX63 point-of-sale keyboards.\n\n"
    "Options:\n"
    "  --simulate[=STATE_FILE]  run on the built-in simulated keyboard, keeping its\n"
    "                           memory in STATE_FILE (a settings file) between runs\n"
    "  --simulate-as=IDENTITY   the simulated keyboard answers as one of its four USB\n"
    "                           identities (implies --simulate):\n"
    "                             keyboard        076c:0102, the full keyboard (the default)\n"
    "                             keyboard-early  1900:2000, the keyboard's early identity\n"
    "                             reader          076c:0002, the card reader alone: the\n"
    "                                             card reader settings window is the program\n"
    "                             sibling-reader  076c:0001, the sibling card reader, likewise\n"
    "  --simulate-report-ms=N   the simulated keyboard takes N milliseconds (0 to 1000)\n"
    "                           for each report, as a real one at USB speed does\n"
    "                           (implies --simulate)\n"
    "  --trace FILE             append every report sent and received to FILE\n"
    "  -h, --help               show this help and where the program's files are\n"
    "  --version                show the version of vx63-utility and of the utility\n"
    "                           whose settings files and keyboard frames it speaks\n";

static void printError(const QString &text)
{
    std::fprintf(stderr, "vx63-utility: %s\n", qPrintable(text));
}

static AppPaths appPaths() { return AppPaths::forExecutable(QCoreApplication::applicationDirPath()); }

static void printUsage(FILE *to)
{
    std::fputs(Usage, to);
    std::fprintf(to, "\n%s", qPrintable(appPaths().describe()));
}

// Help and the version need no display, so they are answered before the
// windowing system is opened.
static bool asked(int argc, char *argv[], const char *option, const char *shortOption = nullptr)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], option) == 0 || (shortOption && std::strcmp(argv[i], shortOption) == 0))
            return true;
    }
    return false;
}

// What reached standard output; status 8 as vx63ctl's when it could not be written.
static int flushedOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printError(QStringLiteral("standard output could not be written"));
        return 8;
    }
    return 0;
}

// VX63_STARTUP_CHECK=yes|no: an unattended start, to check an install. The
// read-back question gets that answer, messages go to standard error, and the
// program ends as soon as its main window is up (status 0) or its start has
// stopped (1). Nothing is written and no other command runs.
static std::optional<Answer> startupCheckAnswer(bool &malformed)
{
    const QString value = qEnvironmentVariable("VX63_STARTUP_CHECK");
    malformed = false;
    if (value.isEmpty())
        return std::nullopt;
    if (value == QLatin1String("yes"))
        return Answer::Yes;
    if (value == QLatin1String("no"))
        return Answer::No;
    malformed = true;
    return std::nullopt;
}

int main(int argc, char *argv[])
{
    if (asked(argc, argv, "--help", "-h")) {
        QCoreApplication core(argc, argv);
        printUsage(stdout);
        // Help that did not reach its reader is not help given.
        return flushedOutput();
    }
    if (asked(argc, argv, "--version")) {
        std::printf("%s\n", qPrintable(versionLine(QStringLiteral("vx63-utility"))));
        return flushedOutput();
    }
    QApplication app(argc, argv);
    // The windows speak the user's language (LANGUAGE, LANG); the command line
    // (help, errors on standard error) stays English, as vx63ctl's does.
    installTranslations(QLocale::system().uiLanguages(), appPaths().dataFolders);
    QApplication::setWindowIcon(programIcon());
    const FocusReturn focusReturn;  // a closed window hands the focus back to where the user was
    bool malformedCheck = false;
    const std::optional<Answer> check = startupCheckAnswer(malformedCheck);
    if (malformedCheck) {
        printError(QStringLiteral("VX63_STARTUP_CHECK must be \"yes\" or \"no\""));
        return 2;
    }

    QStringList args = QCoreApplication::arguments();
    DriverOptions options;
    QString error;
    if (!takeDriverOptions(args, options, error)) {
        printError(error);
        printUsage(stderr);
        return 2;
    }
    if (options.simulations.size() > 1) {
        printError(QStringLiteral("the desktop program runs on one simulated keyboard; give --simulate once"));
        printUsage(stderr);
        return 2;
    }
    if (args.size() > 1) {
        printError(QStringLiteral("unknown argument \"") + args[1] + u'"');
        printUsage(stderr);
        return 2;
    }

    const AppPaths paths = appPaths();
    std::unique_ptr<QtPrompter> prompterOwner =
        check ? std::make_unique<AnsweringPrompter>(*check) : std::make_unique<QtPrompter>();
    QtPrompter &prompter = *prompterOwner;
    // The program on one driver stack. A start that finds no keyboard may
    // offer the simulated one; taken, everything is made again on it.
    std::unique_ptr<DriverStack> drivers;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<ProgramWindows> windows;
    MainWindow::StartResult started = MainWindow::StartResult::Stopped;
    for (;;) {
        try {
            drivers = std::make_unique<DriverStack>(options, paths);
        } catch (const FileError &e) {
            printError(e.message());
            prompter.message(QCoreApplication::translate("main", "The program cannot start.") + u'\r' + e.message(),
                             ApplicationTitle, MessageIcon::Error);
            return 1;
        }

        // A trace or simulated memory that cannot be written is told once, after
        // the device call that found it has returned.
        drivers->setOnWriteProblem([&prompter](const QString &problem) {
            QString text = problem;
            text[0] = text[0].toUpper();
            QMetaObject::invokeMethod(
                qApp, [&prompter, text] { prompter.message(text, ApplicationTitle, MessageIcon::Error); },
                Qt::QueuedConnection);
        });

        ctx = std::make_unique<AppContext>(drivers->driver(), prompter, paths);
        windows = std::make_unique<ProgramWindows>(*ctx);
        MainWindow &form = windows->mainWindow();
        // The close steps end the program, taking every other window with it.
        QObject::connect(&form, &MainWindow::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        // Not offered to an unattended check, whose one answer is for the read-back question.
        form.setSimulatedOffer(!options.simulate && !check);
        started = form.start();
        if (started != MainWindow::StartResult::TrySimulated)
            break;
        windows.reset();
        ctx.reset();
        drivers.reset();
        options.simulate = true;  // without a state file: a trial keeps nothing
    }
    MainWindow &form = windows->mainWindow();

    switch (started) {
    case MainWindow::StartResult::Stopped:
    case MainWindow::StartResult::TrySimulated:
        return 1;
    case MainWindow::StartResult::ReaderOnly:
        break;  // the card reader window is the program now
    case MainWindow::StartResult::MainWindow:
        prompter.setParentWindow(&form);
        if (!check)
            form.rememberPlace();  // an unattended check writes nothing
        form.show();
        break;
    }
    if (check) {
        if (form.isVisible())
            std::printf("vx63-utility: the main window is up; key 1 shows \"%s\"\n",
                        qPrintable(form.keyCaption(1).replace(u'\r', u' ')));
        else
            std::printf("vx63-utility: the card reader window is up\n");
        return 0;
    }

    // On the simulated keyboard, its keys and key lock beside the main window,
    // for the key test. It does not keep the program going on its own.
    std::unique_ptr<SimulatedKeyboardWindow> simulated;
    if (SimulatedKeyboard *keyboard = drivers->simulated()) {
        simulated = std::make_unique<SimulatedKeyboardWindow>(*keyboard);
        simulated->setAttribute(Qt::WA_QuitOnClose, false);
        // Beside the window that is the program: the card reader's, for a reader alone.
        QWidget *program = started == MainWindow::StartResult::ReaderOnly
            ? static_cast<QWidget *>(windows->settings().openMsr())
            : &form;
        if (program)
            simulated->openBeside(program);
        else
            simulated->show();
    }
    return app.exec();
}
