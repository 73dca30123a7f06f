#include "toolkit/gtk/GtkControlPeers.h"

#include <algorithm>
#include <cmath>

#include "toolkit/cairo/CairoDrawing.h"
#include "toolkit/gtk/Dispatch.h"
#include "toolkit/gtk/GtkControlBox.h"
#include "toolkit/gtk/GtkFormLook.h"

namespace tk::gtk {

namespace {

// Signal handlers reach the peer through a plain function; errors stop here.
template <auto Method, class Peer, class... Args>
void forward(Args..., gpointer data) {
    intoSystem("WindowProc", [&] { (static_cast<Peer*>(data)->*Method)(); });
}

// An access key on a caption that takes no focus itself moves it on.
GtkWidget* mnemonicLabel(const std::string& caption) { return gtk_label_new_with_mnemonic(mnemonicText(caption).c_str()); }

// ---------------------------------------------------------------- frame

// A container that holds its controls, so hiding or moving it takes them
// along; a captioned frame draws a GtkFrame below them.
class FramePeer : public GtkControlPeer {
public:
    FramePeer(Frame& frame, std::shared_ptr<GtkFormContext> context)
        : GtkControlPeer(frame, std::move(context)), frame_(frame) {}

    GtkWidget* inside() const override { return native(); }

protected:
    void buildNative() override {
        GtkWidget* fixed = gtk_fixed_new();
        keepStacked(fixed);
        groupBox_ = gtk_frame_new(nullptr);
        // The caption sits on the box's top line, a little in from its corner.
        gtk_frame_set_label_align(GTK_FRAME(groupBox_), 0.0f, 0.5f);
        gtk_frame_set_shadow_type(GTK_FRAME(groupBox_), GTK_SHADOW_ETCHED_IN);
        caption_ = mnemonicLabel(frame_.caption());
        gtk_frame_set_label_widget(GTK_FRAME(groupBox_), caption_);
        gtk_widget_show(caption_);
        g_signal_connect(caption_, "mnemonic-activate", G_CALLBACK(onMnemonic), this);
        gtk_fixed_put(GTK_FIXED(fixed), groupBox_, 0, 0);
        create(fixed);
        mirror(Aspect::Caption);
        mirror(Aspect::Geometry);
    }
    const char* textSelector() const override { return "label"; }
    GtkWidget* enabledTarget() const override { return groupBox_; }
    GtkWidget* textHolder() const override { return frame_.groupBox() && !frame_.caption().empty() ? groupBox_ : nullptr; }
    std::string extraCss() const override {
        std::string css = "label { margin-left: 6px; margin-right: 2px; }\n";
        if (frame_.border() == FrameBorder::Single && !frame_.groupBox())
            css += "controlbox { border: 1px solid " + cssColour(systemColour(SystemColour::WindowFrame)) + "; }\n";
        return css;
    }
    void mirror(Aspect aspect) override {
        switch (aspect) {
        case Aspect::Caption:
            gtk_label_set_text_with_mnemonic(GTK_LABEL(caption_), mnemonicText(frame_.caption()).c_str());
            gtk_widget_set_visible(groupBox_, frame_.groupBox());
            applyStyle();
            break;
        case Aspect::Border: applyStyle(); break;
        case Aspect::Geometry: {
            const PixelRect r = context().dpi.pixels(frame_.rect());
            gtk_widget_set_size_request(groupBox_, r.width(), r.height());
            break;
        }
        default: break;
        }
    }

private:
    static gboolean onMnemonic(GtkWidget*, gboolean, gpointer self) {
        return static_cast<FramePeer*>(self)->focusNextControl();
    }

