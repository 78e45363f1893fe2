// Which keyboards are attached, which one a command talks to, and opening it.
#include "ctl/Run.h"

#include "device/Link.h"
#include "hid/HidapiDriver.h"
#include "model/FileError.h"
#include "device/Readback.h"
#include "sim/SimulatedKeyboard.h"
#include "wiring/CommandWatch.h"
#include "wiring/DriverStack.h"

#include <QDir>

QString CtlDevice::name() const
{
    QStringList where;
    if (!path.isEmpty())
        where << QDir::toNativeSeparators(path);
    if (!serial.isEmpty())
        where << QStringLiteral("serial ") + serial;
    return where.isEmpty() ? QString::number(index)
                           : QStringLiteral("%1 (%2)").arg(index).arg(where.join(QStringLiteral(", ")));
}

// Talks to `device` (null: the only keyboard there may be, found as the
// utility finds it).
int Run::start(const CtlDevice *device)
{
    DriverOptions chosen = options;
    if (device)
        m_device = *device;
    if (device && device->simulation >= 0)
        chosen.stateFile = options.simulations.value(device->simulation);
    else if (device)
        chosen.devicePath = device->path;
    m_stack.reset();
    m_writeProblemsTold = false;  // each keyboard's own, under --each
    if (const int r = loadTables())
        return r;
    try {
        m_stack = std::make_unique<DriverStack>(chosen, m_paths, &m_tables);
    } catch (const FileError &e) {
        return fileProblem(e);
    }
    // Write problems are told at the end of the command, as its outcome. A
    // trace that cannot be written stops the run before the keyboard is touched.
    m_stack->setOnWriteProblem([](const QString &) {});
    if (const int r = writeProblems())
        return r;
    if (prepare && m_stack->simulated())
        prepare(*m_stack->simulated());
    newSession();
    return CtlOk;
}

void Run::newSession()
{
    m_ctx.reset();
    m_watch = std::make_unique<CommandWatch>();
    m_prompter.messages.clear();
    m_ctx = std::make_unique<AppContext>(m_stack->driver(), m_prompter, m_paths);
    m_ctx->tables = m_tables;
    m_ctx->link.setOnCommand([watch = m_watch.get(), counter = commandCounter](const CommandResult &r) {
        watch->record(r);
        if (counter)
            ++*counter;
    });
}

int Run::open(bool keysNeeded)
{
    if (!startLink(*m_ctx)) {
        const QString problem = m_ctx->link.driver().openProblem();
        if (!problem.isEmpty())
            return fail(CtlNoAccess, asClause(problem));
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard found. Connect it by USB and try again "
                                                  "(\"vx63ctl list\" shows what is attached)."));
    }
    if (keysNeeded && (m_ctx->link.MsrOnlyFlag || m_ctx->link.SiblingReaderFlag)) {
        m_ctx->link.close();
        return fail(CtlCardReader, QStringLiteral("the device attached is a VX63 card reader, which has no keys to "
                                                  "read or program. Set its reader options in vx63-utility."));
    }
    return CtlOk;
}

// The simulated keyboard of --simulate number `simulation`, as list shows it.
static CtlDevice simulatedDevice(int index, const QString &stateFile, int simulation, const KeyboardIdentity &id,
                                 bool opens, const QString &problem)
{
    CtlDevice d;
    d.index = index;
    d.path = stateFile.isEmpty() ? QStringLiteral("(simulated)") : stateFile;
    d.serial = QStringLiteral("SIM%1").arg(simulation + 1);
    d.accessible = opens;
    d.simulation = simulation;
    d.identity.problem = problem;
    d.identity.vendorId = id.vendorId;
    d.identity.productId = id.productId;
    d.identity.kind = QString::fromLatin1(id.kind);
    d.identity.path = QDir::toNativeSeparators(d.path);
    d.identity.serialNumber = d.serial;
    d.identity.accessible = opens;
    return d;
}

