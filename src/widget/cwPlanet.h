#pragma once
// The planet: draws the "planet" picture at its zoom and opacity (a shaded disc
// in its place while there is no picture), resizes with Ctrl + wheel and opens
// the menu on a right-click.
#include <string>

#include "toolkit/WidgetForm.h"

class cwPlanet : public tk::Widget {
public:
    cwPlanet();

    tk::Widget& Widget() { return *this; }

    double Zoom() const { return zoom_; }
    void Zoom(double newValue);
    const std::string& ZoomDirection() const { return zoomDirection_; }
    void ZoomDirection(const std::string& newValue);
    double opacity() const { return opacity_; }
    void opacity(double newValue);
    bool Locked() const { return locked_; }
    void Locked(bool newValue);
    bool Hidden() const { return hidden_; }
    void Hidden(bool newValue);

    void Draw(tk::DrawingContext& CC, double dx, double dy, double mOpacity);

    static constexpr double minimumZoom = 0.05, maximumZoom = 1.2;
    static constexpr double pictureSide = 570;  // pixels at zoom 1

    // Library events.
    void paint(tk::DrawingContext& cc, double width, double height) override;
    void mouseWheel(const tk::WheelTurn& turn, double xAbs, double yAbs) override;
    void mouseDown(tk::MouseButton button, tk::Modifiers keys, double x, double y) override;

private:
    int imageLeft_ = 15;
    int imageTop_ = 27;
    double zoom_ = 0.1;
    std::string zoomDirection_;
    double opacity_ = 0;
    bool locked_ = false;
    bool hidden_ = false;
};
