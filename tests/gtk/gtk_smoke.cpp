// Drives the GTK backend on a real X display with real input (xdotool): the
// widget window's visual and shape, its levels as the window manager records
// them, mouse and wheel input, a timer, a message box, a pop-up menu, and what
// the program tells where Linux lacks what Windows has.
//   gtk_smoke composited|plain   (run by tests/gtk/run-all.sh)
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/ImageList.h"
#include "toolkit/Menu.h"
#include "toolkit/Text.h"
#include "toolkit/Timer.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/gtk/GtkServices.h"
#include "toolkit/gtk/GtkWindows.h"
#include "toolkit/posix/FilePath.h"
#include "wine/Checks.h"
// Last: Xlib's macros (None, Status ...) would clash with the toolkit's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

using checks::check;

namespace {

constexpr int kSide = 200, kLeft = 300, kTop = 200;

struct Probe : tk::Widget {
    std::vector<tk::MouseButton> downs;
    std::vector<tk::WheelTurn> wheels;
    double opacity = 1;
    void paint(tk::DrawingContext& cc, double width, double height) override {
        cc.drawImage("disc", 0, 0, width, height, opacity);
    }
    void mouseDown(tk::MouseButton button, tk::Modifiers, double, double) override { downs.push_back(button); }
    void mouseWheel(const tk::WheelTurn& turn, double, double) override { wheels.push_back(turn); }
};

// Runs the loop until the condition holds or the time is up.
bool pumpUntil(double seconds, const std::function<bool()>& done) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
    while (!done()) {
        if (g_get_monotonic_time() > deadline) return false;
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        g_usleep(5000);
    }
    return true;
}

void pumpFor(double seconds) { pumpUntil(seconds, [] { return false; }); }

// Real input, a moment from now, while the loop (or a modal one) runs.
void spawnLater(int delayMs, const std::string& commandLine) {
    auto* command = new std::string(commandLine);
    g_timeout_add(delayMs, [](gpointer data) {
        auto* text = static_cast<std::string*>(data);
        g_spawn_command_line_async(text->c_str(), nullptr);
        delete text;
        return G_SOURCE_REMOVE;
    }, command);
}

void inputLater(int delayMs, const std::string& xdotoolArguments) {
    spawnLater(delayMs, "timeout 10 xdotool " + xdotoolArguments);
}

// Answers the next box of this title with Return, within `seconds`; the
// returned file is there once the box was seen.
std::string answerBox(const std::string& title, int seconds) {
    static int count = 0;
    const std::string mark = std::string(g_get_tmp_dir()) + "/gtk-smoke-box-" + std::to_string(getpid()) + "-" +
                             std::to_string(++count);
    const std::string search = "xdotool search --onlyvisible --name \"^" + title + "$\" >/dev/null";
    spawnLater(100, "timeout " + std::to_string(seconds) + " sh -c 'while ! " + search + "; do sleep 0.1; done; touch " +
                        mark + "; while " + search + "; do xdotool key Return; sleep 0.5; done'");
    return mark;
}

bool seen(const std::string& mark) {
    const bool there = g_file_test(mark.c_str(), G_FILE_TEST_EXISTS);
    unlink(mark.c_str());
    return there;
}

Display* xDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }
Window xidOf(tk::NativeHandle handle) {
    return GDK_WINDOW_XID(gtk_widget_get_window(reinterpret_cast<GtkWidget*>(handle)));
}

std::vector<std::string> wmStates(Window window) {
    std::vector<std::string> states;
    Atom type;
    int format;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(xDisplay(), window, XInternAtom(xDisplay(), "_NET_WM_STATE", False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &rest, &data) == Success && data) {
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(xDisplay(), reinterpret_cast<Atom*>(data)[i]);
            states.push_back(name);
            XFree(name);
        }
        XFree(data);
    }
    return states;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
    for (const auto& entry : list)
        if (entry == item) return true;
    return false;
}

