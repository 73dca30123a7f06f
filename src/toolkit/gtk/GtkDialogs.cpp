// Modal dialogs without an owner: message boxes, the open-file dialog and the
// font dialog. Each runs its own loop and is kept above the widget.
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "toolkit/gtk/GtkServices.h"
#include "toolkit/gtk/Owned.h"
#include "toolkit/posix/FilePath.h"

namespace tk {

namespace {

// A modal dialog of ours, destroyed with the scope.
struct Dialog : gtk::OwnedWidget {
    explicit Dialog(GtkWidget* dialog) { reset(dialog); }
};

int runModal(GtkWidget* dialog) {
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_present(GTK_WINDOW(dialog));
    return gtk_dialog_run(GTK_DIALOG(dialog));
}

GtkMessageType messageType(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Exclamation: return GTK_MESSAGE_WARNING;
    case MsgIcon::Information: return GTK_MESSAGE_INFO;
    case MsgIcon::Critical: return GTK_MESSAGE_ERROR;
    case MsgIcon::None: break;
    }
    return GTK_MESSAGE_OTHER;
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters, size_t selected) {
    for (size_t i = 0; i < filters.size(); ++i) {
        GtkFileFilter* one = gtk_file_filter_new();
        gtk_file_filter_set_name(one, filters[i].label.c_str());
        for (const std::string& pattern : filters[i].patterns) gtk_file_filter_add_pattern(one, pattern.c_str());
        gtk_file_chooser_add_filter(chooser, one);  // takes the floating reference
        if (i == selected) gtk_file_chooser_set_filter(chooser, one);
    }
}

// A web or mail address in a message is never broken across lines: the
// label breaks it after "https://" or at a "/" otherwise.
void keepAddressesWhole(GtkWidget* dialog, const std::string& text) {
    PangoAttrList* attributes = pango_attr_list_new();
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        if (looksLikeUri(std::string_view(text).substr(start, end - start))) {
            PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
            whole->start_index = static_cast<guint>(start);
            whole->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attributes, whole);
        }
        start = end + 1;
    }
    GList* parts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
    for (GList* part = parts; part; part = part->next)
        if (GTK_IS_LABEL(part->data) && text == gtk_label_get_text(GTK_LABEL(part->data)))
            gtk_label_set_attributes(GTK_LABEL(part->data), attributes);
    g_list_free(parts);
    pango_attr_list_unref(attributes);
}

// The nearest face the system has, as the system describes it (an italic
// may be an oblique there): a face the font dialog does not list exactly
// leaves it with none chosen, and nothing to confirm. Null where no font loads.
gtk::FontDescriptionPtr nearestInstalled(const PangoFontDescription* wanted) {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    gtk::GObjectPtr<PangoContext> context(pango_font_map_create_context(fonts));
    gtk::GObjectPtr<PangoFont> font(pango_font_map_load_font(fonts, context.get(), wanted));
    return gtk::FontDescriptionPtr(font ? pango_font_describe(font.get()) : nullptr);
}

}  // namespace

MsgAnswer GtkServices::messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                                  MsgIcon icon) {
    Dialog dialog(gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, messageType(icon),
                                         buttons == MsgButtons::YesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s",
                                         text.c_str()));
    gtk_window_set_title(GTK_WINDOW(dialog.get()), title.c_str());
    keepAddressesWhole(dialog.get(), text);
    // Enter answers with the first button, as on Windows: Yes, or OK.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()),
                                    buttons == MsgButtons::YesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    const int answer = runModal(dialog.get());
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    // Closing the box is No, as Windows' Yes/No box allows no other way out.
    return answer == GTK_RESPONSE_YES ? MsgAnswer::Yes : MsgAnswer::No;
}

std::optional<std::string> GtkServices::openFileDialog(const OpenFileRequest& request) {
    Dialog dialog(gtk_file_chooser_dialog_new(request.title.empty() ? "Open" : request.title.c_str(), nullptr,
                                              GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL, "_Open",
                                              GTK_RESPONSE_ACCEPT, nullptr));
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
    if (folderExists(request.initialFolder))
        gtk_file_chooser_set_current_folder(chooser, posix::toFileSystemPath(request.initialFolder).c_str());
    addFilters(chooser, request.filters, request.initialFilter);
    if (runModal(dialog.get()) != GTK_RESPONSE_ACCEPT) return std::nullopt;
    gtk::GCharPtr chosen(gtk_file_chooser_get_filename(chooser));
    if (!chosen) return std::nullopt;
    return posix::toSystemPath(chosen.get());
}

// The dialog offers face, style and size; underline and colour stay as asked.
std::optional<FontDialogChoice> GtkServices::fontDialog(const FontDialogRequest& request) {
    Dialog dialog(gtk_font_chooser_dialog_new("Font", nullptr));
    GtkFontChooser* chooser = GTK_FONT_CHOOSER(dialog.get());
    gtk_font_chooser_set_level(chooser, static_cast<GtkFontChooserLevel>(GTK_FONT_CHOOSER_LEVEL_FAMILY |
                                                                         GTK_FONT_CHOOSER_LEVEL_STYLE |
                                                                         GTK_FONT_CHOOSER_LEVEL_SIZE));
    gtk::FontDescriptionPtr asked(pango_font_description_new());
    pango_font_description_set_family(asked.get(), request.faceName.c_str());
    if (request.weight > 0) pango_font_description_set_weight(asked.get(), static_cast<PangoWeight>(request.weight));
    pango_font_description_set_style(asked.get(), request.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    const gint size = (request.pointSize > 0 ? request.pointSize : 9) * PANGO_SCALE;
    pango_font_description_set_size(asked.get(), size);
    gtk::FontDescriptionPtr opening = nearestInstalled(asked.get());
    if (opening)
        pango_font_description_set_size(opening.get(), size);
    else
        opening = std::move(asked);
    gtk_font_chooser_set_font_desc(chooser, opening.get());
    if (runModal(dialog.get()) != GTK_RESPONSE_OK) return std::nullopt;
    PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(chooser);
    if (!chosen) return std::nullopt;
    FontDialogChoice choice;
    choice.faceName = pango_font_description_get_family(chosen) ? pango_font_description_get_family(chosen) : "";
    choice.weight = static_cast<int>(pango_font_description_get_weight(chosen));
    choice.italic = pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL;
    choice.underline = request.underline;
    choice.pointSize = static_cast<double>(pango_font_description_get_size(chosen)) / PANGO_SCALE;
    choice.colour = request.colour;
    pango_font_description_free(chosen);
    return choice;
}

}  // namespace tk
