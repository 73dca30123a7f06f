// Runs the whole native program in this process on a real X display (run by
// program-smoke.sh, which gives it a program folder with its resources and a
// desktop where no program opens a folder or a web page) and looks at what its
// windows show, as the user sees them:
//   - the one-page help window is as large as its picture;
//   - a menu command that nothing on the desktop can carry out says so once;
//     a web address in a message is never broken across lines; Shift with a
//     double-click and no file chosen opens nothing and says nothing;
//   - in the preferences window, at each resolution asked for (96, 120 and
//     144 dpi; PROGRAM_SMOKE_DPIS) with the window's own font and with every
//     face the font dialog offers up to 12 points, on every tab, every caption
//     and text fits its control: a label's text lies inside the label and its
//     box with no word broken, a text box's line is as high as the box, a
//     drop-down list's shown entry fits it, and the about text stays clear of
//     the cover over its scroll bar; check boxes grow with the resolution.
// One line per check, then a summary; the exit code says whether all passed.
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "help/Help.h"
#include "help/HelpForm.h"
#include "lifecycle/Main.h"
#include "menu/MenuCommands.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "prefs/PrefsFont.h"
#include "prefs/PrefsTabs.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Dpi.h"
#include "toolkit/gtk/GtkServices.h"
#include "toolkit/gtk/GtkWindows.h"
#include "widget/WidgetObjects.h"
#include "wine/Checks.h"

namespace {

using checks::check;

// Runs GTK's events until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, int ms) {
    const gint64 deadline = g_get_monotonic_time() + ms * 1000LL;
    while (!done()) {
        if (g_get_monotonic_time() > deadline) return false;
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        g_usleep(5000);
    }
    return true;
}
void pump(int ms) { pumpUntil([] { return false; }, ms); }

GtkWidget* widgetOf(tk::NativeHandle handle) { return reinterpret_cast<GtkWidget*>(handle); }
bool mapped(tk::NativeHandle handle) { return handle && gtk_widget_get_mapped(widgetOf(handle)); }

// The web and mail addresses of a text, as byte ranges.
std::vector<std::pair<int, int>> addresses(const std::string& text) {
    std::vector<std::pair<int, int>> found;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        const std::string word = text.substr(start, end - start);
        if (word.find("://") != std::string::npos) found.push_back({static_cast<int>(start), static_cast<int>(end)});
        start = end + 1;
    }
    return found;
}

// Whether a line of the layout starts inside the range.
bool lineStartsWithin(PangoLayout* layout, std::pair<int, int> range) {
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        const int start = static_cast<PangoLayoutLine*>(line->data)->start_index;
        if (start > range.first && start < range.second) return true;
    }
    return false;
}

// ---------------------------------------------------------------- message boxes
// Every message box is read once it is laid out, then answered: Yes where it
// asks, OK otherwise.
struct SeenBox {
    std::string text;
    bool addressBroken = false;
};
std::vector<SeenBox> boxes;

GtkLabel* messageLabel(GtkWidget* dialog) {
    GtkLabel* found = nullptr;
    GList* parts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
    for (GList* part = parts; part && !found; part = part->next)
        if (GTK_IS_LABEL(part->data) && gtk_widget_get_visible(GTK_WIDGET(part->data))) found = GTK_LABEL(part->data);
    g_list_free(parts);
    return found;
}

