#pragma once
// Registers one of our window classes: double-clicks on, the arrow cursor, no
// background brush (each window paints its own). Registering twice is fine.
#include <windows.h>

namespace tk {

bool registerWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// The peer a window of ours belongs to. It comes in CreateWindowEx's creation
// parameters and is kept in the window's user data at WM_NCCREATE, where the
// peer also learns its window handle (into `window`); null before that.
template <class Peer>
Peer* peerOfWindow(HWND hwnd, UINT message, LPARAM lParam, HWND Peer::*window) {
    if (message == WM_NCCREATE) {
        auto* peer = static_cast<Peer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (peer) peer->*window = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
        return peer;
    }
    return reinterpret_cast<Peer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace tk
