// Exercises framed forms on the GTK window system on a real X display (run by
// forms-smoke.sh on Xvfb with a window manager): a form with every kind of
// control, the model mirrored onto the GTK widgets, GTK's own signals fed
// back to the model with each change handler running once, then real input
// from xdotool (a click on a check box, typing, a combo choice by keyboard, a
// slider key, an access key, pointer moves and presses over a label and a
// picture, the window moved by the window manager, and Alt+F4). One line per
// check, then a summary; the exit code says whether every check passed.
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Retired.h"
#include "toolkit/gtk/GtkServices.h"
#include "toolkit/gtk/GtkWindows.h"
#include "wine/Checks.h"

namespace {

using checks::check;

// ---------------------------------------------------------------- helpers

// Runs GTK's events until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, int ms) {
    // The condition is checked before each batch of events and after it. False comes back only
    // when the deadline passes while the condition is still false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        if (done()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
// The condition never holds, so events run for the whole time. The false result is ignored.
void pump(int ms) { pumpUntil([] { return false; }, ms); }

// A control's handle is its outer GtkWidget box.
GtkWidget* box(const tk::Control& control) { return reinterpret_cast<GtkWidget*>(control.handle()); }
// The GTK widget itself is the single child of that box.
GtkWidget* inner(const tk::Control& control) { return gtk_bin_get_child(GTK_BIN(box(control))); }
GtkWindow* window(const tk::Form& form) { return GTK_WINDOW(reinterpret_cast<GtkWidget*>(form.handle())); }

// The centre of a control's box on the screen, or of one part of it, in the
// X server's pixels (GTK's times the scale factor).
struct Point {
    int x = 0, y = 0;
};
// fx and fy are fractions of the box. At scale 2, origin (100, 50) and width 80, fx 0.5 gives x =
// 200 + 80 = 280.
Point onScreen(const tk::Control& control, double fx = 0.5, double fy = 0.5) {
    GtkWidget* b = box(control);
    GdkWindow* w = gtk_widget_get_window(b);
    int x = 0, y = 0;
    // A box without a GdkWindow leaves the origin at (0, 0).
    if (w) gdk_window_get_origin(w, &x, &y);
    const int scale = gtk_widget_get_scale_factor(b);
    return {scale * x + static_cast<int>(scale * gtk_widget_get_allocated_width(b) * fx),
            scale * y + static_cast<int>(scale * gtk_widget_get_allocated_height(b) * fy)};
}

// Real input, bounded in time.
void xdo(const std::string& arguments) {
    // timeout ends an xdotool that hangs after 10 seconds, and its output is discarded.
    const std::string command = "timeout 10 xdotool " + arguments + " >/dev/null 2>&1";
    // A failure is only noted; the check that follows decides the result.
    if (std::system(command.c_str()) != 0) std::printf("note: xdotool %s failed\n", arguments.c_str());
    // 150 ms of events after each input lets GTK see it before the next step.
    pump(150);
}
std::string at(Point p) { return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y); }

std::string textOf(GtkWidget* view) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // The returned copy is allocated, so it is freed once the text is copied; FALSE leaves out
    // hidden characters.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string copy = text;
    g_free(text);
    return copy;
}

std::string tooltipOf(GtkWidget* widget) {
    // Null when the widget has no tooltip, which reads as empty.
    gchar* text = gtk_widget_get_tooltip_text(widget);
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// The colour of one pixel of a widget's window as it is on screen.
guint32 pixelAt(GtkWidget* widget, int x, int y) {
    GdkWindow* w = gtk_widget_get_window(widget);
    if (!w) return 0;
    // A one-pixel snapshot of what the widget's GdkWindow shows at (x, y), in that window's
    // coordinates.
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, x, y, 1, 1);
    if (!shot) return 0;
    const guchar* p = gdk_pixbuf_get_pixels(shot);
    // The first three bytes are packed as 0xRRGGBB. Both early returns give 0, the same value as
    // black.
    const guint32 rgb = static_cast<guint32>(p[0]) << 16 | static_cast<guint32>(p[1]) << 8 | p[2];
    g_object_unref(shot);
    return rgb;
}
bool near(guint32 a, guint32 b) {
    // Each of the three channels may differ by up to 24. For example, 0x2060C0 and 0x1A66C8 differ
    // by 6, 6 and 8, so they count as near.
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    return true;
}

