/*
 * Decides, before a command, whether the keyboard can be talked to, and tells the user through the
 * prompter when it cannot. reachKeyboard switches on the link's state and reopens a link the
 * program closed. beginModeCommand first runs the context's endKeyTest callback when one is set,
 * then defers to reachKeyboard.
 */
#include "device/KeyboardReach.h"

#include "device/AppContext.h"

void tellKeyboardNotReached(Prompter &prompter, const QString &why)
{
    prompter.message(QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "The command did not reach the VX63 keyboard.")) +
                         u'\r' + why, ApplicationTitle,
                     MessageIcon::Warning);
}

bool reachKeyboard(AppContext &ctx)
{
    Link &link = ctx.link;
    switch (link.state()) {
    case Link::State::NeverOpened:
    case Link::State::Open:
        return true;
    case Link::State::Restarting:
        tellKeyboardNotReached(ctx.prompter,
                               QStringLiteral(QT_TRANSLATE_NOOP("Prompter",
                                                                "It is restarting after taking its card reader "
                                                                "defaults; try again when the waiting window has "
                                                                "closed.")));
        return false;
    case Link::State::Closed:
        break;
    }
    // openKeyboard returns 1 only when one of the identities opened. Any other value, including
    // the driver's 0, counts as not reached.
    if (link.openKeyboard() == 1)
        return true;
    tellKeyboardNotReached(ctx.prompter, QStringLiteral(QT_TRANSLATE_NOOP(
                                             "Prompter", "It does not answer; check its cable, then try again.")));
    return false;
}

bool beginModeCommand(AppContext &ctx)
{
    if (ctx.endKeyTest) {
        // Emptied by the call itself; a copy keeps the function alive meanwhile.
        const std::function<void()> end = ctx.endKeyTest;
        end();
    }
    return reachKeyboard(ctx);
}
