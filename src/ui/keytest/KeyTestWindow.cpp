/*
 * Builds the key test window with 40 key buttons in 8 rows of 5 and 4 key-lock position buttons.
 * Each is a StateButton that paints its own blue or red fill and a caption wrapped between key
 * names. The test loop writes what the keyboard reports into KeySeen. showSeen turns newly seen
 * buttons red and copies KeySeen into KeyShown, and seenCount counts red buttons so the loop can
 * stop at 44. setCaptions uses captionNames to split each display text into the names that
 * wrapCaption breaks lines between.
 */
#include "ui/keytest/KeyTestWindow.h"

#include "model/KeyRecord.h"
#include "model/KeyTables.h"
#include "model/KeyText.h"
#include "ui/common/ChildWindow.h"
#include "ui/common/FittedText.h"
#include "ui/common/Twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>

#include <vector>

StateButton::StateButton(QWidget *parent) : QPushButton(parent)
{
    // The state buttons have no action; a focus frame on them would only
    // suggest one.
    setFocusPolicy(Qt::NoFocus);
}

void StateButton::setSeen(bool seen)
{
    // Only a real change repaints.
    if (m_seen == seen)
        return;
    m_seen = seen;
    update();
}

void StateButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor colour = fill();
    p.fillRect(r, colour);

    // A raised edge, sunk while the mouse holds the button down.
    const QColor light = colour.lighter(160), dark = colour.darker(250);
    // isDown swaps the edge colours, so the button looks sunk while the mouse holds it.
    const QColor topLeft = isDown() ? dark : light, bottomRight = isDown() ? light : dark;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    // Long captions wrap between key names, never inside a word.
    const WrappedCaption caption = wrappedCaption();
    p.setPen(Qt::white);
    p.setFont(caption.font);
    const QFontMetrics fm(caption.font);
    const QRect textArea = r.adjusted(3, 3, -3, -3);
    // The block of lines is centred vertically: with 2 lines at a spacing of 16, the first starts
    // 16 pixels above the centre.
    int top = textArea.center().y() - int(caption.lines.size()) * fm.lineSpacing() / 2;
    for (const QString &line : caption.lines) {
        p.drawText(QRect(textArea.left(), top, textArea.width(), fm.lineSpacing()),
                   Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, line);
        top += fm.lineSpacing();
    }
}

void StateButton::setCaption(const QString &text, const QStringList &names)
{
    m_names = names;
    // m_names is set before setText, so the repaint after it already wraps at the new names.
    setText(text);
    update();
}

// With no names, the text is treated as one name; each doubled ampersand is made single, so the
// text wraps as it is drawn.
WrappedCaption StateButton::wrappedCaption() const
{
    // A caption set through setText alone wraps at its blanks.
    const QStringList names = m_names.isEmpty() && !text().isEmpty()
                                  ? QStringList{QString(text()).replace(QStringLiteral("&&"), QStringLiteral("&"))}
                                  : m_names;
    // The same 3-pixel inset as paintEvent's text area, so the wrap is measured against the area
    // it is drawn in.
    return wrapCaption(names, font(), rect().adjusted(3, 3, -3, -3));
}

