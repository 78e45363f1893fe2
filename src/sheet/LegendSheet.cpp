#include "sheet/LegendSheet.h"

#include "model/FileError.h"
#include "model/FileWrite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The desktop program shows the sheet's texts in the user's language; vx63ctl,
// which loads no translation, writes them as they stand here.
QString sheetText(const char *text) { return QCoreApplication::translate("LegendSheet", text); }

constexpr double MmPerInch = 25.4;
constexpr double LineMm = 0.1;         // hairlines: visible, yet light
constexpr double FooterPoints = 8.0;
const QColor SquareColour(0xC0, 0xC0, 0xC0);  // the cut line around each insert
const QColor MarkColour(0x90, 0x90, 0x90);    // corner marks, found again after cutting
const QColor LegendColour(Qt::black);
const QColor CaptionColour(0x80, 0x80, 0x80);
const QColor NumberColour(0x60, 0x60, 0x60);  // the key number in the corner
constexpr double NumberInsetMm = 0.5;

QFont sheetFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double lineWidth(const QString &line, const QFontMetricsF &fm)
{
    return std::max(fm.horizontalAdvance(line), fm.boundingRect(line).width());
}

// The height lines at these sizes take: a line's spacing down to the next,
// the last one's ascent and descent.
double blockHeight(const QStringList &lines, const QList<double> &points, bool bold, QPaintDevice *device)
{
    double height = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QFontMetricsF fm(sheetFont(points[i], bold), device);
        height += i + 1 < lines.size() ? fm.lineSpacing() : fm.ascent() + fm.descent();
    }
    return height;
}

// The text, each line as large as the box lets it be: never clipped, however
// long, and a long line does not make the short ones small.
void drawFitted(QPainter &p, const QRectF &box, const SheetCell &cell)
{
    if (cell.lines.isEmpty())
        return;
    const QList<double> points = legendLinePoints(cell, box.size(), p.device());
    double top = box.center().y() - blockHeight(cell.lines, points, cell.isLegend, p.device()) / 2;
    p.setPen(cell.isLegend ? LegendColour : CaptionColour);
    for (qsizetype i = 0; i < cell.lines.size(); ++i) {
        const QFont font = sheetFont(points[i], cell.isLegend);
        const QFontMetricsF fm(font, p.device());
        p.setFont(font);
        p.drawText(QPointF(box.center().x() - fm.horizontalAdvance(cell.lines[i]) / 2, top + fm.ascent()),
                   cell.lines[i]);
        top += fm.lineSpacing();
    }
}

// The key's number, small in the square's top left corner, so a cut insert
// still says which key it is for. Returns how far down from the square's top
// it reaches.
double drawKeyNumber(QPainter &p, const QRectF &square, int key, double dpmm)
{
    const double inset = NumberInsetMm * dpmm;
    const QFont font = sheetFont(std::clamp(square.width() / dpmm * 0.32, 3.0, 5.0), false);
    const QFontMetricsF fm(font, p.device());
    p.setFont(font);
    p.setPen(NumberColour);
    p.drawText(QPointF(square.left() + inset, square.top() + inset + fm.ascent()), QString::number(key));
    return inset + fm.ascent() + fm.descent();
}

// Short marks beyond each corner, along the square's edges, in the gap
// between neighbouring squares.
void drawCornerMarks(QPainter &p, const QRectF &square, double gap, double dpmm)
{
    const double offset = 0.5 * dpmm;
    const double length = std::min(2.0 * dpmm, gap / 2 - offset);
    if (length < 0.2 * dpmm)
        return;
    for (const QPointF &c : {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()}) {
        const double dx = c.x() < square.center().x() ? -1 : 1;
        const double dy = c.y() < square.center().y() ? -1 : 1;
        p.drawLine(QPointF(c.x() + dx * offset, c.y()), QPointF(c.x() + dx * (offset + length), c.y()));
        p.drawLine(QPointF(c.x(), c.y() + dy * offset), QPointF(c.x(), c.y() + dy * (offset + length)));
    }
}

}  // namespace


