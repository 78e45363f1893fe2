#include "sheet/LegendSheet.h"

#include "model/FileError.h"
#include "model/FileWrite.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double LineMm = 0.1;         // hairlines: visible, yet light
constexpr double FooterGapMm = 5.0;
constexpr double FooterPoints = 8.0;
constexpr double FooterHeightMm = 5.0;
const QColor SquareColour(0xC0, 0xC0, 0xC0);  // the cut line around each insert
const QColor MarkColour(0x90, 0x90, 0x90);    // corner marks, found again after cutting
const QColor LegendColour(Qt::black);
const QColor CaptionColour(0x80, 0x80, 0x80);

QFont sheetFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct TextBlock {
    double width = 0, height = 0;
};

TextBlock measure(const QStringList &lines, const QFontMetricsF &fm)
{
    TextBlock b;
    for (const QString &line : lines)
        b.width = std::max({b.width, fm.horizontalAdvance(line), fm.boundingRect(line).width()});
    b.height = (lines.size() - 1) * fm.lineSpacing() + fm.ascent() + fm.descent();
    return b;
}

// The text, shrunk until it fits the square: never clipped, however long.
void drawFitted(QPainter &p, const QRectF &box, const SheetCell &cell, double dpmm)
{
    if (cell.lines.isEmpty())
        return;
    // Start at a size that would fill the box with one short line, then shrink.
    double points = box.height() / dpmm / 2.2 * 72.0 / MmPerInch;
    QFont font = sheetFont(points, cell.isLegend);
    TextBlock block = measure(cell.lines, QFontMetricsF(font, p.device()));
    const double scale = std::min({1.0, box.width() / block.width, box.height() / block.height});
    points *= scale;
    for (;;) {
        font = sheetFont(points, cell.isLegend);
        block = measure(cell.lines, QFontMetricsF(font, p.device()));
        if ((block.width <= box.width() && block.height <= box.height()) || points < 0.5)
            break;
        points *= 0.95;  // hinting and kerning do not scale exactly
    }
    const QFontMetricsF fm(font, p.device());
    p.setFont(font);
    p.setPen(cell.isLegend ? LegendColour : CaptionColour);
    double baseline = box.center().y() - block.height / 2 + fm.ascent();
    for (const QString &line : cell.lines) {
        p.drawText(QPointF(box.center().x() - fm.horizontalAdvance(line) / 2, baseline), line);
        baseline += fm.lineSpacing();
    }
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

QString sheetGeometryProblem(const SheetGeometry &g)
{
    if (!(g.pitchMm >= MinPitchMm && g.pitchMm <= MaxPitchMm))
        return QStringLiteral("The key pitch must be from %1 to %2 mm.").arg(MinPitchMm).arg(MaxPitchMm);
    if (!(g.insertMm >= MinInsertMm && g.insertMm <= g.pitchMm))
        return QStringLiteral("The insert size must be from %1 mm up to the key pitch (%2 mm).")
            .arg(MinInsertMm)
            .arg(g.pitchMm);
    return QString();
}

LegendSheet makeLegendSheet(const Legends &legends, const std::array<QString, KeyCount + 1> &captions,
                            const QString &fileName, const QDate &date, const SheetGeometry &geometry)
{
    LegendSheet sheet;
    sheet.fileName = fileName;
    sheet.date = date;
    sheet.geometry = geometry;
    for (int k = 1; k <= KeyCount; ++k) {
        SheetCell &cell = sheet.keys[k];
        cell.isLegend = !legends.keys[k].isEmpty();
        if (cell.isLegend) {
            cell.lines = legends.keys[k].split(u'\n');
        } else {
            const QString caption = captions[k] == u"&&" ? QStringLiteral("&") : captions[k];
            if (!caption.isEmpty())
                cell.lines = caption.split(u'\r');
        }
    }
    return sheet;
}

QSizeF legendSheetSizeMm(const SheetGeometry &g)
{
    return QSizeF(5 * g.pitchMm, 8 * g.pitchMm + FooterGapMm + FooterHeightMm);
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
        drawFitted(p, square.adjusted(padding, padding, -padding, -padding), sheet.keys[k], dpmm);
    }

    const QString footer = QStringLiteral("%1  \u2022  %2  \u2022  inserts %3 \u00d7 %3 mm on a %4 mm pitch")
                               .arg(sheet.fileName.isEmpty() ? QStringLiteral("(settings not saved)") : sheet.fileName,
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
        throw FileError(path, 0, QStringLiteral("was not made: ") + problem);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Key legends: %1").arg(sheet.fileName));
        writer.setCreator(QStringLiteral("VX63 Utility"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileError(path, 0, QStringLiteral("could not be drawn"));
        const bool painted = paintLegendSheet(painter, sheet);
        painter.end();
        if (!painted)
            throw FileError(path, 0, QStringLiteral("was not made: the keys do not fit on an A4 page"));
    }
    writeFileAtomically(path, pdf.data());
}