// Whether the window's shape of this kind covers the point (no shape: all of it).
bool shapeCovers(Window window, int kind, int x, int y) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(xDisplay(), window, kind, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count; ++i)
        inside = inside || (x >= rects[i].x && y >= rects[i].y && x < rects[i].x + rects[i].width &&
                            y < rects[i].y + rects[i].height);
    if (rects) XFree(rects);
    return inside;
}

unsigned long screenPixel(int x, int y) {
    XImage* image = XGetImage(xDisplay(), DefaultRootWindow(xDisplay()), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::string hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06lx", value);
    return text;
}

// A red disc on a transparent square.
std::string writeDisc() {
    const std::string path = std::string(g_get_tmp_dir()) + "/gtk-smoke-disc-" + std::to_string(getpid()) + ".png";
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide * 0.45, 0, 2 * G_PI);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

// What the open font dialog shows, read while it runs and then confirmed.
struct FontDialogSeen {
    bool open = false;
    std::string family;
    int size = 0;  // Pango units
    bool canConfirm = false;
};

gboolean readFontDialog(gpointer data) {
    auto* seen = static_cast<FontDialogSeen*>(data);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* item = windows; item && !dialog; item = item->next)
        if (GTK_IS_FONT_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) dialog = GTK_WIDGET(item->data);
    g_list_free(windows);
    if (!dialog) return G_SOURCE_CONTINUE;
    seen->open = true;
    if (PangoFontDescription* font = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog))) {
        const char* family = pango_font_description_get_family(font);
        seen->family = family ? family : "";
        pango_font_description_free(font);
    }
    seen->size = gtk_font_chooser_get_font_size(GTK_FONT_CHOOSER(dialog));
    GtkWidget* select = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    seen->canConfirm = select && gtk_widget_is_sensitive(select);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    return G_SOURCE_REMOVE;
}

