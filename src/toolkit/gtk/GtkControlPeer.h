#pragma once
// What every native control of a framed form shares on GTK: a box of the
// control's exact size in its container (a frame's or the form's GtkFixed)
// holding the kind's widget, geometry in twips, visibility, enabled state,
// font and colours, tooltip, stacking, Tab order and the mouse. Each kind adds
// only its own aspects and signals.
//
// The peer holds the box (see OwnedWidget): a frame's box, or the form's
// window, may be destroyed before this peer goes, and takes the widgets
// inside with it. From then on the peer reaches none of them: changed() does
// nothing, and every handler it connected inside the box, or to an object
// given to keepWithBox(), was disconnected as the box went.
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/gtk/GtkControlStyle.h"
#include "toolkit/gtk/GtkFormContext.h"
#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

class GtkControlPeer : public ControlPeer {
public:
    ~GtkControlPeer() override;
    GtkControlPeer(const GtkControlPeer&) = delete;
    GtkControlPeer& operator=(const GtkControlPeer&) = delete;

    // The control's box; asking for it builds the form's widgets.
    NativeHandle handle() const override;
    void changed(Aspect aspect) override;
    // Builds the box and the kind's widgets from the control's state, once
    // the form's window is there; the holding frame's go first.
    void build();

    // Where the controls a frame holds go; null for the other kinds.
    virtual GtkWidget* inside() const { return nullptr; }
    // Null until built, and once destroyed.
    GtkWidget* box() const { return box_.get(); }
    // The widget that takes the focus, the first one Tab reaches in the box;
    // null while the box is.
    GtkWidget* native() const { return box_.get() ? native_ : nullptr; }
    // A container of control boxes draws them in the model's stacking order.
    static void keepStacked(GtkWidget* fixed);

protected:
    GtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context);
    // Each kind builds its widgets from the model and hands the outer one to
    // create(): the widget goes into the box and the box into the container;
    // the common aspects follow.
    virtual void buildNative() = 0;
    void create(GtkWidget* native);

    // The kind's own aspects, once built.
    virtual void mirror(Aspect) {}
    // Style selectors among the box's widgets: text takes the font and the
    // text colour, back the control's own back colour; extra is the kind's own.
    virtual const char* textSelector() const { return "*"; }
    virtual const char* backSelector() const { return "controlbox"; }
    virtual std::string extraCss() const { return {}; }
    // The widget the enabled state greys.
    virtual GtkWidget* enabledTarget() const { return native(); }
    // The widget whose needed size must fit the box for the control's text to
    // show whole; null where the text scrolls or there is none.
    virtual GtkWidget* textHolder() const { return native(); }
    // Whether the text holder's smallest size fits a box of this size, with
    // the text at this share of its font's size.
    virtual bool textFits(int width, int height, double textScale) const;

    // Null once the form detached its peers: input goes nowhere then.
    Control* control() const { return context_->form ? &control_ : nullptr; }
    const Control& model() const { return control_; }
    GtkFormContext& context() const { return *context_; }
    // Whether a change on the native side is this peer's own mirroring.
    bool mirroring() const { return mirroring_ > 0; }
    // Runs a change of the native widget that must not come back as input.
    template <class Body>
    void quietly(Body&& body) {
        ++mirroring_;
        body();
        --mirroring_;
    }
    // The access key's target: the next control after this one that takes the focus.
    bool focusNextControl();

    // The look, with the text as large as the font says or as large as fits.
    void applyStyle();
    // An object outside the box that the kind connects to (a text view's
    // buffer): its handlers go with the box.
    void keepWithBox(gpointer object) { box_.keep(object); }

private:
    static GtkControlPeer* of(GtkWidget* box);
    GtkWidget* containerFixed() const;
    void applyGeometry();
    bool loadStyle(double textScale);  // false: that sheet was in use already
    void applyTooltip();
    void applyFocusChain();
    static std::vector<GtkWidget*> stackedChildren(GtkWidget* fixed);
    static gboolean drawStacked(GtkWidget* fixed, cairo_t* cr, gpointer);
    void restackSiblings();
    void connectMouse();
    bool ownsCurrentEvent() const;
    // Buttons: the one pressed or released, or those held during a move.
    template <class Buttons>
    void report(void (Control::*event)(Buttons, Modifiers, double, double), Buttons buttons, double x, double y);
    static void onPressed(GtkGestureMultiPress*, gint count, gdouble x, gdouble y, gpointer self);
    static void onReleased(GtkGestureMultiPress*, gint count, gdouble x, gdouble y, gpointer self);
    static gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer self);
    static void onMotion(GtkEventControllerMotion*, gdouble x, gdouble y, gpointer self);

    Control& control_;
    std::shared_ptr<GtkFormContext> context_;
    OwnedWidget box_{this};
    GtkWidget* native_ = nullptr;  // inside the box
    ControlStyle style_;
    PixelRect fittedTo_;  // the box size the text was last fitted to
    long creationIndex_ = 0;
    unsigned long raisedAt_ = 0;  // 0: never raised
    int mirroring_ = 0;
};

std::unique_ptr<ControlPeer> createGtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context);

}  // namespace tk::gtk