std::string hex(guint32 v) {
    char text[16];
    // Six lowercase hex digits, zero-padded, for the check messages.
    std::snprintf(text, sizeof text, "%06x", v);
    return text;
}

// A 48 x 32 PNG: blue left half, orange right half.
std::string writePicture() {
    // The same temporary path on every run, overwritten each time.
    const std::string path = std::string(g_get_tmp_dir()) + "/forms-smoke-picture.png";
    // No alpha. The left 24 columns are 0x2060C0 and the right 24 are 0xF09020, the two colours
    // the picture check looks for.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 48, 32);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x20 / 255.0, 0x60 / 255.0, 0xC0 / 255.0);
    cairo_rectangle(cr, 0, 0, 24, 32);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0xF0 / 255.0, 0x90 / 255.0, 0x20 / 255.0);
    cairo_rectangle(cr, 24, 0, 24, 32);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

// ---------------------------------------------------------------- the form

struct SmokeForm {
    // Small enough to fit the test screen at twice its size.
    tk::Form form{"frmSmoke", "Forms smoke", {300, 300, 9000, 5000}};
    // Rectangles are in twips, relative to the parent frame when one is given; a null parent
    // places the control on the form.
    tk::Frame& general = form.add<tk::Frame>(nullptr, "fraGeneral", tk::Rect{240, 120, 4200, 2500}, "&General");
    // & marks the access key, which GTK shows as an underscore (checked in mirrors).
    tk::Label& label = form.add<tk::Label>(&general, "lblName", tk::Rect{120, 360, 1000, 300}, "&Name:", tk::Align::Right);
    tk::TextBox& name = form.add<tk::TextBox>(&general, "txtName", tk::Rect{1200, 300, 2800, 330}, "Orvelle");
    tk::CheckBox& check = form.add<tk::CheckBox>(&general, "chkTaskbar", tk::Rect{240, 850, 3000, 300}, "Show in &taskbar");
    tk::ComboBox& combo = form.add<tk::ComboBox>(&general, "cmbLevel", tk::Rect{240, 1350, 2500, 330});
    tk::Frame& plain = form.add<tk::Frame>(nullptr, "fraLook", tk::Rect{4600, 200, 4100, 2420}, "", tk::FrameBorder::Single);
    // The range reaches 220 and the value starts at 100, as mirrors checks.
    tk::Slider& slider = form.add<tk::Slider>(&plain, "sldSize", tk::Rect{120, 120, 3800, 560}, 5, 220, 100, 15);
    tk::Picture& picture = form.add<tk::Picture>(&plain, "picPreview", tk::Rect{120, 800, 1500, 1000});
    // Lies exactly over picture and starts hidden. The input checks show it in picture's place
    // during a press.
    tk::Picture& pressed = form.add<tk::Picture>(&plain, "picPressed", tk::Rect{120, 800, 1500, 1000});
    tk::Label& caption = form.add<tk::Label>(&plain, "lblPreview", tk::Rect{1800, 800, 2100, 300}, "Preview", tk::Align::Center);
    // Read-only: the GTK entry is not editable, and text written into it is put back to the
    // model's.
    tk::TextBox& readOnly = form.add<tk::TextBox>(nullptr, "txtPath", tk::Rect{240, 2800, 4200, 330}, "C:\\read only",
                                                  tk::TextBoxStyle{.readOnly = true});
    tk::TextBox& notes = form.add<tk::TextBox>(nullptr, "txtNotes", tk::Rect{240, 3250, 4200, 1100}, "line one\nline two",
                                               tk::TextBoxStyle{.multiLine = true});
    tk::Button& apply = form.add<tk::Button>(nullptr, "cmdApply", tk::Rect{4600, 3900, 1500, 420}, "&Apply");
    tk::Button& close = form.add<tk::Button>(nullptr, "cmdClose", tk::Rect{6300, 3900, 1500, 420}, "Close");
    // A frame goes before the controls it holds when the form unloads, and takes their widgets with it.
    tk::Frame& memoFrame = form.add<tk::Frame>(nullptr, "fraMemo", tk::Rect{4600, 2660, 4100, 1200}, "&Memo");
    tk::TextBox& memo = form.add<tk::TextBox>(&memoFrame, "txtMemo", tk::Rect{120, 240, 3860, 900}, "held\nby a frame",
                                              tk::TextBoxStyle{.multiLine = true});
    // Over the picture's left part; made last, so below it until raised.
    tk::Frame& cover = form.add<tk::Frame>(&plain, "fraCover", tk::Rect{120, 800, 700, 1000});
    // Each counter is bumped by one handler, so the checks can count handler runs.
    int checkChanges = 0, comboChanges = 0, sliderChanges = 0, nameChanges = 0, readOnlyChanges = 0, applyClicks = 0;
    int queries = 0;
    // Returned by onQueryClose: false refuses the close, and the input checks set it to true for
    // the second Alt+F4.
    bool allowClose = false;
    // Log lines of the form "what buttons keys", e.g. "label down left -".
    std::vector<std::string> mouse;

