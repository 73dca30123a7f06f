#pragma once
// The window manager's decorations around a framed window, in GTK's pixels.
namespace tk::gtk {

struct FrameExtents {
    int left = 1, right = 1, top = 24, bottom = 1;  // a common title bar and border
    int width() const { return left + right; }
    int height() const { return top + bottom; }
    bool operator==(const FrameExtents&) const = default;
};

// What the window manager says it will put around a fixed-size window of
// ours, asked before any is shown (so the first window a program shows is
// already of the right size); the common estimate where it cannot say. The
// answer is waited for at most a fifth of a second.
FrameExtents askedFrameExtents();

}  // namespace tk::gtk