int Run::attached(std::vector<CtlDevice> &devices, bool probeSimulations)
{
    devices.clear();
    if (!options.simulate) {
        for (const AttachedKeyboard &k : HidapiDriver::listAttachedKeyboards()) {
            CtlDevice d;
            d.index = int(devices.size()) + 1;
            d.path = k.path;
            d.serial = k.serialNumber;
            d.accessible = k.accessible;
            d.identity = k;
            devices.push_back(d);
        }
        return CtlOk;
    }
    // Each simulated keyboard is asked which identity it answers as, on a
    // stack of its own (no trace: nothing is sent).
    const QStringList files = options.simulations.isEmpty() ? QStringList{options.stateFile} : options.simulations;
    if (!probeSimulations) {
        // One entry per --simulate; its own run finds out whether it opens.
        const KeyboardIdentity &id = options.simulateAs ? *options.simulateAs : KeyboardIdentities[1];
        for (qsizetype i = 0; i < files.size(); ++i)
            devices.push_back(simulatedDevice(int(devices.size()) + 1, files[i], int(i), id, true, {}));
        return CtlOk;
    }
    if (const int r = loadTables())
        return r;
    for (qsizetype i = 0; i < files.size(); ++i) {
        DriverOptions probe = options;
        probe.stateFile = files[i];
        probe.traceFile.clear();
        std::unique_ptr<DriverStack> stack;
        try {
            stack = std::make_unique<DriverStack>(probe, m_paths, &m_tables);
        } catch (const FileError &e) {
            return fileProblem(e);
        }
        SimulatedKeyboard &kb = *stack->simulated();
        if (prepare)
            prepare(kb);
        for (const KeyboardIdentity &id : KeyboardIdentities) {
            // One that another program has is listed, as a real one is, and says so.
            if (!kb.answersAs(id.vendorId, id.productId))
                continue;
            const bool opens = kb.open(id.vendorId, id.productId) == 1;
            if (!opens && kb.openProblem().isEmpty())
                continue;
            if (opens)
                kb.close();
            devices.push_back(simulatedDevice(int(devices.size()) + 1, files[i], int(i), id, opens, kb.openProblem()));
        }
    }
    return CtlOk;
}

int Run::choose(const std::vector<CtlDevice> &devices, CtlDevice &chosen)
{
    QStringList names;
    for (const CtlDevice &d : devices)
        names << d.name();
    const QString attachedText = names.isEmpty() ? QStringLiteral("none is attached")
                                                 : QStringLiteral("attached: ") + names.join(QStringLiteral("; "));
    if (!deviceWanted.isEmpty()) {
        // A path or a serial number, else a number in the list. Serial
        // numbers are often all digits: one that is also another keyboard's
        // number is not guessed at.
        const CtlDevice *named = nullptr, *numbered = nullptr;
        bool isNumber = false;
        const int index = deviceWanted.toInt(&isNumber);
        for (const CtlDevice &d : devices) {
            // A state file's path as given, or as list shows it (backslashes on Windows).
            const bool pathNamed = d.path == deviceWanted ||
                                   QDir::toNativeSeparators(d.path) == QDir::toNativeSeparators(deviceWanted);
            if (!named && (pathNamed || (!d.serial.isEmpty() && d.serial == deviceWanted)))
                named = &d;
            if (!numbered && isNumber && d.index == index)
                numbered = &d;
        }
        if (named && numbered && named != numbered)
            return usage(QStringLiteral("\"") + deviceWanted + QStringLiteral("\" names keyboard ") +
                         QString::number(named->index) + QStringLiteral(" and is the number of keyboard ") +
                         QString::number(numbered->index) +
                         QStringLiteral("; choose it by another of the names \"vx63ctl list\" shows"));
        if (named || numbered) {
            chosen = named ? *named : *numbered;
            return CtlOk;
        }
        return fail(CtlNoKeyboard, QStringLiteral("no attached keyboard is \"%1\" (%2). \"vx63ctl list\" shows them.")
                                       .arg(deviceWanted, attachedText));
    }
    if (devices.size() == 1) {
        chosen = devices.front();
        return CtlOk;
    }
    return fail(CtlUsage, QStringLiteral("%1 keyboards are attached; choose one with --device and its number, path or "
                                         "serial number (%2).")
                              .arg(devices.size())
                              .arg(attachedText));
}

int Run::startChosen(bool *chosenOut)
{
    std::vector<CtlDevice> devices;
    if (const int r = attached(devices))
        return r;
    // None attached: the link says so as it finds none (or none it may open).
    if (devices.empty() && deviceWanted.isEmpty())
        return start(nullptr);
    CtlDevice chosen;
    if (const int r = choose(devices, chosen))
        return r;
    m_device = chosen;
    if (chosenOut)
        *chosenOut = true;
    // The only real keyboard is found as the utility finds it.
    return start(devices.size() == 1 && chosen.simulation < 0 ? nullptr : &chosen);
}

QString exitMeaning(int status)
{
    switch (status) {
    case CtlNotAcknowledged:
        return QStringLiteral("refused or unanswered commands");
    case CtlNoKeyboard:
        return QStringLiteral("not found");
    case CtlNoAccess:
        return QStringLiteral("may not be opened");
    case CtlDisconnected:
        return QStringLiteral("disconnected");
    case CtlCardReader:
        return QStringLiteral("a card reader, no keys");
    case CtlDiffers:
        return QStringLiteral("differs from the file");
    case CtlCannotWrite:
        return QStringLiteral("a file could not be written");
    default:
        return QStringLiteral("see the message above");
    }
}
