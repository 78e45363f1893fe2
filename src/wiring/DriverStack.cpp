#include "wiring/DriverStack.h"

#include "device/TracingDriver.h"
#include "hid/DeviceLock.h"
#include "hid/HidapiDriver.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "sim/SimulatedKeyboard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <memory>

static const KeyboardIdentity *identityNamed(const QString &name)
{
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        if (name == QLatin1String(id.name))
            return &id;
    }
    return nullptr;
}

static QString identityNames()
{
    QStringList names;
    for (const KeyboardIdentity &id : KeyboardIdentities)
        names << QLatin1String(id.name);
    return names.join(QStringLiteral(", "));
}

bool takeDriverOptions(QStringList &args, DriverOptions &options, QString &error)
{
    error.clear();
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i == 0) {
            rest << a;  // the program name
        } else if (a == QLatin1String("--")) {
            // Everything after "--" is the caller's, even when it looks like these options.
            rest << args.mid(i);
            break;
        } else if (a == QLatin1String("--simulate")) {
            if (options.simulations.isEmpty())
                options.stateFile.clear();
            options.simulate = true;
            options.simulations << QString();
        } else if (a.startsWith(QLatin1String("--simulate="))) {
            const QString file = a.mid(int(qstrlen("--simulate=")));
            if (file.isEmpty()) {
                error = QStringLiteral("--simulate= needs a state file name after the \"=\"");
                return false;
            }
            if (options.simulations.isEmpty())
                options.stateFile = file;
            options.simulate = true;
            options.simulations << file;
        } else if (a == QLatin1String("--simulate-as") || a.startsWith(QLatin1String("--simulate-as="))) {
            QString name;
            if (a.contains(u'='))
                name = a.mid(int(qstrlen("--simulate-as=")));
            else if (i + 1 < args.size())
                name = args[++i];
            options.simulateAs = identityNamed(name);
            if (!options.simulateAs) {
                error = QStringLiteral("--simulate-as needs one of %1").arg(identityNames());
                return false;
            }
            options.simulate = true;
        } else if (a == QLatin1String("--simulate-report-ms") || a.startsWith(QLatin1String("--simulate-report-ms="))) {
            QString value;
            if (a.contains(u'='))
                value = a.mid(int(qstrlen("--simulate-report-ms=")));
            else if (i + 1 < args.size())
                value = args[++i];
            bool ok = false;
            const int ms = value.toInt(&ok);
            if (!ok || ms < 0 || ms > MostSimulatedReportMs) {
                error = QStringLiteral("--simulate-report-ms needs a whole number of milliseconds from 0 to %1")
                            .arg(MostSimulatedReportMs);
                return false;
            }
            options.simulateReportMs = ms;
            options.simulate = true;
        } else if (a == QLatin1String("--trace")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = QStringLiteral("--trace needs a file name");
                return false;
            }
            options.traceFile = args[++i];
        } else if (a.startsWith(QLatin1String("--trace="))) {
            const QString file = a.mid(int(qstrlen("--trace=")));
            if (file.isEmpty()) {
                error = QStringLiteral("--trace= needs a file name after the \"=\"");
                return false;
            }
            options.traceFile = file;
        } else {
            rest << a;
        }
    }
    args = rest;
    return true;
}

// A new state file is written on the keyboard's first change; a folder that is
// not there would lose every change without a word, so it is refused up front.
static void checkStateFileCanBeMade(const QString &path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString name = QDir::toNativeSeparators(folder.filePath());
    if (!folder.isDir())
        throw FileError(path, 0, QStringLiteral("cannot be made: the folder ") + name + QStringLiteral(" does not exist"));
    if (!folder.isWritable())
        throw FileError(path, 0, QStringLiteral("cannot be made: the folder ") + name + QStringLiteral(" is not writable"));
}