    SmokeForm() {
        for (const char* item : {"Top", "Normal", "Bottom"}) combo.addItem(item);
        // Set before the handlers are attached, so this choice bumps no counter.
        combo.setListIndex(1);
        check.onChange = [this] { ++checkChanges; };
        combo.onChange = [this] { ++comboChanges; };
        slider.onChange = [this] { ++sliderChanges; };
        name.onChange = [this] { ++nameChanges; };
        readOnly.onChange = [this] { ++readOnlyChanges; };
        apply.onClick = [this] { ++applyClicks; };
        apply.setTooltipText("Apply the settings");
        label.onMouseDown = [this](auto b, tk::Modifiers s, double, double) { log("label down", b, s); };
        label.onMouseMove = [this](auto b, tk::Modifiers s, double, double) { log("label move", b, s); };
        label.onClick = [this] { mouse.push_back("label click"); };
        picture.onMouseDown = [this](auto b, tk::Modifiers s, double, double) { log("picture down", b, s); };
        name.onMouseDown = [this](auto b, tk::Modifiers s, double, double) { log("name down", b, s); };
        caption.setFont({.name = "Segoe UI", .size = 12, .bold = true});
        pressed.setVisible(false);
        cover.setBackColour(tk::rgb(0xD0, 0x20, 0x20));
        notes.setBackColour(tk::rgb(255, 255, 224));
        form.onQueryClose = [this] {
            ++queries;
            return allowClose;
        };
    }
    static std::string words(tk::MouseButton button) {
        // Any button other than left or right reads "middle".
        return button == tk::MouseButton::Left ? "left" : button == tk::MouseButton::Right ? "right" : "middle";
    }
    static std::string words(tk::MouseButtons held) {
        const std::string all = std::string(held.left ? "+left" : "") + (held.right ? "+right" : "") +
                                (held.middle ? "+middle" : "");
        // The names are joined by '+' and the leading '+' is dropped: left and middle held give
        // "left+middle", nothing held gives "none".
        return all.empty() ? "none" : all.substr(1);
    }
    static std::string words(tk::Modifiers keys) {
        const std::string all = std::string(keys.shift ? "+shift" : "") + (keys.ctrl ? "+ctrl" : "") +
                                (keys.alt ? "+alt" : "");
        // No modifier keys give "-".
        return all.empty() ? "-" : all.substr(1);
    }
    template <class Buttons>
    void log(const char* what, Buttons buttons, tk::Modifiers keys) {
        mouse.push_back(std::string(what) + " " + words(buttons) + " " + words(keys));
    }
    bool logged(const std::string& line) const {
        // Exact match against any entry since the last clear.
        for (const auto& entry : mouse)
            if (entry == line) return true;
        return false;
    }
};

// ---------------------------------------------------------------- checks