    Frame& frame_;
    GtkWidget* groupBox_ = nullptr;
    GtkWidget* caption_ = nullptr;
};

// ---------------------------------------------------------------- label, button, check box

float labelAlignment(Align align) {
    switch (align) {
    case Align::Right: return 1.0f;
    case Align::Center: return 0.5f;
    case Align::Left: break;
    }
    return 0.0f;
}

GtkJustification labelJustification(Align align) {
    switch (align) {
    case Align::Right: return GTK_JUSTIFY_RIGHT;
    case Align::Center: return GTK_JUSTIFY_CENTER;
    case Align::Left: break;
    }
    return GTK_JUSTIFY_LEFT;
}

// Text from the top, broken at words to the label's width, as a static control shows it.
class LabelPeer : public GtkControlPeer {
public:
    LabelPeer(Label& label, std::shared_ptr<GtkFormContext> context) : GtkControlPeer(label, std::move(context)), label_(label) {}

protected:
    void buildNative() override {
        const Label& label = label_;
        GtkWidget* widget = mnemonicLabel(label.caption());
        gtk_label_set_xalign(GTK_LABEL(widget), labelAlignment(label.align()));
        gtk_label_set_yalign(GTK_LABEL(widget), 0.0f);
        gtk_label_set_justify(GTK_LABEL(widget), labelJustification(label.align()));
        gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
        // Whole words: a caption that would need a word broken is made smaller instead.
        gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD);
        g_signal_connect(widget, "mnemonic-activate", G_CALLBACK(onMnemonic), this);
        create(widget);
    }
    void mirror(Aspect aspect) override {
        if (aspect != Aspect::Caption) return;
        gtk_label_set_text_with_mnemonic(GTK_LABEL(native()), mnemonicText(model().caption()).c_str());
        applyStyle();
    }

private:
    static gboolean onMnemonic(GtkWidget*, gboolean, gpointer self) {
        return static_cast<LabelPeer*>(self)->focusNextControl();
    }

    Label& label_;
};

// Sizes of Windows' own parts: 13 and 17 pixels, and 3, at 96 dpi.
constexpr int kCheckTwips = 195, kScrollBarTwips = 255, kTextMarginTwips = 45;

// Theme buttons are taller than a form's; the control's own height rules.
const char kCompactButton[] = "button { min-height: 0; min-width: 0; padding: 0 1px; }\n";

class ButtonPeer : public GtkControlPeer {
public:
    ButtonPeer(Button& button, std::shared_ptr<GtkFormContext> context) : GtkControlPeer(button, std::move(context)) {}

protected:
    void buildNative() override {
        GtkWidget* widget = gtk_button_new_with_mnemonic(mnemonicText(model().caption()).c_str());
        g_signal_connect(widget, "clicked", G_CALLBACK((forward<&ButtonPeer::clicked, ButtonPeer, GtkButton*>)), this);
        create(widget);
    }
    const char* backSelector() const override { return "button"; }
    std::string extraCss() const override { return kCompactButton; }
    void mirror(Aspect aspect) override {
        if (aspect != Aspect::Caption) return;
        gtk_button_set_label(GTK_BUTTON(native()), mnemonicText(model().caption()).c_str());
        applyStyle();
    }

private:
    void clicked() {
        if (Control* target = control()) target->userClick();
    }
};

// The click goes to the model, which decides and announces the value; the
// box shows the model's value whatever GTK toggled.
class CheckBoxPeer : public GtkControlPeer {
public:
    CheckBoxPeer(CheckBox& check, std::shared_ptr<GtkFormContext> context)
        : GtkControlPeer(check, std::move(context)), check_(check) {}

protected:
    void buildNative() override {
        GtkWidget* widget = gtk_check_button_new_with_mnemonic(mnemonicText(check_.caption()).c_str());
        g_signal_connect(widget, "toggled", G_CALLBACK((forward<&CheckBoxPeer::toggled, CheckBoxPeer, GtkToggleButton*>)),
                         this);
        create(widget);
        mirror(Aspect::Value);
    }
    // The box is as large as Windows draws it at the form's resolution (the
    // theme's is taller than a form's smallest check boxes), its border
    // included.
    std::string extraCss() const override {
        const int inside = std::max(1, context().dpi.pixelsY(kCheckTwips) - 2);
        return "checkbutton { padding-top: 0; padding-bottom: 0; } check { min-width: " + std::to_string(inside) +
               "px; min-height: " + std::to_string(inside) + "px; border-width: 1px; margin-top: 0; margin-bottom: 0; }\n";
    }
    void mirror(Aspect aspect) override {
        if (aspect == Aspect::Caption) {
            gtk_button_set_label(GTK_BUTTON(native()), mnemonicText(model().caption()).c_str());
            applyStyle();
        }
        if (aspect == Aspect::Value || aspect == Aspect::Caption)
            quietly([&] { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(native()), check_.checked()); });
    }

private:
    void toggled() {
        if (mirroring()) return;
        if (control()) check_.userClick();
        if (control()) mirror(Aspect::Value);
    }

