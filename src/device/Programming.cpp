#include "device/Programming.h"

#include "device/AppContext.h"
#include "device/Frames.h"
#include "device/KeyboardReach.h"
#include "device/SingleSend.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"

#include <QDir>
#include <QStringList>

static constexpr QChar CR = u'\r';

void setSingleKey(AppContext &ctx, int key, int makeIndex, int attributeIndex)
{
    // A key set from an editor; programming the whole keyboard checked the link once.
    if (!ctx.ProgramAllRunning && !reachKeyboard(ctx))
        return;
    const KeyTables &t = ctx.tables;
    if (!ctx.ProgramAllRunning) {
        ctx.prompter.message(QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Set Single Key  OK")) + CR + CR + u'[' +
                                 entry(t.MatrixCodeTable, key) + u'=' + entry(t.MakeCodeTable, makeIndex) +
                                 entry(t.AttributeCodeTable, attributeIndex) + u']',
                             ApplicationTitle, MessageIcon::None);
    }
    const SingleSend send(ctx, NotConnectedKeyText);
    singleKeyFrame(ctx.link, codeByte(t.MatrixCodeTable, key), codeByte(t.MakeCodeTable, makeIndex),
                   codeByte(t.AttributeCodeTable, attributeIndex));
}

void setStringKey(AppContext &ctx, int key, const std::array<qint16, 17> &codes)
{
    // A key set from an editor; programming the whole keyboard checked the link once.
    if (!ctx.ProgramAllRunning && !reachKeyboard(ctx))
        return;
    const KeyTables &t = ctx.tables;
    if (!ctx.ProgramAllRunning) {
        // The confirmation lists the codes up to the first empty slot.
        QString list;
        for (int j = 1; j <= 16 && codes[j] > 0; ++j)
            list += entry(t.MakeCodeTable, codes[j]);
        ctx.prompter.message(QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Set String Define OK")) + CR + CR + u'[' +
                                 entry(t.MatrixCodeTable, key) + u'=' + list + u']',
                             ApplicationTitle, MessageIcon::None);
    }
    // The frame carries every filled slot; NULL (0) is shown but never sent.
    std::vector<quint8> makeCodes;
    for (int j = 1; j <= 16; ++j) {
        if (codes[j] > 0)
            makeCodes.push_back(codeByte(t.MakeCodeTable, codes[j]));
    }
    const SingleSend send(ctx, NotConnectedKeyText);
    stringKeyFrame(ctx.link, codeByte(t.MatrixCodeTable, key), quint8(key), makeCodes);
}

void setKeyLock(AppContext &ctx, int position, int makeIndex, int attributeIndex)
{
    // A key set from an editor; programming the whole keyboard checked the link once.
    if (!ctx.ProgramAllRunning && !reachKeyboard(ctx))
        return;
    const KeyTables &t = ctx.tables;
    if (!ctx.ProgramAllRunning) {
        ctx.prompter.message(QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Set Key Lock Define OK")) + CR + CR + u'[' +
                                 QString::number(position) + u'=' + entry(t.MakeCodeTable, makeIndex) +
                                 entry(t.AttributeCodeTable, attributeIndex) + u']',
                             ApplicationTitle, MessageIcon::None);
    }
    // The position goes out as its decimal text read as hex: the number itself for 1..9.
    const SingleSend send(ctx, NotConnectedKeyText);
    keyLockDefineFrame(ctx.link, quint8(hexTextValue(QString::number(position))),
                       codeByte(t.MakeCodeTable, makeIndex), codeByte(t.AttributeCodeTable, attributeIndex));
}

void sendKey(AppContext &ctx, int key)
{
    const KeyRecord &r = ctx.config.KeyTable[key];
    if (r.IsStringKey)
        setStringKey(ctx, key, r.Codes);
    else
        setSingleKey(ctx, key, r.MakeIndex, r.AttributeIndex);
}

void sendKeyLockPosition(AppContext &ctx, int position)
{
    const KeyRecord &r = ctx.config.KeyLockTable[position];
    setKeyLock(ctx, position, r.MakeIndex, r.AttributeIndex);
}