void mirrors(SmokeForm& s) {
    const tk::Dpi dpi = s.form.dpi();
    GtkAllocation a{};
    gtk_widget_get_allocation(box(s.name), &a);
    // The model rectangle in pixels must equal the GTK allocation, which is measured inside the
    // frame's box.
    const tk::PixelRect want = dpi.pixels(s.name.rect());
    check("sizes: a box is the control's pixels, placed inside its frame",
          a.x == want.left && a.y == want.top && a.width == want.width() && a.height == want.height(),
          std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.width) + "x" + std::to_string(a.height));
    check("frame: its controls live inside its box", gtk_widget_is_ancestor(box(s.check), box(s.general)));
    check("label: caption with its access key, right aligned",
          std::string(gtk_label_get_label(GTK_LABEL(inner(s.label)))) == "_Name:" &&
              gtk_label_get_xalign(GTK_LABEL(inner(s.label))) == 1.0f);
    check("button: caption with its access key", std::string(gtk_button_get_label(GTK_BUTTON(inner(s.apply)))) == "_Apply");
    check("check box: unchecked", !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(inner(s.check))));
    // checkChanges was 0, so exactly one handler run makes it 1.
    s.check.setValue(1);
    check("check box: a value set by code shows", gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(inner(s.check))));
    check("check box: ... and runs the handler once", s.checkChanges == 1, std::to_string(s.checkChanges));
    check("combo box: the chosen entry", gtk_combo_box_get_active(GTK_COMBO_BOX(inner(s.combo))) == 1);
    check("slider: range and position",
          gtk_range_get_value(GTK_RANGE(inner(s.slider))) == 100 &&
              gtk_adjustment_get_upper(gtk_range_get_adjustment(GTK_RANGE(inner(s.slider)))) == 220);
    // 500 is above the maximum of 220, so the value is clamped to 220.
    s.slider.setValue(500);
    check("slider: a value set by code, clamped", gtk_range_get_value(GTK_RANGE(inner(s.slider))) == 220);
    check("text box: text", std::string(gtk_entry_get_text(GTK_ENTRY(inner(s.name)))) == "Orvelle");
    check("text box: read-only", !gtk_editable_get_editable(GTK_EDITABLE(inner(s.readOnly))));
    // (3, 8) is just inside each text box's edge.
    const guint32 editable = pixelAt(box(s.name), 3, 8), readOnly = pixelAt(box(s.readOnly), 3, 8);
    // 4450 twips is below the buttons, which end at 3900 + 420 = 4320.
    const guint32 face = pixelAt(GTK_WIDGET(window(s.form)), 5, s.form.dpi().pixelsY(4450));  // a bare spot below the buttons
    check("text box: a read-only box shows the face colour, an editable one does not",
          readOnly == face && editable != face, hex(editable) + " " + hex(readOnly) + " " + hex(face));
    // The notes box's inner widget is a container whose child is the text view.
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(inner(s.notes)));
    check("text box: multi-line, its line breaks shown", textOf(view) == "line one\nline two");
    check("tooltip: the control's text", tooltipOf(box(s.apply)) == "Apply the settings", tooltipOf(box(s.apply)));
    s.apply.setTooltipText("");
    check("tooltip: none when cleared", tooltipOf(box(s.apply)).empty());
    // Restored because the tooltip is set again for the rest of the run.
    s.apply.setTooltipText("Apply the settings");
    s.apply.setEnabled(false);
    check("enabled: off", !gtk_widget_is_sensitive(inner(s.apply)));
    s.apply.setEnabled(true);
    s.general.setVisible(false);
    // Events have to run before GTK reports the new visibility.
    pump(100);
    check("visible: a hidden frame hides its controls", !gtk_widget_is_visible(box(s.check)));
    s.general.setVisible(true);
    pump(100);
    check("visible: shown again with its controls", gtk_widget_is_visible(box(s.check)));
    s.form.setCaption("Forms smoke again");
    check("form: caption", std::string(gtk_window_get_title(window(s.form))) == "Forms smoke again");
    s.picture.load(writePicture());
    // Time for the picture to be loaded, laid out and drawn before its pixels are read.
    pump(300);
    const int pw = gtk_widget_get_allocated_width(box(s.picture)), ph = gtk_widget_get_allocated_height(box(s.picture));
    // A quarter and three quarters of the width, at half height, sample the blue and orange halves
    // of the stretched picture.
    const guint32 left = pixelAt(box(s.picture), pw / 4, ph / 2), right = pixelAt(box(s.picture), pw * 3 / 4, ph / 2);
    check("picture: stretched over the whole control", near(left, 0x2060C0) && near(right, 0xF09020),
          hex(left) + " " + hex(right));
    // The cover spans 0 to 700 twips of the picture's box and the blue half spans 0 to 750, so 400
    // twips lies inside both.
    const int coverX = s.form.dpi().pixelsX(400);  // inside the cover, in the picture's blue half
    // Before the raise, the picture (made earlier) is drawn over the cover.
    const guint32 beforeRaise = pixelAt(box(s.picture), coverX, ph / 2);
    s.cover.bringToFront();
    pump(300);
    const guint32 afterRaise = pixelAt(box(s.picture), coverX, ph / 2);
    check("z-order: a control made earlier lies above, a raised one above all",
          near(beforeRaise, 0x2060C0) && near(afterRaise, 0xD02020), hex(beforeRaise) + " " + hex(afterRaise));
    // Hidden, so the later reads see nothing of the cover.
    s.cover.setVisible(false);
    // a.width / 2 is half the name box's width, which lies inside the wider notes box.
    const guint32 back = pixelAt(box(s.notes), a.width / 2, 30);
    check("colours: a text box's own back colour", near(back, 0xFFFFE0), hex(back));
    s.general.setBackColour(tk::rgb(0x30, 0x40, 0x50));
    pump(300);
    GtkWidget* frame = box(s.general);
    // Twelve pixels in from the frame's lower right corner, clear of its border.
    const guint32 inFrame = pixelAt(frame, gtk_widget_get_allocated_width(frame) - 12, gtk_widget_get_allocated_height(frame) - 12);
    // The label is right-aligned, so its left edge is bare and shows the frame's colour behind it.
    const guint32 behindLabel = pixelAt(box(s.label), 2, 2);  // right-aligned: its left is bare
    check("colours: a frame's back colour, seen through its label", near(inFrame, 0x304050) && near(behindLabel, 0x304050),
          hex(inFrame) + " " + hex(behindLabel));
    // nullopt restores the frame's default colour.
    s.general.setBackColour(std::nullopt);
}

