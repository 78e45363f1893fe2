#include "ui/editors/OnScreenKeyboard.h"

#include "model/KeyText.h"
#include "ui/common/FittedText.h"
#include "ui/common/Twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <initializer_list>
#include <utility>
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

void ResultLabel::setShownText(const QString &text)
{
    setText(text);
    setAccessibleName(shownMnemonicText(text));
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

int onScreenKeyFor(const KeyTables &tables, const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    // Keys without a character; the keys the window keeps are not among them.
    static constexpr std::pair<int, int> named[] = {
        {Qt::Key_F1, 2},         {Qt::Key_F2, 3},          {Qt::Key_F3, 4},        {Qt::Key_F4, 5},
        {Qt::Key_F5, 6},         {Qt::Key_F6, 7},          {Qt::Key_F7, 8},        {Qt::Key_F8, 9},
        {Qt::Key_F9, 10},        {Qt::Key_F10, 11},        {Qt::Key_F11, 12},      {Qt::Key_F12, 13},
        {Qt::Key_ScrollLock, 14}, {Qt::Key_Backspace, 28}, {Qt::Key_CapsLock, 42}, {Qt::Key_NumLock, 71},
        {Qt::Key_Insert, 89},    {Qt::Key_Home, 90},       {Qt::Key_PageUp, 91},   {Qt::Key_Delete, 92},
        {Qt::Key_End, 93},       {Qt::Key_PageDown, 94},   {Qt::Key_Menu, 101},    {Qt::Key_Print, 103},
        {Qt::Key_Pause, 104},
    };
    for (const auto &[qtKey, index] : named) {
        if (event.key() == qtKey)
            return index;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isPrint() || text[0] == u' ')
        return -1;
    QString label;
    if (event.modifiers() & Qt::KeypadModifier) {
        label = QStringLiteral("pad ") + text;
    } else if (UnshiftedChars.contains(text[0])) {
        label = text;
    } else {
        const qsizetype shifted = ShiftedChars.indexOf(text[0]);
        if (shifted < 0)
            return -1;
        label = UnshiftedChars.mid(shifted, 1).toString();
    }
    const int index = findLabelIndex(tables, label);
    return index < OnScreenKeyboard::KeyButtonCount ? index : -1;
}

OnScreenKeyboard::OnScreenKeyboard(QWidget *window) : QObject(window), m_window(window)
{
    for (const Place &p : designLayout()) {
        auto *b = new OnScreenKeyButton(window);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(p.index));
        b->setAutoDefault(false);
        // Reached by Tab at one key only (m_tabStop), and never by a click:
        // the mouse leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        m_drawn[p.index] = QRect(p.left, p.top, p.width, p.height);
        b->setGeometry(twipsRect(p.left, p.top, p.width, p.height));
        connect(b, &QPushButton::clicked, this, [this, i = p.index] { emit keyClicked(i); });
        m_keys[p.index] = b;
    }
    for (Modifier m : AllModifiers) {
        auto *b = new OnScreenKeyButton(modifierCaption(m), window);
        b->setObjectName(modifierObjectName(m));
        b->setAccessibleName(modifierCaption(m));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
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
    moveTabStop(m_keys[1]);
}

void OnScreenKeyboard::open(const KeyTables &tables, bool nullEnabled)
{
    m_tables = &tables;
    for (int i = 0; i < KeyButtonCount; ++i) {
        OnScreenKeyButton *b = m_keys[i];
        const QString caption = entry(tables.KeyNameTable, i);
        b->setText(caption);
        b->setAccessibleName(shownMnemonicText(caption));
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
    moveTabStop(m_keys[1]);  // Esc, the top left key
    // The window's own buttons (made after the keyboard) take Enter and typed keys too.
    for (QAbstractButton *b : m_window->findChildren<QAbstractButton *>())
        b->installEventFilter(this);
}

void OnScreenKeyboard::showHeld(const HeldModifiers &held)
{
    const bool focused = m_window->focusWidget() == m_tabStop;
    for (Modifier m : AllModifiers) {
        OnScreenKeyButton *b = m_modifiers[int(m)];
        const QSignalBlocker quiet(b);
        b->setChecked(held[m]);
        b->setEnabled(!held[otherSide(m)]);
    }
    // A modifier that can no longer be pressed hands the Tab stop (and the
    // focus) to the one held on the other side.
    for (Modifier m : AllModifiers) {
        if (m_tabStop == m_modifiers[int(m)] && !m_tabStop->isEnabled()) {
            moveTabStop(m_modifiers[int(otherSide(m))]);
            if (focused)
                focus();
        }
    }
}

void OnScreenKeyboard::focus()
{
    m_frameAtShow = true;
    m_tabStop->setFocus(Qt::TabFocusReason);
}

void OnScreenKeyboard::moveTabStop(QPushButton *to)
{
    if (to == m_tabStop)
        return;
    if (m_tabStop)
        m_tabStop->setFocusPolicy(Qt::NoFocus);
    to->setFocusPolicy(Qt::TabFocus);
    m_tabStop = to;
}

bool OnScreenKeyboard::isOwnButton(const QObject *object) const
{
    return std::find(m_keys.begin(), m_keys.end(), object) != m_keys.end() ||
           std::find(m_modifiers.begin(), m_modifiers.end(), object) != m_modifiers.end();
}

std::vector<QPushButton *> OnScreenKeyboard::usable() const
{
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < KeyButtonCount; ++i) {
        const bool underModifier =
            std::any_of(AllModifiers.begin(), AllModifiers.end(), [i](Modifier m) { return modifierKeyIndex(m) == i; });
        if (!underModifier)
            buttons.push_back(m_keys[i]);
    }
    buttons.insert(buttons.end(), m_modifiers.begin(), m_modifiers.end());
    return buttons;
}

// The nearest enabled button in the arrow's direction among those in line with
// `from` (sharing some of its rows for Left and Right, some of its width for
// Up and Down); nearest by centres, then the one least to the side.
QPushButton *OnScreenKeyboard::neighbour(const QPushButton *from, int arrowKey) const
{
    const bool across = arrowKey == Qt::Key_Left || arrowKey == Qt::Key_Right;
    const int sign = arrowKey == Qt::Key_Right || arrowKey == Qt::Key_Down ? 1 : -1;
    const QRect f = from->geometry();
    QPushButton *best = nullptr;
    std::pair<int, int> bestDistance;  // ahead, aside
    for (QPushButton *c : usable()) {
        if (c == from || !c->isEnabled())
            continue;
        const QRect r = c->geometry();
        const QPoint d = r.center() - f.center();
        const bool inLine = across ? r.top() <= f.bottom() && r.bottom() >= f.top()
                                   : r.left() <= f.right() && r.right() >= f.left();
        const std::pair<int, int> distance{sign * (across ? d.x() : d.y()), std::abs(across ? d.y() : d.x())};
        if (!inLine || distance.first <= 0)
            continue;
        if (!best || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

bool OnScreenKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && isOwnButton(watched)) {
        moveTabStop(static_cast<QPushButton *>(watched));  // Tab comes back to where the user was
        if (std::exchange(m_frameAtShow, false)) {
            // The window just shown: its focus frame shows where typing starts, as after a Tab.
            m_window->setAttribute(Qt::WA_KeyboardFocusChange);
            m_tabStop->update();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button)
        return false;
    const auto *press = static_cast<QKeyEvent *>(event);
    const int k = press->key();
    const bool plain = !(press->modifiers() & ~Qt::KeypadModifier);

    if (plain && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down)) {
        if (!isOwnButton(button))
            return false;  // the window's other buttons: as usual
        if (QPushButton *next = neighbour(static_cast<QPushButton *>(button), k)) {
            moveTabStop(next);
            next->setFocus(Qt::TabFocusReason);
        }
        return true;  // at the edge the focus stays
    }
    // Enter presses the button, as Space does: these buttons are no dialog defaults.
    if (plain && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        if (button->isEnabled() && !press->isAutoRepeat())
            button->click();
        return true;
    }
    const int index = m_tables ? onScreenKeyFor(*m_tables, *press) : -1;
    if (index < 0)
        return false;
    QPushButton *key = m_keys[index];
    if (key->isEnabled() && !press->isAutoRepeat()) {
        moveTabStop(key);
        key->setFocus(Qt::TabFocusReason);
        key->click();
    }
    return true;
}
