/*
 * Draws the program's pictures with painter shapes and paths rather than image files. drawPicture
 * makes a transparent pixmap for the requested size and pixel ratio, scales and centres the grid
 * on it, then paintPicture draws the chosen picture in grid units. drawKeyboard and drawArrow are
 * shared pieces: the read and program pictures combine them, and programIcon uses drawKeyboard
 * alone at several sizes.
 */
#include "ui/main/Pictures.h"

#include <QPainter>
#include <QPainterPath>

// Each picture is drawn on a 32 x 32 grid and scaled to fit.

static void drawKeyboard(QPainter &p, const QRectF &body)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(body, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    // A 2-unit margin on each side leaves width minus 4 for five columns and height minus 4 for
    // three rows; a 30 x 13 body gives keys 5.2 units wide and 3 high.
    const qreal keyW = (body.width() - 4) / 5, keyH = (body.height() - 4) / 3;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (row == 2 && (col == 1 || col == 3))
                continue;  // the space bar spans these
            // Each key is shifted half a unit in and made one unit smaller, which leaves a
            // one-unit gap between neighbours.
            p.drawRect(QRectF(body.left() + 2 + col * keyW + 0.5, body.top() + 2 + row * keyH + 0.5, keyW - 1,
                              keyH - 1));
        }
    }
    // The space bar starts at column 1 and is three columns wide, filling columns 1 to 3 of the
    // bottom row, over the gaps the loop left.
    p.drawRect(QRectF(body.left() + 2 + keyW + 0.5, body.top() + 2 + 2 * keyH + 0.5, 3 * keyW - 1, keyH - 1));
}

// A vertical arrow centred on x: the head is 6 units tall and 12 wide, the shaft 5 wide; with up
// the tip is at top, otherwise at bottom. For x 16, top 1, bottom 15 going up: tip at (16, 1),
// head base at y 7, shaft down to 15.
static void drawArrow(QPainter &p, const QColor &colour, qreal x, qreal top, qreal bottom, bool up)
{
    QPainterPath path;
    const qreal head = 6, shaft = 2.5;
    if (up) {
        path.moveTo(x, top);
        path.lineTo(x + head, top + head);
        path.lineTo(x + shaft, top + head);
        path.lineTo(x + shaft, bottom);
        path.lineTo(x - shaft, bottom);
        path.lineTo(x - shaft, top + head);
        path.lineTo(x - head, top + head);
    } else {
        path.moveTo(x, bottom);
        path.lineTo(x + head, bottom - head);
        path.lineTo(x + shaft, bottom - head);
        path.lineTo(x + shaft, top);
        path.lineTo(x - shaft, top);
        path.lineTo(x - shaft, bottom - head);
        path.lineTo(x - head, bottom - head);
    }
    path.closeSubpath();
    // The outline is the fill darkened, so each arrow's edge follows whatever colour it is given.
    p.setPen(QPen(colour.darker(160), 1.0));
    p.setBrush(colour);
    p.drawPath(path);
}

static void paintPicture(QPainter &p, Picture picture)
{
    switch (picture) {
    case Picture::OpenFile: {
        p.setPen(QPen(QColor(120, 80, 10), 1.2));
        p.setBrush(QColor(220, 170, 40));
        QPainterPath back;
        back.moveTo(2, 7);
        back.lineTo(11, 7);
        back.lineTo(14, 10);
        back.lineTo(27, 10);
        back.lineTo(27, 28);
        back.lineTo(2, 28);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(255, 215, 90));
        QPainterPath front;
        front.moveTo(7, 15);
        front.lineTo(31, 15);
        front.lineTo(26, 28);
        front.lineTo(2, 28);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case Picture::SaveFile: {
        p.setPen(QPen(QColor(10, 20, 70), 1.2));
        p.setBrush(QColor(40, 70, 160));
        QPainterPath disk;
        disk.moveTo(3, 3);
        disk.lineTo(26, 3);
        disk.lineTo(29, 6);
        disk.lineTo(29, 29);
        disk.lineTo(3, 29);
        disk.closeSubpath();
        p.drawPath(disk);
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(QColor(40, 70, 160));
        p.drawRect(QRectF(18, 5, 3, 5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 17, 18, 12));
        p.setPen(QPen(QColor(150, 150, 170), 1.0));
        for (qreal y : {21.0, 24.5})
            p.drawLine(QPointF(9, y), QPointF(23, y));
        break;
    }
    case Picture::ReadKeyboard:
        // Both keyboard pictures put the arrow above the keyboard, ending at 15 with the body
        // starting at 17; read points up and green, program points down and red.
        drawKeyboard(p, QRectF(1, 17, 30, 13));
        drawArrow(p, QColor(40, 170, 60), 16, 1, 15, true);
        break;
    case Picture::ProgramKeyboard:
        drawKeyboard(p, QRectF(1, 17, 30, 13));
        drawArrow(p, QColor(210, 50, 40), 16, 1, 15, false);
        break;
    case Picture::TestKey: {
        p.setPen(QPen(QColor(90, 80, 60), 1.2));
        p.setBrush(QColor(215, 205, 180));
        p.drawRoundedRect(QRectF(3, 5, 26, 24), 4, 4);
        p.setBrush(QColor(245, 240, 225));
        p.drawRoundedRect(QRectF(7, 7, 18, 16), 3, 3);
        // Round cap and join keep the thick tick's ends and its bend smooth.
        QPen tick(QColor(30, 150, 50), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPainterPath check;
        check.moveTo(10, 15);
        check.lineTo(14.5, 20);
        check.lineTo(23, 9);
        p.drawPath(check);
        break;
    }
    case Picture::Exit: {
        p.setPen(QPen(QColor(70, 40, 15), 1.2));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(4, 3, 16, 27));  // the door frame
        p.setBrush(QColor(150, 95, 45));
        QPainterPath door;
        door.moveTo(4, 3);
        door.lineTo(13, 6);
        door.lineTo(13, 30);
        door.lineTo(4, 30);
        door.closeSubpath();
        p.drawPath(door);
        p.setBrush(QColor(230, 200, 60));
        p.drawEllipse(QPointF(11, 17), 1.2, 1.2);
        // The arrow going out of the door.
        QPainterPath arrow;
        arrow.moveTo(31, 17);
        arrow.lineTo(25, 11);
        arrow.lineTo(25, 14.5);
        arrow.lineTo(16, 14.5);
        arrow.lineTo(16, 19.5);
        arrow.lineTo(25, 19.5);
        arrow.lineTo(25, 23);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(130, 20, 20), 1.0));
        p.setBrush(QColor(220, 40, 40));
        p.drawPath(arrow);
        break;
    }
    }
}

QPixmap drawPicture(Picture picture, QSize size, qreal devicePixelRatio)
{
    // The pixmap holds size times ratio device pixels and is told the ratio, so it is laid out at
    // the logical size but stays sharp on dense screens; it is filled transparent before painting.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale so the grid keeps its shape, and the rest is split evenly:
    // 48 x 32 gives scale 1 and 8 units of offset on each side horizontally.
    const qreal scale = qMin(size.width(), size.height()) / 32.0;
    p.translate((size.width() - 32 * scale) / 2, (size.height() - 32 * scale) / 2);
    p.scale(scale, scale);
    paintPicture(p, picture);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    // Each side length gets its own pixmap so the icon can pick the closest one; painting is ended
    // before the pixmap is added.
    for (int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 32.0, side / 32.0);
        drawKeyboard(p, QRectF(1, 8, 30, 17));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