// The desktop's font resolution changes: the form keeps its twips, shown at
// the new number of pixels.
void resolution(SmokeForm& s) {
    int changes = 0;
    s.form.onDpiChanged = [&] { ++changes; };
    const tk::Rect before = s.form.rect();
    // gtk-xft-dpi is in 1024ths of a dot per inch, so 144 * 1024 asks for 144 dpi, one and a half
    // times 96.
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 144 * 1024, nullptr);
    // Waits until the name box has its new width at 144 dpi.
    pumpUntil([&] { return gtk_widget_get_allocated_width(box(s.name)) == tk::Dpi{144, 144}.pixels(s.name.rect()).width(); },
              3000);
    const int width = gtk_widget_get_allocated_width(box(s.name));
    check("resolution: a new one reaches the form once, twips kept, pixels anew",
          changes == 1 && s.form.dpi() == tk::Dpi{144, 144} && s.form.width() == before.width &&
              width == tk::Dpi{144, 144}.pixels(s.name.rect()).width(),
          std::to_string(changes) + " changes, " + std::to_string(s.form.dpi().x) + " dpi, box " + std::to_string(width));
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 96 * 1024, nullptr);
    // Back to 96 dpi, and then time to settle before the next checks.
    pumpUntil([&] { return s.form.dpi() == tk::Dpi{96, 96}; }, 3000);
    pump(300);
    // Cleared because the handler captures the local changes by reference.
    s.form.onDpiChanged = nullptr;
}

