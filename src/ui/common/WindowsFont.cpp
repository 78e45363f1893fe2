/*
 * Builds a font from a Windows face name, point size and weight, with a Liberation fallback after
 * MS Sans Serif or Times New Roman.
 */
#include "ui/common/WindowsFont.h"

QFont windowsFont(const QString &family, qreal points, bool bold)
{
    QFont font;
    if (family == u"MS Sans Serif")
        font.setFamilies({family, QStringLiteral("Liberation Sans")});
    else if (family == u"Times New Roman")
        font.setFamilies({family, QStringLiteral("Liberation Serif")});
    else
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
