// The legend sheet as the user gets it: the PDF rendered by poppler's
// pdftoppm (without anti-aliasing, so every colour stays exact) and measured
// in pixels, and its text read back by pdftotext.

#include "SystemTexts.h"
#include "model/FileError.h"
#include "sheet/LegendSheet.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Dpi = 254;  // 10 pixels to the millimetre
constexpr double PxPerMm = Dpi / 25.4;
// Poppler has no Windows build among Debian's packages, and the Linux one is a
// program Wine starts but gives no handle to wait for; the same Qt code writes
// the PDF on both systems, and the Linux run checks it.
constexpr char NoPopplerUnderWine[] = "poppler's tools are Linux programs, which Wine cannot wait for";

constexpr int SquareGrey = 0xC0, MarkGrey = 0x90, CaptionGrey = 0x80, NumberGrey = 0x60;

// Runs a poppler tool; empty on success, otherwise why not.
QString runTool(const QString &tool, const QStringList &args)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return tool + QStringLiteral(" is missing: install poppler-utils (scripts/deps.sh does)");
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

// Centres of runs of neighbouring indexes.
QList<double> clusters(const QList<int> &indexes)
{
    QList<double> centres;
    int first = -10, last = -10;
    for (int i : indexes) {
        if (i != last + 1 && last >= 0) {
            centres << (first + last) / 2.0;
            first = i;
        } else if (last < 0) {
            first = i;
        }
        last = i;
    }
    if (last >= 0)
        centres << (first + last) / 2.0;
    return centres;
}

}  // namespace

