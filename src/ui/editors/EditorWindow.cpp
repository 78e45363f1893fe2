#include "ui/editors/EditorWindow.h"

#include "ui/common/FixedWindow.h"
#include "model/KeyCaptions.h"
#include "model/KeyText.h"
#include "ui/common/FittedText.h"
#include "ui/common/Twips.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Outside, borders and caption bar included.
static constexpr int WindowWidth = 11880, WindowHeight = 7005;
// Right of the title, its right edge over the right-hand keys.
static constexpr int KeyLineLeft = 8820, KeyLineTop = 120, KeyLineWidth = 2880, KeyLineHeight = 480;

void setUpEditorWindow(QDialog *window, const QString &objectName, const QString &caption)
{
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedOuterSize(window, WindowWidth, WindowHeight);
}

QLabel *addEditorTitle(QDialog *window, const QString &text)
{
    auto *title = new QLabel(text, window);
    title->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("MS Sans Serif"), 18);
    f.setBold(true);
    title->setFont(f);
    title->setGeometry(twipsRect(360, 60, 8400, 600));
    return title;
}

QLabel *addKeyLine(QDialog *window)
{
    auto *line = new QLabel(window);
    line->setObjectName(QStringLiteral("KeyLine"));
    QFont f(QStringLiteral("MS Sans Serif"), 10);
    f.setBold(true);
    line->setFont(f);
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->setGeometry(twipsRect(KeyLineLeft, KeyLineTop, KeyLineWidth, KeyLineHeight));
    return line;
}

QString keyLine(int key) { return QCoreApplication::translate("KeyEditor", "Key %1").arg(key); }

QString keyLockLine(int position)
{
    return QCoreApplication::translate("KeyEditor", "Key lock position %1 (%2)")
        .arg(position)
        .arg(keyLockPositionName(position));
}

QString currentDefinitionText(const KeyTables &tables, const KeyRecord &record)
{
    QString definition;
    if (record.IsStringKey) {
        CaptionState state;
        definition = abbreviateLabels(stringKeyText(tables, record, state, QStringLiteral(" "))).trimmed();
        if (definition.isEmpty())
            definition = QCoreApplication::translate("KeyEditor", "an empty string");
    } else {
        definition = keyLockDescription(tables, record).text;  // "[label](attribute)", whatever the key
    }
    return QCoreApplication::translate("KeyEditor", "Now: %1").arg(definition);
}

QGroupBox *addResultFrame(QDialog *window, const QString &caption)
{
    auto *frame = new QGroupBox(caption, window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(60, 4160, 5460, 2040));
    return frame;
}

QPushButton *addCommandButton(QWidget *parent, const QString &objectName, const QString &text,
                              const QString &toolTip, const QRect &twips, QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    b->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    if (icon == QStyle::SP_CustomBase)
        return b;
    // A caption that needs the room (a translation: "Abbrechen") keeps its
    // picture at up to a point smaller; one that would need more goes without
    // it, as a caption smaller still is hard to read.
    const int iconRoom = b->iconSize().width() + 4 + 8;
    const QFont own = b->font();
    const QFont fitted = fittedFont(own, QRect(0, 0, b->width() - iconRoom, b->height()), Qt::AlignCenter, text);
    if (fitted.pointSizeF() >= own.pointSizeF() - MaxCaptionShrinkPoints) {
        if (fitted.pointSizeF() < own.pointSizeF())
            b->setFont(fitted);
        b->setIcon(parent->style()->standardIcon(icon));
    }
    return b;
}
