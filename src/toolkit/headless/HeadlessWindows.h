#pragma once
// The in-memory window system: forms are records, drawing goes into a real
// cairo raster that tests can read, menus answer from a script.
#include <cairo.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Menu.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/WindowSystem.h"
#include "toolkit/cairo/CairoDrawing.h"
#include "toolkit/headless/HeadlessForms.h"

namespace tk {

// A snapshot of a menu as it was shown.
struct ShownMenu {
    struct Row {
        std::string name, caption;
        bool checked, visible, enabled;
        int depth;
    };
    std::vector<Row> rows;
};

class HeadlessWindows : public WindowSystem {
public:
    HeadlessWindows();
    ~HeadlessWindows() override;

    // --- what a test sets ---
    // Each shown menu takes the next answer: an item name, or "" to dismiss.
    std::deque<std::string> scriptedMenuChoices;

    // --- what a test reads ---
    std::vector<ShownMenu> shownMenus;
    // Tooltip windows that exist now, oldest first, and how many were made.
    struct Tooltip {
        NativeHandle handle;
        TooltipWindowSpec spec;
    };
    std::vector<Tooltip> tooltipWindows;
    int tooltipWindowsMade = 0;
    // Each time a widget form's level was applied (set or asserted again), the form.
    std::vector<const WidgetForm*> levelsApplied;
    std::vector<WidgetForm*> liveForms() const;
    // Framed forms and their controls.
    HeadlessFormCounts formCounts;
    HeadlessFrameMetrics frameMetrics;
    int peerCount() const { return static_cast<int>(peers_.size()); }

    // Paints every form that asked for a repaint (as a message loop would).
    void processPaints();

    // ARGB (premultiplied, 0xAARRGGBB) of the last presented surface; 0 outside it.
    static std::uint32_t pixel(const WidgetForm& form, int x, int y);

    // --- WindowSystem ---
    std::unique_ptr<FormPeer> createPeer(WidgetForm& form) override;
    std::unique_ptr<FormWindowPeer> createFormPeer(Form& form) override;
    FrameSize formFrame(const Form&) override { return {frameMetrics.width, frameMetrics.height}; }
    std::shared_ptr<Image> loadImage(const std::string& path, Decode when = Decode::WhenDrawn) override;
    const MenuItem* trackPopupMenu(const MenuItem& root, NativeHandle owner) override;
    NativeHandle createTooltipWindow(const TooltipWindowSpec& spec) override;
    void destroyTooltipWindow(NativeHandle window) override;

private:
    friend class HeadlessPeer;
    std::vector<class HeadlessPeer*> peers_;
    std::vector<class HeadlessPeer*> pending_;
};

}  // namespace tk