namespace {

// One piece of a caption: a name, or a word of one; `joined` when it follows
// the piece before with a blank (words of one name), not directly (names).
struct Piece {
    QString text;
    bool joined;
};

QStringList greedyLines(const std::vector<Piece> &pieces, const QFontMetrics &fm, int width)
{
    QStringList lines;
    QString line;
    for (const Piece &piece : pieces) {
        // A blank goes in only between words of one name; names follow each other directly, and a
        // line never starts with a blank.
        const QString longer = line + (piece.joined && !line.isEmpty() ? QStringLiteral(" ") : QString()) + piece.text;
        // A piece that starts a line is taken even if it is too wide on its own, so no piece is
        // split and every line holds at least one piece.
        if (line.isEmpty() || fm.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = piece.text;
        }
    }
    // With no pieces the result is empty, not one empty line.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

bool linesFit(const QStringList &lines, const QFontMetrics &fm, const QRect &area)
{
    // Height is counted in whole line spacings: 3 lines at a spacing of 15 need 45 pixels.
    if (int(lines.size()) * fm.lineSpacing() > area.height())
        return false;
    for (const QString &line : lines) {
        if (fm.horizontalAdvance(line) > area.width())
            return false;
    }
    return true;
}

}  // namespace

WrappedCaption wrapCaption(const QStringList &names, QFont font, const QRect &area)
{
    std::vector<Piece> whole, words;
    for (const QString &name : names) {
        whole.push_back({name, false});
        // SkipEmptyParts drops doubled or edge blanks, and the first word of each name is never
        // joined to the piece before it.
        const QStringList parts = name.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < parts.size(); ++i)
            words.push_back({parts[i], i > 0});
    }
    // Names run together keep whole while the text stays near its size
    // ("shift break" read as one name, not "shift" over "breakax"); then the
    // largest size, whole names before names broken at their blanks. A
    // single name ("Back space") wraps at its blanks at once.
    const qreal design = font.pointSizeF();
    QStringList lines;
    // With several names, whole names are tried down to three quarters of the design size, but not
    // below SmallestCaptionPointSize; from 10 points that is 10, 9.5 … 7.5 if the smallest size is
    // not above 7.5. With one name the limit lies above the design size, so this loop does not
    // run.
    const qreal wholeDown = names.size() > 1 ? std::max(SmallestCaptionPointSize, design * 0.75) : design + 1;
    for (qreal size = design; size >= wholeDown; size -= 0.5) {
        font.setPointSizeF(size);
        lines = greedyLines(whole, QFontMetrics(font), area.width());
        if (linesFit(lines, QFontMetrics(font), area))
            return {lines, font};
    }
    // Each size then tries whole names before words, so a larger font with broken names wins over
    // a smaller one with whole names.
    for (qreal size = design; size >= SmallestCaptionPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics fm(font);
        for (const std::vector<Piece> *pieces : {&whole, &words}) {
            lines = greedyLines(*pieces, fm, area.width());
            if (linesFit(lines, fm, area))
                return {lines, font};
        }
    }
    // When nothing fits, the last attempt's lines are returned with its font even though they
    // overflow; if no size was tried at all, the lines are empty.
    return {lines, font};
}

QStringList captionNames(const KeyTables &tables, const KeyRecord &record)
{
    if (record.IsStringKey) {
        QStringList labels;
        // Slot 0 is skipped and negative codes, the empty slots, drop out, so the labels keep
        // their stored order.
        for (int j = 1; j < int(record.Codes.size()); ++j) {
            if (record.Codes[j] >= 0)
                labels << entry(tables.KeyLabelTable, record.Codes[j]);
        }
        // The labels are used only when, joined with nothing between, they equal the display text;
        // otherwise wrapping at them would show different text.
        if (!labels.isEmpty() && labels.join(QString()) == record.DisplayText)
            return labels;
    }
    // An empty display text gives no names at all.
    return record.DisplayText.isEmpty() ? QStringList{} : QStringList{record.DisplayText};
}