// GTK's own signals, as its widgets send them on input.
void signals(SmokeForm& s) {
    // Emits the clicked signal as a real click would. The model was 1 after mirrors, so it goes to
    // 0 and checkChanges to 2.
    gtk_button_clicked(GTK_BUTTON(inner(s.check)));
    check("check box: a click toggles the model once, the box follows",
          s.checkChanges == 2 && s.check.value() == 0 && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(inner(s.check))));
    gtk_button_clicked(GTK_BUTTON(inner(s.apply)));
    check("button: a click reaches the model once", s.applyClicks == 1, std::to_string(s.applyClicks));
    const int combos = s.comboChanges;
    // Index 0 differs from the 1 set in the constructor, so the model has a change to report.
    gtk_combo_box_set_active(GTK_COMBO_BOX(inner(s.combo)), 0);
    check("combo box: a choice reaches the model once", s.comboChanges == combos + 1 && s.combo.listIndex() == 0,
          std::to_string(s.comboChanges));
    // sliderChanges becomes 2: one from the clamped setValue(500) in mirrors and one from this
    // move.
    gtk_range_set_value(GTK_RANGE(inner(s.slider)), 150);
    check("slider: a move reaches the model once", s.sliderChanges == 2 && s.slider.value() == 150,
          std::to_string(s.sliderChanges) + " " + std::to_string(s.slider.value()));
    const int before = s.nameChanges;
    // "typed " followed by a two-byte UTF-8 sequence. The check only asks that the count rose, not
    // that it rose by exactly one.
    gtk_entry_set_text(GTK_ENTRY(inner(s.name)), "typed \xc3\xa9");
    check("text box: typing reaches the model as UTF-8",
          s.name.text() == "typed \xc3\xa9" && s.nameChanges > before, s.name.text());
    const int typed = s.nameChanges;
    // Exactly one handler run is expected: the code's change, with nothing more when GTK echoes
    // it.
    s.name.setText("by code");
    check("text box: text set by code runs the handler once, without an echo",
          s.nameChanges == typed + 1 && std::string(gtk_entry_get_text(GTK_ENTRY(inner(s.name)))) == "by code");
    // Writes straight into the read-only entry. The model puts its own text back and runs no
    // handler.
    gtk_entry_set_text(GTK_ENTRY(inner(s.readOnly)), "changed");
    check("text box: a read-only box keeps the model's text",
          s.readOnlyChanges == 0 && std::string(gtk_entry_get_text(GTK_ENTRY(inner(s.readOnly)))) == "C:\\read only");
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(inner(s.notes)));
    // A length of -1 means the text ends at its NUL.
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "a\nb", -1);
    check("text box: multi-line typing reaches the model line by line", s.notes.text() == "a\nb");
}

GdkWindowState stateOf(const tk::Form& form) {
    GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(window(form)));
    // A form without a window gives an empty state.
    return w ? gdk_window_get_state(w) : GdkWindowState{};
}

// The outer rectangle on screen, decorations included, in GTK's pixels.
tk::PixelRect outerOnScreen(const tk::Form& form) {
    GdkRectangle r{};
    // Frame extents include the window manager's decorations; without a window the rectangle stays
    // zero.
    if (GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(window(form)))) gdk_window_get_frame_extents(w, &r);
    // r at (10, 20) with size 300 x 200 gives {10, 20, 310, 220}.
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