// The one-program lock of a simulated keyboard is named after its state file,
// whatever name reaches it (relative, through a link). A hash keeps the lock
// file's name short for a long path.
static QByteArray stateFileLockName(const QString &stateFile)
{
    QFileInfo info(stateFile);
    // A link to a file not made yet leads to where it will be.
    for (int depth = 0; info.isSymLink() && depth < 40; ++depth)
        info.setFile(info.symLinkTarget());
    QString path = info.canonicalFilePath();
    if (path.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        path = (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    }
    return "simulated-" +
           QCryptographicHash::hash(QFile::encodeName(DeviceLock::comparablePath(path)), QCryptographicHash::Sha256)
               .toHex()
               .left(24);
}

static QString traceProblem(const QString &fileError)
{
    return QStringLiteral("the trace file ") + fileError + QStringLiteral("; the trace stops there.");
}

static QString memoryProblem(const QString &fileError)
{
    return QStringLiteral("the simulated keyboard's state file ") + fileError +
           QStringLiteral("; the file is left as it was, and what the keyboard was sent since is lost when the "
                          "program ends.");
}

DriverStack::DriverStack(const DriverOptions &options, const AppPaths &paths, const KeyTables *tables)
{
    if (options.simulate) {
        if (tables)
            m_tables = *tables;
        else
            loadKeyTables(paths, m_tables);
        auto sim = std::make_unique<SimulatedKeyboard>(m_tables);
        // Polling waits as the real driver's short read time-out does.
        sim->setEmptyReadWait(20);
        if (!options.stateFile.isEmpty() && !fileIsAbsent(options.stateFile)) {
            // A bad file, or one that cannot be read, stops here and stays as it is.
            sim->loadMemoryFile(options.stateFile);
        } else {
            if (!options.stateFile.isEmpty())
                checkStateFileCanBeMade(options.stateFile);
            // A keyboard fresh from the box: the default keys and the reader's own defaults.
            Configuration fresh;
            loadDefaultConfiguration(paths, fresh);
            fresh.DeviceImage = SimulatedKeyboard::defaultImage();
            sim->loadConfiguration(fresh);
        }
        sim->setMemoryFile(options.stateFile);
        sim->setReportTime(options.simulateReportMs);
        // A simulated keyboard is one keyboard for as long as its state file
        // lasts: two programs on it would each keep their own memory and the
        // last to save would win. One without a state file is its program's own.
        if (!options.stateFile.isEmpty()) {
            auto lock = std::make_shared<DeviceLock>();
            const QByteArray name = stateFileLockName(options.stateFile);
            sim->setOpenLock(
                [lock, name](QString &holder, QString &problem) {
                    QString why;
                    switch (lock->acquire(name, &why)) {
                    case DeviceLock::Outcome::Taken:
                        return true;
                    case DeviceLock::Outcome::Held:
                        holder = why;
                        return false;
                    case DeviceLock::Outcome::Unusable:
                        break;
                    }
                    problem = why;
                    return false;
                },
                             [lock] { lock->release(); });
        }
        if (options.simulateAs)
            sim->setIdentity(options.simulateAs->vendorId, options.simulateAs->productId);
        m_sim = sim.get();
        m_base = std::move(sim);
    } else {
        auto hid = std::make_unique<HidapiDriver>();
        hid->setDevicePath(options.devicePath.toLocal8Bit());
        m_base = std::move(hid);
    }
    if (!options.traceFile.isEmpty())
        m_trace = std::make_unique<TracingDriver>(*m_base, options.traceFile);
}

DriverStack::~DriverStack()
{
    // The trace refers to the driver below it.
    m_trace.reset();
    m_base.reset();
}

UsbDriver &DriverStack::driver()
{
    if (m_trace)
        return *m_trace;
    return *m_base;
}

SimulatedKeyboard *DriverStack::simulated() const { return m_sim; }

QStringList DriverStack::writeProblems() const
{
    QStringList problems;
    if (m_trace && !m_trace->problem().isEmpty())
        problems << traceProblem(m_trace->problem());
    if (m_sim && !m_sim->memorySaveProblem().isEmpty())
        problems << memoryProblem(m_sim->memorySaveProblem());
    return problems;
}

void DriverStack::setOnWriteProblem(std::function<void(const QString &)> onProblem)
{
    if (m_trace) {
        m_trace->setOnProblem([onProblem](const QString &e) { onProblem(traceProblem(e)); });
        if (!m_trace->problem().isEmpty())
            onProblem(traceProblem(m_trace->problem()));
    }
    if (m_sim)
        m_sim->setOnSaveFailure([onProblem](const QString &e) { onProblem(memoryProblem(e)); });
}
