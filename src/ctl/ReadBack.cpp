// Reading a keyboard back, for read, verify and show --keyboard.
#include "ctl/Run.h"

#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "wiring/CommandWatch.h"

int Run::readBack(Configuration &config, bool withVersion, const QString &whatWasLeft)
{
    if (const int r = open(true))
        return r;
    const int total = ReadBackCommandCount - (withVersion ? 0 : 1);
    progress(QStringLiteral("Reading"), total);
    readBackOpen(config, withVersion);
    if (const int r = finishCommands(total, whatWasLeft))
        return r;
    config = m_ctx->config;
    return CtlOk;
}

void Run::readBackOpen(const Configuration &config, bool withVersion)
{
    AppContext &ctx = *m_ctx;
    ctx.config = config;
    // A key whose answer holds no definition leaves its record alone; mark
    // the records to tell those apart afterwards.
    for (int k = 1; k <= KeyCount; ++k)
        ctx.config.KeyTable[k].KeyNumber = -1;
    Link::Sequence sequence(ctx.link);
    readAllKeys(ctx);
    if (withVersion)
        readFirmwareVersion(ctx);
    readDeviceImage(ctx);
}

int Run::readKeyboard(Configuration &config)
{
    Configuration defaults;
    try {
        // Positions 5 and 6 cannot be read back; they keep default.txt's.
        loadDefaultConfiguration(m_paths, defaults);
    } catch (const FileError &e) {
        return fail(CtlDataFiles,
                    e.message() + QStringLiteral(". The program's own data files are damaged; install it again."));
    }
    config = defaults;
    if (const int r = readBack(config, true, QStringLiteral("nothing was written.")))
        return r;
    for (int k = 1; k <= KeyCount; ++k) {
        if (config.KeyTable[k].KeyNumber == -1) {
            config.KeyTable[k] = defaults.KeyTable[k];
            note(QStringLiteral("key ") + QString::number(k) +
                 QStringLiteral(" holds no definition on the keyboard; the file gives it default.txt's."));
        }
    }
    return CtlOk;
}