class TestLegendSheet : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    void sheetGeometry_data()
    {
        QTest::addColumn<double>("insert");
        QTest::addColumn<double>("pitch");
        QTest::newRow("defaults") << 14.0 << 19.05;
        QTest::newRow("small inserts, close keys") << 12.0 << 16.0;
    }

    void sheetGeometry()
    {
        if (underWine())
            QSKIP(NoPopplerUnderWine);
        QFETCH(double, insert);
        QFETCH(double, pitch);
        Legends legends;
        legends.keys[1] = QStringLiteral("TOTAL\nCoffee Small Cup");  // one long line under a short one
        legends.keys[2] = QStringLiteral("VOID");
        legends.keys[8] = QStringLiteral("WWWWWWWWWWWWWWWW\nKaffee süß\nLARGE");  // the longest there can be
        legends.keys[40] = QStringLiteral("TOTAL");
        std::array<QString, KeyCount + 1> captions;
        for (int k = 1; k <= KeyCount; ++k)
            captions[k] = QStringLiteral("F%1").arg(k);
        const LegendSheet sheet = makeLegendSheet(legends, captions, QStringLiteral("shop.txt"), QDate(2026, 12, 13),
                                                  SheetGeometry{insert, pitch});
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        writeLegendSheetPdf(pdf, sheet);

        const QString prefix = dir.filePath(QStringLiteral("page"));
        const QString rendered = runTool(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-aa"),
                                          QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                          QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf, prefix});
        QVERIFY2(rendered.isEmpty(), qPrintable(rendered));
        QImage page(prefix + QStringLiteral(".pgm"));
        QVERIFY(!page.isNull());
        page = page.convertToFormat(QImage::Format_Grayscale8);
        auto grey = [&](int x, int y) { return int(page.constScanLine(y)[x]); };

        // The squares' outlines: columns and rows holding long runs of their grey.
        const double insertPx = insert * PxPerMm, pitchPx = pitch * PxPerMm;
        std::vector<int> perColumn(page.width()), perRow(page.height());
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (grey(x, y) == SquareGrey) {
                    ++perColumn[x];
                    ++perRow[y];
                }
            }
        }
        QList<int> edgeColumns, edgeRows;
        for (int x = 0; x < page.width(); ++x) {
            if (perColumn[x] > 8 * insertPx * 0.8)
                edgeColumns << x;
        }
        for (int y = 0; y < page.height(); ++y) {
            if (perRow[y] > 5 * insertPx * 0.8)
                edgeRows << y;
        }
        const QList<double> xs = clusters(edgeColumns), ys = clusters(edgeRows);
        QCOMPARE(xs.size(), 2 * 5);  // a left and a right edge per column of keys
        QCOMPARE(ys.size(), 2 * 8);
        for (int c = 0; c < 5; ++c) {
            QVERIFY2(qAbs(xs[2 * c + 1] - xs[2 * c] - insertPx) <= 1.5, qPrintable(QString::number(xs[2 * c + 1] - xs[2 * c])));
            if (c > 0)
                QVERIFY2(qAbs(xs[2 * c] - xs[2 * c - 2] - pitchPx) <= 1.5, qPrintable(QString::number(xs[2 * c] - xs[2 * c - 2])));
        }
        for (int r = 0; r < 8; ++r) {
            QVERIFY(qAbs(ys[2 * r + 1] - ys[2 * r] - insertPx) <= 1.5);
            if (r > 0)
                QVERIFY(qAbs(ys[2 * r] - ys[2 * r - 2] - pitchPx) <= 1.5);
        }
        // Every square is there, closed on all four sides.
        for (int k = 1; k <= KeyCount; ++k) {
            const int r = (k - 1) / 5, c = (k - 1) % 5;
            const int left = qRound(xs[2 * c]), right = qRound(xs[2 * c + 1]);
            const int top = qRound(ys[2 * r]), bottom = qRound(ys[2 * r + 1]);
            const int midX = (left + right) / 2, midY = (top + bottom) / 2;
            QVERIFY2(grey(left, midY) == SquareGrey && grey(right, midY) == SquareGrey
                         && grey(midX, top) == SquareGrey && grey(midX, bottom) == SquareGrey,
                     qPrintable(QStringLiteral("key %1").arg(k)));
        }

        // Text: black for legends, grey for captions; none of it outside its
        // square, except the footer below the grid.
        const double gridBottom = ys.last();
        auto squareOf = [&](int x, int y) {
            for (int c = 0; c < 5; ++c) {
                for (int r = 0; r < 8; ++r) {
                    if (x > xs[2 * c] + 0.5 && x < xs[2 * c + 1] - 0.5 && y > ys[2 * r] + 0.5 && y < ys[2 * r + 1] - 0.5)
                        return 5 * r + c + 1;
                }
            }
            return 0;
        };
        std::array<QRect, KeyCount + 1> black, greyText, number;
        bool footer = false, marks = false;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const int g = grey(x, y);
                marks = marks || g == MarkGrey;
                if (g == NumberGrey) {
                    const int k = squareOf(x, y);
                    QVERIFY2(k != 0, qPrintable(QStringLiteral("a key number outside the squares at %1, %2").arg(x).arg(y)));
                    number[k] = number[k].united(QRect(x, y, 1, 1));
                }
                if (g != 0 && g != CaptionGrey)
                    continue;
                const int k = squareOf(x, y);
                if (k == 0) {
                    QVERIFY2(y > gridBottom, qPrintable(QStringLiteral("text outside the squares at %1, %2").arg(x).arg(y)));
                    footer = true;
                    continue;
                }
                QRect &box = g == 0 ? black[k] : greyText[k];
                box = box.united(QRect(x, y, 1, 1));
            }
        }
        QVERIFY(footer);
        QVERIFY(marks);
        for (int k = 1; k <= KeyCount; ++k) {
            const bool hasLegend = !legends.keys[k].isEmpty();
            QVERIFY2(black[k].isNull() != hasLegend, qPrintable(QStringLiteral("key %1").arg(k)));
            QVERIFY2(greyText[k].isNull() == hasLegend, qPrintable(QStringLiteral("key %1").arg(k)));
        }
        // The longest legend is shrunk to its square, not to a speck.
        QVERIFY2(black[8].width() > 0.6 * insertPx, qPrintable(QString::number(black[8].width())));

        // Each square's number small in its top left corner, the text below it.
        for (int k = 1; k <= KeyCount; ++k) {
            const int r = (k - 1) / 5, c = (k - 1) % 5;
            const QString key = QStringLiteral("key %1").arg(k);
            QVERIFY2(!number[k].isNull(), qPrintable(key));
            QVERIFY2(number[k].right() < xs[2 * c] + 0.35 * insertPx && number[k].bottom() < ys[2 * r] + 0.25 * insertPx,
                     qPrintable(key));
            QVERIFY2(number[k].height() < 0.15 * insertPx, qPrintable(key));
            const QRect text = black[k].isNull() ? greyText[k] : black[k];
            QVERIFY2(text.isNull() || text.top() > number[k].bottom(), qPrintable(key));
        }

        // "TOTAL" keeps its size over a long line: its band of rows stands
        // over 2 mm on a 14 mm insert (one size for both made it 1 mm), the
        // long line's much less.
        QList<QPair<int, int>> bands;  // first and last row holding black in square 1
        for (int y = black[1].top(); y <= black[1].bottom(); ++y) {
            bool any = false;
            for (int x = black[1].left(); x <= black[1].right() && !any; ++x)
                any = grey(x, y) == 0;
            if (any && (bands.isEmpty() || bands.last().second < y - 1))
                bands.append({y, y});
            else if (any)
                bands.last().second = y;
        }
        QCOMPARE(bands.size(), 2);
        const double totalMm = (bands[0].second - bands[0].first + 1) / PxPerMm;
        const double longMm = (bands[1].second - bands[1].first + 1) / PxPerMm;
        QVERIFY2(totalMm > 0.15 * insert && longMm < totalMm * 0.6,
                 qPrintable(QStringLiteral("TOTAL %1 mm, long line %2 mm").arg(totalMm).arg(longMm)));

        // The words as written, and the footer's file name and date.
        const QString textFile = dir.filePath(QStringLiteral("sheet.txt"));
        const QString extracted = runTool(QStringLiteral("pdftotext"), {pdf, textFile});
        QVERIFY2(extracted.isEmpty(), qPrintable(extracted));
        QFile f(textFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (const char *word : {"VOID", "TOTAL", "Coffee Small Cup", "Kaffee süß", "WWWWWWWWWWWWWWWW", "F1", "F39", "shop.txt", "2026-12-13"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        QVERIFY(!text.contains(QStringLiteral("F8")));  // key 8 shows its legend instead
    }

    // Each line at its own size: a long one fits the width without making the
    // short ones small.
    void eachLineFitsOnItsOwn()
    {
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(10000);
        device.setDotsPerMeterY(10000);
        const QSizeF box(120, 100);  // 12 x 10 mm
        auto points = [&](const QStringList &lines) {
            SheetCell cell;
            cell.lines = lines;
            cell.isLegend = true;
            return legendLinePoints(cell, box, &device);
        };
        const QList<double> alone = points({"TOTAL"});
        const QList<double> withLong = points({"TOTAL", "Coffee Small Cup"});
        QCOMPARE(withLong.size(), 2);
        QCOMPARE(withLong[0], alone[0]);
        QVERIFY(withLong[1] < withLong[0] * 0.6);
        // Three long lines share the height: all smaller, none wider than the box.
        const QStringList longest{"WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW"};
        const QList<double> three = points(longest);
        for (double p : three) {
            QFont f(QStringLiteral("Liberation Sans"));
            f.setBold(true);
            f.setPointSizeF(p);
            QVERIFY(QFontMetricsF(f, &device).horizontalAdvance(longest[0]) <= box.width());
        }
    }

    void pdfTitleNamesTheSettings_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("saved") << "shop.txt" << "Key legends: shop.txt";
        QTest::newRow("not saved") << "" << "Key legends: (settings not saved)";
    }
    void pdfTitleNamesTheSettings()
    {
        if (underWine())
            QSKIP(NoPopplerUnderWine);
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        const QString pdf = dir.filePath(QStringLiteral("titled.pdf"));
        writeLegendSheetPdf(pdf, makeLegendSheet(Legends{}, {}, fileName, QDate(2026, 1, 2), SheetGeometry{}));
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        QVERIFY2(!program.isEmpty(), "pdfinfo is missing: install poppler-utils (scripts/deps.sh does)");
        QProcess p;
        p.start(program, {pdf});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("^Title:\\s+") + QRegularExpression::escape(title) + u'$',
                                                 QRegularExpression::MultilineOption)),
                 qPrintable(out));
    }

    void captionsAsShown()
    {
        std::array<QString, KeyCount + 1> captions;
        captions[1] = QStringLiteral("1\r(!)");
        captions[2] = QStringLiteral("&&");
        const LegendSheet sheet = makeLegendSheet(Legends{}, captions, QString(), QDate(), SheetGeometry{});
        QCOMPARE(sheet.keys[1].lines, (QStringList{"1", "(!)"}));
        QCOMPARE(sheet.keys[2].lines, QStringList{"&"});
        QVERIFY(sheet.keys[3].lines.isEmpty());
        QVERIFY(!sheet.keys[1].isLegend);
    }

    void refusedGeometryAndPage()
    {
        const QString pdf = dir.filePath(QStringLiteral("refused.pdf"));
        LegendSheet sheet;
        sheet.geometry = SheetGeometry{20.0, 19.05};  // an insert wider than the pitch
        QVERIFY_THROWS_EXCEPTION(FileError, writeLegendSheetPdf(pdf, sheet));
        QVERIFY(!QFile::exists(pdf));

        // A page smaller than the sheet is left blank and said so.
        QImage small(500, 500, QImage::Format_RGB32);
        small.setDotsPerMeterX(10000);
        small.setDotsPerMeterY(10000);
        small.fill(Qt::white);
        QPainter p(&small);
        QVERIFY(!paintLegendSheet(p, makeLegendSheet(Legends{}, {}, QString(), QDate(), SheetGeometry{})));
        p.end();
        QCOMPARE(small.pixel(250, 10), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TestLegendSheet)
#include "tst_legendsheet.moc"