gboolean answerBoxes(gpointer) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* dialog = GTK_WIDGET(item->data);
        if (!GTK_IS_MESSAGE_DIALOG(dialog) || !gtk_widget_get_mapped(dialog)) continue;
        // Seen mapped once: read and answered at the next look, once laid out.
        if (!g_object_get_data(G_OBJECT(dialog), "smoke-seen")) {
            g_object_set_data(G_OBJECT(dialog), "smoke-seen", GINT_TO_POINTER(1));
            continue;
        }
        if (g_object_get_data(G_OBJECT(dialog), "smoke-answered")) continue;
        g_object_set_data(G_OBJECT(dialog), "smoke-answered", GINT_TO_POINTER(1));
        SeenBox box;
        if (GtkLabel* label = messageLabel(dialog)) {
            box.text = gtk_label_get_text(label);
            for (const auto& range : addresses(box.text))
                box.addressBroken = box.addressBroken || lineStartsWithin(gtk_label_get_layout(label), range);
        }
        boxes.push_back(box);
        std::printf("  (a message box: %s)\n", box.text.c_str());
        const bool asks = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES) != nullptr;
        gtk_dialog_response(GTK_DIALOG(dialog), asks ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

// ---------------------------------------------------------------- the help window, the shell

void helpWindow() {
    mnuHelpSplash_Click();
    helpForm& help = helpFormSlot().get();
    const bool shown = pumpUntil([&] { return mapped(help.handle()); }, 5000);
    check("the one-page help opens", shown);
    if (!shown) return;
    pump(800);  // the window manager's frame, and any size it gives
    GdkWindow* window = gtk_widget_get_window(widgetOf(help.handle()));
    const tk::PixelRect picture = help.dpi().pixels(help.picHelp.rect());
    const int width = gdk_window_get_width(window), height = gdk_window_get_height(window);
    check("the help window's client area is its picture, no strip beside it",
          width == picture.width() && height == picture.height(),
          std::to_string(width) + "x" + std::to_string(height) + " for a picture of " + std::to_string(picture.width()) + "x" +
              std::to_string(picture.height()));
    picHelp_Click();
    pump(300);
}

void nothingOpens() {
    boxes.clear();
    mnuAppFolder_Click();
    pump(1500);
    check("Reveal Widget with no file manager says so in one message box", boxes.size() == 1,
          std::to_string(boxes.size()) + " boxes");

    boxes.clear();
    const std::string page = "https://github.com/orvelle-widget/orvelle/releases/latest";
    tk::services().openUrl(page, 0);
    pump(1500);
    check("a web page with no browser is said once, its address whole on one line",
          boxes.size() == 1 && boxes[0].text.find(page) != std::string::npos && !boxes[0].addressBroken,
          boxes.empty() ? "no box" : boxes[0].text);

    boxes.clear();
    settings().dblClickCommand = "true";
    settings().openFile = "";
    objects().widgetHost.planetForm_DblClick({.shift = true});
    pump(1500);
    check("Shift and a double-click with no file chosen open nothing and say nothing", boxes.empty(),
          boxes.empty() ? "" : boxes[0].text);
}

// ---------------------------------------------------------------- texts that fit
// What a tab shows that does not fit, one line each; empty when all fits.
struct Misfits {
    std::vector<std::string> lines;
    void add(const tk::Control& c, const std::string& what) { lines.push_back(c.name() + ": " + what); }
};

std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Where a widget's allocation lies in another's coordinates.
GdkRectangle within(GtkWidget* widget, GtkWidget* outer) {
    GdkRectangle r{0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
    gtk_widget_translate_coordinates(widget, outer, 0, 0, &r.x, &r.y);
    return r;
}
bool inside(const GdkRectangle& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}

// A line that starts where no line may break has a word cut in two.
bool wordBroken(PangoLayout* layout) {
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
    const char* text = pango_layout_get_text(layout);
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        const int start = static_cast<PangoLayoutLine*>(line->data)->start_index;
        if (start == 0) continue;
        const int at = static_cast<int>(g_utf8_pointer_to_offset(text, text + start));
        if (at < count && !attributes[at].is_line_break) return true;
    }
    return false;
}

void checkLabel(const tk::Control& c, GtkWidget* box, GtkLabel* label, Misfits& out) {
    GtkWidget* widget = GTK_WIDGET(label);
    if (!gtk_widget_is_drawable(widget) || std::string(gtk_label_get_text(label)).empty()) return;
    const std::string text = gtk_label_get_text(label);
    const GdkRectangle area = within(widget, box);
    if (!inside(area, gtk_widget_get_allocated_width(box), gtk_widget_get_allocated_height(box)))
        out.add(c, "\"" + text + "\" is given " + size(area.width, area.height) + " at " + std::to_string(area.x) + "," +
                       std::to_string(area.y) + ", beyond its box of " +
                       size(gtk_widget_get_allocated_width(box), gtk_widget_get_allocated_height(box)));
    PangoLayout* layout = gtk_label_get_layout(label);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    if (logical.width > area.width || logical.height > area.height)
        out.add(c, "\"" + text + "\" needs " + size(logical.width, logical.height) + ", is given " +
                       size(area.width, area.height));
    if (wordBroken(layout)) out.add(c, "\"" + text + "\" has a word broken across lines");
}

void checkEntry(const tk::Control& c, GtkEntry* entry, Misfits& out) {
    if (!gtk_widget_is_drawable(GTK_WIDGET(entry))) return;
    GdkRectangle area;
    gtk_entry_get_text_area(entry, &area);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(gtk_entry_get_layout(entry), nullptr, &logical);
    if (logical.height > area.height)
        out.add(c, "a line of its text is " + std::to_string(logical.height) + " high, the box shows " +
                       std::to_string(area.height));
}

// The shown entry, laid out in the list's own font, against the room the
// list gives it.
void checkCombo(const tk::Control& c, GtkComboBox* combo, Misfits& out) {
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(combo));
    gchar* shown = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(combo));
    if (!view || !shown || !gtk_widget_is_drawable(view)) {
        g_free(shown);
        return;
    }
    PangoLayout* layout = gtk_widget_create_pango_layout(view, shown);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    const GdkRectangle area = within(view, GTK_WIDGET(combo));
    if (logical.width > area.width || logical.height > area.height || area.x + area.width > gtk_widget_get_allocated_width(GTK_WIDGET(combo)))
        out.add(c, std::string("\"") + shown + "\" needs " + size(logical.width, logical.height) + ", is given " +
                       size(area.width, area.height));
    g_free(shown);
}