std::string text(const tk::PixelRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Window states and sizes that go through the window manager and come back.
void states(SmokeForm& s) {
    // Made resizable so that maximising and resizing by the window system take effect.
    s.form.setResizable(true);
    s.form.setWindowState(tk::WindowState::Maximised);
    pumpUntil([&] { return stateOf(s.form) & GDK_WINDOW_STATE_MAXIMIZED; }, 3000);
    check("form: maximised by code", stateOf(s.form) & GDK_WINDOW_STATE_MAXIMIZED);
    gtk_window_unmaximize(window(s.form));
    // Waits for both the state and the rectangle, since the window manager may report them at
    // different times.
    pumpUntil([&] { return s.form.windowState() == tk::WindowState::Normal && outerOnScreen(s.form) == s.form.outerPixels(); },
              3000);
    check("form: restored by the window manager, at the model's rectangle",
          s.form.windowState() == tk::WindowState::Normal && outerOnScreen(s.form) == s.form.outerPixels(),
          text(outerOnScreen(s.form)) + " for " + text(s.form.outerPixels()));

    // A size the window manager gives passes the form's sizing rule first.
    int resizes = 0;
    s.form.onResize = [&] { ++resizes; };
    // The sizing rule forces 8010 twips of width whatever size is asked for, and leaves the height
    // as given.
    s.form.onSizing = [](int& width, int&) { width = 8010; };
    // 700 x 480 pixels is asked for, but only the rule's width should stick.
    gtk_window_resize(window(s.form), 700, 480);
    // The outer width in pixels that 8010 twips should give.
    const int wantWidth = s.form.dpi().pixelsX(8010);
    pumpUntil([&] { return resizes > 0 && outerOnScreen(s.form).width() == wantWidth; }, 3000);
    const tk::PixelRect outer = outerOnScreen(s.form);
    check("form: a new size from the window system reaches the model through its sizing rule",
          resizes > 0 && s.form.width() == 8010 && outer.width() == wantWidth && outer.height() == s.form.outerPixels().height(),
          std::to_string(resizes) + " resizes, " + std::to_string(s.form.width()) + " twips, " + text(outer));
    s.form.onSizing = nullptr;
    // Both handlers are cleared because onResize captures the local resizes.
    s.form.onResize = nullptr;
}

// Real input through the X server and the window manager.
void input(SmokeForm& s) {
    // Raises and focuses the window so the keys go to the form.
    gtk_window_present(window(s.form));
    pump(300);
    const int checks = s.checkChanges;
    // 5 % of the width is the left end of the box, where the check indicator is.
    xdo(at(onScreen(s.check, 0.05)) + " click 1");
    pumpUntil([&] { return s.checkChanges > checks; }, 2000);
    check("input: a click on the check box toggles it once", s.checkChanges == checks + 1 && s.check.value() == 1,
          std::to_string(s.checkChanges - checks));

    xdo(at(onScreen(s.name)) + " click 1");
    // Selects the current text so that typing replaces it.
    xdo("key ctrl+a");
    xdo("type --delay 30 hello");
    pumpUntil([&] { return s.name.text() == "hello"; }, 3000);
    check("input: typed text reaches the text box's model", s.name.text() == "hello", s.name.text());
    // The check box, made after the text box, now stands above it: Tab still
    // follows the order the controls were made in.
    s.check.setTop(20);
    pump(200);
    // From the text box, Tab should go to the check box, the next control made.
    xdo("key Tab");
    pumpUntil([&] { return gtk_widget_has_focus(inner(s.check)); }, 2000);
    check("focus: Tab goes on in creation order, not by place", gtk_widget_has_focus(inner(s.check)));
    // Put back in its place under the text box.
    s.check.setTop(850);
    // Alt+N is the access key of "&Name:". A label takes no focus, so the focus goes to the text
    // box made after it.
    xdo("key alt+n");
    pumpUntil([&] { return gtk_widget_has_focus(inner(s.name)); }, 2000);
    check("focus: a label's access key moves to the control after it", gtk_widget_has_focus(inner(s.name)));

    s.mouse.clear();
    // Button 3 is the right button in xdotool.
    xdo(at(onScreen(s.name)) + " click 3");
    pumpUntil([&] { return s.logged("name down right -"); }, 2000);
    check("input: a right press on a text box is reported", s.logged("name down right -"));
    xdo("key Escape");  // the entry's own menu

    s.mouse.clear();
    // Two moves inside the label, so at least one motion event lands on it.
    xdo(at(onScreen(s.label, 0.7)));
    xdo(at(onScreen(s.label, 0.8)));
    pumpUntil([&] { return s.logged("label move none -"); }, 2000);
    check("input: pointer moves over a label are reported", s.logged("label move none -"));
    // Clicks where the pointer already is, over the label.
    xdo("click 1");
    pumpUntil([&] { return s.logged("label click"); }, 2000);
    check("input: a press and click on a label", s.logged("label down left -") && s.logged("label click"));
    xdo(at(onScreen(s.picture)) + " click 3");
    pumpUntil([&] { return s.logged("picture down right -"); }, 2000);
    check("input: a right press on a picture", s.logged("picture down right -"));

    // A press that hides the control it went to and shows another in its
    // place (as the tab pictures do): the release and the click are still
    // the pressed control's.
    s.mouse.clear();
    // Replaces the logging press handler installed by the constructor.
    s.picture.onMouseDown = [&s](tk::MouseButton, tk::Modifiers, double, double) {
        s.picture.setVisible(false);
        s.pressed.setVisible(true);
    };
    s.picture.onMouseUp = [&s](tk::MouseButton b, tk::Modifiers sh, double, double) { s.log("picture up", b, sh); };
    s.picture.onClick = [&s] { s.mouse.push_back("picture click"); };
    // The release lands over pressed, which now shows in picture's place, yet it should go to
    // picture.
    xdo(at(onScreen(s.picture)) + " click 1");
    pumpUntil([&] { return s.logged("picture click"); }, 2000);
    check("input: a press that hides its control still ends in its release and click",
          s.logged("picture up left -") && s.logged("picture click") && !s.picture.visible());
    s.pressed.setVisible(false);
    // Restored for any later use.
    s.picture.setVisible(true);

    // A choice by keyboard in the opened list.
    const int combos = s.comboChanges;
    // Opens the list, then waits 400 ms for the popup to appear. Down then Return moves from index
    // 0, set in signals, to 1.
    xdo(at(onScreen(s.combo)) + " click 1");
    pump(400);
    xdo("key Down");
    xdo("key Return");
    pumpUntil([&] { return s.comboChanges > combos; }, 2000);
    check("input: a choice in the opened list reaches the model", s.comboChanges == combos + 1 && s.combo.listIndex() == 1,
          std::to_string(s.combo.listIndex()));

    const int value = s.slider.value();
    // The click focuses the slider, and End moves it to its maximum of 220.
    xdo(at(onScreen(s.slider)) + " click 1");
    xdo("key End");
    pumpUntil([&] { return s.slider.value() == 220; }, 2000);
    check("input: the slider's End key moves it to its maximum", s.slider.value() == 220,
          std::to_string(value) + " -> " + std::to_string(s.slider.value()));

    const int clicks = s.applyClicks;
    // Alt+A is the access key of "&Apply".
    xdo("key alt+a");
    pumpUntil([&] { return s.applyClicks > clicks; }, 2000);
    check("input: the access key presses its button", s.applyClicks == clicks + 1);

    // The window manager moves the window: the form follows.
    const int left = s.form.left();
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window(s.form)));
    // Finds the window by the title set in mirrors. The target point is multiplied by the scale
    // because xdotool works in X server pixels.
    xdo("search --limit 1 --name '^Forms smoke again$' windowmove " + std::to_string(60 * scale) + " " +
        std::to_string(40 * scale));
    pumpUntil([&] { return s.form.left() != left; }, 3000);
    const tk::PixelRect outer = s.form.outerPixels();
    // The outer left, in GTK pixels, must land within 2 of the target 60.
    check("form: a move by the window manager reaches the model", s.form.left() != left && std::abs(outer.left - 60) <= 2,
          std::to_string(outer.left) + "," + std::to_string(outer.top));

    states(s);

    // The first Alt+F4 is refused, since allowClose is still false.
    xdo("key alt+F4");
    pumpUntil([&] { return s.queries > 0; }, 2000);
    check("close: Alt+F4 asks the form, which may refuse", s.queries == 1 && s.form.loaded());
    s.allowClose = true;
    xdo("key alt+F4");
    pumpUntil([&] { return !s.form.loaded(); }, 2000);
    check("close: an allowed close unloads the form", !s.form.loaded());
    // Its peers go between events, as the program's loop lets them.
    tk::releaseRetired();
}

}  // namespace

