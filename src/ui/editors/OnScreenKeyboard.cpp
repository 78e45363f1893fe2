#include "ui/editors/OnScreenKeyboard.h"

#include "ui/common/FittedText.h"
#include "ui/common/Twips.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Twips. A standard key is 650 x 500 on a 600 pitch, neighbours overlapping by
// 50 until the opening narrows every key by 70.
constexpr int KeyWidth = 650, KeyHeight = 500, Pitch = 600, Overlap = KeyWidth - Pitch;
constexpr int RowPitch = 520, BlockGap = 100;
constexpr int MainLeft = 60, Top = 720, RightLeft = 9250;
constexpr int Narrowing = 70;

// Top of main-block row 1..6: a gap under the function keys.
constexpr int mainRowTop(int row) { return row == 1 ? Top : Top + BlockGap + (row - 1) * RowPitch; }

// Top of right-block row 0..9: the top row, the keypad (1..5), the editing
// keys (6..7) and the arrows (8..9), a gap between blocks.
constexpr int rightRowTop(int row)
{
    const int gaps = row >= 8 ? 3 : row >= 6 ? 2 : row >= 1 ? 1 : 0;
    return Top + gaps * BlockGap + row * RowPitch;
}
constexpr int rightColumn(int column) { return RightLeft + column * Pitch; }
constexpr int TwoRows = KeyHeight + RowPitch;

struct Place {
    int index, left, top, width, height;
};

using Keys = std::vector<std::pair<int, int>>;  // index, width

// Standard keys first..last.
Keys standard(int first, int last)
{
    Keys keys;
    for (int i = first; i <= last; ++i)
        keys.push_back({i, KeyWidth});
    return keys;
}

Keys join(std::initializer_list<Keys> parts)
{
    Keys all;
    for (const Keys &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<Place> designLayout()
{
    std::vector<Place> places;
    // A row of keys, each starting where the one before ends less the overlap.
    auto row = [&](int left, int top, const Keys &keys) {
        for (const auto &[index, width] : keys) {
            places.push_back({index, left, top, width, KeyHeight});
            left += width - Overlap;
        }
    };
    auto tall = [&](int index, int column, int row) {
        places.push_back({index, rightColumn(column), rightRowTop(row), KeyWidth, TwoRows});
    };

    // Main block. Row 1: Esc, then the function keys in groups of four.
    const int fTop = mainRowTop(1);
    places.push_back({1, MainLeft + 360, fTop, KeyWidth, KeyHeight});
    for (int g = 0; g < 3; ++g) {
        const int groupLeft = MainLeft + 360 + Pitch + 240 + g * (4 * Pitch + 240);
        row(groupLeft, fTop, standard(2 + 4 * g, 5 + 4 * g));
    }
    row(MainLeft, mainRowTop(2), join({{{15, KeyWidth}}, standard(16, 27), {{67, KeyWidth}, {28, KeyWidth}}}));
    row(MainLeft, mainRowTop(3), join({{{29, 1485}}, standard(30, 40), {{41, 1005}}}));
    row(MainLeft, mainRowTop(4), join({{{42, 1245}}, standard(43, 53), {{54, 1245}}}));
    row(MainLeft, mainRowTop(5), join({{{55, 1485}}, standard(56, 65), {{66, 1605}}}));
    row(MainLeft, mainRowTop(6),
        {{68, 1290}, {99, 800}, {69, 1005}, {70, 2685}, {86, 1005}, {100, 800}, {101, 800}, {87, 1005}});

    // Right block: Print Screen, Scroll, Pause over the keypad.
    row(rightColumn(0), rightRowTop(0), {{103, KeyWidth}, {14, KeyWidth}, {104, KeyWidth}});
    // Keypad.
    row(rightColumn(0), rightRowTop(1), {{71, KeyWidth}, {102, KeyWidth}, {72, KeyWidth}, {73, KeyWidth}});
    row(rightColumn(0), rightRowTop(2), standard(74, 76));
    tall(80, 3, 2);
    row(rightColumn(0), rightRowTop(3), standard(77, 79));
    row(rightColumn(0), rightRowTop(4), standard(81, 83));
    tall(88, 3, 4);
    row(rightColumn(0), rightRowTop(5), {{84, Pitch + KeyWidth}, {85, KeyWidth}});
    // Editing keys, NULL two rows high at the right end.
    row(rightColumn(0), rightRowTop(6), standard(89, 91));
    tall(0, 3, 6);
    row(rightColumn(0), rightRowTop(7), standard(92, 94));
    // Arrows: Up across the block.
    row(rightColumn(0), rightRowTop(8), {{95, 2 * Pitch + KeyWidth}});
    row(rightColumn(0), rightRowTop(9), standard(96, 98));
    return places;
}

QRect narrowed(const QRect &drawn) { return twipsRect(drawn.x(), drawn.y(), drawn.width() - Narrowing, drawn.height()); }

QFont designKeyFont() { return QFont(QStringLiteral("MS Sans Serif"), 11); }
constexpr int LongCaptionPointSize = 9;

}  // namespace

void OnScreenKeyButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = rect().adjusted(3, 2, -3, -2);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    QFont f = fittedFont(font(), area, flags, caption);
    if (isChecked())
        f.setBold(true);
    painter.setFont(f);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, flags, caption);
}

void ResultLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // A long string drawn smaller rather than cut at the frame.
    const int flags = int(alignment()) | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.setFont(fittedFont(font(), contentsRect(), flags, text()));
    painter.drawText(contentsRect(), flags, text());
}

OnScreenKeyboard::OnScreenKeyboard(QWidget *window) : QObject(window)
{
    for (const Place &p : designLayout()) {
        auto *b = new OnScreenKeyButton(window);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(p.index));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        m_drawn[p.index] = QRect(p.left, p.top, p.width, p.height);
        b->setGeometry(twipsRect(p.left, p.top, p.width, p.height));
        connect(b, &QPushButton::clicked, this, [this, i = p.index] { emit keyClicked(i); });
        m_keys[p.index] = b;
    }
    for (Modifier m : AllModifiers) {
        auto *b = new OnScreenKeyButton(modifierCaption(m), window);
        b->setObjectName(modifierObjectName(m));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = designKeyFont();
        f.setPointSize(LongCaptionPointSize);
        b->setFont(f);
        b->setGeometry(narrowed(m_drawn[modifierKeyIndex(m)]));
        b->raise();
        connect(b, &QPushButton::toggled, this, [this, m](bool down) {
            if (down)
                emit modifierPressed(m);
            else
                emit modifierReleased(m);
        });
        m_modifiers[int(m)] = b;
    }
}

void OnScreenKeyboard::open(const KeyTables &tables, bool nullEnabled)
{
    for (int i = 0; i < KeyButtonCount; ++i) {
        OnScreenKeyButton *b = m_keys[i];
        const QString caption = entry(tables.KeyNameTable, i);
        b->setText(caption);
        QFont f = designKeyFont();
        if (caption.size() > 2)
            f.setPointSize(LongCaptionPointSize);
        b->setFont(f);
        b->setGeometry(narrowed(m_drawn[i]));
        b->setEnabled(true);
    }
    for (Modifier m : AllModifiers)
        m_keys[modifierKeyIndex(m)]->setEnabled(false);
    m_keys[0]->setEnabled(nullEnabled);
    showHeld(HeldModifiers{});
}

void OnScreenKeyboard::showHeld(const HeldModifiers &held)
{
    for (Modifier m : AllModifiers) {
        OnScreenKeyButton *b = m_modifiers[int(m)];
        const QSignalBlocker quiet(b);
        b->setChecked(held[m]);
        b->setEnabled(!held[otherSide(m)]);
    }
}
