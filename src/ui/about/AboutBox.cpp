/*
 * Builds a fixed-size, modeless About dialog: four plain-text labels placed in twips to the right
 * of a painted picture, and an OK button that accepts it. The firmware label is filled again from
 * the shared AppContext each time the box is shown, so each showing reflects AppContext's current
 * text. paintEvent redraws the keyboard picture behind everything on each repaint.
 */
#include "ui/about/AboutBox.h"

#include "device/AppContext.h"
#include "ui/common/FixedWindow.h"
#include "ui/common/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Every label shares the left edge at 2640 twips, and its top is given in twips; adjustSize then
// fits it to its text and font.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, int topTwips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // Opaque, in the colour of text on a title bar.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::HighlightedText));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->move(twipsToPixels(2640), twipsToPixels(topTwips));
    label->adjustSize();
    return label;
}

}  // namespace

AboutBox::AboutBox(AppContext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About LMVX63"));
    setModal(false);
    setFixedOuterSize(this, 5235, 3285);

    QFont times(QStringLiteral("Times New Roman"));
    times.setStyleHint(QFont::Serif);
    times.setPointSizeF(9.75);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setStyleHint(QFont::SansSerif);
    windowFont.setPointSizeF(8.25);

    addLabel(this, "Label2", tr("LMVX63 Utility"), times, 600);
    addLabel(this, "Label3", tr("Version 1.26"), times, 960);
    addLabel(this, "Label4", QStringLiteral("Win95/98/ME/XP/2000"), times, 1320);
    // The constructor fills it with the text of the moment; showEvent replaces that text before
    // each showing.
    m_firmware = addLabel(this, "Label6", m_ctx.FirmwareVersionText, windowFont, 1680);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdAboutEnd"));
    ok->setGeometry(twipsRect(3600, 2280, 1095, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::reject() {}

void AboutBox::showEvent(QShowEvent *event)
{
    m_firmware->setText(m_ctx.FirmwareVersionText);
    // adjustSize first gives the label its natural width; the maximum set next clips it at the
    // window's right edge.
    m_firmware->adjustSize();
    // The label stays inside the window however long the text the keyboard sent.
    m_firmware->setMaximumWidth(width() - m_firmware->x());
    QDialog::showEvent(event);
}

// The picture behind the texts: a point-of-sale keyboard with its 8 by 5 keys,
// key lock and card reader, drawn on a dark blue ground.
void AboutBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(0x1c, 0x3f, 0x7a));
    ground.setColorAt(1, QColor(0x08, 0x16, 0x30));
    p.fillRect(rect(), ground);

    const QRectF body(twipsToPixels(240), twipsToPixels(420), twipsToPixels(2160), twipsToPixels(2400));
    p.setPen(QPen(QColor(0x90, 0x98, 0xa8), 1));
    p.setBrush(QColor(0x2a, 0x2d, 0x33));
    p.drawRoundedRect(body, 6, 6);

    // The card reader's slot along the top edge.
    const QRectF slot(body.left() + 8, body.top() + 6, body.width() - 16, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x12));
    p.drawRoundedRect(slot, 2, 2);

    // 8 rows of 5 keys.
    const double top = slot.bottom() + 8;
    // Five keys share the body width less 8-pixel margins on both sides and four 4-pixel gaps. For
    // a 150-pixel body, (150-16-16)/5 = 23.6 pixels per key; the height leaves 30 pixels at the
    // bottom for the key lock.
    const double keyW = (body.width() - 16 - 4 * 4) / 5.0;
    const double keyH = (body.bottom() - 30 - top - 7 * 4) / 8.0;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
            const QRectF key(body.left() + 8 + col * (keyW + 4), top + row * (keyH + 4), keyW, keyH);
            // The bottom-right key is drawn green and all others light grey.
            p.setBrush(row == 7 && col == 4 ? QColor(0x3c, 0x9a, 0x5a) : QColor(0xe8, 0xe8, 0xe4));
            p.drawRoundedRect(key, 2, 2);
        }
    }

    // The key lock in the corner.
    const QPointF lock(body.right() - 14, body.bottom() - 13);
    p.setBrush(QColor(0xc8, 0xa8, 0x40));
    p.drawEllipse(lock, 8, 8);
    p.setPen(QPen(QColor(0x40, 0x30, 0x10), 2));
    p.drawLine(lock - QPointF(0, 5), lock + QPointF(0, 5));
}