bool installedFamily(const std::string& name) {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || name == pango_font_family_get_name(families[i]);
    g_free(families);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const bool composited = argc > 1 && std::strcmp(argv[1], "composited") == 0;
    // No desktop program opens anything here: the places GIO looks in hold
    // none. What GTK's dialogs draw with (icons, the MIME types that load
    // them) stays.
    const std::string noPrograms = std::string(g_get_tmp_dir()) + "/gtk-smoke-none-" + std::to_string(getpid());
    g_mkdir_with_parents(noPrograms.c_str(), 0700);
    const char* kept[] = {"icons", "mime", "glib-2.0", "themes"};
    for (const char* part : kept)
        if (symlink(("/usr/share/" + std::string(part)).c_str(), (noPrograms + "/" + part).c_str()) != 0)
            std::printf("note: /usr/share/%s is not at hand\n", part);
    g_setenv("XDG_DATA_HOME", noPrograms.c_str(), TRUE);
    g_setenv("XDG_DATA_DIRS", noPrograms.c_str(), TRUE);
    // The autostart entry goes to a configuration folder of the test's own.
    const std::string autostart = noPrograms + "/config";
    g_setenv("XDG_CONFIG_HOME", autostart.c_str(), TRUE);
    tk::GtkServices services(argc, argv);
    tk::GtkWindows windows;
    const std::string disc = writeDisc();
    tk::imageList().add("disc", disc);

    tk::WidgetForm form("gtk smoke", kSide, kSide);
    Probe& probe = form.addWidget<Probe>("probe", 0, 0, kSide, kSide);
    int doubleClicks = 0;
    form.onDblClick = [&](tk::Modifiers) { ++doubleClicks; };
    form.move(kLeft, kTop);
    form.show();
    GtkWidget* widget = reinterpret_cast<GtkWidget*>(form.handle());
    const bool up = pumpUntil(10, [&] { return gtk_widget_get_mapped(widget) && form.paintCount() > 0; });
    check("the widget window is mapped and painted", up);
    if (!up) return checks::summary();
    pumpFor(0.5);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    check("the window stands where the form has it", x == kLeft && y == kTop, std::to_string(x) + "," + std::to_string(y));
    const Window xid = xidOf(form.handle());

    // ---- transparency
    const unsigned long corner = screenPixel(x + 3, y + 3), centre = screenPixel(x + kSide / 2, y + kSide / 2);
    check("the disc is on screen", centre == 0xFF0000, hex(centre));
    if (composited) {
        check("a depth-32 visual under a compositor", gdk_visual_get_depth(gtk_widget_get_visual(widget)) == 32);
        check("clicks on transparent corners pass through", !shapeCovers(xid, ShapeInput, 3, 3) &&
                                                              shapeCovers(xid, ShapeInput, kSide / 2, kSide / 2));
        check("the corner is blended with the desktop, not black or red", corner != 0 && corner != 0xFF0000, hex(corner));
    } else {
        check("without a compositor the window is cut to the disc",
              !shapeCovers(xid, ShapeBounding, 3, 3) && shapeCovers(xid, ShapeBounding, kSide / 2, kSide / 2));
        check("the corner shows the desktop", corner == 0x4a6d8c, hex(corner));
    }

    // ---- a faded picture: blended under a compositor; without one its
    // opacity cannot be shown, and the window keeps its whole shape, on
    // screen and under the mouse
    probe.opacity = 0.3;
    const int painted = form.paintCount();
    form.requestRepaint();
    pumpUntil(3, [&] { return form.paintCount() > painted; });
    pumpFor(0.5);
    const unsigned long faded = screenPixel(x + kSide / 2, y + kSide / 2);
    if (composited) {
        check("at 30 % the disc is blended with the desktop", faded != 0xFF0000 && faded != 0 && faded != corner, hex(faded));
        check("... and still takes clicks", shapeCovers(xid, ShapeInput, kSide / 2, kSide / 2));
    } else {
        check("at 30 % without a compositor the window is still cut to the whole disc",
              !shapeCovers(xid, ShapeBounding, 3, 3) && shapeCovers(xid, ShapeBounding, kSide / 2, kSide / 2) &&
                  shapeCovers(xid, ShapeBounding, kSide / 2, kSide / 10));
        check("... and the disc is drawn whole", faded == 0xFF0000, hex(faded));
    }
    probe.opacity = 1;
    form.requestRepaint();
    pumpUntil(3, [&] { return form.paintCount() > painted + 1; });
    pumpFor(0.3);

    // ---- levels, as the window manager records them
    const struct {
        tk::ZLevel level;
        bool above, below;
        const char* name;
    } levels[] = {{tk::ZLevel::TopMost, true, false, "on top"},
                  {tk::ZLevel::Bottom, false, true, "below"},
                  {tk::ZLevel::Normal, false, false, "normal"}};
    for (const auto& want : levels) {
        form.setZLevel(want.level);
        const bool matched = pumpUntil(3, [&] {
            const auto states = wmStates(xid);
            return has(states, "_NET_WM_STATE_ABOVE") == want.above && has(states, "_NET_WM_STATE_BELOW") == want.below;
        });
        check(std::string("level ") + want.name + " in _NET_WM_STATE", matched);
    }
    form.setShowInTaskbar(false);
    check("kept off the taskbar", pumpUntil(3, [&] { return has(wmStates(xid), "_NET_WM_STATE_SKIP_TASKBAR"); }));

    // ---- a timer ticks, and stops when disabled
    int ticks = 0;
    tk::Timer timer(40, [&] { ++ticks; });
    timer.setEnabled(true);
    const bool ticked = pumpUntil(3, [&] { return ticks >= 3; });
    check("a timer ticks", ticked, std::to_string(ticks) + " ticks");
    timer.setEnabled(false);
    const int stopped = ticks;
    pumpFor(0.3);
    check("a disabled timer is silent", ticks == stopped);

    // ---- mouse and wheel, from real X input
    const std::string middle = std::to_string(x + kSide / 2) + " " + std::to_string(y + kSide / 2);
    inputLater(0, "mousemove " + middle + " click 3");
    check("a right press reaches the widget", pumpUntil(5, [&] { return !probe.downs.empty(); }) &&
                                                  probe.downs == std::vector{tk::MouseButton::Right});
    pumpFor(0.7);  // no pair with the next click
    probe.downs.clear();
    inputLater(0, "mousemove " + middle + " click --repeat 2 --delay 80 1");
    pumpUntil(5, [&] { return doubleClicks > 0; });
    pumpFor(0.3);
    check("a double-click is one press and one double-click",
          doubleClicks == 1 && probe.downs == std::vector{tk::MouseButton::Left},
          std::to_string(probe.downs.size()) + " presses, " + std::to_string(doubleClicks) + " double-clicks");
    pumpFor(0.7);
    inputLater(0, "mousemove " + middle + " keydown ctrl click 4 keyup ctrl");
    const bool turned = pumpUntil(5, [&] { return !probe.wheels.empty(); });
    check("Ctrl + wheel up is one notch up with Ctrl held and no button",
          turned && probe.wheels[0].notches == 1 && probe.wheels[0].keys == tk::Modifiers{.ctrl = true} &&
              !probe.wheels[0].held.any());

    // ---- a modal message box, answered from the keyboard
    const struct {
        const char* keys;
        tk::MsgAnswer answer;
    } answers[] = {{"Return", tk::MsgAnswer::Yes}, {"Escape", tk::MsgAnswer::No}};
    int box = 0;
    for (const auto& want : answers) {
        // A box's first key may come before the window manager gave it the
        // focus: the key is sent again while the box stays up.
        const std::string title = "smoke question " + std::to_string(++box);
        spawnLater(100, "timeout 10 sh -c 'while ! xdotool search --onlyvisible --name \"^" + title +
                                        "$\" >/dev/null; do sleep 0.1; done; while xdotool search --onlyvisible --name \"^" +
                                        title + "$\" >/dev/null; do xdotool key " + want.keys + "; sleep 0.5; done'");
        const tk::MsgAnswer got = services.messageBox("Proceed?", title, tk::MsgButtons::YesNo, tk::MsgIcon::Exclamation);
        check(std::string("the message box answers ") + want.keys, got == want.answer);
    }

    // ---- a pop-up menu: hidden and disabled items cannot be reached
    tk::MenuItem root;
    for (const char* name : {"first", "hidden", "off", "last"}) {
        tk::MenuItem& item = root.children.emplace_back();
        item.name = name;
        item.caption = std::string("&") + name;
    }
    root.children[1].visible = false;
    root.children[2].enabled = false;
    const struct {
        const char* keys;
        const char* chosen;
    } choices[] = {{"Down Down Return", "last"}, {"Down Return", "first"}, {"Escape", ""}};
    for (const auto& want : choices) {
        pumpFor(0.3);
        inputLater(0, "mousemove " + middle);
        inputLater(400, std::string("key ") + want.keys);
        const tk::MenuItem* chosen = windows.trackPopupMenu(root, form.handle());
        const std::string name = chosen ? chosen->name : "";
        check(std::string("the menu after ") + want.keys + " gives '" + want.chosen + "'", name == want.chosen, name);
    }

    // ---- the font dialog opens on the stored face (or the nearest one the
    // system has) and size, with a face chosen that can be confirmed
    const struct {
        const char* face;
        int points;
        bool italic;
        const char* shows;  // null: whichever installed face stands for it
    } fonts[] = {{"times new roman", 8, false, nullptr}, {"DejaVu Sans", 10, true, "DejaVu Sans"}};
    for (const auto& font : fonts) {
        FontDialogSeen seen;
        const guint reader = g_timeout_add(300, readFontDialog, &seen);
        tk::FontDialogRequest request;
        request.faceName = font.face;
        request.pointSize = font.points;
        request.italic = font.italic;
        const std::optional<tk::FontDialogChoice> choice = services.fontDialog(request);
        if (!seen.open) g_source_remove(reader);
        const std::string what = std::string(font.face) + " " + std::to_string(font.points);
        check("the font dialog for " + what + " opens on an installed face at " + std::to_string(font.points) +
                  " points, ready to confirm",
              seen.open && installedFamily(seen.family) && (!font.shows || seen.family == font.shows) &&
                  seen.size == font.points * PANGO_SCALE && seen.canConfirm,
              "'" + seen.family + "' at " + std::to_string(seen.size / double(PANGO_SCALE)) +
                  (seen.canConfirm ? "" : ", Select greyed"));
        check("... and confirmed, gives that face at " + std::to_string(font.points) + " points",
              choice && choice->faceName == seen.family && choice->pointSize == font.points &&
                  choice->italic == font.italic,
              choice ? choice->faceName + " " + std::to_string(choice->pointSize) : "no choice");
    }

    // ---- a file nothing opens is said so in the program's own words
    // (main() hides every desktop program, so nothing opens a .chm file)
    const std::string chm = std::string(g_get_tmp_dir()) + "/gtk-smoke-" + std::to_string(getpid()) + ".chm";
    g_file_set_contents(chm.c_str(), "ITSF", 4, nullptr);
    std::string mark = answerBox("Orvelle", 10);
    const tk::OpenResult opened = services.openDocument(tk::posix::toSystemPath(chm), 0);
    // As the Windows shell asks which program should open it, the user is
    // told here, and the caller has nothing more to say.
    check("a file nothing opens is said so, and dealt with", opened == tk::OpenResult::Handled && seen(mark));
    unlink(chm.c_str());
    check("a file that is not there is not found",
          services.openDocument(tk::posix::toSystemPath(chm), 0) == tk::OpenResult::NotFound);

    // ---- starting with the desktop: an XDG autostart entry whose Exec a
    // desktop parses back to the program, however its path is spelt
    const std::string program = "/opt/My Apps/or$velle \"x\" 100%";
    mark = answerBox("Orvelle", 3);
    services.setStartWithSystem(true, tk::posix::toSystemPath(program));
    const std::string entry = autostart + "/autostart/orvelle.desktop";
    GKeyFile* keys = g_key_file_new();
    const bool written = g_key_file_load_from_file(keys, entry.c_str(), G_KEY_FILE_NONE, nullptr);
    check("ticking writes the autostart entry", written, entry);
    if (written) {
        auto text = [&](const char* key) {
            gchar* value = g_key_file_get_string(keys, "Desktop Entry", key, nullptr);
            const std::string copy = value ? value : "";
            g_free(value);
            return copy;
        };
        gchar** argv = nullptr;
        gint argc = 0;
        const bool parsed = g_shell_parse_argv(text("Exec").c_str(), &argc, &argv, nullptr);
        // A desktop turns each "%%" of an argument back into "%".
        const std::string first = parsed && argc == 1 ? tk::replaceAll(argv[0], "%%", "%") : "";
        g_strfreev(argv);
        check("its Exec runs the program itself", first == "/opt/My Apps/or$velle \"x\" 100%", text("Exec"));
        check("it is an application of its own, started without a terminal",
              text("Type") == "Application" && text("Name") == "Orvelle" && text("Terminal") == "false" &&
                  text("X-GNOME-Autostart-enabled") == "true");
    }
    g_key_file_free(keys);
    pumpFor(3.5);
    check("writing the entry shows no box", !seen(mark));
    services.setStartWithSystem(false, tk::posix::toSystemPath(program));
    check("unticking removes it", !g_file_test(entry.c_str(), G_FILE_TEST_EXISTS));
    services.setStartWithSystem(false, tk::posix::toSystemPath(program));
    check("unticking again is quiet", !g_file_test(entry.c_str(), G_FILE_TEST_EXISTS));

    form.unload();
    unlink(disc.c_str());
    rmdir((autostart + "/autostart").c_str());
    rmdir(autostart.c_str());
    for (const char* part : kept) unlink((noPrograms + "/" + part).c_str());
    rmdir(noPrograms.c_str());
    return checks::summary();
}