KeyTestWindow::KeyTestWindow(QWidget *parent) : QWidget(parent, childWindowType(parent))
{
    setObjectName(QStringLiteral("FrmKeymap"));
    setWindowTitle(tr("LMVX63 Test Key Map"));
    closeOnEscape(this);
    // Sizes and positions are given in twips and converted to screen pixels.
    setFixedSize(twipsToPixels(5175), twipsToPixels(8460));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *start = new QPushButton(tr("Start Test"), this);
    start->setObjectName(QStringLiteral("Command2"));
    start->setGeometry(twipsRect(480, 120, 1455, 495));
    auto *clear = new QPushButton(tr("Clear "), this);
    clear->setObjectName(QStringLiteral("Command4"));
    clear->setGeometry(twipsRect(1920, 120, 1335, 495));
    auto *stop = new QPushButton(tr("Stop Test"), this);
    stop->setObjectName(QStringLiteral("Command3"));
    stop->setGeometry(twipsRect(3240, 120, 1455, 495));

    for (int i = 0; i < 40; ++i) {
        const int row = i / 5, column = i % 5;
        auto *b = new StateButton(this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // Buttons are 855 twips on an 840 pitch, so neighbours overlap by 15 twips. Index i is key
        // i+1, in row i/5 and column i%5.
        b->setGeometry(twipsRect(480 + 840 * column, 720 + 840 * row, 855, 855));
        m_keys[i] = b;
    }
    for (int i = 0; i < 4; ++i) {
        auto *b = new StateButton(this);
        b->setObjectName(QStringLiteral("Command5(%1)").arg(i));
        b->setGeometry(twipsRect(840 + 840 * i, 7440, 855, 855));
        m_positions[i] = b;
    }

    connect(clear, &QPushButton::clicked, this, &KeyTestWindow::clearMarks);
    connect(stop, &QPushButton::clicked, this, &KeyTestWindow::stopTest);

    // The window's own start.
    KeyTestRunning = false;
    clearMarks();
    // Start Test stays disabled; a test begins only through runKeyTest.
    start->setEnabled(false);
    centreWindow(this);
}

void KeyTestWindow::setCaptions(const Configuration &config, const KeyTables &tables)
{
    for (int k = 1; k <= 40; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        // KeyTable index k and KeyLockTable index p map to buttons k and p, both counted from 1;
        // lock position 0 has no button.
        keyButton(k)->setCaption(buttonCaption(r.DisplayText), captionNames(tables, r));
    }
    for (int p = 1; p <= 4; ++p) {
        const KeyRecord &r = config.KeyLockTable[p];
        positionButton(p)->setCaption(buttonCaption(r.DisplayText), captionNames(tables, r));
    }
}

void KeyTestWindow::clearMarks()
{
    for (StateButton *b : m_keys)
        b->setSeen(false);
    for (StateButton *b : m_positions)
        b->setSeen(false);
    // KeyShown is reset with KeySeen, so showSeen finds no differences left over from before the
    // clear.
    KeySeen = {};
    KeyShown = {};
}

bool KeyTestWindow::showSeen()
{
    bool changed = false;
    for (int k = 1; k <= 40; ++k) {
        if (KeySeen.keys[k] != KeyShown.keys[k]) {
            // A difference only ever turns a button red; buttons go back to blue only through
            // clearMarks.
            keyButton(k)->setSeen(true);
            KeyShown.keys[k] = KeySeen.keys[k];
            changed = true;
        }
    }
    for (int p = 1; p <= 4; ++p) {
        if (KeySeen.positions[p] != KeyShown.positions[p]) {
            positionButton(p)->setSeen(true);
            KeyShown.positions[p] = KeySeen.positions[p];
            changed = true;
        }
    }
    return changed;
}

int KeyTestWindow::seenCount() const
{
    int count = 0;
    // Counts red buttons, not KeySeen marks, so a mark not yet passed through showSeen is not
    // counted, and position 0 never is.
    for (const StateButton *b : m_keys)
        count += b->seen() ? 1 : 0;
    for (const StateButton *b : m_positions)
        count += b->seen() ? 1 : 0;
    return count;
}

void KeyTestWindow::stopTest()
{
    // The flag is cleared before close, so the loop ends after its pass even if the close does not
    // go through.
    KeyTestRunning = false;
    close();
}

void KeyTestWindow::closeEvent(QCloseEvent *event)
{
    // However the window goes, the test loop ends after its current pass.
    KeyTestRunning = false;
    // The close is always accepted.
    event->accept();
}
