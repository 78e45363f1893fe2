// --each: one command over every attached keyboard, a result line for each;
// and how differences are told.
#include "ctl/Run.h"

#include "ctl/Progress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

int Run::differences(const std::vector<Difference> &found, const QString &leftName, const QString &rightName,
                     const QString &sameText, const QString &differText)
{
    endProgress();
    for (const Difference &d : found)
        out(differenceLine(d, leftName, rightName));
    if (found.empty()) {
        if (!sameText.isEmpty())
            done(sameText);
        return CtlOk;
    }
    return fail(CtlDiffers, differText);
}

// The keyboard's own run for one lane of --each: the same command line, its
// own driver stack, link and one-program lock, writing into `console`.
std::unique_ptr<Run> Run::lane(const CtlConsole &console, const CtlDevice &device) const
{
    auto run = std::make_unique<Run>(m_paths, console);
    run->options = options;
    run->prepare = prepare;
    run->quiet = quiet;
    run->keysOnly = keysOnly;
    run->command = command;
    run->arguments = arguments;
    run->m_tables = m_tables;
    run->m_tablesLoaded = m_tablesLoaded;
    run->m_inEach = true;
    run->m_notComparedTold = true;  // said once for all lanes
    run->m_prefix = QStringLiteral("keyboard %1: ").arg(device.index);
    return run;
}

int Run::each(const GivenFile &given, bool programFirst, bool verifyAfter)
{
    std::vector<CtlDevice> devices;
    if (const int r = attached(devices))
        return r;
    if (devices.empty())
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard found. Connect them by USB and try again "
                                                  "(\"vx63ctl list\" shows what is attached)."));
    if (const int r = loadTables())
        return r;
    const QString doneWord = programFirst ? (verifyAfter ? QStringLiteral("programmed and verified")
                                                         : QStringLiteral("programmed"))
                                          : QStringLiteral("verified");

    // Every keyboard has its own endpoints: all are worked at once, each on a
    // thread of its own, so the prescribed waits overlap. What a lane says is
    // kept and told in list order once all are done.
    struct Lane {
        CtlConsole console;
        QByteArray out;
        QString err;
        std::atomic<int> commands{0};
        std::atomic<bool> finished{false};
        int status = CtlOk;
    };
    std::vector<std::unique_ptr<Lane>> lanes;
    for (size_t i = 0; i < devices.size(); ++i) {
        auto l = std::make_unique<Lane>();
        Lane *raw = l.get();
        l->console.out = [raw](const QByteArray &bytes) {
            raw->out += bytes;
            return QString();
        };
        l->console.err = [raw](const QString &text) { raw->err += text; };
        lanes.push_back(std::move(l));
    }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < devices.size(); ++i) {
        threads.emplace_back([this, &lanes, &devices, &given, i, programFirst, verifyAfter] {
            Lane &l = *lanes[i];
            {
                // Made and ended on this thread, as what it holds belongs here.
                std::unique_ptr<Run> run = lane(l.console, devices[i]);
                run->commandCounter = &l.commands;
                int status = run->start(&devices[i]);
                if (status == CtlOk)
                    status = programFirst ? run->programAndVerify(given, verifyAfter) : run->verify(given);
                l.status = status;
            }
            l.finished = true;
        });
    }
    // One progress line for all of them.
    const int perKeyboard = (programFirst ? (keysOnly ? KeysOnlyCommandCount : ProgramCommandCount) : 0) +
                            (verifyAfter || !programFirst ? ReadBackCommandCount - 1 : 0);
    const bool drawing = m_console.progress && !quiet;
    for (;;) {
        int done = 0, finished = 0;
        for (const auto &l : lanes) {
            done += l->commands;
            finished += l->finished ? 1 : 0;
        }
        if (finished == int(lanes.size()))
            break;
        if (drawing) {
            m_console.err(progressLine(QStringLiteral("%1 keyboards").arg(lanes.size()), done,
                                       perKeyboard * int(lanes.size()),
                                       QStringLiteral("%1 of %2 done").arg(finished).arg(lanes.size())));
            m_progressShown = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(drawing ? 100 : 5));
    }
    for (std::thread &t : threads)
        t.join();
    endProgress();

    int worst = CtlOk, good = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        const CtlDevice &d = devices[i];
        const Lane &l = *lanes[i];
        if (!l.err.isEmpty())
            m_console.err(l.err);
        put(l.out);
        worst = std::max(worst, l.status);
        good += l.status == CtlOk ? 1 : 0;
        const QString line = QStringLiteral("%1  %2  %3  ")
                                 .arg(QString::number(d.index), d.path.isEmpty() ? QStringLiteral("-") : d.path,
                                      QStringLiteral("serial ") + (d.serial.isEmpty() ? QStringLiteral("-") : d.serial));
        if (l.status == CtlOk) {
            if (!quiet)
                out(line + doneWord);
        } else {
            out(line + QStringLiteral("failed (exit %1: %2)").arg(l.status).arg(exitMeaning(l.status)));
        }
    }
    if (verifyAfter || !programFirst)
        tellNotCompared(given);
    if (!quiet || worst != CtlOk) {
        out(QStringLiteral("%1 keyboards: %2 %3, %4 failed")
                .arg(devices.size())
                .arg(good)
                .arg(doneWord)
                .arg(int(devices.size()) - good));
    }
    return worst;
}