bool writeDefaultSettingsFile(AppContext &ctx)
{
    const QString path = ctx.paths.defaultSettingsFile();
    // The user's data folder may not be there yet; a folder that cannot be
    // made fails the write below, which names the file.
    QDir().mkpath(ctx.paths.settingsFolder);
    try {
        writeSettingsFile(path, ctx.config);
    } catch (const FileError &e) {
        ctx.prompter.message(QStringLiteral(QT_TRANSLATE_NOOP(
                                 "Prompter", "The settings could not be saved to the default settings file.")) +
                                 CR + e.message(),
                             ApplicationTitle, MessageIcon::Error);
        return false;
    }
    ctx.SavedSinceEdit = true;
    ctx.ConfigModified = false;
    return true;
}

bool programKeys(AppContext &ctx, const ProgramKeysView &view)
{
    Link::Sequence sequence(ctx.link);
    auto show = [&](bool on) { if (view.showProgress) view.showProgress(on); };
    int progress = 0;
    auto advance = [&](int to) {
        progress = to;
        if (view.setProgress)
            view.setProgress(progress);
    };

    advance(0);
    show(true);
    ctx.ProgramAllRunning = true;
    for (int k = 1; k <= KeyCount; ++k) {
        sendKey(ctx, k);
        advance(progress + 1);
    }
    advance(progress + 1);
    for (int p = 1; p <= KeyLockPositionCount; ++p) {
        if (p <= 4 || ctx.ExtraLockPositionsKnown)
            sendKeyLockPosition(ctx, p);
        advance(progress + 1);
    }
    advance(100);
    // A run the keyboard stopped answering was not sent: the default settings
    // file, the record of what was sent, is left as it was.
    const bool saved = !ctx.link.stoppedAnswering() && writeDefaultSettingsFile(ctx);
    ctx.ProgramAllRunning = false;
    show(false);
    advance(0);
    return saved;
}

QString leftOutNotice(const AppContext &ctx, bool settingsToo)
{
    QStringList parts;
    if (!ctx.ExtraLockPositionsKnown) {
        parts << QStringLiteral(QT_TRANSLATE_NOOP(
            "Prompter", "Key-lock positions 5 and 6 were not sent: the keyboard cannot be asked what it holds "
                        "there, and no settings file has given them, so it keeps its own. To program them, load a "
                        "settings file that holds them and program again."));
    }
    if (settingsToo && !ctx.ImageKnown) {
        parts << QStringLiteral(QT_TRANSLATE_NOOP(
            "Prompter", "The card reader settings, preambles, postambles and volumes were not sent: they were "
                        "never read from the keyboard nor loaded from a settings file, so the keyboard keeps its "
                        "own. To program them, read the keyboard back or load a settings file first."));
    }
    return parts.join(QString(CR) + CR);
}

void sendAmbleField(AppContext &ctx, int index)
{
    const AmbleField &f = AmbleFields[index];
    ambleFrame(ctx.link, f.code, std::span(ctx.config.DeviceImage).subspan(f.firstImageByte, f.length));
}

void sendAmbleFields(AppContext &ctx)
{
    for (int i = 0; i < int(std::size(AmbleFields)); ++i)
        sendAmbleField(ctx, i);
}

void sendTrackOption(AppContext &ctx, int index)
{
    const MsrOption &o = MsrOptions[index];
    msrOptionFrame(ctx.link, o.code, (ctx.config.DeviceImage[o.imageByte] >> o.bit) & 1);
}

void sendTrackOptions(AppContext &ctx)
{
    // Track 1..3 and CA Driver ID: the first four options, bits of image byte 49.
    for (int i = 0; i < 4; ++i)
        sendTrackOption(ctx, i);
}

void sendBuzzerVolume(AppContext &ctx) { buzzerVolumeFrame(ctx.link, ctx.config.DeviceImage[BuzzerVolumeImageByte]); }
void sendKeyBeepVolume(AppContext &ctx) { keyBeepVolumeFrame(ctx.link, ctx.config.DeviceImage[KeyBeepVolumeImageByte]); }

void sendVolumes(AppContext &ctx)
{
    sendBuzzerVolume(ctx);
    sendKeyBeepVolume(ctx);
}