void checkTree(const tk::Control& c, GtkWidget* box, GtkWidget* widget, Misfits& out) {
    if (GTK_IS_LABEL(widget)) checkLabel(c, box, GTK_LABEL(widget), out);
    if (GTK_IS_ENTRY(widget)) checkEntry(c, GTK_ENTRY(widget), out);
    if (GTK_IS_COMBO_BOX(widget)) checkCombo(c, GTK_COMBO_BOX(widget), out);
    if (!GTK_IS_CONTAINER(widget) || GTK_IS_COMBO_BOX(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next) {
        GtkWidget* inner = GTK_WIDGET(child->data);
        // Another control's box is that control's own.
        if (std::string(G_OBJECT_TYPE_NAME(inner)) == "OrvelleControlBox") continue;
        checkTree(c, box, inner, out);
    }
    g_list_free(children);
}

// No character of the about text may lie under the cover the form lays over
// the box's scroll bar.
void checkAboutText(planetPrefs& prefs, Misfits& out) {
    const tk::Control& text = prefs.text("txtAboutText");
    GtkWidget* box = widgetOf(text.handle());
    if (!gtk_widget_is_drawable(box)) return;
    GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(box)))));
    GtkWidget* top = gtk_widget_get_toplevel(box);
    const GdkRectangle cover = within(widgetOf(prefs.frame("fraScrollbarCover").handle()), top);
    GtkTextIter at;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &at);
    int furthest = 0;
    do {
        if (g_unichar_isspace(gtk_text_iter_get_char(&at))) continue;
        GdkRectangle glyph;
        gtk_text_view_get_iter_location(view, &at, &glyph);
        int x = 0, y = 0;
        gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_WIDGET, glyph.x + glyph.width, glyph.y, &x, &y);
        gtk_widget_translate_coordinates(GTK_WIDGET(view), top, x, y, &x, &y);
        furthest = std::max(furthest, x);
    } while (gtk_text_iter_forward_char(&at));
    if (furthest > cover.x)
        out.add(text, "its text runs to x " + std::to_string(furthest) + ", under the cover from x " + std::to_string(cover.x));
}

Misfits misfitsOnTab(planetPrefs& prefs) {
    Misfits out;
    for (const auto& control : prefs.controls()) {
        if (!control->shown()) continue;
        GtkWidget* box = widgetOf(control->handle());
        if (!box || !gtk_widget_is_drawable(box)) continue;
        checkTree(*control, box, box, out);
    }
    checkAboutText(prefs, out);
    return out;
}

// A tab chosen as a click on its picture chooses it; the window has laid out
// its controls once the tab's content frame is mapped at its size.
bool showTab(planetPrefs& prefs, const TabSpec& tab) {
    tk::Picture& normal = prefs.picture(tab.normalPicture);
    (normal.visible() ? normal : prefs.picture(tab.pressedPicture)).userClick();
    const tk::Frame& content = prefs.frame(tab.contentFrame);
    GtkWidget* box = widgetOf(content.handle());
    const bool laidOut = pumpUntil(
        [&] {
            const tk::PixelRect want = prefs.dpi().pixels(content.rect());
            return gtk_widget_get_mapped(box) && gtk_widget_get_allocated_width(box) == want.width() &&
                   gtk_widget_get_allocated_height(box) == want.height();
        },
        3000);
    pump(60);  // the frames GTK needs to lay out what the box holds
    return laidOut;
}

struct FontCase {
    std::string face;  // empty: the window's own font
    int size = 0;
    bool italic = false;
    std::string name() const {
        return face.empty() ? "the window's own font" : face + " " + std::to_string(size) + (italic ? " italic" : "");
    }
};

// Every face the font dialog offers, at 12 points upright and italic; one
// face also at the smaller sizes.
std::vector<FontCase> fontCases(bool everySize) {
    std::vector<FontCase> cases{{}};
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    for (int i = 0; i < count; ++i)
        for (bool italic : {false, true}) cases.push_back({pango_font_family_get_name(families[i]), 12, italic});
    g_free(families);
    if (everySize)
        for (int size = 8; size < 12; ++size) cases.push_back({"DejaVu Serif", size, true});
    return cases;
}

