#pragma once

#include <QString>

#include <array>

// The six latching modifier buttons of the key editors, in a fixed order.
enum class Modifier { ShiftL, ShiftR, CtrlL, CtrlR, AltL, AltR };
inline constexpr int ModifierCount = 6;
inline constexpr std::array<Modifier, ModifierCount> AllModifiers = {
    Modifier::ShiftL, Modifier::ShiftR, Modifier::CtrlL, Modifier::CtrlR, Modifier::AltL, Modifier::AltR};

// The same modifier on the other side of the keyboard.
constexpr Modifier otherSide(Modifier m)
{
    switch (m) {
    case Modifier::ShiftL: return Modifier::ShiftR;
    case Modifier::ShiftR: return Modifier::ShiftL;
    case Modifier::CtrlL: return Modifier::CtrlR;
    case Modifier::CtrlR: return Modifier::CtrlL;
    case Modifier::AltL: return Modifier::AltR;
    case Modifier::AltR: return Modifier::AltL;
    }
    return m;
}

// The on-screen key a modifier button lies over: its key-code index.
constexpr int modifierKeyIndex(Modifier m)
{
    constexpr int keys[ModifierCount] = {55, 66, 68, 87, 69, 86};
    return keys[int(m)];
}

// The button's object name and caption.
QString modifierObjectName(Modifier m);
QString modifierCaption(Modifier m);

// Which modifier buttons are down.
struct HeldModifiers {
    std::array<bool, ModifierCount> down{};

    bool operator[](Modifier m) const { return down[int(m)]; }
    void set(Modifier m, bool on) { down[int(m)] = on; }
    void clear() { down.fill(false); }
    bool shift() const { return (*this)[Modifier::ShiftL] || (*this)[Modifier::ShiftR]; }
    bool ctrl() const { return (*this)[Modifier::CtrlL] || (*this)[Modifier::CtrlR]; }
    bool alt() const { return (*this)[Modifier::AltL] || (*this)[Modifier::AltR]; }
    bool any() const { return shift() || ctrl() || alt(); }
    bool operator==(const HeldModifiers &) const = default;
};