    CheckBox& check_;
};

// ---------------------------------------------------------------- drop-down list, text box

class ComboBoxPeer : public GtkControlPeer {
public:
    ComboBoxPeer(ComboBox& list, std::shared_ptr<GtkFormContext> context)
        : GtkControlPeer(list, std::move(context)), list_(list) {}

protected:
    void buildNative() override {
        GtkWidget* widget = gtk_combo_box_text_new();
        g_signal_connect(widget, "changed", G_CALLBACK((forward<&ComboBoxPeer::chosen, ComboBoxPeer, GtkComboBox*>)), this);
        // The list asks for room for its shown entry, as a Windows one shows
        // it, not for its widest: the opened list is as wide as it needs.
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(gtk_bin_get_child(GTK_BIN(widget))), FALSE);
        // The opened list is a window of its own: it takes the form's colours too.
        GList* menus = gtk_menu_get_for_attach_widget(widget);
        for (GList* menu = menus; menu; menu = menu->next) useFormLook(GTK_WIDGET(menu->data));
        create(widget);
        mirror(Aspect::Items);
    }
    const char* backSelector() const override { return "button"; }
    std::string extraCss() const override { return kCompactButton; }
    // The shown entry's view keeps the largest size it ever measured until
    // told to forget it.
    bool textFits(int width, int height, double textScale) const override {
        GtkCellAreaContext* sizes = nullptr;
        g_object_get(gtk_bin_get_child(GTK_BIN(native())), "cell-area-context", &sizes, nullptr);
        if (sizes) {
            gtk_cell_area_context_reset(sizes);
            g_object_unref(sizes);
        }
        return GtkControlPeer::textFits(width, height, textScale);
    }
    void mirror(Aspect aspect) override {
        if (aspect != Aspect::Items && aspect != Aspect::Value) return;
        quietly([&] {
            auto* combo = GTK_COMBO_BOX_TEXT(native());
            if (aspect == Aspect::Items) {
                gtk_combo_box_text_remove_all(combo);
                for (const std::string& item : list_.items()) gtk_combo_box_text_append_text(combo, item.c_str());
            }
            gtk_combo_box_set_active(GTK_COMBO_BOX(combo), list_.listIndex());
        });
        applyStyle();
    }

private:
    void chosen() {
        if (mirroring() || !control()) return;
        list_.userChoose(gtk_combo_box_get_active(GTK_COMBO_BOX(native())));
    }

    ComboBox& list_;
};