QList<double> legendLinePoints(const SheetCell &cell, const QSizeF &box, QPaintDevice *device)
{
    const double dpmm = device->logicalDpiX() / MmPerInch;
    // No line larger than one short line filling the box would be.
    double cap = box.height() / dpmm / 2.2 * 72.0 / MmPerInch;
    QList<double> widthFit;
    for (const QString &line : cell.lines) {
        double points = cap;
        const double width = lineWidth(line, QFontMetricsF(sheetFont(points, cell.isLegend), device));
        if (width > box.width())
            points *= box.width() / width;
        // Hinting and kerning do not scale exactly.
        while (points > 0.5 && lineWidth(line, QFontMetricsF(sheetFont(points, cell.isLegend), device)) > box.width())
            points *= 0.95;
        widthFit << points;
    }
    // Lines too tall together: the largest come down first, the small ones
    // keep their size until the cap reaches them.
    QList<double> points = widthFit;
    while (blockHeight(cell.lines, points, cell.isLegend, device) > box.height() && cap > 0.5) {
        cap *= 0.95;
        for (qsizetype i = 0; i < points.size(); ++i)
            points[i] = std::min(widthFit[i], cap);
    }
    return points;
}




bool paintLegendSheet(QPainter &p, const LegendSheet &sheet)
{
    QPaintDevice *device = p.device();
    const double dpmm = device->logicalDpiX() / MmPerInch;
    const SheetGeometry &g = sheet.geometry;
    const QSizeF need = legendSheetSizeMm(g) * dpmm;
    if (!sheetGeometryProblem(g).isNull() || need.width() > device->width() || need.height() > device->height())
        return false;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double pitch = g.pitchMm * dpmm, insert = g.insertMm * dpmm;
    const double left = (device->width() - 5 * pitch) / 2, top = 0;
    const double padding = std::max(0.6 * dpmm, insert * 0.07);
    for (int k = 1; k <= KeyCount; ++k) {
        const int row = (k - 1) / 5, column = (k - 1) % 5;
        const QPointF centre(left + (column + 0.5) * pitch, top + (row + 0.5) * pitch);
        const QRectF square(centre.x() - insert / 2, centre.y() - insert / 2, insert, insert);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SquareColour, LineMm * dpmm));
        p.drawRect(square);
        p.setPen(QPen(MarkColour, LineMm * dpmm));
        drawCornerMarks(p, square, pitch - insert, dpmm);
        // The text keeps clear of the number above it.
        const double numberBottom = drawKeyNumber(p, square, k, dpmm);
        drawFitted(p, square.adjusted(padding, std::max(padding, numberBottom), -padding, -padding), sheet.keys[k]);
    }

    const QString footer = sheetText(QT_TRANSLATE_NOOP("LegendSheet",
                                                       "%1  \u2022  %2  \u2022  inserts %3 \u00d7 %3 mm on a %4 mm pitch"))
                               .arg(legendSheetName(sheet),
                                    sheet.date.toString(Qt::ISODate), QString::number(g.insertMm),
                                    QString::number(g.pitchMm));
    p.setFont(sheetFont(FooterPoints, false));
    p.setPen(LegendColour);
    const QRectF footerBox(left, top + 8 * pitch + FooterGapMm * dpmm, 5 * pitch, FooterHeightMm * dpmm);
    p.drawText(footerBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, footer);
    p.restore();
    return true;
}

void writeLegendSheetPdf(const QString &path, const LegendSheet &sheet)
{
    const QString problem = sheetGeometryProblem(sheet.geometry);
    if (!problem.isNull())
        throw FileError(path, 0, sheetText(QT_TRANSLATE_NOOP("LegendSheet", "was not made: ")) + problem);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        writer.setTitle(sheetText(QT_TRANSLATE_NOOP("LegendSheet", "Key legends: %1")).arg(legendSheetName(sheet)));
        writer.setCreator(QStringLiteral("VX63 Utility"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileError(path, 0, sheetText(QT_TRANSLATE_NOOP("LegendSheet", "could not be drawn")));
        const bool painted = paintLegendSheet(painter, sheet);
        painter.end();
        if (!painted)
            throw FileError(path, 0, sheetText(QT_TRANSLATE_NOOP("LegendSheet", "was not made: the keys do not fit "
                                                                                "on an A4 page")));
    }
    writeFileAtomically(path, pdf.data());
}
