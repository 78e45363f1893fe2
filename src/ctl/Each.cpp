// --each: one command over every attached keyboard, a result line for each;
// and how differences are told.
#include "ctl/Run.h"

#include "ctl/Progress.h"
#include "model/CountText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

QString keyboardsText(size_t count) { return countText(qsizetype(count), QStringLiteral("keyboard"), QStringLiteral("keyboards")); }

}  // namespace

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
    run->jsonResults = jsonResults;
    run->m_notComparedTold = true;  // said once for all lanes
    run->m_prefix = QStringLiteral("keyboard %1: ").arg(device.index);
    return run;
}

int Run::each(const LaneWork &work, int perKeyboard, const QString &doneWord)
{
    std::vector<CtlDevice> devices;
    if (const int r = attached(devices, false))
        return r;
    if (devices.empty())
        return fail(CtlNoKeyboard, QStringLiteral("no VX63 keyboard found. Connect them by USB and try again "
                                                  "(\"vx63ctl list\" shows what is attached)."));
    if (const int r = loadTables())
        return r;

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
        QString outcome, detail;  // what went well, for its result line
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
        threads.emplace_back([this, &lanes, &devices, &work, i] {
            Lane &l = *lanes[i];
            {
                // Made and ended on this thread, as what it holds belongs here.
                std::unique_ptr<Run> run = lane(l.console, devices[i]);
                run->commandCounter = &l.commands;
                l.status = work(*run, devices[i]);
                l.outcome = run->outcome;
                l.detail = run->outcomeDetail;
            }
            l.finished = true;
        });
    }
    // One progress line for all of them.
    const bool drawing = m_console.progress && !quiet;
    const int total = perKeyboard * int(lanes.size());
    for (;;) {
        int done = 0, finished = 0;
        for (const auto &l : lanes) {
            done += l->commands;
            finished += l->finished ? 1 : 0;
        }
        if (finished == int(lanes.size()))
            break;
        if (drawing) {
            m_console.err(progressLine(keyboardsText(lanes.size()), std::min(done, total), total,
                                       QStringLiteral("%1 of %2 done").arg(finished).arg(lanes.size())));
            m_progressShown = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(drawing ? 100 : 5));
    }
    for (std::thread &t : threads)
        t.join();
    endProgress();

    // What went well, counted by word in the order first met: "2 unchanged, 1 changed".
    std::vector<std::pair<QString, int>> tally;
    int worst = CtlOk, failed = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        const CtlDevice &d = devices[i];
        const Lane &l = *lanes[i];
        if (!l.err.isEmpty())
            m_console.err(l.err);
        put(l.out);
        worst = std::max(worst, l.status);
        const QString line = QStringLiteral("%1  %2  %3  ")
                                 .arg(QString::number(d.index), d.path.isEmpty() ? QStringLiteral("-") : d.path,
                                      QStringLiteral("serial ") + (d.serial.isEmpty() ? QStringLiteral("-") : d.serial));
        if (l.status == CtlOk) {
            const QString word = l.outcome.isEmpty() ? doneWord : l.outcome;
            auto it = std::find_if(tally.begin(), tally.end(), [&](const auto &t) { return t.first == word; });
            if (it == tally.end())
                tally.emplace_back(word, 1);
            else
                ++it->second;
            if (!quiet && !jsonResults)
                out(line + word + l.detail);
        } else {
            ++failed;
            if (!jsonResults)
                out(line + QStringLiteral("failed (exit %1: %2)").arg(l.status).arg(exitMeaning(l.status)));
        }
    }
    if (jsonResults)
        return worst;  // each keyboard's line says it all
    if (!quiet || worst != CtlOk) {
        QStringList counts;
        for (const auto &[word, count] : tally)
            counts << QStringLiteral("%1 %2").arg(count).arg(word);
        if (counts.isEmpty())
            counts << QStringLiteral("0 ") + doneWord;
        out(QStringLiteral("%1: %2, %3 failed").arg(keyboardsText(devices.size()), counts.join(QStringLiteral(", "))).arg(failed));
    }
    return worst;
}