// Typing goes to the model; refused input (a disabled or read-only box) goes
// back to the model's text.
class TextBoxPeer : public GtkControlPeer {
public:
    TextBoxPeer(TextBox& box, std::shared_ptr<GtkFormContext> context)
        : GtkControlPeer(box, std::move(context)), box_(box) {}

protected:
    void buildNative() override {
        const TextBox& box = box_;
        if (box.style().multiLine) {
            view_ = gtk_text_view_new();
            gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_WORD_CHAR);
            gtk_text_view_set_editable(GTK_TEXT_VIEW(view_), !box.style().readOnly);
            GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
            gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
            // The bar takes its room beside the text, as on Windows, where a form may cover it.
            gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
            gtk_container_add(GTK_CONTAINER(scrolled), view_);
            gtk_widget_show(view_);
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
            g_signal_connect(buffer, "changed", G_CALLBACK((forward<&TextBoxPeer::typed, TextBoxPeer, GtkTextBuffer*>)), this);
            create(scrolled);
            keepWithBox(buffer);
            applyMargins();
        } else {
            GtkWidget* entry = gtk_entry_new();
            gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
            gtk_editable_set_editable(GTK_EDITABLE(entry), !box.style().readOnly);
            g_signal_connect(entry, "changed", G_CALLBACK((forward<&TextBoxPeer::typed, TextBoxPeer, GtkEditable*>)), this);
            create(entry);
        }
        mirror(Aspect::Text);
    }
    const char* backSelector() const override { return view_ ? "textview text" : "entry"; }
    // A long text scrolls; a line must still be as high as the box.
    GtkWidget* textHolder() const override { return view_ ? nullptr : native(); }
    // An entry asks room for its font's usual line, by the font GTK last gave
    // it; the line it will draw is measured here in the font being tried.
    bool textFits(int width, int height, double textScale) const override {
        if (!GtkControlPeer::textFits(width, height, textScale)) return false;
        GtkStyleContext* style = gtk_widget_get_style_context(native());
        GtkBorder border, padding;
        gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
        gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
        const int line = lineHeight(native(), fontDescription(model().font(), context().dpi, textScale).get(),
                                    gtk_entry_get_text(GTK_ENTRY(native())));
        return line <= height - border.top - border.bottom - padding.top - padding.bottom;
    }
    std::string extraCss() const override {
        std::string css = view_ ? scrollBarCss() : "entry { min-height: 0; padding-top: 0; padding-bottom: 0; }\n";
        // A read-only box shows the face colour behind its text, as on Windows.
        if (box_.style().readOnly && !box_.backColour())
            css += std::string(backSelector()) + " { background-color: " + cssColour(systemColour(SystemColour::ButtonFace)) +
                   "; background-image: none; }\n";
        return css;
    }
    void mirror(Aspect aspect) override {
        if (aspect == Aspect::Geometry) applyMargins();
        if (aspect != Aspect::Text) return;
        const std::string& text = box_.text();
        if (text == shown()) return;  // the user's own typing coming back: the caret stays
        quietly([&] {
            if (view_)
                gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_)), text.c_str(),
                                         static_cast<gint>(text.size()));
            else
                gtk_entry_set_text(GTK_ENTRY(native()), text.c_str());
        });
    }

private:
    // The scroll bar is as wide as a Windows one at the form's resolution: a
    // form may lay something over that strip (the About tab does), and the
    // text beside it stays clear of it.
    std::string scrollBarCss() const {
        const int slider = std::max(1, context().dpi.pixelsX(kScrollBarTwips) - 4);
        return "scrollbar, scrollbar trough { padding: 0; margin: 0; border-width: 0; }\n"
               "scrollbar.vertical slider { margin: 0; border-width: 2px; min-width: " + std::to_string(slider) + "px; }\n";
    }
    // Room around the text, as a Windows edit control leaves it.
    void applyMargins() {
        if (!view_) return;
        const int side = context().dpi.pixelsX(kTextMarginTwips), top = context().dpi.pixelsY(kTextMarginTwips) / 2;
        gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view_), side);
        gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view_), side);
        gtk_text_view_set_top_margin(GTK_TEXT_VIEW(view_), top);
    }
    std::string shown() const {
        if (!view_) return gtk_entry_get_text(GTK_ENTRY(native()));
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        GCharPtr text(gtk_text_buffer_get_text(buffer, &start, &end, FALSE));
        return text.get();
    }
    void typed() {
        if (mirroring() || !control()) return;
        const std::string text = shown();
        box_.userType(text);
        if (control() && box_.text() != text) mirror(Aspect::Text);
    }

    TextBox& box_;
    GtkWidget* view_ = nullptr;  // the multi-line box's text view, inside the scrolled window
};

// ---------------------------------------------------------------- picture, slider

// The picture stretched to the control, smoothly, its edges not smeared.
class PicturePeer : public GtkControlPeer {
public:
    PicturePeer(Picture& picture, std::shared_ptr<GtkFormContext> context)
        : GtkControlPeer(picture, std::move(context)), picture_(picture) {}

protected:
    void buildNative() override {
        GtkWidget* area = gtk_drawing_area_new();
        g_signal_connect(area, "draw", G_CALLBACK(onDraw), this);
        create(area);
    }
    GtkWidget* textHolder() const override { return nullptr; }
    void mirror(Aspect aspect) override {
        if (aspect == Aspect::Picture) gtk_widget_queue_draw(native());
    }

private:
    // The copy of the picture nearest above the drawn size, in device pixels.
    static gboolean onDraw(GtkWidget* area, cairo_t* cr, gpointer data) {
        const auto* image = dynamic_cast<const CairoImage*>(static_cast<PicturePeer*>(data)->picture_.image());
        const int width = gtk_widget_get_allocated_width(area), height = gtk_widget_get_allocated_height(area);
        if (!image || width <= 0 || height <= 0) return FALSE;
        const int scale = gtk_widget_get_scale_factor(area);
        cairo_surface_t* surface = image->levelFor(width * scale, height * scale);
        const int imageWidth = cairo_image_surface_get_width(surface), imageHeight = cairo_image_surface_get_height(surface);
        if (imageWidth <= 0 || imageHeight <= 0) return FALSE;
        cairo_save(cr);
        cairo_scale(cr, static_cast<double>(width) / imageWidth, static_cast<double>(height) / imageHeight);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
        return FALSE;
    }

