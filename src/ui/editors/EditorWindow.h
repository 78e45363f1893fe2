#pragma once

#include <QRect>
#include <QString>
#include <QStyle>

struct KeyRecord;
struct KeyTables;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// What the three key editor windows have in common besides the keyboard: a
// fixed-size dialog without minimise or maximise, the bold title, the result
// frame and the command buttons.

// Fixed size, close box only, caption `caption`.
void setUpEditorWindow(QDialog *window, const QString &objectName, const QString &caption);
// The title `Label2` over the keyboard.
QLabel *addEditorTitle(QDialog *window, const QString &text);
// The line `KeyLine` that names the key or key-lock position being edited,
// apart from the title; keyLine and keyLockLine give its text.
QLabel *addKeyLine(QDialog *window);
QString keyLine(int key);
QString keyLockLine(int position);
// What a key or key-lock position holds when its editor opens, for the result
// frame until the user chooses: "Now: [F7](Normal)", or a string as the string
// editor writes it.
QString currentDefinitionText(const KeyTables &tables, const KeyRecord &record);
// The result frame `Frame1` under the main block of keys.
QGroupBox *addResultFrame(QDialog *window, const QString &caption);
// A command button at `twips` (left, top, width, height). Its caption stands
// beside its picture, else under it at up to this much smaller, else alone at
// the size that fits.
inline constexpr qreal MaxStackedCaptionShrinkPoints = 1.5;
QPushButton *addCommandButton(QWidget *parent, const QString &objectName, const QString &text,
                              const QString &toolTip, const QRect &twips, QStyle::StandardPixmap icon);

// The result frame's place and the two rows of command buttons beside it.
inline constexpr int CommandLeft = 5760, CommandPitch = 1155, CommandWidth = 1035, CommandHeight = 735;
inline constexpr int CommandRow1 = 4300, CommandRow2 = 5200;
inline QRect commandPlace(int column, int rowTop)
{
    return QRect(CommandLeft + column * CommandPitch, rowTop, CommandWidth, CommandHeight);
}