void textsFit(planetPrefs& prefs, int dpi) {
    const std::vector<FontCase> cases = fontCases(dpi == 96);
    const WidgetSettings stored = settings();
    for (const FontCase& font : cases) {
        if (!font.face.empty()) changeFormFont(prefs, font.face, font.size, 0, 0, font.italic, 0);
        Misfits all;
        bool laidOut = true;
        for (const TabSpec& tab : prefsTabs()) {
            laidOut = showTab(prefs, tab) && laidOut;
            // GTK lays out a changed font over a few frames, later on a busy
            // machine: what still does not fit once the layout settled is a fault.
            Misfits onTab;
            pumpUntil([&] { onTab = misfitsOnTab(prefs); return onTab.lines.empty(); }, 2000);
            for (const std::string& line : onTab.lines) all.lines.push_back(std::string(tab.name) + " tab, " + line);
        }
        std::string detail;
        for (size_t i = 0; i < all.lines.size() && i < 4; ++i) detail += (i ? "; " : "") + all.lines[i];
        if (all.lines.size() > 4) detail += "; and " + std::to_string(all.lines.size() - 4) + " more";
        check("at " + std::to_string(dpi) + " dpi with " + font.name() + " every text fits its control", laidOut && all.lines.empty(),
              laidOut ? detail : "a tab was not laid out");
    }
    // The window's own font again, for what follows.
    changeFormFont(prefs, stored.prefsFont, std::atoi(stored.prefsFontSize.c_str()), 0, 0, false, 0);
}

// The check box's square, from its pixels: the dark border's first and last
// column along the box's middle row, in the window system's pixels.
int checkSquareSide(const tk::Control& check) {
    GtkWidget* box = widgetOf(check.handle());
    const int width = gtk_widget_get_allocated_width(box), height = gtk_widget_get_allocated_height(box);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(box), 0, 0, width, height);
    if (!shot) return 0;
    const int rowLength = gdk_pixbuf_get_width(shot), channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* row = gdk_pixbuf_get_pixels(shot) + gdk_pixbuf_get_rowstride(shot) * (gdk_pixbuf_get_height(shot) / 2);
    auto dark = [&](int x) { return row[x * channels] < 0x80 && row[x * channels + 1] < 0x80 && row[x * channels + 2] < 0x80; };
    int first = -1, last = -1;
    for (int x = 0; x < rowLength / 2; ++x)
        if (dark(x)) {
            if (first < 0) first = x;
            // The border on the far side: the next dark pixel after light ones.
            else if (x > first + 1 && !dark(x - 1)) {
                last = x;
                break;
            }
        }
    g_object_unref(shot);
    return first >= 0 && last > first ? last - first + 1 : 0;
}

// The corner-resizing box, on the About tab.
void checkBoxesScale(planetPrefs& prefs, int dpi) {
    showTab(prefs, *findTab("about"));
    pump(200);
    const tk::CheckBox& box = prefs.check("chkEnableResizing");
    const int scale = gtk_widget_get_scale_factor(widgetOf(box.handle()));
    const int want = static_cast<int>(std::lround(13.0 * dpi / 96)) * scale, side = checkSquareSide(box);
    check("at " + std::to_string(dpi) + " dpi a check box is " + std::to_string(want) + " pixels square",
          std::abs(side - want) <= scale, std::to_string(side));
}

// The window grows with the resolution: at the screen's top left corner it
// stays all on the screen, where its pixels can be read.
void setDpi(planetPrefs& prefs, int dpi) {
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi * 1024, nullptr);
    pumpUntil([&] { return prefs.dpi() == tk::Dpi{dpi, dpi}; }, 5000);
    prefs.setLeft(0);
    prefs.setTop(0);
    pump(500);
}

void preferences(const std::vector<int>& dpis) {
    makeProgramPreferencesAvailable();
    planetPrefs* prefs = loadedPreferencesWindow();
    const bool shown = prefs && pumpUntil([&] { return mapped(prefs->handle()); }, 10000);
    check("the preferences window opens", shown);
    if (!shown) return;
    pump(500);
    for (int dpi : dpis) {
        setDpi(*prefs, dpi);
        checkBoxesScale(*prefs, dpi);
        textsFit(*prefs, dpi);
    }
}

std::vector<int> dpisAsked() {
    std::vector<int> dpis;
    std::istringstream list(g_getenv("PROGRAM_SMOKE_DPIS") ? g_getenv("PROGRAM_SMOKE_DPIS") : "96 120 144");
    for (int dpi; list >> dpi;) dpis.push_back(dpi);
    return dpis;
}

gboolean run(gpointer) {
    const bool planet = pumpUntil([] { return objects().widgetHost.planetForm && mapped(planetForm().handle()); }, 10000);
    check("the program starts and shows its planet", planet);
    if (planet) {
        helpWindow();  // first: no framed window of this process has been measured yet
        nothingOpens();
        preferences(dpisAsked());
    }
    const int status = checks::summary();
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    tk::GtkServices services(argc, argv);
    tk::GtkWindows windows;
    g_timeout_add(100, answerBoxes, nullptr);
    g_idle_add(run, nullptr);
    Main();
    return 1;  // the program's loop ended before the checks did
}