int main(int argc, char** argv) {
    // The GTK services and the window system are set up before any form exists; the services take
    // the command line.
    tk::GtkServices services(argc, argv);
    tk::GtkWindows windows;
    const tk::ScreenInfo screen = services.screen();
    std::printf("screen: %d x %d dpi\n", screen.dpiX, screen.dpiY);

    SmokeForm s;
    // Loading makes the window but leaves it hidden until show().
    s.form.load();
    check("form: a window once loaded, hidden", s.form.handle() && !gtk_widget_get_visible(GTK_WIDGET(window(s.form))));
    s.form.show();
    // Up to five seconds for the window manager to map the window.
    const bool mapped = pumpUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window(s.form))); }, 5000);
    check("form: shown", mapped);
    // Without a mapped window no later check can mean anything, so the run ends with the summary.
    if (!mapped) return checks::summary();
    pump(500);  // the window manager's frame and the first configure

    GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(window(s.form)));
    GdkRectangle frame{};
    // The frame extents include the decorations, so they must match the form's outer size in
    // pixels.
    gdk_window_get_frame_extents(w, &frame);
    const tk::PixelRect outer = s.form.outerPixels();
    check("form: outer size in pixels, decorations included", frame.width == outer.width() && frame.height == outer.height(),
          std::to_string(frame.width) + "x" + std::to_string(frame.height) + " for " + std::to_string(outer.width()) + "x" +
              std::to_string(outer.height()));
    // The client area in pixels must equal the form's inner scale size converted at its
    // resolution.
    check("form: client size from the measured frame",
          gdk_window_get_width(w) == s.form.dpi().pixelsX(s.form.scaleWidth()) &&
              gdk_window_get_height(w) == s.form.dpi().pixelsY(s.form.scaleHeight()));

    mirrors(s);
    signals(s);
    resolution(s);
    // --no-input skips all real input, including the window-state checks, which are run from
    // input().
    if (!(argc > 1 && std::string(argv[1]) == "--no-input")) input(s);
    // The exit code reports whether every check passed.
    return checks::summary();
}
