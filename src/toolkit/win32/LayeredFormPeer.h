#pragma once
// A widget form on screen: a borderless layered window updated from a
// premultiplied surface, feeding mouse and key input back to the form.
#include <windows.h>

#include <string>

#include "toolkit/WidgetForm.h"
#include "toolkit/WindowSystem.h"
#include "toolkit/win32/LayeredSurface.h"

namespace tk {

class LayeredFormPeer : public FormPeer {
public:
    explicit LayeredFormPeer(WidgetForm& form);
    ~LayeredFormPeer() override;
    LayeredFormPeer(const LayeredFormPeer&) = delete;
    LayeredFormPeer& operator=(const LayeredFormPeer&) = delete;

    // The window class every peer uses; registered once by the window system.
    static bool registerWindowClass(HINSTANCE instance);
    static void unregisterWindowClass(HINSTANCE instance);
    static const wchar_t* windowClassName();

    NativeHandle handle() const override { return reinterpret_cast<NativeHandle>(window_); }
    void positionChanged() override;
    void visibilityChanged() override;
    void taskbarChanged() override;
    void zLevelChanged() override;
    void tooltipChanged() override;
    void scheduleRepaint() override;
    void present(const DrawingContext& drawing, int width, int height) override;
    void detach() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onButtonDown(MouseButton button, WPARAM wParam, LPARAM lParam);
    void onButtonUp(MouseButton button, WPARAM wParam, LPARAM lParam);
    void onWheel(WPARAM wParam, LPARAM lParam);
    bool keptAtBottom() const { return form_ && form_->zLevel() == ZLevel::Bottom; }
    bool lowestShown() const;
    void makeTooltip();
    void setTooltipFont();
    const wchar_t* tooltipTextAtPointer();

    WidgetForm* form_;
    HWND window_ = nullptr;
    LayeredSurface surface_;
    bool repaintPosted_ = false;
    bool pictureShown_ = false;  // a picture was on screen: later ones may take their time
    int wheelRemainder_ = 0;
    bool restacking_ = false;

    HWND tooltip_ = nullptr;
    HFONT tooltipFont_ = nullptr;
    TooltipStyle tooltipFontStyle_;
    std::wstring tooltipText_;
};

}  // namespace tk
