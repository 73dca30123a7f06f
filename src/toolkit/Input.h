#pragma once
// User input in the toolkit's own words, whatever the window system calls it:
// keys, the modifier keys held, mouse buttons and turns of the wheel. Each
// backend translates its native events into these at its edge.

namespace tk {

// Shift, Ctrl and Alt held during an event.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool any() const { return shift || ctrl || alt; }
    bool operator==(const Modifiers&) const = default;
};

enum class MouseButton { Left, Right, Middle };

// The buttons held during a pointer move or a wheel turn.
struct MouseButtons {
    bool left = false;
    bool right = false;
    bool middle = false;
    bool any() const { return left || right || middle; }
    bool operator==(const MouseButtons&) const = default;
};

// A turn of the wheel by whole notches, away from the user positive.
struct WheelTurn {
    int notches = 0;
    Modifiers keys{};
    MouseButtons held{};
};

// Keys by what they are, not by any system's number for them. Letters,
// digits and function keys run in order, so a backend maps each run at once.
enum class Key {
    Unknown,
    Backspace, Tab, Enter, Shift, Control, Alt, Pause, CapsLock, Escape, Space,
    PageUp, PageDown, End, Home, Left, Up, Right, Down, Insert, Delete,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
};

// The key `offset` places after `first` in one of the runs above.
constexpr Key keyAfter(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }

}  // namespace tk
