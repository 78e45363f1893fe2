#include "ui/editors/EditorWindow.h"

#include "ui/common/FittedText.h"
#include "ui/common/FixedWindow.h"
#include "model/KeyCaptions.h"
#include "model/KeyText.h"
#include "ui/common/Twips.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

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

namespace {

// A command button whose caption is too wide to stand beside its picture
// ("Abbrechen") shows the picture above it: the buttons are tall enough for
// both, and a caption small enough to fit beside it would be hard to read.
class StackedCommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    static constexpr int Gap = 2;  // between the picture and the caption
    // The height the picture and a line of caption take, margins included.
    static int neededHeight(const QPushButton *b)
    {
        return b->iconSize().height() + Gap + b->fontMetrics().height() + 8;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const QSize picture = iconSize();
        const int lineHeight = fontMetrics().height();
        const int top = content.top() + (content.height() - picture.height() - Gap - lineHeight) / 2;
        const QPixmap pixmap = icon().pixmap(picture, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.drawPixmap(content.left() + (content.width() - picture.width()) / 2, top, pixmap);
        const QRect line(content.left(), top + picture.height() + Gap, content.width(), lineHeight);
        painter.drawItemText(line, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                             QPalette::ButtonText);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

}  // namespace

QPushButton *addCommandButton(QWidget *parent, const QString &objectName, const QString &text,
                              const QString &toolTip, const QRect &twips, QStyle::StandardPixmap icon)
{
    const QRect place = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    // Measured on a plain button: the caption beside its picture, as designed.
    QPushButton probe(text, parent);
    const int iconRoom = probe.iconSize().width() + 4 + 8;
    const bool beside = probe.fontMetrics().horizontalAdvance(text) + iconRoom <= place.width();
    // Else the picture above the caption, drawn up to a point and a half
    // smaller where the caption needs it.
    const QFont own = probe.font();
    const QFont fitted = fittedFont(own, QRect(0, 0, place.width() - 8, place.height()), Qt::AlignCenter, text);
    probe.setFont(fitted);
    const bool stacked = !beside && icon != QStyle::SP_CustomBase &&
                         fitted.pointSizeF() >= own.pointSizeF() - MaxStackedCaptionShrinkPoints &&
                         StackedCommandButton::neededHeight(&probe) <= place.height();
    QPushButton *b = stacked ? new StackedCommandButton(text, parent) : new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    b->setGeometry(place);
    // Stacked, or without a picture where neither way has room: the caption
    // at the size that fits, never cut off.
    if (!beside && fitted != own)
        b->setFont(fitted);
    // A caption too wide for either way goes without its picture.
    if (icon != QStyle::SP_CustomBase && (beside || stacked))
        b->setIcon(parent->style()->standardIcon(icon));
    return b;
}
