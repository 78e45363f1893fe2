/*
 * Maps each modifier to its button's object name and caption through tables indexed by the enum's
 * value, so both tables must follow the enum's order.
 */
#include "ui/editors/EditorModifiers.h"

QString modifierObjectName(Modifier m)
{
    static const char *const names[ModifierCount] = {"shiftL", "shiftR", "CtrlL", "CtrlR", "AltL", "AltR"};
    return QLatin1String(names[int(m)]);
}

QString modifierCaption(Modifier m)
{
    static const char *const captions[ModifierCount] = {"Shift(L)", "Shift(R)", "Ctrl(L)",
                                                        "Ctrl(R)",  "Alt(L)",   "Alt(R)"};
    return QLatin1String(captions[int(m)]);
}