    Picture& picture_;
};

class SliderPeer : public GtkControlPeer {
public:
    SliderPeer(Slider& slider, std::shared_ptr<GtkFormContext> context)
        : GtkControlPeer(slider, std::move(context)), slider_(slider) {}

protected:
    void buildNative() override {
        const Slider& slider = slider_;
        GtkWidget* scale = gtk_scale_new(GTK_ORIENTATION_HORIZONTAL, nullptr);
        gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
        gtk_scale_set_digits(GTK_SCALE(scale), 0);
        gtk_range_set_round_digits(GTK_RANGE(scale), 0);
        gtk_range_set_increments(GTK_RANGE(scale), 1, slider.tickFrequency() > 0 ? slider.tickFrequency() : 1);
        g_signal_connect(scale, "value-changed", G_CALLBACK((forward<&SliderPeer::moved, SliderPeer, GtkRange*>)), this);
        create(scale);
        mirror(Aspect::Range);
    }
    GtkWidget* textHolder() const override { return nullptr; }
    void mirror(Aspect aspect) override {
        if (aspect != Aspect::Range && aspect != Aspect::Value) return;
        quietly([&] {
            auto* scale = GTK_SCALE(native());
            if (aspect == Aspect::Range) {
                // GTK wants a range that is not empty.
                gtk_range_set_range(GTK_RANGE(scale), slider_.min(), std::max(slider_.max(), slider_.min() + 1));
                gtk_scale_clear_marks(scale);
                const int step = slider_.tickFrequency();
                if (step > 0)
                    for (int at = slider_.min(); at <= slider_.max(); at += step)
                        gtk_scale_add_mark(scale, at, GTK_POS_BOTTOM, nullptr);
            }
            gtk_range_set_value(GTK_RANGE(scale), slider_.value());
        });
    }

private:
    void moved() {
        if (mirroring() || !control()) return;
        slider_.userSetValue(static_cast<int>(std::lround(gtk_range_get_value(GTK_RANGE(native())))));
        if (control() && std::lround(gtk_range_get_value(GTK_RANGE(native()))) != slider_.value()) mirror(Aspect::Value);
    }

    Slider& slider_;
};

// ---------------------------------------------------------------- factory

std::unique_ptr<GtkControlPeer> makeGtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context) {
    switch (control.kind()) {
    case ControlKind::Frame: return std::make_unique<FramePeer>(static_cast<Frame&>(control), std::move(context));
    case ControlKind::Label: return std::make_unique<LabelPeer>(static_cast<Label&>(control), std::move(context));
    case ControlKind::Button: return std::make_unique<ButtonPeer>(static_cast<Button&>(control), std::move(context));
    case ControlKind::CheckBox:
        return std::make_unique<CheckBoxPeer>(static_cast<CheckBox&>(control), std::move(context));
    case ControlKind::ComboBox:
        return std::make_unique<ComboBoxPeer>(static_cast<ComboBox&>(control), std::move(context));
    case ControlKind::TextBox: return std::make_unique<TextBoxPeer>(static_cast<TextBox&>(control), std::move(context));
    case ControlKind::Picture: return std::make_unique<PicturePeer>(static_cast<Picture&>(control), std::move(context));
    case ControlKind::Slider: return std::make_unique<SliderPeer>(static_cast<Slider&>(control), std::move(context));
    }
    return nullptr;
}

}  // namespace

// A control added to a form already shown has its widgets at once; the others
// wait for the form's window.
std::unique_ptr<ControlPeer> createGtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context) {
    std::unique_ptr<GtkControlPeer> peer = makeGtkControlPeer(control, std::move(context));
    if (peer) peer->build();
    return peer;
}

}  // namespace tk::gtk
