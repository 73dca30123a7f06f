#pragma once
// The about box: the about picture with the version line over it, fading in
// when shown and out when clicked.
#include <string>

#include "toolkit/Timer.h"
#include "toolkit/WidgetForm.h"

class cwAbout : public tk::Widget {
public:
    cwAbout();

    tk::Widget& Widget() { return *this; }
    double opacity() const { return opacity_; }
    void opacity(double newValue);
    bool show() const { return shown_; }
    void show(bool newValue);

    void Draw(tk::DrawingContext& CC, double dx, double dy, double mOpacity);
    static std::string versionLine();

    tk::Timer tmrFadeIn;
    tk::Timer tmrFadeOut;

    void paint(tk::DrawingContext& cc, double width, double height) override;
    void mouseDown(tk::MouseButton button, tk::Modifiers keys, double x, double y) override;

private:
    void startFade(tk::Timer& starting, tk::Timer& stopping);
    void tmrFadeIn_Timer();
    void tmrFadeOut_Timer();

    double opacity_ = 0;
    bool shown_ = false;
    int pictureLeft_ = 0, pictureTop_ = 0;
};
