// A caption drawn smaller only as far as it must be to fit its button.

#include "ui/common/FittedText.h"

#include <QFontDatabase>
#include <QTest>

class TestFittedText : public QObject {
    Q_OBJECT

private slots:
    // Starting sizes are 12 or 8.25 points. The last row fits at no size, so the size it expects
    // is SmallestCaptionPointSize itself.
    void largestSizeThatFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<qreal>("points");
        QTest::newRow("fits at its own size") << "F1" << QSize(44, 42) << 12.0;
        QTest::newRow("two words, wrapped") << "Page Down" << QSize(44, 42) << 12.0;
        QTest::newRow("one long word") << "Backspace" << QSize(44, 42) << 12.0;
        QTest::newRow("three lines") << "Shift(L)\nshift\nbreak" << QSize(44, 42) << 12.0;
        QTest::newRow("odd quarter size") << "Delete" << QSize(30, 20) << 8.25;
        QTest::newRow("fits nowhere") << "Supercalifragilistic" << QSize(10, 8) << 12.0;
    }
    // The size a search over every half point from the top would give.
    void largestSizeThatFits()
    {
        QFETCH(QString, text);
        QFETCH(QSize, area);
        QFETCH(qreal, points);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(points);
        const QRect rect(QPoint(2, 2), area);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        // Reference search: step down by half a point from the starting size and stop at the first
        // size that fits. If nothing above the floor fits, expect the floor. For example, 8.25
        // tries 8.25, 7.75 and so on, keeping the quarter point.
        qreal expected = SmallestCaptionPointSize;
        for (qreal size = points; size > SmallestCaptionPointSize; size -= 0.5) {
            QFont f = font;
            f.setPointSizeF(size);
            if (textFits(f, rect, flags, text)) {
                expected = size;
                break;
            }
        }
        // fittedFont must land on the same size as this step search, however it gets there.
        QCOMPARE(fittedFont(font, rect, flags, text).pointSizeF(), expected);
    }
};

QTEST_MAIN(TestFittedText)
#include "tst_fittedtext.moc"
